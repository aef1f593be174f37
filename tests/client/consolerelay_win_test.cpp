// The console relay for real: velkconsole.exe started as Velk starts it (a console of its own,
// pipes for its standard handles) runs a stand-in client, and what reaches Velk, what the
// console shows and when the console goes are judged. Wine without a display makes no working
// console; the cases that look at the console are skipped there, unless VELK_CONSOLE_CASES=1
// says a display is there (scripts/test-windows.sh runs them again on its own display).
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "client/commandline.h"
#include "client/consolerelay.h"
#include "client/outcome.h"
#include "client/printedtext.h"
#include "client/relayframes.h"
#include "client/watchedrun.h"
#include "core/files.h"
#include "core/widen.h"
#include "support/fakes.h"

namespace velk {
namespace {

using namespace std::chrono_literals;

constexpr auto kLimit = 30s;

std::string standIn() { return quoteArg(programFolder() + "consoleclient.exe"); }

std::string lineOf(const std::vector<std::string>& steps) {
    std::string line = standIn();
    for (const std::string& step : steps) line += " " + quoteArg(step);
    return line;
}

std::string hexOf(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out = "hex:";
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool consoleCasesRequired() {
    const char* set = std::getenv("VELK_CONSOLE_CASES");
    return set && std::string(set) == "1";
}

// The relay started as Velk starts it, and Velk's ends of its pipes.
class Relay {
  public:
    explicit Relay(const std::string& commandLine, const std::string& folder) {
        std::string program, arguments;
        started_ = consoleRelayCommand(commandLine, folder, program, arguments);
        if (!started_.ok) return;
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE childIn = nullptr, childOut = nullptr;
        ::CreatePipe(&childIn, &toRelay_, &inherited, 0);
        ::CreatePipe(&fromRelay_, &childOut, &inherited, 0);
        ::SetHandleInformation(toRelay_, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(fromRelay_, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = childOut;
        std::wstring line = L"\"" + widen(program) + L"\" " + widen(arguments);
        const std::wstring where = widen(folder);
        if (!::CreateProcessW(widen(program).c_str(), line.data(), nullptr, nullptr, TRUE,
                              CREATE_NEW_CONSOLE, nullptr, where.c_str(), &startup, &process_))
            started_ = {false, "velkconsole.exe: " + lastSystemMessage()};
        ::CloseHandle(childIn);
        ::CloseHandle(childOut);
    }
    ~Relay() {
        if (process_.hProcess) {
            ::TerminateProcess(process_.hProcess, 1);
            ::WaitForSingleObject(process_.hProcess, 5000);
            ::CloseHandle(process_.hProcess);
            ::CloseHandle(process_.hThread);
        }
        if (toRelay_) ::CloseHandle(toRelay_);
        if (fromRelay_) ::CloseHandle(fromRelay_);
    }

    const LaunchResult& started() const { return started_; }

    // Reads until the relay says how the client ended, never waiting for the pipe's end (a
    // console host may hold it open).
    bool readToEnd() {
        return readUntil([this] { return reader.ended(); });
    }
    bool readUntilPrinted(const std::string& text) {
        return readUntil([&] { return printed.find(text) != std::string::npos; });
    }

    template <typename Done>
    bool readUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (!done() && !reader.ended() && std::chrono::steady_clock::now() < deadline) {
            DWORD waiting = 0;
            if (!::PeekNamedPipe(fromRelay_, nullptr, 0, nullptr, &waiting, nullptr)) break;
            if (waiting == 0) {
                if (::WaitForSingleObject(process_.hProcess, 10) == WAIT_OBJECT_0 &&
                    (!::PeekNamedPipe(fromRelay_, nullptr, 0, nullptr, &waiting, nullptr) ||
                     waiting == 0))
                    break;
                continue;
            }
            std::string bytes(waiting, '\0');
            DWORD got = 0;
            if (!::ReadFile(fromRelay_, bytes.data(), waiting, &got, nullptr)) break;
            reader.add(std::string_view(bytes).substr(0, got), printed);
        }
        return done();
    }

    void say(std::string_view word) {
        DWORD put = 0;
        ::WriteFile(toRelay_, word.data(), static_cast<DWORD>(word.size()), &put, nullptr);
    }
    // Velk gone: its end of the relay's input closes without a word.
    void leave() {
        ::CloseHandle(toRelay_);
        toRelay_ = nullptr;
    }

    // The relay's exit status once it has gone within the limit; nothing while it runs.
    std::optional<DWORD> ended(std::chrono::milliseconds within) {
        if (::WaitForSingleObject(process_.hProcess, static_cast<DWORD>(within.count())) !=
            WAIT_OBJECT_0)
            return std::nullopt;
        DWORD status = 0;
        ::GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

    DWORD id() const { return process_.dwProcessId; }

    RelayReader reader;
    std::string printed;

  private:
    LaunchResult started_;
    PROCESS_INFORMATION process_{};
    HANDLE toRelay_ = nullptr;
    HANDLE fromRelay_ = nullptr;
};

class ConsoleRelay : public ::testing::Test {
  protected:
    test::TempDir dir;
};

struct RunCase {
    const char* name;
    std::vector<std::string> steps;
    std::string printed;
    int exitCode;
    Outcome outcome;
};

class ConsoleRelayRuns : public ConsoleRelay, public ::testing::WithParamInterface<RunCase> {};

// What Velk reads of a run, and the verdict "taken" closing the console with the client's
// status.
TEST_P(ConsoleRelayRuns, VelkReadsTheOutputAndTheStatusAndTakenClosesTheConsole) {
    const RunCase& c = GetParam();
    const std::string line = lineOf(c.steps);
    Relay relay(line, dir.path());
    ASSERT_TRUE(relay.started().ok) << relay.started().error;
    ASSERT_TRUE(relay.readToEnd())
        << "the relay said nothing of the end; it printed " << relay.printed;
    EXPECT_EQ(relay.printed, c.printed);
    int exitCode = 0;
    std::string reason;
    EXPECT_EQ(relay.reader.end(exitCode, reason), RunEnd::Exited);
    EXPECT_EQ(exitCode, c.exitCode);
    OutputJudge judge(printedLineText(line, dir.path()));
    judge.add(relay.printed);
    EXPECT_EQ(runOutcome(judge.end(RunEnd::Exited, exitCode)), c.outcome);

    relay.say(relay::kTaken);
    EXPECT_EQ(relay.ended(kLimit), static_cast<DWORD>(c.exitCode));
}

INSTANTIATE_TEST_SUITE_P(
    StandIn, ConsoleRelayRuns,
    ::testing::Values(
        RunCase{
            "LinesAndExitZero", {"out:one", "out:two", "exit:0"}, "one\ntwo\n", 0, Outcome::Taken},
        // Its standard error reaches Velk too, in the order it came.
        RunCase{"AnErrorLineAndExitZero",
                {"out:Mixminion 0.0.8", "err:ERROR: no such server", "exit:0"},
                "Mixminion 0.0.8\nERROR: no such server\n",
                0,
                Outcome::Failed},
        RunCase{"ExitOne", {"out:bye", "exit:1"}, "bye\n", 1, Outcome::Failed},
        // What the client prints cannot pass for the relay's word on its end.
        RunCase{"AForgedStatus", {hexOf("x 1\n0"), "exit:3"}, "x 1\n0", 3, Outcome::Failed},
        // The client's ANSI bytes reach Velk as they were printed; Velk converts them.
        RunCase{"AnsiBytes", {hexOf("caf\xe9\n"), "exit:0"}, "caf\xe9\n", 0, Outcome::Taken}),
    [](const ::testing::TestParamInfo<RunCase>& param) { return param.param.name; });

// A client missing is refused before anything starts, as a launch is; one the system cannot
// start (not a program) is the relay's to report.
TEST_F(ConsoleRelay, AClientThatCannotStartIsSaidSo) {
    const std::string missing = inFolder(dir.path(), "none\\mixminion.exe");
    std::string program, arguments;
    const LaunchResult refused =
        consoleRelayCommand(quoteArg(missing) + " send", dir.path(), program, arguments);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find(missing), std::string::npos) << refused.error;

    const std::string broken = inFolder(dir.path(), "mixminion.exe");
    std::string error;
    ASSERT_TRUE(writePrivateFile(broken, "not a program\r\n", error)) << error;
    Relay relay(quoteArg(broken) + " send", dir.path());
    ASSERT_TRUE(relay.started().ok) << relay.started().error;
    ASSERT_TRUE(relay.readToEnd());
    int exitCode = 0;
    std::string reason;
    EXPECT_EQ(relay.reader.end(exitCode, reason), RunEnd::NeverStarted);
    EXPECT_NE(reason.find("could not be started"), std::string::npos) << reason;
    // The box names the relay, which has no terminal emulator to blame.
    EXPECT_EQ(clientReport(judgedRun(RunEnd::NeverStarted, -1, reason)),
              reason + "\r\n\r\nvelkconsole.exe ended without starting the client.");
}

TEST_F(ConsoleRelay, TheRelayIsNamedByItsPathBesideTheProgram) {
    std::string program, arguments;
    const std::string line = lineOf({"exit:0"});
    ASSERT_TRUE(consoleRelayCommand(line, dir.path(), program, arguments).ok);
    EXPECT_EQ(program, programFolder() + kConsoleRelayName);
    // The client's command line follows as it stands.
    ASSERT_GE(arguments.size(), line.size());
    EXPECT_EQ(arguments.substr(arguments.size() - line.size()), line);
}

// The console of a relay, attached to for a moment: its screen's text and keys typed into it.
class AttachedConsole {
  public:
    explicit AttachedConsole(DWORD id) {
        saved_[0] = ::GetStdHandle(STD_INPUT_HANDLE);
        saved_[1] = ::GetStdHandle(STD_OUTPUT_HANDLE);
        saved_[2] = ::GetStdHandle(STD_ERROR_HANDLE);
        ::FreeConsole();
        attached_ = ::AttachConsole(id);
        if (!attached_) return;
        out_ =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        in_ = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD mode = 0;
        attached_ = ::GetConsoleMode(in_, &mode) != 0;
    }
    ~AttachedConsole() {
        if (out_ != INVALID_HANDLE_VALUE) ::CloseHandle(out_);
        if (in_ != INVALID_HANDLE_VALUE) ::CloseHandle(in_);
        ::FreeConsole();
        ::SetStdHandle(STD_INPUT_HANDLE, saved_[0]);
        ::SetStdHandle(STD_OUTPUT_HANDLE, saved_[1]);
        ::SetStdHandle(STD_ERROR_HANDLE, saved_[2]);
    }
    bool attached() const { return attached_; }

    std::wstring screen() const {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (!::GetConsoleScreenBufferInfo(out_, &info)) return {};
        const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        std::wstring text(cells, L' ');
        DWORD got = 0;
        ::ReadConsoleOutputCharacterW(out_, text.data(), cells, COORD{0, 0}, &got);
        text.resize(got);
        // One line a row, without the blanks that fill it.
        std::wstring lines;
        const std::size_t width = static_cast<std::size_t>(info.dwSize.X);
        for (std::size_t row = 0; row * width < text.size(); ++row) {
            std::wstring one = text.substr(row * width, width);
            one.erase(one.find_last_not_of(L' ') + 1);
            lines += one + L"\n";
        }
        return lines;
    }

    bool shows(const std::wstring& text) {
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (screen().find(text) == std::wstring::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    void type(const std::wstring& keys) {
        std::vector<INPUT_RECORD> records;
        for (wchar_t c : keys) {
            for (BOOL down : {TRUE, FALSE}) {
                INPUT_RECORD r{};
                r.EventType = KEY_EVENT;
                r.Event.KeyEvent.bKeyDown = down;
                r.Event.KeyEvent.wRepeatCount = 1;
                r.Event.KeyEvent.wVirtualKeyCode =
                    c == L'\r' ? VK_RETURN : static_cast<WORD>(::VkKeyScanW(c) & 0xff);
                r.Event.KeyEvent.wVirtualScanCode = c == L'\r' ? 0x1c : 0;
                r.Event.KeyEvent.uChar.UnicodeChar = c;
                records.push_back(r);
            }
        }
        DWORD put = 0;
        ::WriteConsoleInputW(in_, records.data(), static_cast<DWORD>(records.size()), &put);
    }

  private:
    HANDLE saved_[3];
    HANDLE out_ = INVALID_HANDLE_VALUE;
    HANDLE in_ = INVALID_HANDLE_VALUE;
    bool attached_ = false;
};

// A relay whose console the case can see: skipped where wine has no display to make one.
#define ATTACH_OR_SKIP(console)                                                 \
    do {                                                                        \
        if (!(console).attached()) {                                            \
            if (consoleCasesRequired()) FAIL() << "no console to attach to";    \
            GTEST_SKIP() << "no working console here (wine without a display)"; \
        }                                                                       \
    } while (false)

struct KeptCase {
    const char* name;
    std::vector<std::string> steps;
    bool velkGone;  // no verdict: Velk's end of the pipe closes
    std::wstring reason;
};

class ConsoleRelayKept : public ConsoleRelay, public ::testing::WithParamInterface<KeptCase> {};

// A failed run, or Velk gone, keeps the console open with the reason until Enter.
TEST_P(ConsoleRelayKept, TheConsoleStaysOpenWithTheReasonUntilEnter) {
    const KeptCase& c = GetParam();
    Relay relay(lineOf(c.steps), dir.path());
    ASSERT_TRUE(relay.started().ok) << relay.started().error;
    ASSERT_TRUE(relay.readToEnd());
    AttachedConsole console(relay.id());
    ATTACH_OR_SKIP(console);
    if (c.velkGone)
        relay.leave();
    else
        relay.say(relay::kFailed);
    ASSERT_TRUE(console.shows(L"Press Enter to close this window.")) << narrow(console.screen());
    EXPECT_NE(console.screen().find(c.reason), std::wstring::npos) << narrow(console.screen());
    // The words are up, and it waits for the key.
    EXPECT_FALSE(relay.ended(0ms).has_value());
    console.type(L"\r");
    EXPECT_TRUE(relay.ended(kLimit).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    StandIn, ConsoleRelayKept,
    ::testing::Values(KeptCase{"AnErrorLineAndExitZero",
                               {"err:ERROR: no such server", "exit:0"},
                               false,
                               L"The Mixminion client reported a failure."},
                      KeptCase{"ExitOne", {"exit:1"}, false, L"It ended with exit status 1."},
                      KeptCase{"VelkGone",
                               {"out:sent", "exit:0"},
                               true,
                               L"Velk ended before the client did and did not check this run"}),
    [](const ::testing::TestParamInfo<KeptCase>& param) { return param.param.name; });

// The client reads the console as its input (a passphrase prompt), and the console shows its
// ANSI letters as letters.
TEST_F(ConsoleRelay, TheClientReadsTheConsoleAndItsLettersShowThere) {
    const std::string word = ::GetACP() == CP_UTF8 ? "caf\xc3\xa9" : "caf\xe9";
    Relay relay(lineOf({"console", "readline", hexOf(word + "\n"), "exit:0"}), dir.path());
    ASSERT_TRUE(relay.started().ok) << relay.started().error;
    // The client has started, and the console with it.
    ASSERT_TRUE(relay.readUntilPrinted("input is")) << relay.printed;
    AttachedConsole console(relay.id());
    ATTACH_OR_SKIP(console);
    ASSERT_TRUE(console.shows(L"input is the console")) << narrow(console.screen());
    console.type(L"secret\r");
    ASSERT_TRUE(relay.readToEnd());
    EXPECT_EQ(relay.printed, "input is the console\nread secret\n" + word + "\n");
    EXPECT_TRUE(console.shows(L"caf\u00e9")) << narrow(console.screen());
    relay.say(relay::kTaken);
    EXPECT_EQ(relay.ended(kLimit), 0u);
}

}  // namespace
}  // namespace velk
