#pragma once
// What Velk's console relay (velkconsole.exe) and Velk say to each other. The relay runs a
// client command line in a console window of its own and sends Velk, on its standard output,
// frames: a tag letter, a blank, the body's length in decimal, a line feed and the body. The
// client's output travels inside such frames only, so nothing it prints can pass for the
// relay's word on how it ended. One ordered channel, and no end of file waited for: a console
// host may hold the pipe open after the relay has gone.
#include <string>
#include <string_view>

namespace velk::relay {

inline constexpr char kOutput = 'o';      // bytes the client printed, as it printed them
inline constexpr char kExited = 'x';      // the client has ended: its exit status in decimal
inline constexpr char kNotStarted = 'n';  // the client could not be started: why, in UTF-8

// Velk's word on the run, one line on the relay's standard input. Anything but "taken" (and
// no word at all, Velk gone) keeps the console open until Enter.
inline constexpr std::string_view kTaken = "taken\n";
inline constexpr std::string_view kFailed = "failed\n";

inline std::string frame(char tag, std::string_view body) {
    std::string out(1, tag);
    out += ' ';
    out += std::to_string(body.size());
    out += '\n';
    out += body;
    return out;
}

}  // namespace velk::relay
