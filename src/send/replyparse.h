#pragma once
// Turning a copied mail or news message into the boxes of a reply. Pure: no files, no window.
#include <cstddef>
#include <string>
#include <string_view>

namespace velk {

// What a copied message fills in.
struct ReplyFields {
    std::string to_addr;    // the address of the last From: or Reply-To: line with a "<"
    std::string newsgroup;  // also what `newsline` takes
    std::string subject;    // with "Re: " in front unless it had one
    std::string refer;      // the Message-ID
    std::string replyfrom;  // all of the From: line after its name, for the attribution
    std::string body;       // the attribution line and the quoted body, CR LF line ends
};

// Copies shorter than this many characters are refused as not a whole message.
inline constexpr std::size_t kShortestReply = 95;

// Copies of more than this many bytes are refused: the reply and the editor holding it cost
// several times the copy's size.
inline constexpr std::size_t kLongestReply = 32 * 1024 * 1024;

// The refusal for a clipboard of `length` characters under the shortest reply.
std::string clipboardTooShortText(std::size_t length);

// The refusal for a clipboard of `bytes` bytes over the longest reply.
std::string clipboardTooLongText(std::size_t bytes);

// The message as its work file holds it: the copied text and the CR LF written after it.
ReplyFields parseReplyFile(std::string_view text);

// The clipboard text as the reply sees it: with the CR LF its work file adds, read by lines.
ReplyFields parseReply(const std::string& clipboard);

}  // namespace velk
