// Times reading a captured client output and building what Velk shows from it; run.sh times
// grep and sed on the same file beside it.
//   capture_bench --make-listing FILE    writes a capability listing of 10,000 lines
//   capture_bench --make-report FILE     writes a SURB report of 1 MiB
//   capture_bench --lists FILE           rebuilds both hop lists from a listing
//   capture_bench --report FILE          builds the inspection text from a report
// The last two print the seconds taken, then what was built, so none of it can be left out.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "core/files.h"
#include "queue/hoplists.h"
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
        std::ofstream(argv[2], std::ios::binary)
            << (mode == "--make-listing" ? listing() : report());
        return 0;
    }
    if (mode != "--lists" && mode != "--report") return 2;

    const auto start = std::chrono::steady_clock::now();
    std::string text, error;
    if (!velk::readFile(argv[2], text, error)) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    std::size_t built = 0;
    if (mode == "--lists") {
        velk::HopLists lists = velk::buildHopLists(text);
        built = lists.lasthops.size() + lists.firsthops.size();
    } else {
        built = velk::surbReportText(text).size();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.6f %zu\n", seconds, built);
    return 0;
}
