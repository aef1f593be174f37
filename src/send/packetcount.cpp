#include "send/packetcount.h"

#include <memory>

#include "client/commandline.h"
#include "client/outcome.h"
#include "core/codepage.h"
#include "core/scratchfiles.h"
#include "core/wipe.h"

namespace velk {
namespace {

const char* const kCrLf = "\r\n";

// How long each look at the run waits: the launcher waits for every run under way in turn, so
// an earlier send still going must not hold the count's end from being seen.
constexpr std::chrono::milliseconds kCountSlice{20};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "6 packets needed" (or "1 packet needed") with blanks around: its number, else 0.
int countIn(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || !isDigit(line[at])) return 0;
    long long n = 0;
    for (; at < line.size() && isDigit(line[at]); ++at) {
        n = n * 10 + (line[at] - '0');
        if (n > 1000000) return 0;  // no message of Velk's is that long
    }
    std::string rest = line.substr(at);
    rest.erase(rest.find_last_not_of(" \t") + 1);
    return rest == " packets needed" || rest == " packet needed" ? static_cast<int>(n) : 0;
}

// The client gets the arguments in the ANSI code page: a count whose arguments would arrive
// changed is not made (the send itself says why when it starts the client).
bool carriedAsItStands(const std::string& commandLine) {
    std::string bytes, error;
    for (const std::string& arg : splitCommandLine(commandLine))
        if (!toCodePage(arg, CodePage::Ansi, bytes, error)) return false;
    return true;
}

// The run of the count, waited for at most `wait`. The packets, or 0.
int runCount(MainModel& model, Services& services, const std::string& commandLine,
             std::chrono::milliseconds wait) {
    auto end = std::make_shared<RunSignal>();
    const LaunchResult started = services.launcher.watch(commandLine, model.curdir, nullptr, end);
    if (!started.ok || !started.watched) return 0;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!end->ended && std::chrono::steady_clock::now() < deadline)
        if (services.launcher.awaitRuns(kCountSlice) && !end->ended) break;
    if (!end->ended) {
        // It hangs (or cannot be heard): ended, its process group with it.
        services.launcher.endRun(*end);
        return 0;
    }
    if (runOutcome(end->run) == Outcome::Failed) return 0;
    return packetsNeeded(end->run.lastLines);
}

}  // namespace

bool worthCounting(const std::string& bodyText) {
    // The code page's bytes are never more than UTF-8's.
    return bodyText.size() + 2 > kOnePacketBodyBytes;
}

int packetsNeeded(const std::vector<std::string>& lines) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (const int n = countIn(*line); n > 0) return n;
    return 0;
}

std::string countLine(int packets) {
    if (packets <= 0)
        return "Velk: the client could not count the packets of this message, so the exit "
               "server was not checked for reassembling them.";
    return "Velk: the client counts " + std::to_string(packets) +
           (packets == 1 ? " packet" : " packets") + " for this message.";
}

int countPackets(MainModel& model, Services& services, const std::string& bodyText,
                 const std::string& commandLine, std::chrono::milliseconds wait) {
    std::string bytes, error;
    if (!toCodePage(bodyText + kCrLf, CodePage::Ansi, bytes, error)) return 0;
    const std::string file = scratchPath(model, kCountFile);
    if (!replaceScratchFile(file, bytes, services, error)) return 0;
    const int packets =
        carriedAsItStands(commandLine) ? runCount(model, services, commandLine, wait) : 0;
    // Velk's own copy of the message: no question, no box.
    overwriteAndDelete(file, passTable(services.clock.now().secondsSinceMidnight));
    return packets;
}

}  // namespace velk
