#pragma once
// How many packets a long message needs, as the client counts them: a message of more than one
// packet can leave only through an exit server that reassembles fragments, and the client
// refuses it otherwise only once it is sent.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/services.h"

namespace velk {

// The payload of one Mixminion packet.
inline constexpr std::size_t kPacketPayloadBytes = 28 * 1024;
// A body up to this size (as written, with its last line end) fits in one packet however
// little it compresses: the payload less room for its own framing and the header lines. Only a
// larger one is counted, so a short message costs no run of the client.
inline constexpr std::size_t kOnePacketBodyBytes = kPacketPayloadBytes - 4 * 1024;
// How long the count may take; a client still running then is ended, and the count is unknown.
inline constexpr std::chrono::milliseconds kCountWait{15000};

// Whether a completed body of `bodyText` (before its last CR LF) is long enough to be counted.
bool worthCounting(const std::string& bodyText);

// The number in the last line "N packets needed" of what the client printed; 0 (unknown) when
// there is none.
int packetsNeeded(const std::vector<std::string>& lines);

// The line of Velk's own below the command line preview for `packets` packets (0: the count
// failed).
std::string countLine(int packets);

// Writes `bodyText` with its last CR LF, as the send writes tmsg.txt, to kCountFile (made new,
// owner-only), runs `commandLine` (the client's count-packets on that file) hidden and watched
// for at most `wait`, ends a client still running then with everything it started, and wipes
// the file. The packets the client counted, or 0 when the file could not be written or the run
// failed, said nothing readable or took too long.
int countPackets(MainModel& model, Services& services, const std::string& bodyText,
                 const std::string& commandLine, std::chrono::milliseconds wait);

}  // namespace velk
