// velkconsole.exe: Velk's relay for a client run the user must see. Velk starts it in a console
// window of its own, with pipes for its standard handles and this command line:
//   velkconsole.exe "PROGRAM" LINE
// PROGRAM is what CreateProcess is to start (empty: LINE's first word), LINE the client's command
// line as it stands. The client gets the console as its input (its passphrase prompt reads the
// console directly) and a pipe for its output, which the relay shows in the console and hands
// to Velk in frames (client/relayframes.h), followed by the client's exit status. Velk's word
// comes back on standard input: "taken" closes the console; a failed run, or no word at all
// (Velk gone), keeps it open with the reason until Enter.
#include <windows.h>

#include <string>
#include <string_view>

#include "client/relayframes.h"

namespace {

HANDLE toVelk = INVALID_HANDLE_VALUE;
HANDLE fromVelk = INVALID_HANDLE_VALUE;
HANDLE console = INVALID_HANDLE_VALUE;    // CONOUT$
HANDLE consoleIn = INVALID_HANDLE_VALUE;  // CONIN$
bool velkListens = true;

void sendToVelk(std::string_view bytes) {
    // Velk gone: the console goes on showing the client.
    while (velkListens && !bytes.empty()) {
        DWORD put = 0;
        if (!::WriteFile(toVelk, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) ||
            put == 0) {
            velkListens = false;
            return;
        }
        bytes.remove_prefix(put);
    }
}

void show(const std::wstring& text) {
    DWORD put = 0;
    if (console != INVALID_HANDLE_VALUE && !text.empty())
        ::WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &put, nullptr);
}

std::wstring fromCodePage(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) return {};
    const int n = ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                                        nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                              text.data(), n);
    return text;
}

std::wstring fromUtf8(std::string_view bytes) { return fromCodePage(bytes, CP_UTF8); }

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                              nullptr, nullptr);
    return out;
}

std::string systemText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n ? std::wstring(buffer, n) : L"error " + std::to_wstring(code);
    if (buffer) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    return toUtf8(text);
}

// The client prints in the ANSI code page. A character may be split between two reads: the
// bytes of one not yet whole wait for the next.
std::size_t wholeCharacters(std::string_view bytes, UINT codePage) {
    if (codePage == CP_UTF8) {
        std::size_t start = bytes.size();
        for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
            const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
            if ((c & 0xC0) == 0x80) continue;  // a continuation byte
            const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (length > back) start = bytes.size() - back;
            break;
        }
        return start;
    }
    CPINFO info{};
    if (!::GetCPInfo(codePage, &info) || info.MaxCharSize < 2) return bytes.size();
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[i]))) {
            if (i + 1 == bytes.size()) return i;
            i += 2;
        } else {
            ++i;
        }
    }
    return bytes.size();
}

// Ctrl+C in the console is the client's to take; the relay stays to say how it ended. A handler
// rather than the ignore flag, which the client would inherit.
BOOL WINAPI keepOn(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

// After the program's name, as CreateProcess and the C runtime take it: quoted, or up to a blank.
const wchar_t* pastProgramName(const wchar_t* line) {
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"') ++line;
        if (*line) ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t') ++line;
    }
    while (*line == L' ' || *line == L'\t') ++line;
    return line;
}

bool splitOwnLine(std::wstring& program, std::wstring& line) {
    const wchar_t* rest = pastProgramName(::GetCommandLineW());
    if (*rest != L'"') return false;
    const wchar_t* close = rest + 1;
    while (*close && *close != L'"') ++close;
    if (*close != L'"' || close[1] != L' ') return false;
    program.assign(rest + 1, close);
    line = close + 2;
    return !line.empty();
}

// Velk's word, a line; nothing (its end of the pipe closed) when it has gone.
std::string verdict() {
    std::string word;
    char c = 0;
    DWORD got = 0;
    while (word.size() < 64 && ::ReadFile(fromVelk, &c, 1, &got, nullptr) && got == 1) {
        word += c;
        if (c == '\n') break;
    }
    return word;
}

void awaitEnter() {
    if (consoleIn == INVALID_HANDLE_VALUE) return;
    ::SetConsoleMode(consoleIn, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT);
    wchar_t buffer[256];
    DWORD got = 0;
    // A line is whole at Enter; a longer one comes in several reads.
    while (::ReadConsoleW(consoleIn, buffer, 256, &got, nullptr) && got > 0)
        if (buffer[got - 1] == L'\n' || buffer[got - 1] == L'\r') return;
}

HANDLE openConsole(const wchar_t* name, bool inheritable) {
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, inheritable ? TRUE : FALSE};
    return ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         &attributes, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

int wmain() {
    toVelk = ::GetStdHandle(STD_OUTPUT_HANDLE);
    fromVelk = ::GetStdHandle(STD_INPUT_HANDLE);
    // Velk's pipes are for the relay alone: a client holding them would keep them open.
    for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE})
        if (HANDLE h = ::GetStdHandle(which); h && h != INVALID_HANDLE_VALUE)
            ::SetHandleInformation(h, HANDLE_FLAG_INHERIT, 0);
    ::SetConsoleCtrlHandler(keepOn, TRUE);
    console = openConsole(L"CONOUT$", false);
    consoleIn = openConsole(L"CONIN$", true);

    std::wstring program;
    std::wstring line;
    if (!splitOwnLine(program, line)) {
        sendToVelk(velk::relay::frame(velk::relay::kNotStarted,
                                      "velkconsole.exe was started without a command line."));
        return 2;
    }
    ::SetConsoleTitleW(program.empty() ? line.c_str() : program.c_str());

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    DWORD status = 0;
    std::string why;
    bool started = ::CreatePipe(&readEnd, &writeEnd, &inherited, 0) &&
                   ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    PROCESS_INFORMATION client{};
    if (started) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = consoleIn;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        started = ::CreateProcessW(program.empty() ? nullptr : program.c_str(), line.data(),
                                   nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &client);
    }
    if (!started) {
        // The system's words may hold a place for the program's name.
        std::string words = systemText(::GetLastError());
        if (const std::size_t at = words.find("%1"); at != std::string::npos)
            words.replace(at, 2, toUtf8(program.empty() ? line : program));
        why = "The Mixminion client could not be started: " + words;
        sendToVelk(velk::relay::frame(velk::relay::kNotStarted, why));
    } else {
        // Only the client holds the pipe's writing end now: its end of output is the end.
        ::CloseHandle(writeEnd);
        ::CloseHandle(client.hThread);
        const UINT codePage = ::GetACP();
        std::string partial;
        char buffer[65536];
        DWORD got = 0;
        while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            const std::string_view bytes(buffer, got);
            sendToVelk(velk::relay::frame(velk::relay::kOutput, bytes));
            partial.append(bytes);
            const std::size_t whole = wholeCharacters(partial, codePage);
            show(fromCodePage(std::string_view(partial).substr(0, whole), codePage));
            partial.erase(0, whole);
        }
        show(fromCodePage(partial, codePage));
        ::WaitForSingleObject(client.hProcess, INFINITE);
        ::GetExitCodeProcess(client.hProcess, &status);
        ::CloseHandle(client.hProcess);
        sendToVelk(velk::relay::frame(velk::relay::kExited, std::to_string(status)));
        why = status != 0 ? "It ended with exit status " + std::to_string(status) + "."
                          : "The Mixminion client reported a failure.";
    }
    if (readEnd) ::CloseHandle(readEnd);
    const std::string word = verdict();
    if (word == velk::relay::kTaken) return static_cast<int>(status);
    // No word at all: Velk ended before the client did, so nobody judged the run.
    if (started && word.empty())
        why =
            "Velk ended before the client did and did not check this run: see what the client "
            "printed above. Its exit status was " +
            std::to_string(status) + ".";
    show(fromUtf8("\n" + why + "\nPress Enter to close this window."));
    awaitEnter();
    return started ? static_cast<int>(status) : 1;
}
