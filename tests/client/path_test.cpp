/*
 * Checks how the hop count and the first and last hop chosen in the window become the client's -P
 * argument. The table drives pathArgument directly with the three texts, a second one covers how
 * hopCountText reads a number, and the last test runs getpath on a model to see the results
 * stored. The count read from the text feeds the argument: hops named by the user are taken off
 * it, and the rest is written after "*".
 */
#include "client/path.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// hops, first and last are the texts as the boxes hold them; hopcount and arg are the results
// expected. arg includes its leading blank, because it is appended to a command line.
struct PathCase {
    const char* name;
    std::string hops, first, last;
    std::string hopcount, arg;
};

class PathTable : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathTable, GivesHopCountAndArgument) {
    const PathCase& c = GetParam();
    PathResult r = pathArgument(c.hops, c.first, c.last);
    EXPECT_EQ(r.hopcount, c.hopcount);
    EXPECT_EQ(r.arg, c.arg);
}

// Each named end takes one off the count: 6 gives *6 with none named, *5 with one and *4 with
// both. Nothing stops at zero, so one hop with both ends named gives 1 - 2 = -1. Only "Auto" in
// that spelling, or an empty or blank box, leaves an end unnamed. The names become parts of test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hops, PathTable,
    ::testing::Values(
        PathCase{"ListItemBothAuto", " 6", "Auto", "Auto", "6", R"( -P "*6")"},
        PathCase{"NamedLast", " 6", "Auto", "frell", "6", R"( -P "*5,frell")"},
        PathCase{"NamedFirst", " 6", "frell", "Auto", "6", R"( -P "frell,*5")"},
        PathCase{"BothNamed", " 6", "frell", "cassandra", "6", R"( -P "frell,*4,cassandra")"},
        PathCase{"TwoHopsBothNamedLeavesZero", "2", "F", "L", "2", R"( -P "F,*0,L")"},
        PathCase{"EmptyCountBothAuto", "", "Auto", "Auto", "0", R"( -P "*0")"},
        PathCase{"EmptyCountOneNamedGoesNegative", "", "F", "Auto", "0", R"( -P "F,*-1")"},
        PathCase{"OneHopBothNamed", "1", "F", "L", "1", R"( -P "F,*-1,L")"},
        PathCase{"LowerCaseAutoIsANickname", " 6", "auto", "Auto", "6", R"( -P "auto,*5")"},
        PathCase{"SameNicknameTwice", " 6", "X", "X", "6", R"( -P "X,*4,X")"},
        // A first start has no hop lists yet and empty hop boxes: they name no server.
        PathCase{"EmptyHopBoxesAsOnAFirstStart", " 6", "", "", "6", R"( -P "*6")"},
        PathCase{"EmptyFirstNamedLast", " 6", "", "frell", "6", R"( -P "*5,frell")"},
        PathCase{"BlankLastNamedFirst", " 6", "frell", "  ", "6", R"( -P "frell,*5")"},
        PathCase{"NegativeCountBothAuto", "-3", "Auto", "Auto", "-3", R"( -P "*-3")"},
        PathCase{"TypedCountWithTrailingText", "  12 hops", "Auto", "Auto", "12", R"( -P "*12")"},
        // A nickname with a quote or trailing backslash must not end the argument early.
        PathCase{"QuoteInNickname", "4", "a\"b", "Auto", "4", R"( -P "a\"b,*3")"},
        PathCase{"BackslashesBeforeTheClosingQuote", "4", "Auto", "x\\\\", "4",
                 R"( -P "*3,x\\\\")"}),
    [](const auto& p) { return std::string(p.param.name); });

struct CountCase {
    std::string text, expected;
};

TEST(HopCountText, ReadsTheLeadingNumberAsAWholeNumber) {
    const CountCase cases[] = {
        {" 6", "6"},  {"6", "6"},   {"", "0"},     {"abc", "0"}, {"   ", "0"},
        {"007", "7"}, {"-2", "-2"}, {"+5", "5"},   {"6.4", "6"}, {"6.6", "7"},
        {"6.5", "6"}, {"7.5", "8"}, {"2e1", "20"}, {"3x4", "3"}, {" 20", "20"},
    };
    for (const auto& c : cases) EXPECT_EQ(hopCountText(c.text), c.expected) << '"' << c.text << '"';
}

// hopcount is replaced by each call while pathargs only grows, so a caller that wants a single
// path must start from a fresh pathargs.
TEST(Getpath, AppendsToWhatTheCallerBuiltAndSetsHopcount) {
    MainModel model;
    model.cbohopselect.text = " 6";
    model.cbofirsthop.text = "Auto";
    model.cbolasthop.text = "frell";
    model.pathargs = " send -t drop";

    getpath(model);
    EXPECT_EQ(model.hopcount, "6");
    EXPECT_EQ(model.pathargs, R"( send -t drop -P "*5,frell")");

    // It never clears: a second call adds a second path argument.
    model.cbohopselect.text = "3";
    // The new count of 3, less the named last hop, gives *2; the earlier argument with *5 stays in
    // front.
    getpath(model);
    EXPECT_EQ(model.hopcount, "3");
    EXPECT_EQ(model.pathargs, R"( send -t drop -P "*5,frell" -P "*2,frell")");
}

}  // namespace
}  // namespace velk
