#pragma once
// Before a send: whether any server that could end the path delivers the way the destination
// needs, and reassembles the fragments of a message of several packets, as the capability
// listing of the last Update Servers tells. The client would refuse such a message only after
// the send, with an error and exit status 0.
#include <optional>
#include <string>

namespace velk {

// The delivery the exit server must offer for the address after -t: "smtp" for a mail address
// (and so a gateway's), "mbox" for an mbox: one; empty where no server type is asked for
// (drop, test, a 0x delivery type).
std::string deliveryType(const std::string& destination);

// Velk's box text when no server that could be the exit offers `type`: the chosen `lastHop`,
// the server an "mbox:name@server" names, or with "Auto" any server of `listing`. None when one
// does, or when the listing does not know the server (it says nothing then).
std::optional<std::string> exitRefusal(const std::string& listing, const std::string& lastHop,
                                       const std::string& destination);

// Velk's box text when a message of `packets` packets (more than one) cannot leave: the exit
// (as exitRefusal finds it) does not reassemble fragments ("frag"), or with "Auto" no server of
// `listing` both does and delivers the way the destination needs. None for a single packet, an
// unknown count (0) or a server the listing does not know.
std::optional<std::string> fragmentRefusal(const std::string& listing, const std::string& lastHop,
                                           const std::string& destination, int packets);

}  // namespace velk
