/*
 * Picks, once per run, the function that turns printed bytes into text. A command whose first word
 * is a batch file gets a reader that drops lines opening with the folder's prompt; other commands,
 * and lines kept, go through the plain ANSI reader.
 */
#include <algorithm>
#include <cctype>

#include "client/commandline.h"
#include "client/printedtext.h"
#include "core/codepage.h"

namespace velk {
namespace {

bool sameLetters(char a, char b) {
    // Without the cast a byte above 127 could reach tolower as a negative number, which is
    // undefined.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Folder names are the same in any case of their letters.
bool startsWithFolder(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), sameLetters);
}

bool isBatchFile(const std::string& program) {
    static const std::string bat = ".bat";
    // The size test comes first so that end() - 4 stays inside the string; a bare ".bat" (4 > 4
    // fails) is no batch file.
    return program.size() > bat.size() &&
           std::equal(bat.begin(), bat.end(), program.end() - bat.size(), sameLetters);
}

}  // namespace

LineText printedLineText(const std::string& commandLine, const std::string& folder) {
    const std::vector<std::string> words = splitCommandLine(commandLine);
    auto client = [](std::string_view bytes) -> std::optional<std::string> {
        return fromCodePage(std::string(bytes), CodePage::Ansi);
    };
    if (words.empty() || !isBatchFile(words.front())) return client;
    // cmd.exe's prompt is its folder and ">"; a drive's root already ends in "\".
    const std::string prompt = folder + ">";
    return [prompt, client](std::string_view bytes) -> std::optional<std::string> {
        // The OEM text serves this comparison only; a kept line is decoded afresh from its bytes.
        if (startsWithFolder(fromCodePage(std::string(bytes), CodePage::Oem), prompt))
            return std::nullopt;
        return client(bytes);
    };
}

}  // namespace velk
