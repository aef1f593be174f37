#include "send/path.h"

#include "core/numbers.h"

namespace velk {

namespace {

constexpr const char* kAuto = "Auto";

// A hop box is free text, so a nickname could hold a double quote or end in backslashes.
// Written with the standard Windows argument quoting, the whole specification still reaches
// the client as one argument; an ordinary specification comes out as it went in.
std::string quoted(const std::string& value) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : value) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

}  // namespace

std::string hopCountText(const std::string& text) {
    return std::to_string(wholeNumber(leadingNumber(text)));
}

PathResult pathArgument(const std::string& hopText, const std::string& firstHop,
                        const std::string& lastHop) {
    PathResult result;
    result.hopcount = hopCountText(hopText);
    const long n = wholeNumber(leadingNumber(hopText));
    const bool autoFirst = firstHop == kAuto;
    const bool autoLast = lastHop == kAuto;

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
    result.arg = " -P " + quoted(path);
    return result;
}

void getpath(MainModel& model) {
    PathResult result =
        pathArgument(model.cbohopselect.text, model.cbofirsthop.text, model.cbolasthop.text);
    model.hopcount = result.hopcount;
    model.pathargs += result.arg;
}

}  // namespace velk
