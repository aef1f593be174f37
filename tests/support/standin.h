#pragma once
// Desktop programs played by small scripts: PATH pointed at a folder of them for one test, and
// what each was started with read back.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/environment.h"
#include "support/fakeclient_helpers.h"

namespace velk::test {

// The stand-ins are "#!/bin/sh" scripts playing Linux desktop programs: only a POSIX system
// runs them, and only there does Velk look for such programs on PATH.
inline constexpr bool kShellStandIns = kSep == '/';

// Sets PATH for the life of the object and puts the old value back afterwards.
class PathOverride : public EnvironmentOverride {
  public:
    explicit PathOverride(const std::string& value) : EnvironmentOverride("PATH", value) {}
};

// Writes an executable `name` into `folder` that records its working folder and arguments,
// NUL-separated, in `name`.called beside itself.
inline std::string writeStandIn(const std::string& folder, const std::string& name) {
    const std::string path = inFolder(folder, name);
    // Shell built-ins only: the test's PATH may hold nothing else. "end" marks a whole record.
    std::ofstream(path) << "#!/bin/sh\n"
                           "{ pwd; printf '\\0'; for a in \"$@\"; do printf '%s\\0' \"$a\"; done;"
                           " printf 'end\\0'; } > \"${0%/*}/"
                        << name << ".called\"\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

struct StandInCall {
    std::string cwd;
    std::vector<std::string> args;
};

// Waits, within a bound, for the stand-in to have been started; nullopt when it never was.
inline std::optional<StandInCall> waitForStandIn(const std::string& folder,
                                                 const std::string& name) {
    const std::string record = inFolder(folder, name + ".called");
    std::string text;
    auto whole = [&] {
        std::ifstream in(record, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
        return text.size() >= 4 && text.compare(text.size() - 4, 4, std::string("end\0", 4)) == 0;
    };
    if (!waitFor(whole)) return std::nullopt;
    text.resize(text.size() - 4);
    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
        if (c == '\0') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    StandInCall call;
    if (fields.empty()) return call;
    call.cwd = fields.front();
    while (!call.cwd.empty() && call.cwd.back() == '\n') call.cwd.pop_back();
    call.args.assign(fields.begin() + 1, fields.end());
    return call;
}

}  // namespace velk::test
