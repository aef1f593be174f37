#include "client/shellwords.h"

namespace velk {
namespace {

bool plainByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
           c == '.' || c == '_';
}

// A printf format that prints exactly `bytes`: every byte but the plainest as an octal escape,
// so nothing of the word is read as a directive or an option (a leading "-").
std::string printfFormat(const std::string& bytes) {
    std::string out = "'";
    for (unsigned char c : bytes) {
        if (plainByte(c)) {
            out += static_cast<char>(c);
            continue;
        }
        out += '\\';
        out += static_cast<char>('0' + (c >> 6));
        out += static_cast<char>('0' + ((c >> 3) & 7));
        out += static_cast<char>('0' + (c & 7));
    }
    return out + "'";
}

// Sets the shell variable `name` to `bytes`. $(...) drops the line breaks at the end of what it
// catches, so an X follows them there and goes afterwards.
std::string assignment(const std::string& name, const std::string& bytes) {
    return name + "=$(printf " + printfFormat(bytes) + "X); " + name + "=${" + name + "%X}\n";
}

}  // namespace

std::vector<std::string> commandRebuiltByShell(const std::vector<std::string>& command,
                                               const std::string& folder) {
    std::string script;
    if (!folder.empty()) script += assignment("d", folder) + "cd -- \"$d\" || exit 127\n";
    std::string run = "exec";
    for (std::size_t i = 0; i < command.size(); ++i) {
        const std::string name = "w" + std::to_string(i);
        script += assignment(name, command[i]);
        run += " \"$" + name + "\"";
    }
    return {"/bin/sh", "-c", script + run};
}

}  // namespace velk
