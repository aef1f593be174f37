// Send Message on a short body, with the count of packets on and turned off; run.sh prints the
// ratio. A short body never reaches the client's count, so both sides make one client run.
//   send_bench DIR N   sends N times each way, in turn, with DIR as the program folder and the
//                      Mixminion folder; prints the median seconds of a send with the count on,
//                      the median with it off, and how many client runs each side started
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/platform.h"
#include "core/services.h"
#include "send/sendmsg.h"
#include "surb/surbfolder.h"

namespace {

using Clock = std::chrono::steady_clock;

class AnswerOk : public velk::Prompter {
  public:
    int boxes = 0;
    velk::Answer message(const velk::Box&) override {
        ++boxes;
        return velk::Answer::Ok;
    }
    std::string input(const std::string&, const std::string&, const std::string&) override {
        return "";
    }
};

// Starts nothing: what is measured is Velk's own work, and the runs it asks for are counted.
class CountingLauncher : public velk::Launcher {
  public:
    int runs = 0;
    velk::LaunchResult launch(const std::string&, const std::string&, velk::WindowStyle) override {
        ++runs;
        return {};
    }
};

class NoClipboard : public velk::Clipboard {
  public:
    std::string text() override { return ""; }
};

class Noon : public velk::Clock {
  public:
    velk::LocalTime now() override { return {2027, 1, 4, 43200}; }
};

// A mail of some 2 KB with a signature, over a last hop of the kept listing that cannot
// reassemble fragments: the check would have its say, were the body long.
velk::MainModel readyModel(const std::string& folder) {
    velk::MainModel m;
    m.progdir = folder + velk::kSep;
    m.mmdir = m.curdir = folder;
    m.cbohopselect.text = "6";
    m.cbofirsthop.text = "Auto";
    m.cbolasthop = {{"Auto", "moria"}, "moria"};
    m.cbom2n.text = "None";
    m.chkclearonsend = false;
    m.mnuqwipe = true;
    m.to_addr.text = "bob@example.org";
    m.subject = "A short one";
    m.serverlisting = "frell:mbox smtp relay frag\r\nmoria:smtp relay\r\n";
    std::string body;
    while (body.size() < 2048) body += "A line of an ordinary short message, as people write.\r\n";
    m.msg_body = body;
    std::filesystem::create_directories(velk::surbFolder(m));
    m.surbfile.folder = m.includefile.folder = velk::surbFolder(m);
    return m;
}

double timedSend(velk::MainModel m, velk::Services& services, const velk::SendOptions& options) {
    const Clock::time_point start = Clock::now();
    velk::sendMessage(m, services, options);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: send_bench DIR N\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int rounds = std::max(1, std::atoi(argv[2]));
    std::filesystem::create_directories(folder);
    AnswerOk prompter;
    CountingLauncher on, off;
    NoClipboard clipboard;
    Noon clock;
    velk::Services withCount{prompter, on, clipboard, clock};
    velk::Services withoutCount{prompter, off, clipboard, clock};
    const velk::MainModel model = readyModel(folder);
    velk::SendOptions counting, notCounting;
    notCounting.countPackets = false;
    std::vector<double> timesOn, timesOff;
    for (int i = 0; i < rounds; ++i) {
        // In turn, each side first every other round, so both meet the same disk and load.
        if (i % 2 == 0) timesOn.push_back(timedSend(model, withCount, counting));
        timesOff.push_back(timedSend(model, withoutCount, notCounting));
        if (i % 2 == 1) timesOn.push_back(timedSend(model, withCount, counting));
    }
    // The median: a send's time is mostly the wipe and write of tmsg.txt, which the disk's
    // flushes spread widely.
    const auto median = [](std::vector<double> t) {
        std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2), t.end());
        return t[t.size() / 2];
    };
    const double sendOn = median(timesOn), sendOff = median(timesOff);
    if (prompter.boxes != 0) {
        std::fprintf(stderr, "send_bench: a send raised %d boxes\n", prompter.boxes);
        return 1;
    }
    std::printf("%.6f %.6f %d %d\n", sendOn, sendOff, on.runs, off.runs);
    return 0;
}
