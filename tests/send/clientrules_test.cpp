// The values the client would refuse without a word, caught before the send goes on.
#include "send/clientrules.h"

#include <gtest/gtest.h>

#include <functional>

namespace velk {
namespace {

ClientValues accepted() {
    ClientValues v;
    v.subject = "Re: Lunch (at 12:30), 100% sure?";
    v.from = "Anon User";
    v.references = "<id.1@host.example>";
    v.destination = "bob@example.org";
    v.hopCount = "6";
    v.firstHop = v.lastHop = "Auto";
    return v;
}

struct Case {
    const char* name;
    std::function<void(ClientValues&)> change;
    std::optional<std::string> box;  // nothing: the client takes it
};

void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientValues v = accepted();
        c.change(v);
        EXPECT_EQ(c.box, clientRefusal(v));
    }
}

const char* const kAscii = "The client accepts only plain ASCII letters, digits and punctuation.";

TEST(ClientRules, HeaderValues) {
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

std::string notAForm(const std::string& box, const std::string& address) {
    return box + " \"" + address +
           "\" is not in a form the client accepts: user@domain, smtp:user@domain, mbox:name or "
           "mbox:name@server.";
}

TEST(ClientRules, Addresses) {
    std::vector<Case> cases;
    for (const char* good :
         {"bob@example.org", "smtp:bob@example.org", "mbox:nym", "mbox:nym@frell", "test", "0x0102",
          "0xABCD:info", "root@localhost", "b.o-b+x@mail.example.co.uk",
          "mail2news-20261221-alt.test@mail2news1.invalid"})
        cases.push_back({good, [good](ClientValues& v) { v.destination = good; }, std::nullopt});
    for (const char* form : {"bob", "bob@", "@example.org", "smtp:bob", "mbox:", "mbox:@frell",
                             "mbox:a@b@c", "fax:bob@example.org", "0xZZ", "0x12345"})
        cases.push_back({form, [form](ClientValues& v) { v.destination = form; },
                         notAForm("The To address", form)});
    cases.push_back({"a blank", [](ClientValues& v) { v.destination = "bob @example.org"; },
                     "The To address holds a blank at position 4. The client accepts no blank "
                     "in an address."});
    cases.push_back({"a trailing blank", [](ClientValues& v) { v.destination = "b@x.org "; },
                     "The To address holds a blank at position 8. The client accepts no blank "
                     "in an address."});
    cases.push_back({"an accent", [](ClientValues& v) { v.destination = "j\xC3\xB6rg@x.org"; },
                     std::string("The To address holds \"\xC3\xB6\" at position 2. ") + kAscii});
    cases.push_back({"an IP address", [](ClientValues& v) { v.destination = "bob@192.168.0.1"; },
                     "The To address holds \"1\" at position 5. The client takes no IP address "
                     "after the @, only a host name."});
    cases.push_back(
        {"an IP address after smtp:", [](ClientValues& v) { v.destination = "smtp:b@10.0.0.1"; },
         "The To address holds \"1\" at position 8. The client takes no IP address after the @, "
         "only a host name."});
    cases.push_back(
        {"an address literal", [](ClientValues& v) { v.destination = "bob@[10.0.0.1]"; },
         "The To address holds \"[\" at position 5. The client takes no IP address after the @, "
         "only a host name."});
    cases.push_back({"drop", [](ClientValues& v) { v.destination = "drop"; },
                     "The To address \"drop\" only sends a dummy packet; the client takes no "
                     "message for it."});
    cases.push_back(
        {"the gateway address is named as such",
         [](ClientValues& v) {
             v.destination = "mail2news-20261221-alt.t\xC3\xA9st@gw.example";
             v.destinationIsGateway = true;
         },
         std::string("The gateway address holds \"\xC3\xA9\" at position 25. ") + kAscii});
    cases.push_back({"a reply block has no address to check",
                     [](ClientValues& v) {
                         v.destination.clear();
                         v.throughReplyBlock = true;
                     },
                     std::nullopt});
    check(cases);
}

TEST(ClientRules, Path) {
    const std::string two = "The client sends a message over at least 2 hops.";
    check({
        {"the list's entries carry a blank", [](ClientValues& v) { v.hopCount = " 2"; },
         std::nullopt},
        {"two named hops and none between",
         [](ClientValues& v) {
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
             v.lastHop = "  ";
         },
         std::nullopt},
        {"one hop", [](ClientValues& v) { v.hopCount = "1"; }, "The Number of Hops is 1. " + two},
        {"none typed", [](ClientValues& v) { v.hopCount = ""; }, "The Number of Hops is 0. " + two},
        {"below zero", [](ClientValues& v) { v.hopCount = "-3"; },
         "The Number of Hops is -3. " + two},
        {"one hop with a first hop named",
         [](ClientValues& v) {
             v.hopCount = "1";
             v.firstHop = "frell";
         },
         "The Number of Hops is 1. " + two},
        {"no hop through a reply block",
         [](ClientValues& v) {
             v.hopCount = "0";
             v.destination.clear();
             v.throughReplyBlock = true;
         },
         "The Number of Hops is 0. The client sends a message over at least 1 hop."},
        {"fewer hops than named through a reply block",
         [](ClientValues& v) {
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

}  // namespace
}  // namespace velk
