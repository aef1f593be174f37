// What the capability listing says of each server, beside the hop lists.
#include "queue/servercaps.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using Words = std::vector<std::string>;

const std::string kListing =
    "frell:mbox smtp relay frag\r\n"
    "cassandra:relay\r\n"
    "Gamma:SMTP relay\tok\r\n"  // a status column and capital letters, as older clients wrote
    "nocolon smtp\r\n"
    "frell:relay\r\n"  // a second line for a nickname counts for nothing
    "bare:\n";

TEST(ServerCaps, EachServersWordsInLowerCaseAndNoneForAStranger) {
    EXPECT_EQ(Words({"mbox", "smtp", "relay", "frag"}), capabilitiesOf(kListing, "frell"));
    EXPECT_EQ(Words({"relay"}), capabilitiesOf(kListing, "cassandra"));
    EXPECT_EQ(Words({"smtp", "relay"}), capabilitiesOf(kListing, "Gamma"));
    EXPECT_EQ(Words{}, capabilitiesOf(kListing, "bare"));
    EXPECT_EQ(std::nullopt, capabilitiesOf(kListing, "gamma"));  // nicknames as listed
    EXPECT_EQ(std::nullopt, capabilitiesOf(kListing, "nocolon smtp"));
}

TEST(ServerCaps, TheServersThatOfferAWordEachOnce) {
    EXPECT_EQ(Words({"frell", "Gamma"}), serversOffering(kListing, "smtp"));
    EXPECT_EQ(Words({"frell", "cassandra", "Gamma"}), serversOffering(kListing, "relay"));
    EXPECT_EQ(Words({"frell"}), serversOffering(kListing, "frag"));
    EXPECT_EQ(Words{}, serversOffering("", "smtp"));
}

TEST(ServerCaps, TheLastHopBoxTellsItsChoicesWords) {
    EXPECT_EQ("frell: mbox smtp relay frag", capabilityLine(kListing, "frell"));
    EXPECT_EQ("bare:", capabilityLine(kListing, "bare"));
    EXPECT_EQ("gone: not in the last server list", capabilityLine(kListing, "gone"));
    EXPECT_EQ("", capabilityLine(kListing, "Auto"));
    EXPECT_EQ("", capabilityLine(std::nullopt, "frell"));
}

}  // namespace
}  // namespace velk
