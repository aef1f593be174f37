// The path argument from any hop boxes: it reaches the client as the two arguments -P and a
// path that starts with a named first hop, ends with a named last hop and counts the rest.
#include "client/commandline.h"
#include "client/path.h"
#include "fuzzcheck.h"

using velk::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> boxes = velk::fuzz::nulSeparated(velk::fuzz::asText(data, size));
    boxes.resize(3);
    const std::string &hops = boxes[0], &first = boxes[1], &last = boxes[2];
    const velk::PathResult result = velk::pathArgument(hops, first, last);

    check(result.hopcount.find_first_not_of("-0123456789") == std::string::npos &&
              !result.hopcount.empty(),
          "the hop count is plain decimal");
    const std::vector<std::string> args = velk::splitCommandLine(result.arg);
    check(args.size() == 2 && args[0] == "-P", "-P and one path");
    if (args.size() != 2) return 0;
    const std::string& path = args[1];
    if (velk::namesServer(first))
        check(path.rfind(first + ",*", 0) == 0, "the path starts with the first hop");
    else
        check(path[0] == '*', "a random first stretch");
    if (velk::namesServer(last))
        check(path.size() >= last.size() + 1 &&
                  path.compare(path.size() - last.size() - 1, std::string::npos, "," + last) == 0,
              "the path ends with the last hop");
    return 0;
}
