#include "send/replyclip.h"

#include "core/codepage.h"
#include "core/files.h"
#include "core/mixminionfolder.h"
#include "core/scratchfiles.h"
#include "core/text.h"
#include "core/wipe.h"
#include "send/clearform.h"
#include "send/replyparse.h"

namespace velk {

std::string workFileUnwritableText(const std::string& path, const std::string& reason) {
    return "The clipboard text could not be written to " + path + "\r\n\r\n" + reason;
}

void cmdreplyclipClick(MainModel& model, Services& services) {
    if (!mixminionFolderSet(model, services)) return;
    clearform(model);
    model.replyfrom.clear();

    const std::string copy = services.clipboard.text();
    if (copy.empty()) {
        services.prompter.message({kClipboardEmptyText});
        return;
    }
    if (std::size_t length = charCount(copy); length < kShortestReply) {
        services.prompter.message({clipboardTooShortText(length)});
        return;
    }

    const std::string path = scratchPath(model, "tms1.txt");
    std::string bytes, error;
    if (!toCodePage(copy + "\r\n", CodePage::Ansi, bytes, error) ||
        !replaceScratchFile(path, bytes, services, error)) {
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

    ReplyFields reply = parseReplyFile(fromCodePage(bytes, CodePage::Ansi));
    model.to_addr.text = std::move(reply.to_addr);
    model.setNewsgroupText(reply.newsgroup);
    model.subject = std::move(reply.subject);
    model.refer = std::move(reply.refer);
    model.replyfrom = std::move(reply.replyfrom);
    model.bodytext += reply.body;
    model.msg_body = model.bodytext;

    wipe(model, services, path);
}

}  // namespace velk
