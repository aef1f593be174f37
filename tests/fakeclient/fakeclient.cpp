// A stand-in for the Mixminion command-line client, for tests. Copied into a test's Mixminion
// folder under the client's name, it answers the commands Velk uses in the client's own
// formats and appends a record of each call to fakeclient.log beside itself.
//
// Record format, one per call, byte exact whatever the arguments hold:
//   call <argument count>\n
//   cwd <length>\n<bytes>\n
//   arg <length>\n<bytes>\n      (once per argument, argv[0] left out)
// The record is written after the command's work is done, so a record in the log means that
// its output files and standard output are complete.
//
// Beside the binary, servers.txt replaces the built-in capability listing and queue.txt the
// empty queue report; packets.txt holds the number of packets every message needs, in place of
// the stand-in's own count (below), or "hang": count-packets then waits until it is killed
// (the file "hanging" holds its process id) and logs no call.
//
// count-packets prints, last, "N packets needed" for its -i file, as the real client does, and
// copies the file to "counted.txt" beside itself. The
// stand-in's count: one packet when the message, compressed by zlib (where the stand-in is
// built with it; else as it is), fits a packet's 28 KB payload; otherwise the fragments that
// carry it, four for every three of its 28 KB pieces. A send of a message of more than one
// packet (not through a reply block) is refused as the real client refuses it, exit 0, when
// the last hop of -P lacks "frag", or with the exit left to the client when no server of the
// listing has it. mode.txt makes every command misbehave as the real client can:
//   fail-loudly    after the banner, the client's log line of a failed connection; exit 0,
//                  as the client often does on a failure
//   fail-silently  nothing at all, exit 1
//   hang           the banner, then it waits until it is killed (and logs no call); the
//                  file "hanging" beside it says it is waiting and holds its process id
//   loud [N]       the banner, then lines of 1000 "y" on standard output, as `yes` prints
//                  them: without end (logging no call), or N megabytes and then fail-loudly's
//                  lines, exit 0
//   leave-in-queue the client's lines of a send whose first server cannot be reached, which
//                  keeps the packet in the queue; exit 0
//   fail-when-told the banner, then it waits (the file "hanging" says so) until a file "go"
//                  appears beside it, then fails as fail-loudly: a failure that comes while the
//                  user does something else
// The word "late" before a mode (or alone) makes it wait first, as a slow client does, until
// the file "release" stands beside it ("waiting" and "released" beside it say how far it is);
// a send then reads its -i file, copies it to "taken.txt" beside itself and fails as the
// client does when the file is gone.
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakeclient/system.h"

#ifdef FAKECLIENT_ZLIB
#include <zlib.h>
#endif

namespace {

using namespace fakeclient;

// Each text is preceded by its length in bytes, so a reader can skip over line breaks inside an
// argument. A call with "send" and "a b" logs "call 2", then "arg 4" with "send" and "arg 3" with
// "a b". The argument list must hold at least the program name, or the count would wrap around.
void logCall(const std::vector<std::string>& argv) {
    const std::string dir = currentFolder();
    std::string rec = "call " + std::to_string(argv.size() - 1) + "\n";
    rec += "cwd " + std::to_string(dir.size()) + "\n" + dir + "\n";
    for (std::size_t i = 1; i < argv.size(); ++i)
        rec += "arg " + std::to_string(argv[i].size()) + "\n" + argv[i] + "\n";
    appendAll(besideSelf("fakeclient.log"), rec);
}

// The time is fixed, so the line is the same on every run. It goes to standard error, which
// fakeMain does not buffer.
void logLine(const char* level, const std::string& message) {
    std::cerr << "Dec 21 01:00:00.000 +0000 [" << level << "] " << message << "\n";
}

void printBanner() {
    std::cerr << "Mixminion version 0.0.8alpha3\n"
              << "This software is for testing purposes only.  Anonymity is not guaranteed.\n";
}

// A failed connection, as the client prints it before exiting 0.
void failLoudly() {
    logLine("INFO", "Connecting to 18.244.0.188:48099");
    logLine("ERROR", "Unable to connect to 18.244.0.188:48099: Connection refused");
}

// The client's option forms: "-o FILE", "-oFILE", "--output=FILE", "--queue".
struct Options {
    // Keys have no dashes and keep the spelling used: "-o x" is stored under "o", "--output=x"
    // under "output". An option without a value maps to an empty string, so has, not get, tells
    // whether it was given.
    std::map<std::string, std::string> values;
    std::vector<std::string> positional;
    bool has(const std::string& key) const { return values.count(key) != 0; }
    std::string get(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? "" : it->second;
    }
};

// Starts at index 2, after the program name and the command. When an option is repeated, the last
// value wins.
Options parse(const std::vector<std::string>& argv) {
    const std::size_t argc = argv.size();
    // One-letter options that take a value. Any other letter is a plain flag, and text attached to
    // it is dropped: "-rx" just sets "r".
    static const std::string takesValue = "DFtRiPondf";
    Options o;
    for (std::size_t i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // A bare "--" fails this test and the next one, and so does a single "-"; both end up as
        // positional arguments.
        if (a.rfind("--", 0) == 0 && a.size() > 2) {
            // Splits at the first '=', so "--identity=a=b" gives the key "identity" and the value
            // "a=b". A long option never takes its value from the next argument.
            std::size_t eq = a.find('=');
            if (eq == std::string::npos)
                o.values[a.substr(2)] = "";
            else
                o.values[a.substr(2, eq - 2)] = a.substr(eq + 1);
        } else if (a.size() >= 2 && a[0] == '-' && a[1] != '-') {
            // "-n5" and "-n 5" both store "5" under "n". In the second form ++i consumes the
            // value, even one that starts with a dash, so it is not parsed again. A value letter
            // at the very end gets an empty string.
            std::string key(1, a[1]);
            if (takesValue.find(a[1]) == std::string::npos)
                o.values[key] = "";
            else if (a.size() > 2)
                o.values[key] = a.substr(2);
            else if (i + 1 < argc)
                o.values[key] = argv[++i];
            else
                o.values[key] = "";
        } else {
            o.positional.push_back(a);
        }
    }
    return o;
}

// Mixes in each byte with xor, then multiplies by the FNV prime, wrapping at 64 bits. Passing an
// earlier result as h continues that hash, which is how the callers stretch one seed into longer
// output. An empty string returns h unchanged.
std::uint64_t fnv(const std::string& s, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Stretches a 64-bit hash to 40 hex digits. Each round mixes in the current length and adds up to
// 16 digits, lowest four bits first, so the rounds give 16, 16 and 8.
std::string hexHash(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    std::uint64_t h = fnv(s);
    while (out.size() < 40) {
        h = fnv(std::to_string(out.size()), h);
        for (int k = 0; k < 16 && out.size() < 40; ++k) out += digits[(h >> (k * 4)) & 0xF];
    }
    return out;
}

// Turns each three bytes into four characters. Missing bytes at the end count as zero and their
// places become '=': "M" is 0x4D, which gives "TQ==".
std::string base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to unsigned char matters: a byte from 0x80 up could otherwise be negative and
        // set the bits above it.
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[v & 63] : '=';
    }
    return out;
}

// Drops one '\r' at the end of a line, so files with Windows line ends still match the markers. A
// final line break adds no empty line: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string serverListing() {
    std::string listing;
    if (!readAll(besideSelf("servers.txt"), listing)) {
        listing =
            "cassandra:relay\n"
            "frell:mbox smtp relay frag\n"
            "moria:smtp relay\n"
            "nyx:mbox relay frag\n"
            "thorn:smtp\n";
    }
    return listing;
}

int listServers(const Options& o) {
    std::string listing = serverListing();
    if (!o.has("r")) {
        std::string withStatus;
        for (const std::string& l : lines(listing)) withStatus += l + "\t(ok)\n";
        listing = withStatus;
    }
    std::cout << listing;
    return 0;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The nickname as the listing writes it and whether its words hold `word`; a nickname is read
// in any case, as the client reads it. Empty when the listing does not name it.
std::string serverWith(const std::string& nickname, const std::string& word, bool& has) {
    for (const std::string& l : lines(serverListing())) {
        const std::size_t colon = l.find(':');
        if (colon == std::string::npos || lower(l.substr(0, colon)) != lower(nickname)) continue;
        std::istringstream words(l.substr(colon + 1));
        has = false;
        for (std::string w; words >> w;) has = has || w == word;
        return l.substr(0, colon);
    }
    return "";
}

bool anyServerWith(const std::string& word) {
    for (const std::string& l : lines(serverListing())) {
        const std::size_t colon = l.find(':');
        if (colon == std::string::npos) continue;
        std::istringstream words(l.substr(colon + 1));
        for (std::string w; words >> w;)
            if (w == word) return true;
    }
    return false;
}

std::size_t compressedSize(const std::string& message) {
#ifdef FAKECLIENT_ZLIB
    uLongf size = compressBound(static_cast<uLong>(message.size()));
    std::vector<Bytef> out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(message.data()),
                  static_cast<uLong>(message.size()), 9) == Z_OK)
        return size;
#endif
    return message.size();
}

int packetsFor(const std::string& message) {
    std::string fixed;
    if (readAll(besideSelf("packets.txt"), fixed)) return std::atoi(fixed.c_str());
    const std::size_t payload = 28 * 1024;
    const std::size_t size = compressedSize(message);
    if (size <= payload) return 1;
    const std::size_t pieces = (size + payload - 1) / payload;
    return static_cast<int>((pieces * 4 + 2) / 3);
}

int countPackets(const Options& o) {
    std::string message;
    if (!o.has("i") || !readAll(o.get("i"), message)) {
        logLine("ERROR", "Can't read message file " + o.get("i"));
        return 1;
    }
    writeAll(besideSelf("counted.txt"), message);
    logLine("INFO", "Reading the server directory");
    std::string fixed;
    if (readAll(besideSelf("packets.txt"), fixed) && fixed.rfind("hang", 0) == 0) {
        std::cerr.flush();
        writeAll(besideSelf("hanging"), std::to_string(processId()));
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }
    std::cout << packetsFor(message) << " packets needed\n";
    return 0;
}

// The client's refusal of a message of several packets that no exit can reassemble; empty
// when it goes.
std::string fragmentRefusal(const Options& o) {
    std::string message;
    if (o.has("R") || !o.has("i") || !readAll(o.get("i"), message) || packetsFor(message) <= 1)
        return "";
    const std::string path = o.get("P");
    const std::string last =
        path.substr(path.rfind(',') == std::string::npos ? 0 : path.rfind(',') + 1);
    if (last.empty() || last[0] == '*' || last[0] == '~' || last[0] == '?')
        return anyServerWith("frag") ? "" : "No recommended server supports delivery type.";
    bool frag = false;
    const std::string name = serverWith(last, "frag", frag);
    if (name.empty() || frag) return "";
    return "Server " + name + " doesn't support fragment reassembly.";
}

// A file that can't be read sets the exit status to 1, but the files after it are still inspected.
int inspectSurbs(const Options& o) {
    static const std::string begin = "-----BEGIN TYPE III REPLY BLOCK-----";
    static const std::string end = "-----END TYPE III REPLY BLOCK-----";
    int status = 0;
    for (const std::string& file : o.positional) {
        std::string text;
        if (!readAll(file, text)) {
            logLine("ERROR", "Can't read file " + file);
            status = 1;
            continue;
        }
        std::cout << "==== " << file << "\n";
        std::string block;
        bool inBlock = false;
        for (const std::string& l : lines(text)) {
            // A begin marker inside an open block starts afresh and drops what was collected. An
            // end marker outside a block is ignored, and a block that is never closed prints
            // nothing.
            if (l == begin) {
                inBlock = true;
                block.clear();
            } else if (l == end && inBlock) {
                inBlock = false;
                std::cout << "Reply block hash: " << hexHash(block) << "\n"
                          << "Expires at: 2026-12-28 00:00:00 GMT\n"
                          << "First server is: server at 18.244.0.188:48099\n"
                          << "Used: no\n";
            } else if (inBlock) {
                // Lines are joined again with "\n", so the hash of a block does not depend on the
                // file's line ends.
                block += l + "\n";
            }
        }
    }
    return status;
}

int inspectQueue() {
    std::string report;
    // Only a file that can't be read brings the default; an empty queue.txt prints nothing.
    if (!readAll(besideSelf("queue.txt"), report)) report = "(No packets in queue)\n";
    std::cout << report;
    return 0;
}

int decode(const Options& o) {
    static const std::string begin = "-----BEGIN TYPE III ANONYMOUS MESSAGE-----";
    static const std::string end = "-----END TYPE III ANONYMOUS MESSAGE-----";
    std::string in;
    if (!o.has("i") || !readAll(o.get("i"), in)) {
        logLine("ERROR", "Can't read input file " + o.get("i"));
        return 1;
    }
    // Text before the begin marker is skipped, then the headers up to the first empty line, and
    // the rest is the body. The end marker leads back to Outside from either state, so the bodies
    // of several messages are joined. Input without any message gives an empty output file and
    // status 0.
    enum { Outside, Headers, Body } state = Outside;
    std::string out;
    for (const std::string& l : lines(in)) {
        if (state == Outside) {
            if (l == begin) state = Headers;
        } else if (l == end) {
            state = Outside;
        } else if (state == Headers) {
            if (l.empty()) state = Body;
        } else {
            // Undoes dash escaping: "- -----END" becomes "-----END". This lets a body carry a line
            // that looks like the end marker, since the marker is compared before the prefix is
            // removed.
            out += (l.rfind("- ", 0) == 0 ? l.substr(2) : l) + "\n";
        }
    }
    if (!o.has("o") || !writeAll(o.get("o"), out)) {
        logLine("ERROR", "Can't write output file " + o.get("o"));
        return 1;
    }
    return 0;
}

int generateSurbs(const Options& o) {
    // One block is the default. atoi returns 0 for text that is not a number; the loop is then
    // skipped and an empty file is written.
    int count = o.has("n") ? std::atoi(o.get("n").c_str()) : 1;
    if (!o.has("o")) {
        logLine("ERROR", "No output file given");
        return 1;
    }
    std::string text;
    for (int n = 0; n < count; ++n) {
        std::string bytes;
        // The seed comes from the arguments and the block's number, so the same call writes the
        // same file again while the blocks within it are not copies of one another.
        std::uint64_t h = fnv(o.get("t") + "/" + o.get("identity") + "/" + std::to_string(n));
        // 240 bytes make 320 base64 characters without padding, which fill exactly five lines of
        // 64.
        while (bytes.size() < 240) {
            h = fnv(std::to_string(bytes.size()), h);
            bytes += static_cast<char>(h & 0xFF);
        }
        std::string body = base64(bytes);
        // inspectSurbs compares whole lines with its own copies of these markers, so both places
        // have to change together.
        text += "-----BEGIN TYPE III REPLY BLOCK-----\nVersion: 0.2\n\n";
        for (std::size_t i = 0; i < body.size(); i += 64) text += body.substr(i, 64) + "\n";
        text += "-----END TYPE III REPLY BLOCK-----\n";
    }
    if (!writeAll(o.get("o"), text)) {
        logLine("ERROR", "Can't write " + o.get("o"));
        return 1;
    }
    logLine("INFO", "Wrote " + std::to_string(count) + " reply blocks to " + o.get("o"));
    return 0;
}

// Set by the word "late" in mode.txt.
bool late = false;

// Waits for the test's word, but not for ever: a case that never gives it must not leave a
// process behind.
void awaitRelease() {
    writeAll(besideSelf("waiting"), "");
    std::string ignored;
    for (int i = 0; i < 6000 && !readAll(besideSelf("release"), ignored); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writeAll(besideSelf("released"), "");
}

int run(const std::vector<std::string>& argv) {
    const std::size_t argc = argv.size();
    printBanner();
    if (argc < 2) {
        std::cerr << "Usage: mixminion <command> [arguments]\n";
        return 1;
    }
    const std::string command = argv[1];
    const Options o = parse(argv);
    if (command == "list-servers") return listServers(o);
    if (command == "inspect-surbs") return inspectSurbs(o);
    if (command == "inspect-queue") return inspectQueue();
    if (command == "decode") return decode(o);
    if (command == "generate-surbs") return generateSurbs(o);
    if (command == "update-servers") {
        std::cout << "Directory updated\n";
        return 0;
    }
    if (command == "send" && late && o.has("i")) {
        std::string message;
        if (!readAll(o.get("i"), message)) {
            logLine("ERROR", "Can't read message file " + o.get("i"));
            return 1;
        }
        writeAll(besideSelf("taken.txt"), message);
    }
    if (command == "count-packets") return countPackets(o);
    if (command == "send") {
        const std::string refusal = fragmentRefusal(o);
        if (!refusal.empty()) {
            logLine("ERROR", refusal);
            return 0;
        }
    }
    if (command == "send" || command == "flush" || command == "clean-queue") {
        logLine("INFO", command + " done");
        return 0;
    }
    std::cerr << "Unknown command " << command << "\n";
    return 1;
}

}  // namespace

namespace fakeclient {

int fakeMain(const std::vector<std::string>& argv) {
    // The commands print UTF-8 into a buffer; the console gets it as the real client prints.
    std::ostringstream printed;
    std::streambuf* console = std::cout.rdbuf(printed.rdbuf());
    std::string mode;
    readAll(besideSelf("mode.txt"), mode);
    mode = mode.substr(0, mode.find_first_of("\r\n"));
    if (mode.rfind("late", 0) == 0 && (mode.size() == 4 || mode[4] == ' ')) {
        late = true;
        mode = mode.size() == 4 ? "" : mode.substr(5);
        awaitRelease();
    }
    int status = 0;
    const std::string word = mode.substr(0, mode.find(' '));
    if (word == "loud") {
        printBanner();
        const std::string line = std::string(1000, 'y') + "\n";
        std::string block;
        while (block.size() < 1000000) block += line;
        const long megabytes = mode.size() > word.size() ? std::atol(mode.c_str() + 5) : -1;
        for (long done = 0; megabytes < 0 || done < megabytes; ++done)
            std::fwrite(block.data(), 1, block.size(), stdout);
        std::fflush(stdout);
        failLoudly();
    } else if (mode == "leave-in-queue") {
        printBanner();
        std::cerr << "Jan 03 19:58:12.345 +0000 [WARN] Couldn't connect to 'Alpha' at "
                     "127.0.0.1:48101\n"
                  << "Jan 03 19:58:12.346 +0000 [INFO] Error while delivering packets; leaving "
                     "1/1 in queue\n";
    } else if (mode == "fail-silently") {
        status = 1;
    } else if (mode == "fail-loudly" || mode == "hang" || mode == "fail-when-told") {
        printBanner();
        if (mode == "hang") {
            std::cerr.flush();
            writeAll(besideSelf("hanging"), std::to_string(processId()));
            for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
        }
        if (mode == "fail-when-told") {
            std::cerr.flush();
            writeAll(besideSelf("hanging"), "");
            for (std::string go; !readAll(besideSelf("go"), go);)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        failLoudly();
    } else {
        status = run(argv);
    }
    std::cout.rdbuf(console);
    std::cout << consoleText(printed.str());
    std::cout.flush();
    std::fflush(stdout);
    logCall(argv);
    return status;
}

}  // namespace fakeclient
