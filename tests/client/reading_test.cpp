/*
 * Tables of input and expected result pin down two text splitters: lineReading, which cuts at line
 * ends alone, and fieldReading, which cuts at commas too and honours double quotes. A row's label
 * is printed when its comparison fails, and the loop then goes on to the next row, since EXPECT_EQ
 * does not end the test.
 */
#include "client/reading.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using Texts = std::vector<std::string>;

// CR followed by LF is one end, but LF followed by CR is two, so "a\n\rb" holds an empty line in
// the middle. An end closes a line and opens no new one: "a\nb\n" gives two lines, not three.
TEST(LineReading, EndsLinesAtEachKindOfLineEnd) {
    const struct {
        const char* what;
        std::string text;
        Texts lines;
    } cases[] = {
        {"CR LF", "frell:smtp relay\r\nmoria:relay\r\n", {"frell:smtp relay", "moria:relay"}},
        {"CR alone", "a\rb\r", {"a", "b"}},
        {"LF alone", "a\nb\n", {"a", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"no end on the last line", "a\r\nlast", {"a", "last"}},
        {"empty lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"empty text", "", {}},
        {"blanks and commas are text", " a, \"b\" ", {" a, \"b\" "}},
    };
    for (const auto& c : cases) EXPECT_EQ(lineReading(c.text), c.lines) << c.what;
}

// A quote counts when it opens a field, after any blanks; inside a bare field it is plain text.
// Text between a closing quote and the next comma is dropped, so "q"rest,next gives q and next.
TEST(FieldReading, SplitsAtCommasAndLineEnds) {
    const struct {
        const char* what;
        std::string text;
        Texts fields;
    } cases[] = {
        {"word, comma, blank, word", "Hello, World", {"Hello", "World"}},
        {"the same quoted", "\"Hello, World\"", {"Hello, World"}},
        {"blanks before a field", "   a,    b\r\n   c", {"a", "b", "c"}},
        {"blanks after a field stay", "a  ,b", {"a  ", "b"}},
        {"empty line", "a\r\n\r\nb", {"a", "", "b"}},
        {"CR alone ends a field", "a\rb", {"a", "b"}},
        {"LF alone ends a field", "a\nb", {"a", "b"}},
        {"comma before a line end", "a,\r\nb", {"a", "", "b"}},
        {"two commas", "a,,b", {"a", "", "b"}},
        {"quote left open", "x,\"open, to\r\nthe end", {"x", "open, to\r\nthe end"}},
        {"quoted line ends stay", "\"two\r\nlines\",z", {"two\r\nlines", "z"}},
        {"after the closing quote", "\"q\"rest,next", {"q", "next"}},
        {"blanks before a quote", "  \"q\"", {"q"}},
        {"quote inside a bare field", "ab\"c,d", {"ab\"c", "d"}},
        {"queue report",
         " 2 packets for 'frell' at 18.244.0.188:48099 (oldest is <1 days old)\r\n",
         {"2 packets for 'frell' at 18.244.0.188:48099 (oldest is <1 days old)"}},
        {"trailing blanks give nothing", "a\r\n   ", {"a"}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(fieldReading(c.text), c.fields) << c.what;
}

}  // namespace
}  // namespace velk
