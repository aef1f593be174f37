// The console relay's frames as Velk reads them: any bytes on the pipe, cut anywhere.
#include "client/consolerelay.h"
#include "client/relayframes.h"
#include "fuzzcheck.h"

using velk::fuzz::check;

namespace {

struct Read {
    std::string printed;
    velk::RunEnd end;
    int exitCode;
    std::string reason;
};

Read readInPieces(const std::string& stream, std::size_t piece) {
    velk::RelayReader reader;
    Read r;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        reader.add(std::string_view(stream).substr(at, piece), r.printed);
    r.end = reader.end(r.exitCode, r.reason);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = velk::fuzz::asText(data, size);

    // Whatever arrives, it reads the same in one piece as byte by byte.
    const Read whole = readInPieces(text, text.size() + 1);
    const Read bytes = readInPieces(text, 1);
    check(whole.printed == bytes.printed && whole.end == bytes.end &&
              whole.exitCode == bytes.exitCode && whole.reason == bytes.reason,
          "the same however the pipe cuts it");
    check(whole.printed.size() <= text.size(), "the output is part of what arrived");

    // The input printed by a client, then its end: the output comes back whole, and nothing in
    // it passes for the relay's word.
    const std::string stream = velk::relay::frame(velk::relay::kOutput, text) +
                               velk::relay::frame(velk::relay::kExited, "7");
    const Read framed = readInPieces(stream, 3);
    check(framed.printed == text, "the client's output comes back as it was printed");
    check(framed.end == velk::RunEnd::Exited && framed.exitCode == 7,
          "only the relay's end counts");
    return 0;
}
