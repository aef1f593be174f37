#include "send/replyparse.h"

#include <string_view>

#include "client/reading.h"
#include "core/text.h"

namespace velk {
namespace {

bool startsWith(std::string_view line, std::string_view head) {
    return line.substr(0, head.size()) == head;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithReNoCase(std::string_view text) {
    constexpr std::string_view re = "re: ";
    if (text.size() < re.size()) return false;
    for (std::size_t i = 0; i < re.size(); ++i)
        if (lowerAscii(text[i]) != re[i]) return false;
    return true;
}

// Without its last character (a whole UTF-8 sequence, never half of one).
std::string withoutLastChar(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    if (end > 0) --end;
    return std::string(text.substr(0, end));
}

// The leftmost "<" decides: what follows it, less the closing ">". A "<" at the very end
// leaves nothing, so the To box gets nothing. False when the line holds no "<".
bool takeAddress(std::string_view line, std::string& to) {
    std::size_t open = line.find('<');
    if (open == std::string_view::npos) return false;
    to = withoutLastChar(line.substr(open + 1));
    return true;
}

void scanHeaderLine(std::string_view line, ReplyFields& f) {
    constexpr std::string_view from = "From: ", replyTo = "Reply-To: ", groups = "Newsgroups: ",
                               subject = "Subject: ", messageId = "Message-ID: ";
    if (startsWith(line, from)) {
        f.replyfrom = std::string(line.substr(from.size()));
        takeAddress(line, f.to_addr);
    } else if (startsWith(line, replyTo)) {
        takeAddress(line, f.to_addr);
    } else if (startsWith(line, groups)) {
        f.newsgroup = std::string(line.substr(groups.size()));
    } else if (startsWith(line, subject)) {
        std::string_view text = line.substr(subject.size());
        f.subject = startsWithReNoCase(text) ? std::string(text) : "Re: " + std::string(text);
    } else if (startsWith(line, messageId)) {
        f.refer = std::string(line.substr(messageId.size()));
    }
}

}  // namespace

std::string clipboardTooShortText(std::size_t length) {
    return "The Clipboard only contains " + std::to_string(length) +
           " bytes of data.\r\nThis is not long enough to be a message.\r\n\r\n"
           "Try Re-Copying the message you're replying to";
}

ReplyFields parseReplyLines(const std::vector<std::string>& lines) {
    ReplyFields f;
    std::size_t i = 0;
    // The header ends after its first line of at most one character (the empty line before
    // the body); a copy without one is all header.
    while (i < lines.size()) {
        const std::string& line = lines[i++];
        if (charCount(line) <= 1) break;
        scanHeaderLine(line, f);
    }

    const std::string attribution = "In " + f.refer + " " + f.replyfrom + " wrote:\r\n";
    std::size_t size = attribution.size();
    for (std::size_t k = i; k < lines.size(); ++k) size += lines[k].size() + 3;
    f.body.reserve(size);
    f.body += attribution;
    for (; i < lines.size(); ++i) {
        f.body += '>';
        f.body += lines[i];
        f.body += "\r\n";
    }
    return f;
}

ReplyFields parseReply(const std::string& clipboard) {
    return parseReplyLines(lineReading(clipboard + "\r\n"));
}

}  // namespace velk
