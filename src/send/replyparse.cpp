#include "send/replyparse.h"

#include <string_view>

#include "client/reading.h"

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

// Counted in characters, not bytes: a lone "é" ends the header as a lone "x" does.
bool atMostOneChar(std::string_view line) {
    int chars = 0;
    for (char c : line)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++chars > 1) return false;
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

// `text` read by lines, and when `extraEmptyLine` one empty line after them: what the lines
// of `text` and a CR LF written after it are, without copying the text to add it.
ReplyFields parse(std::string_view text, bool extraEmptyLine) {
    ReplyFields f;
    // The header ends after its first line of at most one character (the empty line before
    // the body); a copy without one is all header.
    std::size_t pos = 0;
    bool headerEnded = false;
    std::string_view line;
    while (!headerEnded && pos < text.size()) {
        pos = lineAt(text, pos, line);
        if (atMostOneChar(line))
            headerEnded = true;
        else
            scanHeaderLine(line, f);
    }
    // Without a header end of its own, the added empty line ends the header: nothing to quote.
    if (!headerEnded) extraEmptyLine = false;

    f.body = "In " + f.refer + " " + f.replyfrom + " wrote:\r\n";
    const std::size_t rest = text.size() - pos;
    f.body.reserve(f.body.size() + rest + rest / 8 + 3);
    forEachLine(text.substr(pos), [&f](std::string_view quoted) {
        f.body += '>';
        f.body += quoted;
        f.body += "\r\n";
    });
    if (extraEmptyLine) f.body += ">\r\n";
    return f;
}

}  // namespace

std::string clipboardTooShortText(std::size_t length) {
    return "The Clipboard only contains " + std::to_string(length) +
           " bytes of data.\r\nThis is not long enough to be a message.\r\n\r\n"
           "Try Re-Copying the message you're replying to";
}

std::string clipboardTooLongText(std::size_t bytes) {
    return "The Clipboard holds " + std::to_string(bytes) +
           " bytes of data.\r\nReply To Clipboard takes at most " + std::to_string(kLongestReply) +
           " bytes (32 MiB).\r\n\r\nCopy only the part you're replying to";
}

ReplyFields parseReplyFile(std::string_view text) { return parse(text, false); }

ReplyFields parseReply(const std::string& clipboard) {
    // The CR LF written after the copy ends its last line; after a copy that ends in a line
    // end itself (or is empty) it makes one more, empty line.
    const bool extra = clipboard.empty() || clipboard.back() == '\r' || clipboard.back() == '\n';
    return parse(clipboard, extra);
}

}  // namespace velk
