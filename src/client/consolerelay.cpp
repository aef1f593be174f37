/*
 * Parses the relay's byte stream as a state machine: a head line gives a tag and a length, and a
 * body of exactly that many bytes follows. Output goes straight to the caller's string, while a
 * body of either other kind is collected and finishes the run. Progress is kept in members, so a
 * frame may be split anywhere between calls. Once the run has ended or the stream is broken,
 * further bytes are dropped.
 */
#include "client/consolerelay.h"

#include <algorithm>
#include <cstdlib>

#include "client/relayframes.h"

namespace velk {
namespace {

// A frame's head is its tag, a blank and at most 20 digits; the relay's own words are short.
constexpr std::size_t kLongestHead = 24;
constexpr std::size_t kLongestWord = 4096;

bool digitsOnly(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

void RelayReader::headEnded() {
    const std::string_view head = head_;
    // The size test comes first: it keeps head[1] and substr(2) within the text.
    if (head.size() < 3 || head[1] != ' ' || !digitsOnly(head.substr(2)) ||
        (head[0] != relay::kOutput && head[0] != relay::kExited && head[0] != relay::kNotStarted)) {
        state_ = State::Broken;
        return;
    }
    tag_ = head[0];
    left_ = static_cast<std::size_t>(std::strtoull(head_.c_str() + 2, nullptr, 10));
    head_.clear();
    // Output may be of any length because it is never held here.
    if (tag_ != relay::kOutput && left_ > kLongestWord) {
        state_ = State::Broken;
        return;
    }
    word_.clear();
    state_ = State::Body;
}

void RelayReader::add(std::string_view bytes, std::string& printed) {
    while (!bytes.empty()) {
        if (state_ == State::Ended || state_ == State::Broken) return;
        if (state_ == State::Head) {
            const std::size_t newline = bytes.find('\n');
            const std::size_t take = newline == std::string_view::npos ? bytes.size() : newline;
            // Counts bytes kept from earlier calls too: 20 held and 5 more make 25, over the
            // limit, even before a newline comes.
            if (head_.size() + take > kLongestHead) {
                state_ = State::Broken;
                return;
            }
            head_.append(bytes.substr(0, take));
            if (newline == std::string_view::npos) return;
            bytes.remove_prefix(newline + 1);
            headEnded();
        }
        if (state_ != State::Body) continue;
        // An empty body must finish in this same pass, as no further bytes may come to re-enter
        // the loop.
        const std::size_t take = std::min(left_, bytes.size());
        if (tag_ == relay::kOutput)
            printed.append(bytes.substr(0, take));
        else
            word_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        left_ -= take;
        if (left_ > 0) return;
        if (tag_ == relay::kOutput) {
            state_ = State::Head;
        } else if (tag_ == relay::kExited) {
            // Ten digits fit the largest 32-bit status, 4294967295, which becomes -1 below.
            if (!digitsOnly(word_) || word_.size() > 10) {
                state_ = State::Broken;
                return;
            }
            // The system's status is unsigned; the codes a crash gives read as negative.
            exitCode_ = static_cast<int>(
                static_cast<unsigned long>(std::strtoull(word_.c_str(), nullptr, 10)));
            end_ = RunEnd::Exited;
            state_ = State::Ended;
        } else {
            end_ = RunEnd::NeverStarted;
            state_ = State::Ended;
        }
    }
}

RunEnd RelayReader::end(int& exitCode, std::string& reason) const {
    exitCode = -1;
    reason.clear();
    if (state_ != State::Ended) return RunEnd::Killed;
    if (end_ == RunEnd::NeverStarted) reason = word_;
    exitCode = exitCode_;
    return end_;
}

}  // namespace velk
