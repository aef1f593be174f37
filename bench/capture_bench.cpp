// Times reading a captured client output and building what Velk shows from it; run.sh times
// grep and sed on the same file beside it, each side as a whole run of its program.
//   capture_bench --make-listing FILE    writes a capability listing of 10,000 lines
//   capture_bench --make-report FILE     writes a SURB report of 1 MiB
//   capture_bench --lists FILE           reads it as a capture and rebuilds both hop lists in a
//                                        main window model, as after Update Servers
//   capture_bench --report FILE          reads it as a capture and builds the inspection text
// The last two print the seconds taken inside (reading and building), then what was built, so
// none of it can be left out. C stdio only: the program starts with no stream set up.
#include <chrono>
#include <cstdio>
#include <string>

#include "client/runner.h"
#include "core/model.h"
#include "queue/serverrefresh.h"
#include "surb/surbinspect.h"

namespace {

const char* const kCaps[] = {"mbox smtp relay frag", "relay",      "smtp",
                             "mbox relay frag",      "SMTP Relay", "frag"};

std::string listing() {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "server" + std::to_string(i) + ":" + kCaps[i % 6] + "\n";
    return text;
}

std::string report() {
    std::string text;
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        if (i % 20 == 0) text += "==== /home/user/velk/surbs/reply" + std::to_string(i) + ".srb\n";
        text += "Reply block hash: 0123456789abcdef0123456789abcdef" +
                std::to_string(10000000 + i) +
                "\nExpires at: 2026-12-28 00:00:00 GMT\n"
                "First server is: server at 18.244.0.188:48099\n"
                "Used: no\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s --make-listing|--make-report|--lists|--report FILE\n",
                     argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "--make-listing" || mode == "--make-report") {
        const std::string text = mode == "--make-listing" ? listing() : report();
        std::FILE* out = std::fopen(argv[2], "wb");
        const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        return out && std::fclose(out) == 0 && written ? 0 : 1;
    }
    if (mode != "--lists" && mode != "--report") return 2;

    const auto start = std::chrono::steady_clock::now();
    velk::MainModel model;
    std::size_t built = 0;
    std::string error;
    const bool read = velk::readCapture(
        argv[2],
        [&](const std::string& capture) {
            if (mode == "--lists") {
                velk::replaceHopLists(model, capture);
                built = model.cbolasthop.entries.size() + model.cbofirsthop.entries.size();
            } else {
                built = velk::surbReportText(capture).size();
            }
        },
        error);
    if (!read) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.6f %zu\n", seconds, built);
    return 0;
}
