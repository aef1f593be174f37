#include "client/path.h"

#include "client/commandline.h"
#include "core/numbers.h"

namespace velk {

namespace {

constexpr const char* kAuto = "Auto";

// An empty box names no server (a first start has no hop lists yet); handed on, it would
// make a path the client refuses.
bool noServerNamed(const std::string& hop) {
    return hop == kAuto || hop.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

bool namesServer(const std::string& hop) { return !noServerNamed(hop); }

std::string hopCountText(const std::string& text) {
    return std::to_string(wholeNumber(leadingNumber(text)));
}

PathResult pathArgument(const std::string& hopText, const std::string& firstHop,
                        const std::string& lastHop) {
    PathResult result;
    result.hopcount = hopCountText(hopText);
    const long n = wholeNumber(leadingNumber(hopText));
    const bool autoFirst = noServerNamed(firstHop);
    const bool autoLast = noServerNamed(lastHop);

    std::string path;
    if (autoFirst && autoLast) {
        path = "*" + result.hopcount;
    } else if (autoFirst) {
        path = "*" + std::to_string(n - 1) + "," + lastHop;
    } else if (autoLast) {
        path = firstHop + ",*" + std::to_string(n - 1);
    } else {
        path = firstHop + ",*" + std::to_string(n - 2) + "," + lastHop;
    }
    // A hop box is free text: quoted, a nickname holding a double quote still stays one argument.
    result.arg = " -P " + quoteArg(path);
    return result;
}

void getpath(MainModel& model) {
    PathResult result =
        pathArgument(model.cbohopselect.text, model.cbofirsthop.text, model.cbolasthop.text);
    model.hopcount = result.hopcount;
    model.pathargs += result.arg;
}

}  // namespace velk
