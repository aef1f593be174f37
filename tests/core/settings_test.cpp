#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "support/fakes.h"
#include "support/locale.h"
#include "support/systemtext.h"

namespace velk {
namespace {

// Each line gets its CR LF, the last one included, so an empty string at the end of the list
// stands for a closing empty line.
std::string crlf(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\r\n";
    return out;
}

// The switches not set here (quietWipe, noRemind, updateAtStartup) keep their start value and give
// the three "False" lines of the expected text.
SettingsRecord exampleRecord() {
    SettingsRecord r;
    r.mmdir = "C:\\Mixminion";
    r.to = {"someone@example.org"};
    r.from = {"Anon User"};
    r.newsgroups = {"alt.test", "alt.anonymous.messages"};
    r.sigline1 = "first line";
    r.sigline2 = "second line";
    r.sigline3 = "third line";
    r.lasthops = {"Auto", "frell"};
    r.lasthop = "Auto";
    r.hopselect = "6";
    r.gateway = "None";
    r.fromChoice = "Anon User";
    r.newsgroupChoice = "alt.test";
    r.firsthop = "Auto";
    r.autokillSent = true;
    r.timerEnabled = true;
    r.autoUpdateServers = true;
    r.updinterval = 60;
    r.fontSize = 9;
    r.firsthops = {"Auto"};
    return r;
}

TEST(SettingsWriter, WritesTheDocumentedExampleByteForByte) {
    // A list is its marker, a line with the count, the entries and an empty line. The signature
    // lines have a marker but no count, as there are three of them whatever they hold. After the
    // last hops come fourteen bare values in fixed order, from the chosen last hop to the font
    // size, then an empty line and the first hops.
    const std::string expected = crlf({"C:\\Mixminion",
                                       ":to",
                                       " 1 ",
                                       "someone@example.org",
                                       "",
                                       ":from",
                                       " 1 ",
                                       "Anon User",
                                       "",
                                       ":newsgroups",
                                       " 2 ",
                                       "alt.test",
                                       "alt.anonymous.messages",
                                       "",
                                       ":siglines",
                                       "first line",
                                       "second line",
                                       "third line",
                                       "",
                                       ":lasthops",
                                       " 2 ",
                                       "Auto",
                                       "frell",
                                       "",
                                       "Auto",
                                       "6",
                                       "None",
                                       "Anon User",
                                       "alt.test",
                                       "Auto",
                                       "False",
                                       "True",
                                       "False",
                                       "True",
                                       "True",
                                       " 60 ",
                                       "False",
                                       " 9 ",
                                       "",
                                       ":firsthops",
                                       " 1 ",
                                       "Auto",
                                       ""});
    EXPECT_EQ(expected, settingsText(exampleRecord()));
}

TEST(SettingsWriter, NumberLines) {
    struct Case {
        double value;
        const char* line;
    } cases[] = {{0, " 0 "},
                 {3, " 3 "},
                 {-3, "-3 "},
                 {9, " 9 "},
                 {8.25, " 8.25 "},
                 {10.5, " 10.5 "},
                 {12.12345, " 12.1235 "},
                 {-720, "-720 "}};
    for (const auto& c : cases) EXPECT_EQ(c.line, numberLine(c.value)) << c.value;
    // A hand-edited size far past any font still comes back as the same number, not cut short.
    for (double big : {1e300, -1e300, 123456789e20})
        EXPECT_EQ(big, leadingNumber(numberLine(big))) << numberLine(big);
}

// A font size is kept as read, but one past any font is written as the size the window shows,
// not as a line of hundreds of digits.
TEST(SettingsWriter, FontSizeLine) {
    const struct {
        double read;
        const char* line;
    } cases[] = {{9, " 9 "},      {8.25, " 8.25 "}, {20, " 20 "},     {0, " 0 "},
                 {-3, "-3 "},     {1638, " 1638 "}, {1638.5, " 16 "}, {1e300, " 16 "},
                 {-1e300, " 8 "}, {-1638, "-1638 "}};
    for (const auto& c : cases) {
        SettingsRecord r;
        r.fontSize = c.read;
        const std::string text = settingsText(r);
        EXPECT_NE(std::string::npos, text.find("\r\nFalse\r\n" + std::string(c.line) + "\r\n\r\n"))
            << c.read << ": " << text;
    }
}

TEST(SettingsWriter, EmptyListsAndEmptyFolder) {
    SettingsRecord r;
    std::string text = settingsText(r);
    // The text opens with a bare CR LF because the folder is its first line even when empty. Each
    // empty list still writes its marker, a count of 0 and its empty line.
    EXPECT_EQ(0u, text.find("\r\n:to\r\n 0 \r\n\r\n:from\r\n 0 \r\n\r\n")) << text;
    // 36 lines when every list is empty.
    std::size_t lines = 0;
    for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
    // The sum is 1 for the folder, 5 lists of 3 lines, 5 for the signature block, 14 values and
    // the empty line after them: 1 + 15 + 5 + 14 + 1 = 36.
    EXPECT_EQ(36u, lines);
}

// Each field that expectSame compares has to differ here from a default SettingsRecord, or the
// round trip could not tell a field that was read from one that was skipped. A field added to the
// record needs a value here and a place in that comparison. The blanks in sigline3 and hopselect
// are there to show that these two come back untrimmed.
SettingsRecord everythingDifferent() {
    SettingsRecord r;
    r.mmdir = "/opt/mix minion";
    r.to = {"a@b.example", "c@d.example"};
    r.from = {"Nym"};
    r.newsgroups = {"alt.privacy"};
    r.sigline1 = "s1";
    r.sigline2 = "sig two";
    r.sigline3 = "  s3 with blanks  ";
    r.lasthops = {"Auto", "frell", "cassandra"};
    r.lasthop = "frell";
    r.hopselect = " 12";
    r.gateway = "@some.gateway.invalid";
    r.fromChoice = "Nym";
    r.newsgroupChoice = "alt.privacy,alt.test";
    r.firsthop = "cassandra";
    r.quietWipe = true;
    r.autokillSent = true;
    r.noRemind = true;
    r.timerEnabled = false;
    r.autoUpdateServers = true;
    r.updinterval = -30;
    r.updateAtStartup = true;
    r.fontSize = 8.25;
    r.firsthops = {"Auto", "cassandra"};
    return r;
}

// `field` counts from 0 in the order of the tuple in expectSame, so field 3 is sigline1.
void expectDiffers(bool differs, std::size_t field) {
    EXPECT_TRUE(differs) << "field " << field << " keeps its start value";
}

// Compares the two tuples position by position. EXPECT rather than ASSERT in the helper lets the
// run go on, so one pass names all the fields that still have their start value.
template <class T, std::size_t... I>
void allDiffer(const T& a, const T& b, std::index_sequence<I...>) {
    (expectDiffers(!(std::get<I>(a) == std::get<I>(b)), I), ...);
}

// With `equal` false this asks for more than inequality: each field has to differ. mmdir is left
// out because it is read apart from the rest, by settingsFolderLine, and the tests check it there.
void expectSame(const SettingsRecord& a, const SettingsRecord& b, bool equal) {
    auto fields = [](const SettingsRecord& r) {
        return std::make_tuple(r.to, r.from, r.newsgroups, r.sigline1, r.sigline2, r.sigline3,
                               r.lasthops, r.lasthop, r.hopselect, r.gateway, r.fromChoice,
                               r.newsgroupChoice, r.firsthop, r.quietWipe, r.autokillSent,
                               r.noRemind, r.timerEnabled, r.autoUpdateServers, r.updinterval,
                               r.updateAtStartup, r.fontSize, r.firsthops);
    };
    if (equal) {
        EXPECT_TRUE(fields(a) == fields(b));
    } else {
        // Field by field, so a field left at its start value is named.
        allDiffer(fields(a), fields(b),
                  std::make_index_sequence<std::tuple_size_v<decltype(fields(a))>>{});
    }
}

TEST(SettingsRoundTrip, EveryFieldSurvives) {
    const SettingsRecord start;
    const SettingsRecord written = everythingDifferent();
    expectSame(start, written, false);  // the fixture really differs everywhere

    // Starting from default values, a field that the reader skips keeps its start value and fails
    // the comparison.
    SettingsRecord read;
    readSettingsText(settingsText(written), read);
    expectSame(written, read, true);
    EXPECT_EQ(written.mmdir, settingsFolderLine(settingsText(written)));
}

// Loads the record into a model and takes it out again, so a field that applyRecord or
// recordFromModel passes over shows up as a difference.
TEST(SettingsRoundTrip, ThroughTheModel) {
    MainModel model;
    SettingsRecord read;
    readSettingsText(settingsText(everythingDifferent()), read);
    applyRecord(read, model);
    EXPECT_EQ("alt.privacy,alt.test", model.newsline);  // the box's change copies it
    expectSame(read, recordFromModel(model), true);
}

// Qt takes the C library's locale from the environment; velk.ini is the same file under any.
class SettingsUnderLocale : public ::testing::TestWithParam<const char*> {};

TEST_P(SettingsUnderLocale, NumbersKeepAPointAndNoGroupingBothWays) {
    const SettingsRecord written = everythingDifferent();
    // Has to be made before LocaleScope switches the locale, as it is what the later text is
    // compared with.
    const std::string underC = settingsText(written);
    test::LocaleScope locale(GetParam());
    if (!locale.active()) GTEST_SKIP() << GetParam() << " is not installed";

    const std::string text = settingsText(written);
    EXPECT_EQ(underC, text);
    // One line of each sort of number: a list count, a negative interval and a size with a
    // fraction.
    for (const char* line : {"\r\n 2 \r\n", "\r\n-30 \r\n", "\r\n 8.25 \r\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    // Reading also happens while the locale is in force; a reader that took the comma as its
    // decimal sign could stop at the point and turn 8.25 into 8.
    SettingsRecord read;
    readSettingsText(text, read);
    expectSame(written, read, true);

    EXPECT_EQ(" 1234567.5 ", numberLine(1234567.5));
    EXPECT_EQ(1234567.5, leadingNumber(" 1234567.5 "));
    // leadingNumber takes what it can from the front and stops at the comma. wholeReplyNumber
    // below accepts blanks around a number but gives nothing when other text is left over.
    EXPECT_EQ(8, leadingNumber(" 8,25 "));  // a comma is never the decimal point
    EXPECT_EQ(2.5, wholeReplyNumber(" 2.5 "));
    EXPECT_EQ(std::nullopt, wholeReplyNumber("2,5"));
}

INSTANTIATE_TEST_SUITE_P(Locales, SettingsUnderLocale, ::testing::ValuesIn(test::kNumberLocales),
                         test::localeName);

TEST(SettingsWriter, ALineBreakInAnyValueIsWrittenAsOneBlank) {
    // Whatever a caller hands the writer, one value can never push the lines after it.
    SettingsRecord broken = everythingDifferent();
    // The breaks differ on purpose: CR LF, a lone LF and a lone CR each become one blank. Two LFs
    // are two breaks and become two blanks, as the wanted "alt.test  alt.misc" shows.
    broken.mmdir = "/mix\r\nfolder";
    broken.to.push_back("x@y.example\nz@y.example");
    broken.sigline2 = "line\rtwo";
    broken.gateway = "@gw\r\n.invalid";
    broken.newsgroupChoice = "alt.test\n\nalt.misc";
    broken.firsthops.push_back("hop\r\n");

    const std::string text = settingsText(broken);
    std::size_t lines = 0;
    for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
    const std::size_t entries = broken.to.size() + broken.from.size() + broken.newsgroups.size() +
                                broken.lasthops.size() + broken.firsthops.size();
    // The sample holds 2 + 1 + 1 + 3 + 2 = 9 list entries and two are added above, so the text
    // must have 36 + 11 = 47 lines. A break that got through as CR LF would raise the count.
    EXPECT_EQ(36 + entries, lines);

    SettingsRecord read;
    readSettingsText(text, read);
    SettingsRecord want = everythingDifferent();
    want.to.push_back("x@y.example z@y.example");
    want.sigline2 = "line two";
    want.gateway = "@gw .invalid";
    want.newsgroupChoice = "alt.test  alt.misc";
    want.firsthops.push_back("hop ");
    want.mmdir = read.mmdir;  // the folder line is start-up's to read
    expectSame(want, read, true);
    EXPECT_EQ("/mix folder", settingsFolderLine(text));
}

struct ReadCase {
    const char* name;
    std::string text;
    std::function<void(const SettingsRecord&)> check;
    std::optional<std::size_t> damagedLine = std::nullopt;
};

TEST(SettingsReader, Rules) {
    const std::string full = settingsText(exampleRecord());
    std::string oneChar = full;
    oneChar.replace(oneChar.find("someone@example.org"), 19, "x");
    std::string lowerTrue = full;
    lowerTrue.replace(lowerTrue.find("\r\nTrue\r\n") + 2, 4, "true");
    std::string wrongMarker = full;
    wrongMarker.replace(wrongMarker.find(":from"), 5, ":From");
    std::string lf = full;
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
    std::string padded = full;
    padded.replace(padded.find(" 60 "), 4, "  59.5 min ");
    // Value fields lose the spaces around them, never tabs.
    std::string tabbed = full;
    tabbed.replace(tabbed.find("\r\nTrue\r\n") + 2, 4, "True\t");
    tabbed.replace(tabbed.find(" 60 "), 4, "\t60 ");
    tabbed.replace(tabbed.find(" 9 \r\n"), 3, " \t9");

    std::vector<ReadCase> cases = {
        {"one-character entry is dropped but counted", oneChar,
         [](const SettingsRecord& r) {
             EXPECT_TRUE(r.to.empty());
             EXPECT_EQ(std::vector<std::string>({"Anon User"}), r.from);
         }},
        {"True in lower case is off", lowerTrue,
         [](const SettingsRecord& r) {
             EXPECT_FALSE(r.autokillSent);
             EXPECT_TRUE(r.timerEnabled);
         }},
        {"a wrong marker loses its own list alone", wrongMarker,
         [](const SettingsRecord& r) {
             EXPECT_TRUE(r.from.empty());
             SettingsRecord rest = exampleRecord();
             rest.from.clear();
             expectSame(rest, r, true);
         },
         6},
        {"LF line ends read like CR LF", lf,
         [](const SettingsRecord& r) { expectSame(exampleRecord(), r, true); }},
        {"a value field is trimmed and rounded halves to even", padded,
         [](const SettingsRecord& r) { EXPECT_EQ(60, r.updinterval); }},
        {"a tab around a value field stays part of it", tabbed,
         [](const SettingsRecord& r) {
             EXPECT_FALSE(r.autokillSent);
             EXPECT_TRUE(r.timerEnabled);
             EXPECT_EQ(0, r.updinterval);
             EXPECT_EQ(0, r.fontSize);
         }},
        {"an empty file keeps every start value", "",
         [](const SettingsRecord& r) { expectSame(SettingsRecord{}, r, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsRecord r;
        EXPECT_EQ(c.damagedLine, readSettingsText(c.text, r));
        c.check(r);
    }
}

TEST(SettingsReader, AFileCutAfterAnyLineReadsAsFarAsItGoes) {
    const std::string full = settingsText(everythingDifferent());
    SettingsRecord complete;
    readSettingsText(full, complete);
    std::size_t cut = 0;
    int linesKept = 0;
    // Cuts right after each CR LF in turn, from the folder line alone up to the whole text. The
    // cut never falls inside a line.
    while ((cut = full.find("\r\n", cut)) != std::string::npos) {
        cut += 2;
        ++linesKept;
        SettingsRecord r;
        readSettingsText(full.substr(0, cut), r);
        SCOPED_TRACE(linesKept);
        // Whatever was reached matches the full read; the font size, read last of the values,
        // only once its line is there.
        const std::string kept = full.substr(0, cut);
        // 9.0 is the start value. It must hold for each cut before the font size line and give way
        // to 8.25 from that line on.
        EXPECT_EQ(kept.find(" 8.25 \r\n") != std::string::npos ? 8.25 : 9.0, r.fontSize);
        if (kept.find("c@d.example\r\n") != std::string::npos) {
            EXPECT_EQ(complete.to, r.to);
        }
    }
    // Makes sure that the loop ran over the whole file: the text has 36 + 9 = 45 lines, and a
    // search that found no line end would otherwise pass without checking anything.
    EXPECT_GT(linesKept, 40);
}

TEST(WriteIni, ReplacesTheFileWhole) {
    test::TempDir dir;
    test::Fakes f;
    MainModel model;
    // progdir ends with the separator, and the file is then looked for as velk.ini directly inside
    // the test folder.
    model.progdir = dir.path() + kSep;
    model.mmdir = "/mix";
    // Twice: the second write has to replace the file that the first one made.
    for (const char* address : {"a@b.example", "c@d.example"}) {
        model.to_addr.entries = {address};
        writeini(model, f.services);
        std::string text, error;
        ASSERT_TRUE(readFile(dir.file("velk.ini"), text, error));
        // The expected text is built from the model after the save, so the comparison covers
        // whatever the model holds and not just the address that changed.
        EXPECT_EQ(settingsText(recordFromModel(model)), text);
    }
    // Nothing is left beside it.
    int files = 0;
    // Counts whatever lies in the folder; the cast only keeps the unused loop variable from
    // raising a warning.
    for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++files;
    EXPECT_EQ(1, files);
}

TEST(WriteIni, AFailureIsReportedAndTheOldFileStays) {
    test::TempDir dir;
    test::Fakes f;
    MainModel model;
    // velk.ini is a folder here, so the rename over it must fail.
    std::filesystem::create_directory(dir.file("velk.ini"));
    model.progdir = dir.path() + kSep;
    // The message has to be announced before writeini runs. It names the full path, then after an
    // empty line gives the reason, here that a folder is in the way.
    f.prompter.expect(test::msg("The settings could not be saved to " + dir.file("velk.ini") +
                                "\r\n\r\n" + test::folderInTheWayText()));
    writeini(model, f.services);
    // The folder that blocked the save must still be there: a failed save may not clear the way by
    // removing what has the name.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("velk.ini")));
}

}  // namespace
}  // namespace velk
