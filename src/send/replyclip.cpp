#include "send/replyclip.h"

#include "core/codepage.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/scratchfiles.h"
#include "core/wipe.h"
#include "send/clearform.h"
#include "send/replyparse.h"

namespace velk {

namespace {

// The characters of `text`, counted no further than `most`: a copied message runs to megabytes,
// and only a short one's length is ever shown.
std::size_t charCountUpTo(const std::string& text, std::size_t most) {
    // A result equal to `most` means at least that many. Bytes of the form 10xxxxxx continue a
    // UTF-8 character and add nothing, so a two-byte letter counts once.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size() && count < most; ++i)
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;  // not a continuation
    return count;
}

}  // namespace

std::string workFileUnwritableText(const std::string& path, const std::string& reason) {
    return "The clipboard text could not be written to " + path + "\r\n\r\n" + reason;
}

void cmdreplyclipClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    // Taken before the form is cleared, so that a copy too large to quote costs the user nothing.
    std::string copy = services.clipboard.text();
    if (copy.size() > kLongestReply) {
        const std::size_t size = copy.size();
        std::string().swap(copy);  // not held while the box waits
        services.prompter.message({clipboardTooLongText(size)});
        return;
    }
    clearform(model);
    model.replyfrom.clear();

    if (copy.empty()) {
        services.prompter.message({kClipboardEmptyText});
        return;
    }
    if (std::size_t length = charCountUpTo(copy, kShortestReply); length < kShortestReply) {
        services.prompter.message({clipboardTooShortText(length)});
        return;
    }

    // A copy runs to megabytes: each of its forms is let go as soon as the next one stands, and
    // the CR LF (the same two bytes in every code page) goes in without growing the buffer.
    const std::string path = scratchPath(model, "tms1.txt");
    std::string bytes, error;
    bytes.reserve(copy.size() + 2);
    bool written = toCodePage(copy, CodePage::Ansi, bytes, error);
    std::string().swap(copy);
    if (written) {
        bytes += "\r\n";
        written = replaceScratchFile(path, bytes, services, error);
    }
    std::string().swap(bytes);
    if (!written) {
        services.prompter.message(
            {workFileUnwritableText(path, error), kProgramTitle, Buttons::Ok, Icon::Critical});
        return;
    }
    if (!readFile(path, bytes, error)) {
        services.prompter.message(
            {"The clipboard text could not be read back from " + path + "\r\n\r\n" + error,
             kProgramTitle, Buttons::Ok, Icon::Critical});
        wipe(model, services, path);
        return;
    }

    ReplyFields reply = parseReplyFile(fromCodePage(std::move(bytes), CodePage::Ansi));
    model.to_addr.text = std::move(reply.to_addr);
    model.setNewsgroupText(reply.newsgroup);
    model.subject = std::move(reply.subject);
    model.refer = std::move(reply.refer);
    model.replyfrom = std::move(reply.replyfrom);
    model.bodytext = std::move(reply.body);  // clearform emptied it
    model.msg_body = model.bodytext;

    wipe(model, services, path);
}

}  // namespace velk
