// Times Velk's seven-pass wipe of one file; run.sh times shred on a copy beside it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/wipe.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    velk::WipeOutcome out = velk::overwriteAndDelete(argv[1], velk::passTable(0));
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (out.status != velk::WipeStatus::Wiped) {
        std::fprintf(stderr, "wipe failed: %s\n", out.reason.c_str());
        return 1;
    }
    std::printf("%.6f\n", seconds);
    return 0;
}
