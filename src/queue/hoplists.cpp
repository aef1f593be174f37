#include "queue/hoplists.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velk {
namespace {

// A listing has thousands of lines and is read after every Update Servers, so it is read eight
// bytes at a time: one 64-bit word with the first byte lowest, and masks that mark a byte by
// its high bit.
using Word = std::uint64_t;
constexpr Word kOnes = ~Word{0} / 0xFF;
constexpr Word kLow7 = kOnes * 0x7F;
// With 0x20 set, an ASCII letter of either case is its lower case and no other byte becomes a
// letter: the words match in any case, and never over a line end.
constexpr Word kFold = kOnes * 0x20;
constexpr std::uint32_t kFold4 = 0x20202020;

// The bytes of `v` that are `c`.
Word bytesEqual(Word v, char c) {
    const Word x = v ^ (kOnes * static_cast<unsigned char>(c));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The `n` bytes at `at` (at most eight), the first one lowest; zero bytes after them, which
// are none of the bytes looked for.
Word wordAt(const char* at, std::size_t n) {
    Word v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (n == 8)  // a length the compiler knows is one load
            std::memcpy(&v, at, 8);
        else
            std::memcpy(&v, at, n);
    } else {
        for (std::size_t k = n; k-- > 0;) v = v << 8 | static_cast<unsigned char>(at[k]);
    }
    return v;
}

std::uint32_t folded4(const char* at) {
    std::uint32_t v;
    std::memcpy(&v, at, 4);
    return v | kFold4;
}

Word lineEnds(Word bytes) { return bytesEqual(bytes, '\n') | bytesEqual(bytes, '\r'); }

// The bytes from `at` on, eight or the rest.
Word chunkAt(const char* at, const char* end) {
    return wordAt(at, end - at < 8 ? static_cast<std::size_t>(end - at) : 8);
}

const char* firstMarked(const char* at, Word mask) { return at + std::countr_zero(mask) / 8; }

struct Line {
    const char* start;
    const char* colon = nullptr;  // the first one
    bool smtp = false;
    bool relay = false;
};

// Calls `entry(name, smtp, relay)` for each line with a ":", in order. A CR and an LF each end
// a line here: the empty line between the two of a CR LF holds no ":", so the lines that count
// are the ones line reading gives. A word is found at its last letter, "p" or "y", which stand
// in fewer places of a listing than "s" and "r", and checked as the four bytes before it.
template <typename Entry>
void eachServerLine(const std::string& listing, const Entry& entry) {
    const char* const begin = listing.data();
    const char* const end = begin + listing.size();
    const std::uint32_t smtp = folded4("smtp"), rela = folded4("rela");
    Line line{begin};
    const auto finish = [&] {
        if (line.colon)
            entry(std::string_view(line.start, static_cast<std::size_t>(line.colon - line.start)),
                  line.smtp, line.relay);
    };
    for (const char* at = begin; at < end; at += 8) {
        const Word bytes = chunkAt(at, end);
        Word ends = lineEnds(bytes);
        Word colons = bytesEqual(bytes, ':');
        Word ps = bytesEqual(bytes | kFold, 'p');
        Word ys = bytesEqual(bytes | kFold, 'y');
        for (;;) {
            // The bytes up to the next line end belong to the line, or all of them.
            const Word mine = ends ? (ends & (~ends + 1)) - 1 : ~Word{0};
            if (!line.colon && (colons & mine)) line.colon = firstMarked(at, colons & mine);
            for (Word m = ps & mine; m; m &= m - 1) {
                const char* p = firstMarked(at, m);
                line.smtp = line.smtp || (p - begin >= 3 && folded4(p - 3) == smtp);
            }
            for (Word m = ys & mine; m; m &= m - 1) {
                const char* y = firstMarked(at, m);
                line.relay = line.relay || (y - begin >= 4 && folded4(y - 4) == rela);
            }
            if (!ends) break;
            finish();
            line = Line{firstMarked(at, ends) + 1};
            colons &= ~mine;
            ps &= ~mine;
            ys &= ~mine;
            ends &= ends - 1;
        }
    }
    finish();
}

std::size_t count(std::string_view text, char c) {
    std::size_t n = 0;
    for (std::size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, at + 1))
        ++n;
    return n;
}

// As many as line reading could give at most: a CR and an LF each end one.
std::size_t mostLines(std::string_view listing) {
    return count(listing, '\n') + count(listing, '\r') + 1;
}

}  // namespace

HopLists buildHopLists(const std::string& listing) {
    // Each list is made once, with room for one entry a line: moving thousands of entries as a
    // list grows costs more than counting the line ends first, and the room no entry takes is
    // never written, so in a long list the system gives it no memory.
    const std::size_t room = mostLines(listing) + 1;
    HopLists lists;
    lists.lasthops.reserve(room);
    lists.firsthops.reserve(room);
    lists.lasthops.emplace_back(kAutoHop);
    lists.firsthops.emplace_back(kAutoHop);
    eachServerLine(listing, [&](std::string_view name, bool smtp, bool relay) {
        if (smtp) lists.lasthops.emplace_back(name);
        if (relay) lists.firsthops.emplace_back(name);
    });
    return lists;
}

}  // namespace velk
