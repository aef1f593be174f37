// The code pages of Windows: ANSI for the message and settings files, OEM for dolist.bat, and
// no look-alike ever swapped in.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/codepage.h"
#include "core/files.h"
#include "core/settings.h"
#include "support/fakes.h"

namespace velk {
namespace {

// With a UTF-8 code page (a Windows option) every character has a place.
bool utf8CodePages() { return ::GetACP() == CP_UTF8 || ::GetOEMCP() == CP_UTF8; }

TEST(CodePages, TextGoesOutInTheSystemsCodePageAndComesBack) {
    if (utf8CodePages()) GTEST_SKIP() << "the code pages are UTF-8 here";
    for (CodePage page : {CodePage::Ansi, CodePage::Oem}) {
        const std::string text = "caf\xc3\xa9 r\xc3\xa9sum\xc3\xa9\r\n";  // é is in both
        std::string bytes, error;
        ASSERT_TRUE(toCodePage(text, page, bytes, error)) << error;
        EXPECT_EQ(bytes.size(), text.size() - 3);  // one byte for each é
        EXPECT_EQ(fromCodePage(bytes, page), text);
    }
}

TEST(CodePages, ACharacterWithoutAPlaceIsNamedNeverReplaced) {
    struct Case {
        CodePage page;
        std::string text;
        std::string refused;
    } cases[] = {
        // A Cyrillic letter is in neither Western code page.
        {CodePage::Ansi, "To: \xd0\x96ora", "\xd0\x96"},
        // A fullwidth quote would become a plain one by best fit, ending a quoted path early.
        {CodePage::Ansi, "C:\\a\xef\xbc\x82 b", "\xef\xbc\x82"},
        // Curly quotes have a place in ANSI but not in OEM, where best fit makes them '"'.
        {CodePage::Oem, "mixminion inspect-surbs \"\xe2\x80\x9cx\xe2\x80\x9d.srb\"",
         "\xe2\x80\x9c"},
        // A character outside the basic plane, two UTF-16 units, is named whole.
        {CodePage::Oem, "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    if (utf8CodePages()) GTEST_SKIP() << "the code pages are UTF-8 here";
    for (const Case& c : cases) {
        std::string bytes = "untouched", error;
        EXPECT_FALSE(toCodePage(c.text, c.page, bytes, error)) << c.text;
        EXPECT_EQ(error, unrepresentableText(c.refused)) << c.text;
    }
}

TEST(CodePages, SettingsThatTheCodePageCannotHoldLeaveTheOldFile) {
    if (utf8CodePages()) GTEST_SKIP() << "the code pages are UTF-8 here";
    test::TempDir dir;
    test::Fakes f;
    MainModel model;
    model.progdir = dir.path() + kSep;
    model.sigline1 = "plain";
    writeini(model, f.services);
    std::string before, error;
    ASSERT_TRUE(readFile(dir.file("velk.ini"), before, error));

    model.sigline1 = "\xd0\x96";
    f.prompter.expect(test::msg("The settings could not be saved to " + dir.file("velk.ini") +
                                "\r\n\r\n" + unrepresentableText("\xd0\x96")));
    writeini(model, f.services);

    std::string after;
    ASSERT_TRUE(readFile(dir.file("velk.ini"), after, error));
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace velk
