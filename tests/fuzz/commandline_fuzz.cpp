// Command-line quoting: any values, NUL included (a value is bytes until it reaches the
// system), quoted and joined, split by the Windows rules into exactly those values. The
// splitter also takes any text without harm.
#include "client/commandline.h"
#include "core/platform.h"
#include "fuzzcheck.h"

using velk::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = velk::fuzz::asText(data, size);
    (void)velk::splitCommandLine(text);

    const std::vector<std::string> values = velk::fuzz::separatedByFirst(text);
    std::string quoted, bare;
    std::vector<std::string> nonEmpty;
    for (const auto& v : values) {
        quoted += velk::quoteArg(v) + ' ';
        // argIfNeeded writes an empty value as nothing at all.
        if (v.empty()) continue;
        bare += velk::argIfNeeded(v) + '\t';
        nonEmpty.push_back(v);
    }
    check(velk::splitCommandLine(quoted) == values, "quoteArg values split back");
    check(velk::splitCommandLine(bare) == nonEmpty, "argIfNeeded values split back");

    const std::vector<std::string> line =
        velk::splitCommandLine(velk::clientProgram(values.front()) + " send");
    check(line.size() == 2 && line[0] == velk::inFolder(values.front(), velk::kClientExe),
          "the program path comes back whole");
    return 0;
}
