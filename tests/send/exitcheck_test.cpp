// Before a send: an exit server that delivers the way the destination needs.
#include "send/exitcheck.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

const std::string kListing =
    "frell:mbox smtp relay frag\r\n"
    "cassandra:relay\r\n"
    "beta:smtp relay\r\n";
const std::string kNoMbox = "cassandra:relay\r\nbeta:smtp relay\r\n";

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
    EXPECT_EQ(exitRefusal(kListing, "cassandra", "mbox:alice"),
              "The message is to be delivered by mbox, which the exit server cassandra does not "
              "offer (it offers relay).\r\n\r\nServers of the last server list that do: "
              "frell.\r\n\r\nNothing was sent.");
    EXPECT_EQ(exitRefusal(kNoMbox, "Auto", "mbox:alice@beta"),
              "The message is to be delivered by mbox, which the exit server beta does not offer "
              "(it offers smtp relay).\r\n\r\nNo server of the last server list offers "
              "it.\r\n\r\nNothing was sent.");
    EXPECT_EQ(exitRefusal("cassandra:relay\r\n", "Auto", "bob@example.org"),
              "The message is to be delivered by smtp, and no server of the last server list "
              "offers it.\r\n\r\nPress Update Servers for a newer list. Nothing was sent.");
}

TEST(ExitCheck, ABoxNamesTenServersAtMost) {
    std::string listing = "cassandra:relay\r\n";
    for (int n = 1; n <= 12; ++n) listing += "s" + std::to_string(n) + ":mbox\r\n";
    const auto text = exitRefusal(listing, "cassandra", "mbox:alice");
    ASSERT_TRUE(text);
    EXPECT_NE(std::string::npos, text->find("s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, ..."))
        << *text;
    EXPECT_EQ(std::string::npos, text->find("s11"));
}

}  // namespace
}  // namespace velk
