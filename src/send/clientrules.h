#pragma once
// What the client refuses without a word the user would see: with its console hidden it
// often exits 0, and Clear Form when Sending has already emptied the form. Checked before the
// command line is built, so a refused value stops the send while the form still holds it.
#include <optional>
#include <string>

namespace velk {

// The values as the send hands them to the client.
struct ClientValues {
    std::string subject;
    std::string from;                   // empty when the send passes none (one character or less)
    std::string references;             // likewise
    std::string destination;            // the address after -t; empty when the send goes through -R
    bool destinationIsGateway = false;  // computed from the newsgroups, not typed into To
    // For a gateway address: the groups as they stand in it (just before its last @), and the
    // NewsGroup box as the user typed it, so that a fault in them is named where it was typed.
    std::string newsgroups;
    std::string typedNewsgroups;
    bool throughReplyBlock = false;
    std::string hopCount;  // the Number of Hops text
    std::string firstHop;
    std::string lastHop;
};

inline constexpr std::size_t kMaxHeaderLength = 900;

// The text of the box that stops the send, naming the box, the reason and the first
// offending character with its position; nothing when the client takes every value.
std::optional<std::string> clientRefusal(const ClientValues& values);

}  // namespace velk
