/*
 * Checks that splitting a command line gives back what quoting put into it, and that batchQuote()
 * writes a path as one word for the platform's script interpreter. Awkward values make the round
 * trip through quoteArg(), argIfNeeded() and splitCommandLine(). Tables of exact strings pin the
 * written form as well, so a change that still splits correctly but alters the text fails. Some
 * path expectations are chosen at compile time, for Windows or for other systems.
 */
#include "client/commandline.h"

#include <gtest/gtest.h>

#include "client/batchquote.h"

namespace velk {
namespace {

// Values that break naive quoting one way or another.
const std::vector<std::string> kHostile = {
    "",
    "plain",
    "two words",
    "tab\there",
    "\"",
    "say \"hi\"",
    "\"\"",
    "back\\slash",
    "trailing\\",
    "trailing two\\\\",
    "\\\"",
    "\\\\\"",
    "a\\\\\\\"b",
    "C:\\Program Files\\Mixminion\\",
    "100%",
    "%PATH%",
    "$(touch pwned)",
    "`id`",
    "a;b",
    "a & b",
    "a|b>c<d",
    "'single'",
    "caf\xc3\xa9 \xe2\x82\xac",
    "  lead and trail  ",
};

// Each value must come back as exactly one argument, even the empty one, so quoteArg() may not
// write that as nothing.
TEST(Quoting, SplitGivesBackEachQuotedValue) {
    for (const std::string& v : kHostile) {
        EXPECT_EQ(splitCommandLine(quoteArg(v)), std::vector<std::string>{v}) << quoteArg(v);
    }
}

// Quoted and bare forms share one line, so a quote left open, or a trailing backslash that escapes
// the closing quote, would spoil the neighbouring arguments.
TEST(Quoting, ValuesSideBySideStayApart) {
    std::string line = "prog";
    std::vector<std::string> expected{"prog"};
    for (const std::string& v : kHostile) {
        line += " " + quoteArg(v) + " " + argIfNeeded(v);
        expected.push_back(v);
        if (!v.empty()) expected.push_back(v);  // an empty bare value adds no argument
    }
    EXPECT_EQ(splitCommandLine(line), expected) << line;
}

TEST(Quoting, BareValuesStayAsWrittenUnlessTheyMustNot) {
    const struct {
        std::string value, written;
    } cases[] = {
        {"frell", "frell"},
        {"back\\slash", "back\\slash"},
        {"trailing\\", "trailing\\"},
        {"100%", "100%"},
        {"", ""},
        {"two words", "\"two words\""},
        {"tab\there", "\"tab\there\""},
        {"a\"b", "\"a\\\"b\""},
        {"C:\\Program Files\\", "\"C:\\Program Files\\\\\""},
    };
    for (const auto& c : cases) EXPECT_EQ(argIfNeeded(c.value), c.written) << c.value;
}

// Before a quote, backslashes pair up: three give one backslash and a literal quote, while four
// give two backslashes and the quote opens a quoted part, which keeps the blank in "b c".
// Elsewhere they stand for themselves.
TEST(Splitting, FollowsTheWindowsRuntimeRules) {
    // The worked examples of the Microsoft C runtime's argument parsing, and the "" rule.
    const struct {
        std::string line;
        // An empty line yields no arguments, but a lone pair of quotes yields one empty argument.
        std::vector<std::string> args;
    } cases[] = {
        {"\"a b c\" d e", {"a b c", "d", "e"}},
        {"\"ab\\\"c\" \"\\\\\" d", {"ab\"c", "\\", "d"}},
        {"a\\\\\\b d\"e f\"g h", {"a\\\\\\b", "de fg", "h"}},
        {"a\\\\\\\"b c d", {"a\\\"b", "c", "d"}},
        {"a\\\\\\\\\"b c\" d e", {"a\\\\b c", "d", "e"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"  \t lead  trail \t ", {"lead", "trail"}},
        {"\"\"", {""}},
        {"\"open to the end", {"open to the end"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.args) << c.line;
}

// The result is command-line text, not a bare path: it carries its own quotes when the folder has
// a blank, so a caller can append arguments directly.
TEST(Quoting, ClientProgramKeepsAFolderWithBlanksWhole) {
#ifndef _WIN32
    EXPECT_EQ(clientProgram("/opt/mix"), "/opt/mix/mixminion");
    EXPECT_EQ(clientProgram("/opt/Program Files/mix"), "\"/opt/Program Files/mix/mixminion\"");
    EXPECT_EQ(splitCommandLine(clientProgram("/opt/Program Files/mix") + " flush"),
              (std::vector<std::string>{"/opt/Program Files/mix/mixminion", "flush"}));
#endif
}

// A POSIX shell has no escape inside single quotes, so the one in it's.srb closes the quoting,
// adds an escaped quote and opens it again. On Windows percent signs are doubled, because double
// quotes do not stop a batch file from expanding them.
TEST(BatchQuoting, QuotesWhatTheInterpreterWouldTakeApart) {
    const struct {
        std::string path;
        std::string word;
    } cases[] = {
        {"/home/u/velk/surbs/mine.srb", "/home/u/velk/surbs/mine.srb"},
        {"C:/Velk/surbs/a-b_c.srb", "C:/Velk/surbs/a-b_c.srb"},
#ifdef _WIN32
        {"C:\\Velk\\surbs\\mine.srb", "C:\\Velk\\surbs\\mine.srb"},
        {"C:\\Program Files\\Velk\\surbs\\mine.srb",
         "\"C:\\Program Files\\Velk\\surbs\\mine.srb\""},
        {"C:\\100%\\%PATH%.srb", "\"C:\\100%%\\%%PATH%%.srb\""},
        {"a&b.srb", "\"a&b.srb\""},
#else
        {"/home/u/Velk dir/surbs/mine.srb", "'/home/u/Velk dir/surbs/mine.srb'"},
        {"/s/$(touch x);`id`&.srb", "'/s/$(touch x);`id`&.srb'"},
        {"/s/it's.srb", "'/s/it'\\''s.srb'"},
        {"/s/back\\slash.srb", "'/s/back\\slash.srb'"},
        {"/s/100%.srb", "'/s/100%.srb'"},
#endif
        {"", "''"},
    };
    for (const auto& c : cases) {
        std::optional<std::string> word = batchQuote(c.path);
        // Stops the test here on an empty result, which must not be dereferenced below.
        ASSERT_TRUE(word) << c.path;
#ifdef _WIN32
        // The table's word for an empty path is the POSIX one; here it only has to give some word.
        if (c.path.empty()) continue;
#endif
        EXPECT_EQ(*word, c.word) << c.path;
    }
}

// A lone LF, a lone CR and a closing CR LF each give an empty optional instead of a quoted word.
TEST(BatchQuoting, RefusesALineBreak) {
    for (const char* path : {"/s/a\nb.srb", "/s/a\rb.srb", "/s/a\r\n"})
        EXPECT_FALSE(batchQuote(path)) << path;
}

}  // namespace
}  // namespace velk
