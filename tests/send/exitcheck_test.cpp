// Before a send: an exit server that delivers the way the destination needs.
#include "send/exitcheck.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

// Checks the last look at the server list before a send: whether the server that would end the
// path can deliver the message. deliveryType turns a destination into the ability it needs,
// exitRefusal looks for that ability, and fragmentRefusal adds frag for a message of several
// packets. Both refusals read a listing of "name:abilities" lines and return nothing to let the
// send go on, or the full text of the box. The exit is the fixed last hop or, on Auto, the server
// an mbox address names; with neither, one suitable server in the listing is enough.
const std::string kListing =
    "frell:mbox smtp relay frag\r\n"
    "cassandra:relay\r\n"
    "beta:smtp relay\r\n";
// The listing without frell, which was the one server there with mbox, so no server offers it.
const std::string kNoMbox = "cassandra:relay\r\nbeta:smtp relay\r\n";

// An empty type means that no delivery ability is asked for. The prefix decides before the @ does:
// "0x1234:info@x" looks like mail but yields nothing, and MBOX in capitals is still mbox.
TEST(ExitCheck, TheDeliveryTypeOfEachAddressForm) {
    const struct {
        const char* destination;
        const char* type;
    } cases[] = {
        {"bob@example.org", "smtp"},
        {"mail2news-20270103-alt.test@gw.example.org", "smtp"},
        {"smtp:bob@example.org", "smtp"},
        {"mbox:alice", "mbox"},
        {"MBOX:alice@frell", "mbox"},
        {"drop", ""},
        {"TEST", ""},
        {"0x1234:info@x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.type, deliveryType(c.destination)) << c.destination;
}

// A server the listing doesn't know is let through, whether it is the last hop or named in the
// address: the list says nothing against it. With "drop" even an empty listing passes, as there is
// no ability to look for.
TEST(ExitCheck, GoesOnWhereAServerThatCouldEndThePathDelivers) {
    const struct {
        const char* why;
        std::string listing;
        const char* lastHop;
        const char* destination;
    } cases[] = {
        {"mail, Auto, some server delivers by smtp", kListing, "Auto", "bob@example.org"},
        {"mail through a last hop with smtp", kListing, "beta", "bob@example.org"},
        {"mbox through a last hop with mbox", kListing, "frell", "mbox:alice"},
        {"mbox at a named server with mbox", kListing, "Auto", "mbox:alice@frell"},
        {"a last hop the listing does not know", kNoMbox, "gone", "mbox:alice"},
        {"a server the listing does not know", kNoMbox, "Auto", "mbox:alice@gone"},
        {"no delivery type asked for", "", "Auto", "drop"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::nullopt, exitRefusal(c.listing, c.lastHop, c.destination)) << c.why;
}

TEST(ExitCheck, StopsWithWhatTheMessageNeedsAndWhoHasIt) {
    // The exit is fixed and known to lack mbox, so the box says what it does offer and names frell
    // as a server to choose instead.
    EXPECT_EQ(exitRefusal(kListing, "cassandra", "mbox:alice"),
              "The message is to be delivered by mbox, which the exit server cassandra does not "
              "offer (it offers relay).\r\n\r\nServers of the last server list that do: "
              "frell.\r\n\r\nNothing was sent.");
    // The last hop is on Auto, so the server in the address is the exit that gets checked.
    EXPECT_EQ(exitRefusal(kNoMbox, "Auto", "mbox:alice@beta"),
              "The message is to be delivered by mbox, which the exit server beta does not offer "
              "(it offers smtp relay).\r\n\r\nNo server of the last server list offers "
              "it.\r\n\r\nNothing was sent.");
    // No single exit can be blamed here, so the text speaks of the whole list and suggests a newer
    // one.
    EXPECT_EQ(exitRefusal("cassandra:relay\r\n", "Auto", "bob@example.org"),
              "The message is to be delivered by smtp, and no server of the last server list "
              "offers it.\r\n\r\nPress Update Servers for a newer list. Nothing was sent.");
}

TEST(ExitCheck, ABoxNamesTenServersAtMost) {
    // The last hop has to be in the listing without mbox; an unknown one would pass and give no
    // text to look at.
    std::string listing = "cassandra:relay\r\n";
    for (int n = 1; n <= 12; ++n) listing += "s" + std::to_string(n) + ":mbox\r\n";
    const auto text = exitRefusal(listing, "cassandra", "mbox:alice");
    // Stops the test if there is no refusal, because reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(text);
    EXPECT_NE(std::string::npos, text->find("s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, ..."))
        << *text;
    // Twelve servers qualify; after the tenth the dots stand for s11 and s12.
    EXPECT_EQ(std::string::npos, text->find("s11"));
}

// What a message of several packets needs: an exit that reassembles fragments (and delivers
// the way the address asks).
TEST(FragmentCheck, ThePacketsAndTheLastHopAgainstTheVerdict) {
    // No server here has frag, so any refusal built on this listing has no alternative to offer.
    const std::string none = "cassandra:relay\r\nbeta:smtp relay\r\n";
    // The two servers added differ in smtp: frell can reassemble and send mail, while nyx has frag
    // but delivers to mailboxes only.
    const std::string someFrag = "frell:mbox smtp relay frag\r\nnyx:mbox relay frag\r\n" + none;
    const struct {
        const char* why;
        std::string listing;
        const char* lastHop;
        const char* destination;
        // More than one packet brings the frag rule into play. 0 stands for a count that isn't
        // known and refuses nothing.
        int packets;
        // The alternatives named must have both abilities. Mail through beta is offered frell
        // alone, since nyx lacks smtp, but a mailbox at cassandra gets frell and nyx. On Auto the
        // two must meet in one server: frag at nyx and smtp at beta don't add up. For "drop" the
        // words about delivery fall away and frag alone counts.
        std::optional<std::string> verdict;
    } cases[] = {
        {"one packet needs no frag", none, "beta", "bob@example.org", 1, std::nullopt},
        {"an unknown count says nothing", none, "beta", "bob@example.org", 0, std::nullopt},
        {"a last hop with frag", someFrag, "frell", "bob@example.org", 6, std::nullopt},
        {"Auto with a server that has frag and smtp", someFrag, "Auto", "bob@example.org", 6,
         std::nullopt},
        {"a last hop the listing does not know", none, "gone", "bob@example.org", 6, std::nullopt},
        {"mbox at a named server with frag", someFrag, "Auto", "mbox:alice@nyx", 3, std::nullopt},
        {"a last hop without frag", someFrag, "beta", "bob@example.org", 6,
         "The message needs 6 packets, so it can only leave through an exit server that "
         "reassembles fragments (frag) and delivers by smtp; the exit server beta does not "
         "reassemble them (it offers smtp relay).\r\n\r\nServers of the last server list that "
         "do: frell.\r\n\r\nNothing was sent."},
        {"an mbox address lists the servers with mbox and frag", someFrag, "Auto",
         "mbox:alice@cassandra", 2,
         "The message needs 2 packets, so it can only leave through an exit server that "
         "reassembles fragments (frag) and delivers by mbox; the exit server cassandra does "
         "not reassemble them (it offers relay).\r\n\r\nServers of the last server list that "
         "do: frell, nyx.\r\n\r\nNothing was sent."},
        {"a last hop without frag, none in the list has it", none, "cassandra", "drop", 4,
         "The message needs 4 packets, so it can only leave through an exit server that "
         "reassembles fragments (frag); the exit server cassandra does not reassemble them "
         "(it offers relay).\r\n\r\nNo server of the last server list does. Press Update "
         "Servers for a newer list.\r\n\r\nNothing was sent."},
        {"Auto, none in the list has frag", none, "Auto", "bob@example.org", 6,
         "The message needs 6 packets, so it can only leave through an exit server that "
         "reassembles fragments (frag) and delivers by smtp, and no server of the last server "
         "list does.\r\n\r\nPress Update Servers for a newer list. Nothing was sent."},
        {"Auto, frag only where smtp is missing", "nyx:mbox relay frag\r\n" + none, "Auto",
         "bob@example.org", 2,
         "The message needs 2 packets, so it can only leave through an exit server that "
         "reassembles fragments (frag) and delivers by smtp, and no server of the last server "
         "list does.\r\n\r\nPress Update Servers for a newer list. Nothing was sent."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.verdict, fragmentRefusal(c.listing, c.lastHop, c.destination, c.packets))
            << c.why;
}

TEST(FragmentCheck, ABoxNamesTenServersAtMost) {
    std::string listing = "cassandra:relay\r\n";
    // Both abilities are on each line, so the twelve servers qualify for mail in several packets.
    for (int n = 1; n <= 12; ++n) listing += "s" + std::to_string(n) + ":smtp frag\r\n";
    const auto text = fragmentRefusal(listing, "cassandra", "bob@example.org", 5);
    ASSERT_TRUE(text);
    // The "do: " in front ties the match to the start of the list, so a name put before s1 would
    // fail the test.
    EXPECT_NE(std::string::npos, text->find("do: s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, ..."))
        << *text;
    EXPECT_EQ(std::string::npos, text->find("s11"));
}

}  // namespace
}  // namespace velk
