// The values the client would refuse without a word, caught before the send goes on.
#include "send/clientrules.h"

#include <gtest/gtest.h>

#include <functional>

namespace velk {
namespace {

// Runs clientRefusal over a set of values that passes, altered a little by each case, and compares
// the answer with the exact text of the expected box, or with nothing where the values are fine.
// The cases sit in tables of Case, and check() builds a fresh accepted() set for each one, lets
// the case change it and asks for the refusal. Positions in the texts count from 1. The tables go
// from header values through addresses and gateway groups to the hop count and the hop lists. The
// base set must pass by itself, or a case no longer shows which change caused a refusal.
ClientValues accepted() {
    ClientValues v;
    // The colon, comma, brackets and percent sign are here on purpose: a Subject may hold
    // characters that the From line or an address may not.
    v.subject = "Re: Lunch (at 12:30), 100% sure?";
    v.from = "Anon User";
    v.references = "<id.1@host.example>";
    v.destination = "bob@example.org";
    // Six hops leave room for both hop boxes to name servers, so the hop count stays out of the
    // way in cases about other fields.
    v.hopCount = "6";
    // With both hops on Auto, a case that sets a mailbox without a server must also fix the last
    // hop to be accepted.
    v.firstHop = v.lastHop = "Auto";
    return v;
}

struct Case {
    const char* name;
    // Edits the good values in place. It is a std::function so that a table can mix plain lambdas
    // with ones that carry captured strings.
    std::function<void(ClientValues&)> change;
    std::optional<std::string> box;  // nothing: the client takes it
};

// Takes the cases one by one, so their order doesn't matter: the values are rebuilt inside the
// loop and no change leaks into the next case.
void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientValues v = accepted();
        c.change(v);
        // An EXPECT rather than an ASSERT, so one wrong text doesn't hide the results of the cases
        // after it. The trace above names the case that failed.
        EXPECT_EQ(c.box, clientRefusal(v));
    }
}

// The closing sentence shared by the refusals of a tab, a line break, a control character or an
// accent. It is a plain pointer, so the text before it has to be a std::string for the + to join
// them.
const char* const kAscii = "The client accepts only plain ASCII letters, digits and punctuation.";

// Covers Subject, From and References. The From line has a stricter character set than the other
// two, and an accent in it still gets the ASCII sentence, not the one about From characters.
TEST(ClientRules, HeaderValues) {
    // The first fault from the left is the one reported: two accents around a t give position 1. A
    // CR LF pair counts as one line break, so "<a@b>" with five characters puts it at position 6.
    // The length limit names the first character too many: 900 x and a y give "y" at 901, and 950
    // "<" also give 901.
    check({
        {"every value the client takes", [](ClientValues&) {}, std::nullopt},
        {"empty values are dropped by the client",
         [](ClientValues& v) { v.subject = v.from = v.references = ""; }, std::nullopt},
        {"900 characters", [](ClientValues& v) { v.subject = std::string(900, 'x'); },
         std::nullopt},
        {"a letter outside ASCII", [](ClientValues& v) { v.subject = "Caf\xC3\xA9 au lait"; },
         std::string("The Subject holds \"\xC3\xA9\" at position 4. ") + kAscii},
        {"a position counts characters, not bytes",
         [](ClientValues& v) { v.subject = "\xC3\xA9t\xC3\xA9"; },
         std::string("The Subject holds \"\xC3\xA9\" at position 1. ") + kAscii},
        {"a tab", [](ClientValues& v) { v.subject = "a\tb"; },
         std::string("The Subject holds a tab at position 2. ") + kAscii},
        {"a line break", [](ClientValues& v) { v.references = "<a@b>\r\n<c@d>"; },
         std::string("The References holds a line break at position 6. ") + kAscii},
        {"a control character", [](ClientValues& v) { v.subject = "x\x7F"; },
         std::string("The Subject holds a control character at position 2. ") + kAscii},
        {"901 characters", [](ClientValues& v) { v.subject = std::string(900, 'x') + "y"; },
         "The Subject holds \"y\" at position 901. The client accepts at most 900 characters."},
        {"long References", [](ClientValues& v) { v.references = std::string(950, '<'); },
         "The References holds \"<\" at position 901. The client accepts at most 900 "
         "characters."},
        {"a colon in the From", [](ClientValues& v) { v.from = "Nym: x"; },
         "The From holds \":\" at position 4. The client accepts no \", [, ] or : in the From "
         "line."},
        {"a double quote in the From", [](ClientValues& v) { v.from = "\"Nym\""; },
         "The From holds \"\"\" at position 1. The client accepts no \", [, ] or : in the From "
         "line."},
        {"brackets in the From", [](ClientValues& v) { v.from = "Nym]"; },
         "The From holds \"]\" at position 4. The client accepts no \", [, ] or : in the From "
         "line."},
        {"an accent in the From", [](ClientValues& v) { v.from = "Jos\xC3\xA9"; },
         std::string("The From holds \"\xC3\xA9\" at position 4. ") + kAscii},
    });
}

// Used where the address as a whole has the wrong shape and no single character is to blame, so
// the text quotes the address and gives no position.
std::string notAForm(const std::string& box, const std::string& address) {
    return box + " \"" + address +
           "\" is not in a form the client accepts: user@domain, smtp:user@domain, mbox:name or "
           "mbox:name@server.";
}

// Ends the refusals of a character that has no place in a name. The @ is among them because a
// second one, as in bob@@example.org, is refused as a character and not as a wrong form.
const char* const kSpecials =
    "The client accepts no ( ) < > @ , ; : \\ \" [ or ] in the user or domain name of an address.";
// Ends the refusals of a misplaced dot. Of two dots in a row the second is the one named, so
// a..b@x gives position 3.
const char* const kDot =
    "The client accepts a dot in an address only between two parts of a name, never at either "
    "end or next to another dot.";

// An address that starts with 0x is judged by the hexadecimal rule alone, and so gets this text
// instead of the list of user@domain and mailbox forms.
std::string notHex(const std::string& address) {
    return "The To address \"" + address +
           "\" is not in a form the client accepts: 0x and exactly four hexadecimal digits, then "
           ": and the routing information if any.";
}

// Makes a case that sets nothing but the destination. The lambda copies the string because it runs
// later, inside check(), when this call has returned; name is kept as a bare pointer and must
// outlive the table, as literals do.
Case address(const char* name, std::string destination, std::optional<std::string> box) {
    return {name, [destination](ClientValues& v) { v.destination = destination; }, box};
}

// What the client's own parser takes, and what it refuses that an earlier check let through.
TEST(ClientRules, AddressesAsTheClientParsesThem) {
    std::vector<Case> cases;
    // Prefixes and keywords are taken in upper, lower or mixed case. A tail may be empty in
    // "mbox:a@" and "0x1234:", and a domain needs no dot, as root@localhost shows. Punctuation
    // outside the refused set, such as ! ~ ' { and }, passes in the user name.
    for (const char* good : {"bob@example.org",
                             "smtp:bob@example.org",
                             "mbox:nym@frell",
                             "mbox:a@",
                             "test",
                             "TEST",
                             "Test",
                             "test:info",
                             "TEST:x",
                             "SMTP:bob@example.org",
                             "Smtp:bob@example.org",
                             "0x0102",
                             "0X1234",
                             "0xABCD:info",
                             "0xabcd",
                             "0x1234:",
                             "root@localhost",
                             "b.o-b+x@mail.example.co.uk",
                             "bob+tag@example.org",
                             "o'brien@example.org",
                             "b~ob@x",
                             "bob!@x",
                             "x_y@x",
                             "-x@x",
                             "a{b}@x.org",
                             "mail2news-20261221-alt.test@mail2news1.invalid"})
        cases.push_back(address(good, good, std::nullopt));
    // Near misses of the forms above: "mbox:a@" passes with its server left empty, but
    // "mbox:@frell" has no mailbox and "bob@" no domain. "drop:x" is refused as an unknown form,
    // while a bare "drop" has a text of its own in a later test.
    for (const char* form :
         {"bob", "bob@", "@example.org", "smtp:bob", "smtp:", "mbox:", "mbox:@frell", "mbox:a@b@c",
          "fax:bob@example.org", ":bob@x", "drop:x", "smtp:@x", "bob@x:y"})
        cases.push_back(address(form, form, notAForm("The To address", form)));
    // Two digits, five digits, none, and letters past F. The routing part after the colon doesn't
    // rescue a bad number: "0X12:info" still fails for its two digits.
    for (const char* hex : {"0x12", "0x12345", "0xZZZZ", "0x", "0X12:info", "0x123g:x"})
        cases.push_back(address(hex, hex, notHex(hex)));
    // A box quotes a megabyte address, as the clipboard or velk.ini may give it, cut short.
    const std::string longForm(1 << 20, 'x'), longHex = "0x" + std::string(200, '1');
    // 1 << 20 is 1,048,576 characters, of which the box shows the first 80 and three dots.
    cases.push_back(address("a megabyte form", longForm,
                            notAForm("The To address", std::string(80, 'x') + "...")));
    // The 80 characters kept include the prefix, so the box shows 0x, then 78 of the 200 ones,
    // then the dots.
    cases.push_back(address("a long 0x form", longHex, notHex(longHex.substr(0, 80) + "...")));
    struct Refused {
        const char* address;
        const char* shown;
        int position;
        const char* reason;
    };
    // In "bob@example..org" the @ is character 4, "example" fills 5 to 11 and the dots are 12 and
    // 13, so 13 is reported. A dot beside the @ or right after a prefix counts as one at the end
    // of a name: "SMTP:.bob@x" fails at 6.
    const Refused refused[] = {
        {"a@b.org,c@d.org", ",", 8, kSpecials},
        {"a@b.org;c@d.org", ";", 8, kSpecials},
        {"<bob@example.org>", "<", 1, kSpecials},
        {"bob@example.org>", ">", 16, kSpecials},
        {"bob@@example.org", "@", 5, kSpecials},
        {"\"bob\"@x", "\"", 1, kSpecials},
        {"bob\\x@x", "\\", 4, kSpecials},
        {"bob(x)@x", "(", 4, kSpecials},
        {"bob[x]@x", "[", 4, kSpecials},
        {"smtp:<bob@example.org>", "<", 6, kSpecials},
        {"smtp:bob@x,y", ",", 11, kSpecials},
        {"bob@example..org", ".", 13, kDot},
        {".bob@x", ".", 1, kDot},
        {"bob.@x", ".", 4, kDot},
        {"bob@example.org.", ".", 16, kDot},
        {"bob@.example.org", ".", 5, kDot},
        {"a..b@x", ".", 3, kDot},
        {"SMTP:.bob@x", ".", 6, kDot},
    };
    for (const Refused& r : refused)
        cases.push_back(address(r.address, r.address,
                                std::string("The To address holds \"") + r.shown +
                                    "\" at position " + std::to_string(r.position) + ". " +
                                    r.reason));
    check(cases);
}

// A mailbox without its server is delivered only where the path ends at a fixed exit.
TEST(ClientRules, AMailboxWithoutItsServerNeedsAFixedLastHop) {
    // Builds the box for a mailbox without a server. The address appears as typed, upper case
    // prefix included, and once more with "@server." added as the suggested way to write it.
    auto noServer = [](const std::string& address) {
        return "The To address \"" + address +
               "\" names no server, and the Last Hop Select box is on Auto: the client delivers "
               "to a mailbox only through a fixed last hop. Choose the server in the Last Hop "
               "Select box, or write the address as " +
               address + "@server.";
    };
    // Either remedy is enough: a server in the address with the last hop on Auto, or a named last
    // hop with the bare mailbox.
    struct Mbox {
        const char* address;
        const char* lastHop;
        bool refused;
    } mboxes[] = {
        {"mbox:alice", "Auto", true},      {"MBOX:alice", "Auto", true},
        {"mbox:alice", "frell", false},    {"mbox:alice@frell", "Auto", false},
        {"MBOX:nym@frell", "Auto", false},
    };
    std::vector<Case> cases;
    // The lambda in the loop copies b whole, since it runs after the loop has ended.
    for (const Mbox& b : mboxes)
        cases.push_back({b.address,
                         [b](ClientValues& v) {
                             v.destination = b.address;
                             v.lastHop = b.lastHop;
                         },
                         b.refused ? std::optional(noServer(b.address)) : std::nullopt});
    check(cases);
}

TEST(ClientRules, Addresses) {
    std::vector<Case> cases;
    cases.push_back({"a blank", [](ClientValues& v) { v.destination = "bob @example.org"; },
                     "The To address holds a blank at position 4. The client accepts no blank "
                     "in an address."});
    cases.push_back({"a trailing blank", [](ClientValues& v) { v.destination = "b@x.org "; },
                     "The To address holds a blank at position 8. The client accepts no blank "
                     "in an address."});
    // The two escaped bytes are one character at position 2. In C++ a hex escape runs on as long
    // as hex digits follow; here the r ends it, but a letter from a to f in its place would be
    // swallowed.
    cases.push_back({"an accent", [](ClientValues& v) { v.destination = "j\xC3\xB6rg@x.org"; },
                     std::string("The To address holds \"\xC3\xB6\" at position 2. ") + kAscii});
    // The position is that of the first character after the @, so "bob@" puts it at 5.
    cases.push_back({"an IP address", [](ClientValues& v) { v.destination = "bob@192.168.0.1"; },
                     "The To address holds \"1\" at position 5. The client takes no IP address "
                     "after the @, only a host name."});
    cases.push_back(
        {"an IP address after smtp:", [](ClientValues& v) { v.destination = "smtp:b@10.0.0.1"; },
         "The To address holds \"1\" at position 8. The client takes no IP address after the @, "
         "only a host name."});
    // The bracket would also fail as a special character, as it does in "bob[x]@x". Right after
    // the @ the text about IP addresses takes precedence, and the position is still that of the
    // bracket.
    cases.push_back(
        {"an address literal", [](ClientValues& v) { v.destination = "bob@[10.0.0.1]"; },
         "The To address holds \"[\" at position 5. The client takes no IP address after the @, "
         "only a host name."});
    // The address is well formed, so it needs a refusal of its own. The text repeats the word in
    // the case it was typed.
    for (const char* drop : {"drop", "DROP", "Drop"})
        cases.push_back({drop, [drop](ClientValues& v) { v.destination = drop; },
                         std::string("The To address \"") + drop +
                             "\" only sends a dummy packet; the client takes no message for it."});
    cases.push_back(
        {"the gateway address is named as such",
         [](ClientValues& v) {
             // "mail2news-" is 10 characters, the digits and their dash 9 more, and "alt.t" 5,
             // which puts the accent at 25.
             v.destination = "mail2news-20261221-alt.t\xC3\xA9st@gw.example";
             // Only the label changes, from the To address to the gateway address. The newsgroup
             // fields stay empty here, so the fault can't be traced back to the NewsGroup box.
             v.destinationIsGateway = true;
         },
         std::string("The gateway address holds \"\xC3\xA9\" at position 25. ") + kAscii});
    cases.push_back({"a reply block has no address to check",
                     [](ClientValues& v) {
                         v.destination.clear();
                         // The flag goes together with the cleared destination: the message
                         // travels by the block, and the empty address must not be refused.
                         v.throughReplyBlock = true;
                     },
                     std::nullopt});
    check(cases);
}

// A fault in the groups of a gateway address is named in the NewsGroup box as it was typed.
TEST(ClientRules, TheNewsGroupBoxAtThePositionTyped) {
    // Takes the same groups three ways: as typed in the box, as joined for the gateway, and inside
    // the finished address. The strings are captured by value because the lambda runs after this
    // call is over.
    auto gateway = [](std::string typed, std::string groups, std::string address) {
        return [=](ClientValues& v) {
            v.destination = address;
            v.destinationIsGateway = true;
            v.newsgroups = groups;
            v.typedNewsgroups = typed;
        };
    };
    // The position refers to the typed text. In "alt.test, alt..x" the second dot is character 15,
    // but it is 14 once the comma and blank have become one "=", and 33 in the full address. A
    // fault behind the groups, as in "alt.test@gw..example", belongs to the gateway address and is
    // counted there, at 13.
    check({
        {"an accent",
         gateway("alt.t\xC3\xA9st", "alt.t\xC3\xA9st",
                 "mail2news-20261221-alt.t\xC3\xA9st@gw.example"),
         std::string("The NewsGroup box holds \"\xC3\xA9\" at position 6. ") + kAscii},
        {"blanks dropped and a comma joined",
         gateway("alt.test, alt..x", "alt.test=alt..x",
                 "mail2news-20261221-alt.test=alt..x@gw.example"),
         std::string("The NewsGroup box holds \".\" at position 15. ") + kDot},
        {"an @ typed in the group", gateway("alt@x", "alt@x", "alt@x@news.example"),
         std::string("The NewsGroup box holds \"@\" at position 4. ") + kSpecials},
        {"a group that ends in a dot", gateway("alt.", "alt.", "20261221-alt.@gw.example"),
         std::string("The NewsGroup box holds \".\" at position 4. ") + kDot},
        {"a fault in the gateway's own domain",
         gateway("alt.test", "alt.test", "alt.test@gw..example"),
         std::string("The gateway address holds \".\" at position 13. ") + kDot},
        {"a good gateway address",
         gateway("alt.test, alt.x", "alt.test+alt.x",
                 "mail2news-20261221-alt.test+alt.x@gw.example"),
         std::nullopt},
    });
}

TEST(ClientRules, Path) {
    // The minimum for a message to an address. Through a reply block it is 1.
    const std::string two = "The client sends a message over at least 2 hops.";
    // The count is text from a box: a leading blank is ignored, an empty box reads as 0, and a
    // negative number is shown as it is.
    check({
        {"the list's entries carry a blank", [](ClientValues& v) { v.hopCount = " 2"; },
         std::nullopt},
        {"two named hops and none between",
         [](ClientValues& v) {
             // Two named hops use up the whole count, which is allowed.
             v.hopCount = "2";
             v.firstHop = "frell";
             v.lastHop = "cassandra";
         },
         std::nullopt},
        {"one hop through a reply block",
         [](ClientValues& v) {
             v.hopCount = "1";
             v.destination.clear();
             v.throughReplyBlock = true;
         },
         std::nullopt},
        {"an empty hop box leaves the hop random",
         [](ClientValues& v) {
             v.firstHop = "";
             // A box with nothing but blanks counts as empty. A blank inside a name, as in "fr
             // ell", is refused at its position.
             v.lastHop = "  ";
         },
         std::nullopt},
        {"one hop", [](ClientValues& v) { v.hopCount = "1"; }, "The Number of Hops is 1. " + two},
        {"none typed", [](ClientValues& v) { v.hopCount = ""; }, "The Number of Hops is 0. " + two},
        {"below zero", [](ClientValues& v) { v.hopCount = "-3"; },
         "The Number of Hops is -3. " + two},
        {"one hop with a first hop named",
         [](ClientValues& v) {
             // The minimum of 2 is reported even though a hop is named; the text about named hops
             // is for a count that passes the minimum.
             v.hopCount = "1";
             v.firstHop = "frell";
         },
         "The Number of Hops is 1. " + two},
        {"no hop through a reply block",
         [](ClientValues& v) {
             // With the minimum at 1 the text has to say "hop" and not "hops".
             v.hopCount = "0";
             v.destination.clear();
             v.throughReplyBlock = true;
         },
         "The Number of Hops is 0. The client sends a message over at least 1 hop."},
        {"fewer hops than named through a reply block",
         [](ClientValues& v) {
             // One hop is enough for a reply block, but the two boxes name two different places on
             // the path, so the count must be at least 2.
             v.hopCount = "1";
             v.firstHop = "frell";
             v.lastHop = "nyx";
             v.destination.clear();
             v.throughReplyBlock = true;
         },
         "The Number of Hops is 1. It must be at least 2 for the First Hop and the Last Hop "
         "named."},
        {"a blank in a server name", [](ClientValues& v) { v.lastHop = "fr ell"; },
         "The Last Hop holds a blank at position 3. The client accepts no blank in a server "
         "name."},
        {"an accent in a server name", [](ClientValues& v) { v.firstHop = "n\xC3\xBFx"; },
         std::string("The First Hop holds \"\xC3\xBF\" at position 2. ") + kAscii},
    });
}

// The path the hop boxes make: "first,*N,last", each box a comma list of its own.
TEST(ClientRules, PathElements) {
    // Sets both hop boxes and, if asked, turns the message into one through a reply block. The hop
    // count stays at the 6 of accepted(), so the refusals here come from the path text.
    auto hops = [](std::string first, std::string last, bool reply = false) {
        return [=](ClientValues& v) {
            v.firstHop = first;
            v.lastHop = last;
            // The address is cleared along with setting the flag, as in the other reply block
            // cases.
            if (reply) {
                v.destination.clear();
                v.throughReplyBlock = true;
            }
        };
    };
    const std::string empty =
        "The client takes no empty server name in a path: no comma at either end and no two "
        "together.";
    const std::string star = "The client takes no * without a number after it.";
    // The limit is for the path as a whole, so it covers both boxes together.
    const std::string second = "The client takes at most one : in a path (its swap point).";
    // Stricter than the rule above: here the first colon is already too many.
    const std::string reply = "The client takes no : in a path through a reply block.";
    // Positions restart in each box. "a:b" and "c:d" pass on their own, but together they hold two
    // colons, and the second is reported as position 2 of the Last Hop. Of two commas together the
    // second is named, so "a,,b" gives 3. A star needs its number: "*2" passes, while the bare one
    // in "frell,*" fails at 7.
    check({
        {"lists, counts and a swap point", hops("frell,?,*2", "~1,cassandra:nyx"), std::nullopt},
        {"a swap point in the first hop", hops("frell:", "Auto"), std::nullopt},
        {"a bare star", hops("*", "Auto"), "The First Hop holds \"*\" at position 1. " + star},
        {"a bare star in a list", hops("Auto", "frell,*"),
         "The Last Hop holds \"*\" at position 7. " + star},
        {"a trailing comma", hops("frell,", "Auto"),
         "The First Hop holds \",\" at position 6. " + empty},
        {"a leading comma", hops("Auto", ",frell"),
         "The Last Hop holds \",\" at position 1. " + empty},
        {"two commas together", hops("a,,b", "Auto"),
         "The First Hop holds \",\" at position 3. " + empty},
        {"a second colon in one box", hops("a:b:c", "Auto"),
         "The First Hop holds \":\" at position 4. " + second},
        {"a second colon across the boxes", hops("a:b", "c:d"),
         "The Last Hop holds \":\" at position 2. " + second},
        {"a colon through a reply block", hops("Auto", "frell:", true),
         "The Last Hop holds \":\" at position 6. " + reply},
    });
}

}  // namespace
}  // namespace velk
