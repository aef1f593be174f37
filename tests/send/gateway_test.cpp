/*
 * Turns the newsgroups text and the chosen gateway into the address a posting is sent to. The
 * first tests take the steps one by one on plain strings: clean, join with the gateway's
 * separator, count, date, address. The later ones run them on a MainModel, where gatewayStep
 * rewrites the newsgroup box and leaves its results in groupcount, m2naddr and destaddr. It can
 * stop the send or ask for a restart, which the fixture's resolve() carries out. Expected message
 * boxes must be given to the fake prompter before the step runs.
 */
#include "send/gateway.h"

#include <gtest/gtest.h>

#include "core/gateways.h"
#include "support/fakes.h"

namespace velk {
namespace {

using test::Fakes;
using test::msg;

const std::string kDate = "20261221";  // FixedClock's date

// --- The pure rules ---

TEST(CleanNewsgroups, DropsBlanksAndOneTrailingComma) {
    // Blanks go first and then a single comma at the end. "alt.test ,," becomes "alt.test,," and
    // then "alt.test,". The order matters for ", ", whose comma is last only once the blank is
    // gone.
    const std::pair<std::string, std::string> cases[] = {
        {"alt.test, alt.anonymous", "alt.test,alt.anonymous"},
        {"alt.test ,,", "alt.test,"},
        {"   ", ""},
        {" alt.test ", "alt.test"},
        {"alt.test ,", "alt.test"},
        {"a\tb ,", "a\tb"},  // only code 32 is a blank
        {", ", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(cleanNewsgroups(in), out) << '"' << in << '"';
}

TEST(CrosspostForm, FollowsTheGatewaysSeparator) {
    struct Case {
        std::string text, gateway;
        // Nothing means that no joined form exists, which differs from an empty form.
        std::optional<std::string> form;
    };
    // Entries 1 and 3 join with =, entry 2 with +. Text with a comma has no form for entry 4 or
    // for a choice that is not in the list, and one extra blank is enough to make an entry
    // unlisted.
    const Case cases[] = {
        {"a,b,c", gatewayEntry(1), "a=b=c"},
        {"a,b,c", gatewayEntry(2), "a+b+c"},
        {"a,b,c", gatewayEntry(3), "a=b=c"},
        {"a,b", gatewayEntry(4), std::nullopt},
        {"a,b", "None", std::nullopt},
        {"a,b", gatewayEntry(2) + " ", std::nullopt},  // unlisted text
        {"alt.test,", gatewayEntry(1), "alt.test="},
        // Without a comma the text stands for every choice, even an empty one.
        {"alt.test", gatewayEntry(2), "alt.test"},
        {"alt.test", "None", "alt.test"},
        {"", gatewayEntry(4), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crosspostForm(c.text, c.gateway), c.form) << c.text << " / " << c.gateway;
}

TEST(CountGroups, CountsEveryPlusAndEquals) {
    // The count is one more than the number of signs, whatever they mean: "c++" gives 3, and even
    // empty text gives 1.
    const std::pair<std::string, int> cases[] = {
        {"", 1},      {"alt.test", 1}, {"a+b", 2},       {"a=b", 2},
        {"a+b=c", 3}, {"c++", 3},      {"a=b=c=d=e", 5},
    };
    for (const auto& [xpost, n] : cases) EXPECT_EQ(countGroups(xpost), n) << xpost;
}

TEST(DateCode, IsEightDigitsWithLeadingZeros) {
    EXPECT_EQ(dateCode({2026, 12, 21, 0}), "20261221");
    // The last second of the day must not push the date on to the 6th.
    EXPECT_EQ(dateCode({2027, 1, 5, 86399}), "20270105");
    EXPECT_EQ(dateCode({987, 3, 9, 0}), "09870309");
}

// Entries 1 and 2 put "mail2news-", the date and a dash before the groups, entry 3 the date and a
// dash, entry 4 nothing. Number 0 gives an empty address.
TEST(GatewayAddress, PerGateway) {
    EXPECT_EQ(gatewayAddress("a+b", 2, kDate), "mail2news-20261221-a+b" + gatewayEntry(2));
    EXPECT_EQ(gatewayAddress("a=b", 1, kDate), "mail2news-20261221-a=b" + gatewayEntry(1));
    EXPECT_EQ(gatewayAddress("a=b", 3, kDate), "20261221-a=b" + gatewayEntry(3));
    EXPECT_EQ(gatewayAddress("a", 4, kDate), "a" + gatewayEntry(4));
    EXPECT_EQ(gatewayAddress("a", 0, kDate), "");
}

// --- The operations on the window ---

class Gateway : public ::testing::Test {
  protected:
    MainModel model;
    Fakes fakes;

    // Spelled setUp, so GoogleTest does not run it by itself as it would SetUp; each test calls it
    // with its own values.
    void setUp(const std::string& groups, const std::string& gateway) {
        model.setNewsgroupText(groups);
        model.cbom2n.text = gateway;
    }

    // Destination resolution as the send pipeline runs it: clean when there is a blank, then
    // the gateway step, again from the top on a restart.
    GatewayOutcome resolve() {
        // Ends on the first outcome other than Restart. Cleaning depends on a blank being there,
        // so "alt.test," keeps its comma on this route.
        for (;;) {
            if (model.newsgroup.text.find(' ') != std::string::npos) delspaces(model);
            GatewayOutcome outcome = gatewayStep(model, fakes.services);
            if (outcome != GatewayOutcome::Restart) return outcome;
        }
    }
};

TEST_F(Gateway, DelspacesRewritesTheBoxAndKeepsNewslineInStep) {
    setUp("alt.test , alt.anonymous ,,", gatewayEntry(1));
    // A wrong value put in on purpose: the test passes only if delspaces writes newsline as well
    // as the box.
    model.newsline = "stale";
    delspaces(model);
    EXPECT_EQ(model.newsgroup.text, "alt.test,alt.anonymous,");
    EXPECT_EQ(model.newsline, model.newsgroup.text);
}

TEST_F(Gateway, CheckxpostWithoutAFormLeavesTheBoxAlone) {
    setUp("a,b", "None");
    // Leftovers of an earlier run. With no joined form they must give way to an empty text and a
    // count of 1, not survive into this posting.
    model.xpostgroups = "old";
    model.groupcount = 4;
    checkxpost(model);
    EXPECT_EQ(model.xpostgroups, "");
    EXPECT_EQ(model.groupcount, 1);
    EXPECT_EQ(model.newsgroup.text, "a,b");
    EXPECT_EQ(model.newsline, "a,b");
}

struct StepCase {
    const char* name;
    std::string groups;
    int gateway;
    std::string box;  // newsgroups text afterwards
    int groupcount;
    std::string dest;  // destaddr afterwards
};

// Gateway is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GatewayStepTable : public Gateway, public ::testing::WithParamInterface<StepCase> {};

TEST_P(GatewayStepTable, RewritesTheGroupsAndAddressesTheGateway) {
    const StepCase& c = GetParam();
    setUp(c.groups, gatewayEntry(c.gateway));
    EXPECT_EQ(resolve(), GatewayOutcome::Continue);
    EXPECT_EQ(model.newsgroup.text, c.box);
    EXPECT_EQ(model.newsline, c.box);
    EXPECT_EQ(model.groupcount, c.groupcount);
    EXPECT_EQ(model.destaddr, c.dest);
    // For entry 4 m2naddr holds the gateway's own text alone, while destaddr has the group in
    // front of it.
    EXPECT_EQ(model.m2naddr, c.gateway == 4 ? gatewayEntry(4) : c.dest);
}

// The last argument names each test after its row, so names must be unique and made of letters,
// digits or underscores. In "alt.test ,," the blank triggers cleaning, one comma is left, and it
// becomes "alt.test=" with a count of 2.
INSTANTIATE_TEST_SUITE_P(
    Postings, GatewayStepTable,
    ::testing::Values(StepCase{"PlusForEntry2", "alt.test, alt.anonymous", 2,
                               "alt.test+alt.anonymous", 2,
                               "mail2news-20261221-alt.test+alt.anonymous" + gatewayEntry(2)},
                      StepCase{"EqualsWithoutPrefixForEntry3", "alt.test, alt.anonymous", 3,
                               "alt.test=alt.anonymous", 2,
                               "20261221-alt.test=alt.anonymous" + gatewayEntry(3)},
                      StepCase{"SingleGroupEntry1", "alt.test", 1, "alt.test", 1,
                               "mail2news-20261221-alt.test" + gatewayEntry(1)},
                      // Without a blank nothing cleans, so the trailing comma becomes a separator.
                      StepCase{"TrailingCommaKept", "alt.test,", 1, "alt.test=", 2,
                               "mail2news-20261221-alt.test=" + gatewayEntry(1)},
                      StepCase{"BlankAndTwoCommasLeaveOne", "alt.test ,,", 1, "alt.test=", 2,
                               "mail2news-20261221-alt.test=" + gatewayEntry(1)},
                      StepCase{"FiveGroupsPass", "a,b,c,d,e", 2, "a+b+c+d+e", 5,
                               "mail2news-20261221-a+b+c+d+e" + gatewayEntry(2)},
                      StepCase{"SignsInANameCountAsGroups", "comp.lang.c++", 3, "comp.lang.c++", 3,
                               "20261221-comp.lang.c++" + gatewayEntry(3)},
                      StepCase{"Entry4SingleGroupIsTheLocalPart", "alt.test", 4, "alt.test", 0,
                               "alt.test" + gatewayEntry(4)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Gateway, MoreThanFiveGroupsStopTheSend) {
    const Box refusal{
        "You have more than five newsgroups on one Newsgroups: line,\r\n"
        "Please trim the newsgroups line to five or less.",
        "Newsgroup Error", Buttons::Ok, Icon::None};
    struct Case {
        std::string groups;
        int gateway;
        std::string box;
    };
    // Each row counts six, one over the limit. Only commas are replaced: "a=b,c+d,e,f" becomes
    // "a=b+c+d+e+f", whose five signs make 6. The third row has no comma and stays as typed.
    const Case cases[] = {
        {"a,b,c,d,e,f", 1, "a=b=c=d=e=f"},
        {"a,b,c,d,e,f", 2, "a+b+c+d+e+f"},
        {"a+b+c+d+e+f", 3, "a+b+c+d+e+f"},  // one name, five signs
        {"a=b,c+d,e,f", 2, "a=b+c+d+e+f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        // A new model for each row, so that the empty m2naddr and the count are this row's own
        // results.
        model = MainModel{};
        model.destaddr = "earlier@example.invalid";
        setUp(c.groups, gatewayEntry(c.gateway));
        fakes.prompter.expect(msg(refusal.text, refusal.title, refusal.buttons, refusal.icon));
        EXPECT_EQ(gatewayStep(model, fakes.services), GatewayOutcome::Stop);
        EXPECT_EQ(model.groupcount, 6);
        EXPECT_EQ(model.newsgroup.text, c.box);  // the rewrite stays visible
        EXPECT_EQ(model.m2naddr, "");            // no address for a refused posting
        EXPECT_TRUE(fakes.prompter.done());
    }
}

TEST_F(Gateway, PreviewOnlyWithDebugAndWithoutSurbReply) {
    const std::string address = "mail2news-20261221-alt.test" + gatewayEntry(1);
    for (bool debug : {false, true}) {
        for (bool surb : {false, true}) {
            SCOPED_TRACE(std::string("debug=") + (debug ? "1" : "0") +
                         " surb=" + (surb ? "1" : "0"));
            model = MainModel{};
            setUp("alt.test", gatewayEntry(1));
            model.chkdebug = debug;
            model.chksurb = surb;
            // Of the four combinations this one alone expects a box; done() then confirms that it
            // was shown.
            if (debug && !surb)
                fakes.prompter.expect(msg("Mail2news calculated address is:\r\n\r\n" + address,
                                          "ZOR M2n Address Preview"));
            EXPECT_EQ(gatewayStep(model, fakes.services), GatewayOutcome::Continue);
            EXPECT_EQ(model.destaddr, address);  // computed whether shown or not
            EXPECT_TRUE(fakes.prompter.done());
        }
    }
}

const std::string kEntry4Question = "At this time, automatic crossposting does not work with " +
                                    gatewayEntry(4) +
                                    "\r\n\r\nClick 'Yes' to change your Mail2news gateway\r\n"
                                    "Click 'No' to cancel and edit your destination.";

TEST_F(Gateway, Entry4CrosspostAnsweredYesSwitchesToEntry1AndRestarts) {
    setUp("alt.test, alt.anonymous", gatewayEntry(4));
    // One question is expected for the whole of resolve(). Yes selects entry 1 and restarts, and
    // the second pass joins the cleaned groups with = without asking again.
    fakes.prompter.expect(
        msg(kEntry4Question, "Newsgroups Error", Buttons::YesNo, Icon::None, Answer::Yes));
    EXPECT_EQ(resolve(), GatewayOutcome::Continue);
    EXPECT_EQ(model.cbom2n.text, gatewayEntry(1));
    EXPECT_EQ(model.newsgroup.text, "alt.test=alt.anonymous");
    EXPECT_EQ(model.destaddr, "mail2news-20261221-alt.test=alt.anonymous" + gatewayEntry(1));
}

TEST_F(Gateway, Entry4CrosspostAnsweredNoStops) {
    setUp("alt.test,alt.anonymous", gatewayEntry(4));
    fakes.prompter.expect(
        msg(kEntry4Question, "Newsgroups Error", Buttons::YesNo, Icon::None, Answer::No));
    // Called directly, as the text has no blank to clean. After No, gateway and groups stay as
    // they were for the user to edit.
    EXPECT_EQ(gatewayStep(model, fakes.services), GatewayOutcome::Stop);
    EXPECT_EQ(model.cbom2n.text, gatewayEntry(4));
    EXPECT_EQ(model.newsgroup.text, "alt.test,alt.anonymous");
}

// An address worked out for an earlier posting must never become the next message's
// destination when no gateway is chosen now.
TEST_F(Gateway, NoGatewayHandsOnNoEarlierAddress) {
    // The choices are two words that are not gateways, an entry with a blank added, and an empty
    // text; all must count as no gateway.
    for (const std::string& choice :
         {std::string("None"), std::string("Mail2News"), gatewayEntry(2) + " ", std::string("")}) {
        SCOPED_TRACE(choice);
        model = MainModel{};
        setUp("alt.anonymous", gatewayEntry(2));
        ASSERT_EQ(gatewayStep(model, fakes.services), GatewayOutcome::Continue);
        // Makes sure the first posting really left an address behind, since the check below would
        // otherwise prove nothing.
        ASSERT_NE(model.m2naddr, "");

        setUp("x", choice);
        model.chkdebug = true;  // and no preview either
        EXPECT_EQ(gatewayStep(model, fakes.services), GatewayOutcome::Continue);
        EXPECT_EQ(model.destaddr, "");
        EXPECT_EQ(model.newsgroup.text, "x");
    }
}

}  // namespace
}  // namespace velk
