// A stand-in client for the console relay's cases: each argument is one step, in order.
//   out:TEXT    TEXT and a line feed on standard output
//   err:TEXT    the same on standard error
//   hex:HEX     the bytes HEX on standard output, as they stand
//   console     says whether its standard input is the console
//   readline    reads a line from standard input and prints "read " and the line
//   exit:N      ends with status N
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    // Line ends as given, as the client writes them.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        const std::string value = step.substr(step.find(':') + 1);
        if (step.rfind("out:", 0) == 0) {
            std::fputs((value + "\n").c_str(), stdout);
        } else if (step.rfind("err:", 0) == 0) {
            std::fputs((value + "\n").c_str(), stderr);
        } else if (step.rfind("hex:", 0) == 0) {
            for (std::size_t k = 0; k + 1 < value.size(); k += 2)
                std::fputc(std::stoi(value.substr(k, 2), nullptr, 16), stdout);
        } else if (step == "console") {
            DWORD mode = 0;
            const bool console = ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode);
            std::fputs(console ? "input is the console\n" : "input is not the console\n", stdout);
        } else if (step == "readline") {
            char line[256] = {};
            if (!std::fgets(line, sizeof line, stdin)) line[0] = '\0';
            std::string text = line;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            std::fputs(("read " + text + "\n").c_str(), stdout);
        } else if (step.rfind("exit:", 0) == 0) {
            std::fflush(stdout);
            return std::atoi(value.c_str());
        }
        std::fflush(stdout);
        std::fflush(stderr);
    }
    return 0;
}
