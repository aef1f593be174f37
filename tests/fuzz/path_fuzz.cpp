// The path argument from any hop boxes: it reaches the client as the two arguments -P and a
// path that starts with a named first hop, ends with a named last hop and counts the rest, so
// that the client is asked for exactly the number of hops chosen.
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
    // The path is the named hops around one random stretch "*K"; the named hops and K make up
    // the hop count, whatever a nickname holds (a comma included).
    const bool namedFirst = velk::namesServer(first), namedLast = velk::namesServer(last);
    const std::string head = namedFirst ? first + ",*" : "*";
    const std::string tail = namedLast ? "," + last : "";
    check(path.size() >= head.size() + tail.size() && path.compare(0, head.size(), head) == 0,
          "the path starts with the first hop, or at random");
    check(path.compare(path.size() - tail.size(), std::string::npos, tail) == 0,
          "the path ends with the last hop");
    const std::string stretch = path.substr(head.size(), path.size() - head.size() - tail.size());
    const long named = (namedFirst ? 1 : 0) + (namedLast ? 1 : 0);
    check(stretch == std::to_string(std::stol(result.hopcount) - named),
          "the named hops and the random stretch make up the hop count");
    return 0;
}
