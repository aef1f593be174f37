#pragma once
// The client's send command line, as a pure function of what the window holds.
#include <string>

namespace velk {

struct SendCommand {
    std::string subject;
    std::string from;           // used when longer than one character
    std::string replySurbPath;  // the reply block to send through; -t destaddr when empty
    std::string destaddr;
    std::string messageFile;  // the -i file
    std::string pathArg;      // " -P " and the quoted path of hops, as pathArgument gives it
    std::string references;   // used when longer than one character
    bool queueOnly = false;
};

// `pathargs`: the arguments after the program, beginning with a blank. Every value reaches
// the client as one argument, whatever it holds.
std::string sendArguments(const SendCommand& command);

// The client's count of the packets the same message needs, from `command`'s destination (-R
// or -t), its -i file and its path: " count-packets -D no" and those, never downloading the
// directory, as the send does not.
std::string countArguments(const SendCommand& command);

}  // namespace velk
