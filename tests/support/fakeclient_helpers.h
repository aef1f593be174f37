#pragma once
// Putting the stand-in client into a test's Mixminion folder and reading back what it was
// called with.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/files.h"
#include "core/platform.h"
#include "support/fakes.h"

namespace velk::test {

// The banner every run of the stand-in starts with, as a box shows it.
inline const std::string kBannerLines =
    "Mixminion version 0.0.8alpha3\r\n"
    "This software is for testing purposes only.  Anonymity is not guaranteed.\r\n";

// What it prints in its "leave-in-queue" mode.
inline const std::string kLeftInQueueLines =
    kBannerLines +
    "Jan 03 19:58:12.345 +0000 [WARN] Couldn't connect to 'Alpha' at 127.0.0.1:48101\r\n"
    "Jan 03 19:58:12.346 +0000 [INFO] Error while delivering packets; leaving 1/1 in queue";

// What it prints in its "fail-loudly" mode.
inline const std::string kLoudFailure =
    kBannerLines +
    "Dec 21 01:00:00.000 +0000 [INFO] Connecting to 18.244.0.188:48099\r\n"
    "Dec 21 01:00:00.000 +0000 [ERROR] Unable to connect to 18.244.0.188:48099: Connection "
    "refused";

struct Invocation {
    std::vector<std::string> args;  // without the program name
    std::string cwd;
};

// Copies the stand-in, which is built beside the test programs, into `folder` under the
// client's file name.
inline void installFakeClient(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path target = u8path(inFolder(folder, kClientExe));
    fs::copy_file(u8path(programFolder() + VELK_FAKECLIENT), target,
                  fs::copy_options::overwrite_existing);
    fs::permissions(target, fs::perms::owner_all);
}

// Every call logged so far in `folder`, in order. A torn last record is left out.
inline std::vector<Invocation> readInvocations(const std::string& folder) {
    std::string log, error;
    readFile(inFolder(folder, "fakeclient.log"), log, error);
    std::vector<Invocation> calls;
    std::size_t pos = 0;
    // Reads "<tag> <number>\n" and, for sized fields, the bytes and their "\n".
    auto number = [&](const std::string& tag, std::size_t& n) {
        if (log.compare(pos, tag.size() + 1, tag + " ") != 0) return false;
        std::size_t eol = log.find('\n', pos);
        if (eol == std::string::npos) return false;
        n = std::stoul(log.substr(pos + tag.size() + 1, eol - pos - tag.size() - 1));
        pos = eol + 1;
        return true;
    };
    auto bytes = [&](const std::string& tag, std::string& out) {
        std::size_t n = 0;
        if (!number(tag, n) || pos + n + 1 > log.size()) return false;
        out = log.substr(pos, n);
        pos += n + 1;
        return true;
    };
    while (pos < log.size()) {
        Invocation call;
        std::size_t argc = 0;
        if (!number("call", argc) || !bytes("cwd", call.cwd)) break;
        bool whole = true;
        for (std::size_t i = 0; i < argc && whole; ++i) {
            std::string a;
            whole = bytes("arg", a);
            call.args.push_back(a);
        }
        if (!whole) break;
        calls.push_back(std::move(call));
    }
    return calls;
}

// Launched programs run on their own: wait, within a bound, for `done` to hold.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    auto until = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Waits until the stand-in in `folder` has finished a call whose first argument is
// `command`, and gives back all calls logged by then.
inline std::vector<Invocation> waitForCall(const std::string& folder, const std::string& command) {
    std::vector<Invocation> calls;
    bool seen = waitFor([&] {
        calls = readInvocations(folder);
        for (const Invocation& c : calls)
            if (!c.args.empty() && c.args[0] == command) return true;
        return false;
    });
    EXPECT_TRUE(seen) << "the stand-in client never finished '" << command << "'";
    return calls;
}

// POSIX: a process that has ended, or is only waiting to be reaped.
inline bool processEnded(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

}  // namespace velk::test
