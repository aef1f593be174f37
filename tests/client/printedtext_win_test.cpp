// What a run prints on Windows reaches the box in the code page it was written in, and
// cmd.exe's echo of a batch's lines stays out of it.
#include "client/printedtext.h"

#include <gtest/gtest.h>

#include "core/codepage.h"

namespace velk {
namespace {

std::string bytesIn(const std::string& text, CodePage page) {
    std::string bytes, error;
    EXPECT_TRUE(toCodePage(text, page, bytes, error)) << error;
    return bytes;
}

TEST(PrintedText, EachLineInItsCodePageAndTheInterpretersEchoLeftOut) {
    // e-acute has other bytes in the OEM code page than in the ANSI one.
    const std::string folder = "C:\\Mix \xc3\xa9";
    const std::string clientLine =
        "Jan 03 19:58:12.345 +0000 [ERROR] Can't read " + folder + "\\tmsg.txt";
    const std::string printed = "\r\n" +
                                bytesIn(folder + ">mixminion update-servers ", CodePage::Oem) +
                                "\r\n" + bytesIn(clientLine, CodePage::Ansi) + "\r\n\r\n" +
                                bytesIn("c:\\MIX \xc3\xa9>exit", CodePage::Oem) + "\r\n";
    struct Case {
        const char* commandLine;
        std::string folder;
        std::string printed;
        std::vector<std::string> shown;
    } cases[] = {
        {"dolist.bat", folder, printed, {clientLine}},
        {"C:\\Mix\\mixminion.exe send -i tmsg.txt",
         folder,
         bytesIn(clientLine, CodePage::Ansi),
         {clientLine}},
        {"dolist.bat", "C:\\", "C:\\>exit\r\nDirectory updated\r\n", {"Directory updated"}},
        // Only the batch's own folder is its prompt.
        {"dolist.bat", "C:\\Mix", "C:\\Mixed>x\r\n", {"C:\\Mixed>x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        OutputJudge judge(printedLineText(c.commandLine, c.folder));
        judge.add(c.printed);
        EXPECT_EQ(judge.end(RunEnd::Exited, 0).lastLines, c.shown);
    }
}

}  // namespace
}  // namespace velk
