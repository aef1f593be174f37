// Every writer of the program run through injected faults: each open, write, fsync and rename
// it makes fails in turn with ENOSPC and with EIO. Each fault must end in the program's own box
// with the system's reason, the program must go on (the same action succeeds afterwards), and a
// file that was there must be left whole: the old text or the new one, never a mix. A scratch
// file is wiped before it is replaced, so it may instead be gone or hold only the wipe's patterns,
// and no file that held any of a scratch file's text goes without being wiped.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "client/runner.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/wipe.h"
#include "faultinjection.h"
#include "send/sendmsg.h"
#include "session/startup.h"
#include "support/fakes.h"
#include "surb/decode.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

using faults::Call;
namespace fs = std::filesystem;

// Says Yes or OK to every box and keeps them.
class AgreeingPrompter : public Prompter {
  public:
    std::vector<Box> shown;
    Answer message(const Box& box) override {
        shown.push_back(box);
        return box.buttons == Buttons::YesNo || box.buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                                    : Answer::Ok;
    }
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string&) override {
        shown.push_back(Box{prompt, title});
        return "";
    }
    std::string all() const {
        std::string s;
        for (const auto& b : shown) s += "[" + b.title + ": " + b.text + "] ";
        return s;
    }
    bool saw(const std::string& words) const {
        for (const auto& b : shown)
            if (b.text.find(words) != std::string::npos) return true;
        return false;
    }
};

std::string contents(const std::string& path) {
    std::string text, error;
    return readFile(path, text, error) ? text : "<missing>";
}

void put(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Temporary files that a failed write left behind.
std::string leftovers(const std::string& folder) {
    std::string names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.path().filename().string().find(".tmp-") != std::string::npos)
            names += e.path().filename().string() + " ";
    return names;
}

// Keeps what the watched file held when the client was started: a launch means the write
// before it succeeded.
class WatchingLauncher : public Launcher {
  public:
    std::string watched;
    std::vector<std::string> seen;
    LaunchResult launch(const std::string&, const std::string&, WindowStyle) override {
        seen.push_back(contents(watched));
        return {};
    }
};

struct Rig {
    test::TempDir prog, mix;
    AgreeingPrompter prompter;
    WatchingLauncher launcher;
    test::FakeClipboard clipboard;
    test::FixedClock clock;
    Services services{prompter, launcher, clipboard, clock};
    MainModel m;

    Rig() {
        m.progdir = prog.path() + kSep;
        m.mmdir = m.curdir = mix.path();
        m.cbohopselect.text = "6";
        m.cbofirsthop.text = m.cbolasthop.text = "Auto";
        m.cbom2n.text = "None";
        m.to_addr.text = "bob@example.org";
        m.subject = "Hello";
        m.chkclearonsend = false;
        fs::create_directory(prog.file("surbs"));
        m.surbfile.folder = m.includefile.folder = surbFolder(m);
    }
};

struct Writer {
    const char* name;
    std::function<std::string(Rig&)> file;      // the file it writes
    std::function<void(Rig&)> before;           // the state before each run
    std::function<void(Rig&)> run;              // the user's action
    std::function<std::string(Rig&)> expected;  // the file's new text
    bool launches;                              // the file is handed to the client, then judged
    bool scratch;  // a scratch file: the old one is wiped before the new one is written
};

const std::string kOld = "the old text, which must not be lost half way\r\n";

std::vector<Writer> writers() {
    return {
        {"velk.ini", [](Rig& r) { return settingsPath(r.m); },
         [](Rig& r) {
             put(settingsPath(r.m), kOld);
             r.m.to_addr.entries = {"alice@example.org", "bob@example.org"};
         },
         [](Rig& r) { writeini(r.m, r.services); },
         [](Rig& r) { return settingsText(recordFromModel(r.m)); }, false, false},
        {"tmsg.txt", [](Rig& r) { return r.mix.file("tmsg.txt"); },
         [](Rig& r) {
             put(r.mix.file("tmsg.txt"), kOld);
             r.m.msg_body = std::string(300, 'b') + "\r\nthe end";
         },
         [](Rig& r) { sendmsgClick(r.m, r.services); },
         [](Rig&) { return std::string(300, 'b') + "\r\nthe end\r\n"; }, true, true},
        {"dolist.bat", [](Rig& r) { return r.mix.file("dolist.bat"); },
         [](Rig& r) {
             put(r.mix.file("dolist.bat"), kOld);
             r.m.mnuqwipe = false;  // a failing wipe of it must say so too
         },
         [](Rig& r) {
             batchCapture(r.m, r.services, {"mixminion list-servers > tempfile.tmp"},
                          [](const std::string&) {});
         },
         [](Rig&) { return std::string("mixminion list-servers > tempfile.tmp\r\nexit\r\n"); },
         true, true},
        {"tms1.txt", [](Rig& r) { return r.mix.file("tms1.txt"); },
         [](Rig& r) {
             put(r.mix.file("tms1.txt"), kOld);
             r.clipboard.value = "an encoded reply";
             r.m.mnuqwipe = false;
         },
         [](Rig& r) { cmddecodesurbClick(r.m, r.services); },
         [](Rig&) { return std::string("an encoded reply\r\n"); }, true, true},
        {"placeholder", [](Rig& r) { return r.prog.file("surbs/placeholder"); },
         [](Rig& r) { fs::remove(r.prog.file("surbs/placeholder")); },
         [](Rig& r) { startup(r.m, r.services, r.prog.path()); },
         [](Rig&) { return std::string(kPlaceholderText); }, false, false},
    };
}

// A scratch file whose wipe stopped part way holds nothing but the wipe's patterns.
bool wipedAway(const std::string& now, Clock& clock) {
    if (now == "<missing>") return true;
    const PassTable passes = passTable(clock.now().secondsSinceMidnight);
    return now.find_first_not_of(std::string(passes.begin(), passes.end())) == std::string::npos;
}

void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

class Faults : public ::testing::TestWithParam<Writer> {};

TEST_P(Faults, EveryFailingCallEndsInABoxAndLeavesTheFileWhole) {
    const Writer& w = GetParam();
    int calls[4] = {};
    {
        Rig r;
        r.launcher.watched = w.file(r);
        w.before(r);
        faults::arm(Call::Open, 0, 0);
        w.run(r);
        faults::disarm();
        for (Call c : faults::kCalls) calls[static_cast<int>(c)] = faults::count(c);
        ASSERT_GE(calls[static_cast<int>(Call::Open)], 1) << "the writer never reached the seam";
        ASSERT_GE(calls[static_cast<int>(Call::Write)], 1);
    }

    for (Call call : faults::kCalls) {
        for (int n = 1; n <= calls[static_cast<int>(call)]; ++n) {
            for (int err : {ENOSPC, EIO}) {
                SCOPED_TRACE(std::string(faults::callName(call)) + " #" + std::to_string(n) +
                             " fails with " + std::strerror(err));
                Rig r;
                const std::string path = w.file(r);
                r.launcher.watched = path;
                w.before(r);
                const std::string old = contents(path);

                faults::arm(call, n, err);
                w.run(r);
                faults::disarm();

                ASSERT_TRUE(faults::fired());
                EXPECT_TRUE(r.prompter.saw(std::strerror(err)))
                    << "no box gave the reason: " << r.prompter.all();
                const std::string now = contents(path);
                if (w.launches && !r.launcher.seen.empty())
                    EXPECT_EQ(w.expected(r), r.launcher.seen.back()) << "handed over half written";
                else
                    EXPECT_TRUE(now == old || now == w.expected(r) ||
                                (w.scratch && wipedAway(now, r.clock)))
                        << "left as: " << now.substr(0, 80);
                EXPECT_EQ("", leftovers(r.prog.path()) + leftovers(r.mix.path()));
                // A half-made copy beside a scratch file holds the secret too: removing it
                // unwiped would leave the secret in the blocks it frees.
                if (w.scratch) {
                    for (const std::string& body : faults::unlinkedBodies())
                        EXPECT_TRUE(wipedAway(body, r.clock))
                            << "removed unwiped: " << body.substr(0, 80);
                }

                // The program goes on: the same action now succeeds.
                w.before(r);
                r.launcher.seen.clear();
                w.run(r);
                if (w.launches)
                    EXPECT_EQ(std::vector<std::string>{w.expected(r)}, r.launcher.seen);
                else
                    EXPECT_EQ(w.expected(r), contents(path));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, Faults, ::testing::ValuesIn(writers()), [](const auto& param) {
    std::string name = param.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Each of the seven passes failing, by its write or by its flush to the device: the box names
// the file and the reason, the file stays at its full length, and a second wipe finishes it.
struct WipeRig {
    test::TempDir dir;
    AgreeingPrompter prompter;
    WatchingLauncher launcher;
    test::FakeClipboard clipboard;
    test::FixedClock clock;
    Services services{prompter, launcher, clipboard, clock};
    MainModel m;
    const std::string secret = std::string(3000, 's');
    WipeRig() {
        m.curdir = dir.path();
        put(dir.file("tmsg.txt"), secret);
    }
};

TEST(WipeFaults, EveryPassCanFailAndTheWipeSaysWhy) {
    int calls[4] = {};
    {
        WipeRig r;
        faults::arm(Call::Open, 0, 0);
        wipe(r.m, r.services, "tmsg.txt");
        faults::disarm();
        for (Call c : faults::kCalls) calls[static_cast<int>(c)] = faults::count(c);
        ASSERT_EQ(7, calls[static_cast<int>(Call::Fsync)]) << "one flush a pass";
        ASSERT_GE(calls[static_cast<int>(Call::Write)], 7);
        ASSERT_FALSE(fs::exists(r.dir.file("tmsg.txt")));
    }
    for (Call call : faults::kCalls) {
        for (int n = 1; n <= calls[static_cast<int>(call)]; ++n) {
            for (int err : {ENOSPC, EIO}) {
                SCOPED_TRACE(std::string(faults::callName(call)) + " #" + std::to_string(n) +
                             " fails with " + std::strerror(err));
                WipeRig r;
                const std::string path = r.dir.file("tmsg.txt");
                faults::arm(call, n, err);
                wipe(r.m, r.services, "tmsg.txt");
                faults::disarm();

                ASSERT_TRUE(faults::fired());
                EXPECT_TRUE(r.prompter.saw("Cannot Wipe File tmsg.txt\r\n\r\n" +
                                           std::string(std::strerror(err))));
                ASSERT_TRUE(fs::exists(path));
                EXPECT_EQ(r.secret.size(), fs::file_size(path));

                wipe(r.m, r.services, "tmsg.txt");
                EXPECT_FALSE(fs::exists(path));
            }
        }
    }
}

}  // namespace
}  // namespace velk
