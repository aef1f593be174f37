/*
 * Quotes values for a command line and splits such a line back into arguments. Both directions
 * count the backslashes that stand before a double quote, so a change to the counting in one must
 * be matched in the other.
 */
#include "client/commandline.h"

#include "core/platform.h"

namespace velk {

std::string quoteArg(const std::string& value) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : value) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // One backslash before a quote becomes three: two stand for it and the third escapes
            // the quote.
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    // A run at the end stands before the closing quote.
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

std::string argIfNeeded(const std::string& value) {
    // Backslashes alone need no quoting, as they are literal unless a double quote follows.
    if (value.find_first_of(" \t\"") == std::string::npos) return value;
    return quoteArg(value);
}

std::vector<std::string> splitCommandLine(const std::string& text) {
    std::vector<std::string> args;
    std::string current;
    bool inArg = false;
    bool quoted = false;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        char c = text[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (inArg) {
                args.push_back(current);
                current.clear();
                inArg = false;
            }
            ++i;
            continue;
        }
        // Set by an opening quote too, so an empty pair of quotes still yields an empty argument.
        inArg = true;
        if (c == '\\') {
            std::size_t run = 0;
            while (i < n && text[i] == '\\') {
                ++run;
                ++i;
            }
            if (i < n && text[i] == '"') {
                // Three backslashes before a quote add one backslash and a literal quote.
                current.append(run / 2, '\\');
                if (run % 2 == 1) {
                    current += '"';
                    ++i;
                }
                // An even run leaves the quote to the next round, where it toggles quoting.
            } else {
                current.append(run, '\\');
            }
            continue;
        }
        if (c == '"') {
            // Quoting stays on, so "a""b c" is the one argument a"b c.
            if (quoted && i + 1 < n && text[i + 1] == '"') {
                current += '"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    if (inArg) args.push_back(current);
    return args;
}

std::string clientProgram(const std::string& mmdir) {
    return argIfNeeded(inFolder(mmdir, kClientExe));
}

}  // namespace velk
