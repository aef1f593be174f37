#include "send/sendmsg.h"

#include "client/commandline.h"
#include "client/path.h"
#include "client/runner.h"
#include "client/watchedrun.h"
#include "core/codepage.h"
#include "core/files.h"
#include "core/gateways.h"
#include "core/mixminionfolder.h"
#include "core/platform.h"
#include "core/scratchfiles.h"
#include "core/text.h"
#include "core/wipe.h"
#include "send/clearform.h"
#include "send/clientrules.h"
#include "send/exitcheck.h"
#include "send/gateway.h"
#include "send/giveback.h"
#include "send/packetcount.h"
#include "send/sendbody.h"
#include "send/sendcommand.h"
#include "surb/selection.h"
#include "surb/surbdelete.h"
#include "surb/surbfolder.h"

namespace velk {
namespace {

const char* const kCrLf = "\r\n";

bool longerThanOne(const std::string& text) { return charCount(text) > 1; }

Box critical(std::string text, std::string title) {
    return {std::move(text), std::move(title), Buttons::Ok, Icon::Critical};
}

// The reply block the message goes through: the kept choice counts only while SURB Reply is
// ticked, so that a message never goes to a block's owner the window does not show.
const std::string& replyBlock(const MainModel& m) {
    static const std::string none;
    return m.chksurb ? m.replysurb : none;
}

Box noDestination() {
    return critical("You Must have either a 'To', 'Newsgroups' or a SURB selected!",
                    "Address Error - No Destination!!");
}

// Stage 1: where the message goes. False when the send stops.
bool resolveDestination(MainModel& m, Services& s) {
    for (;;) {
        if (m.newsgroup.text.find(' ') != std::string::npos) delspaces(m);
        if (longerThanOne(m.to_addr.text)) {
            m.destaddr = m.to_addr.text;
        } else {
            GatewayOutcome out = gatewayStep(m, s);
            if (out == GatewayOutcome::Stop) return false;
            if (out == GatewayOutcome::Restart) continue;
        }
        if (!longerThanOne(m.to_addr.text) || !longerThanOne(m.newsgroup.text)) return true;
        Answer a = s.prompter.message(
            {"You have both a 'TO' entry and a 'Newsgroups' entry.\r\nMixminion cannot send to "
             "both in one message.\r\n\r\nClick 'OK' to remove the 'To:' entry.\r\nClick 'No' to "
             "remove the 'Newsgroups:' entry",
             "Address Error", Buttons::YesNoCancel, Icon::Information,
             // Either answer removes an entry: Return must not choose one.
             DefaultButton::Cancel});
        if (a == Answer::Yes)
            m.to_addr.text.clear();
        else if (a == Answer::No)
            m.setNewsgroupText("");
        else
            return false;
    }
}

// Stage 2: combinations the client or the gateways refuse. False when the send stops.
bool checkCombination(MainModel& m, Services& s) {
    const bool news = longerThanOne(m.newsgroup.text);
    if (longerThanOne(replyBlock(m))) m.destaddr.clear();
    if (m.to_addr.text.empty() && m.newsgroup.text.empty() && replyBlock(m).empty()) {
        s.prompter.message(noDestination());
        return false;
    }
    if (m.cbom2n.text == "None" && news) {
        s.prompter.message(critical("You must select a Mail2news gateway for a newsgroup posting",
                                    "Mail2news error"));
        return false;
    }
    if (m.subject.empty() && news) {
        s.prompter.message(critical("Usenet postings MUST have a subject line", "Mail2news error"));
        return false;
    }
    if (m.cbolasthop.text == "Tonga" && longerThanOne(m.from_addr.text)) {
        s.prompter.message(critical(
            "The Tonga server does not permit setting a custom 'From:' line.", "Capability error"));
        return false;
    }
    // Nothing was resolved (no gateway for a one-character box): never fall back on an address
    // left over from an earlier message.
    if (replyBlock(m).empty() && m.destaddr.empty()) {
        s.prompter.message(noDestination());
        return false;
    }
    return true;
}

// A posting through a gateway with no real domain (the build's placeholder) would vanish
// without a word.
bool gatewayIsReal(const MainModel& m, Services& s) {
    const int gateway = gatewayNumber(m.cbom2n.text);
    if (m.destaddr.empty() || longerThanOne(m.to_addr.text) || gateway == 0 ||
        !placeholderGateway(gateway))
        return true;
    s.prompter.message(
        critical("There is no real address for the gateway " + m.cbom2n.text +
                     ", so nothing can be posted through it.\r\n\r\nSet the gateway's domain under "
                     "Help | Config (Mail2News Gateways). Nothing was sent.",
                 kProgramTitle));
    return false;
}

// Before stage 3: what the client would refuse unseen, while the form still holds it.
// `typedNewsgroups` is the NewsGroup box before stage 1 cleaned it.
bool clientTakesIt(const MainModel& m, Services& s, const std::string& typedNewsgroups) {
    ClientValues v;
    v.subject = m.subject;
    if (longerThanOne(m.from_addr.text)) v.from = m.from_addr.text;
    if (longerThanOne(m.refer)) v.references = m.refer;
    v.throughReplyBlock = !replyBlock(m).empty();
    if (!v.throughReplyBlock) v.destination = m.destaddr;
    v.destinationIsGateway = !longerThanOne(m.to_addr.text);
    if (v.destinationIsGateway) {
        v.newsgroups = m.newsgroup.text;
        v.typedNewsgroups = typedNewsgroups;
    }
    v.hopCount = m.cbohopselect.text;
    v.firstHop = m.cbofirsthop.text;
    v.lastHop = m.cbolasthop.text;
    const std::optional<std::string> refusal = clientRefusal(v);
    if (!refusal) return true;
    s.prompter.message({*refusal, kProgramTitle, Buttons::Ok, Icon::Critical});
    return false;
}

// Before stage 3: an exit server that delivers the way the destination needs, where the last
// Update Servers tells. False when the send stops.
bool exitCanDeliver(const MainModel& m, Services& s) {
    if (!m.serverlisting || !replyBlock(m).empty()) return true;
    const auto refusal = exitRefusal(*m.serverlisting, m.cbolasthop.text, m.destaddr);
    if (!refusal) return true;
    s.prompter.message({*refusal, kProgramTitle, Buttons::Ok, Icon::Critical});
    return false;
}

// Stage 3's parts, which the count of packets shares.
SendCommand sendCommand(MainModel& m) {
    PathResult path = pathArgument(m.cbohopselect.text, m.cbofirsthop.text, m.cbolasthop.text);
    m.hopcount = path.hopcount;
    SendCommand c;
    c.subject = m.subject;
    c.from = m.from_addr.text;
    if (!replyBlock(m).empty()) c.replySurbPath = surbPath(m, replyBlock(m));
    c.destaddr = m.destaddr;
    c.messageFile = scratchPath(m, "tmsg.txt");
    c.pathArg = path.arg;
    c.references = m.refer;
    c.queueOnly = m.chkqueueonly;
    return c;
}

// Stage 3.
void buildCommandLine(MainModel& m) { m.pathargs = sendArguments(sendCommand(m)); }

// The reply blocks the message goes through or carries, read once, ahead of the preview, for
// the body's text; the box for one that is not the user's own still comes after the preview.
struct SurbReads {
    std::string block;                    // the included block's text, as far as it could be read
    std::string refusedPath, refusedWhy;  // a block that is not the user's own, and why
};

// One that cannot be read (or only in part) gives what was read, and the send goes on.
SurbReads readSurbs(const MainModel& m) {
    SurbReads r;
    const auto own = [&](const std::string& name, std::string& text) {
        std::string error;
        if (readOwnFile(surbPath(m, name), text, error) || !refusedAsNotOwn(error)) return true;
        r.refusedPath = surbPath(m, name);
        r.refusedWhy = error;
        return false;
    };
    std::string ignored;
    if (!replyBlock(m).empty() && !own(replyBlock(m), ignored)) return r;
    if (m.chkincsurb && !m.incsurb.empty()) own(m.incsurb, r.block);
    return r;
}

// Before stage 5: the reply blocks the message goes through or carries are the user's own.
// False when the send stops.
bool surbsAreOwn(Services& s, const SurbReads& r) {
    if (r.refusedPath.empty()) return true;
    s.prompter.message(
        critical(surbNotOwnText(r.refusedPath, r.refusedWhy, "Nothing was sent."), kProgramTitle));
    return false;
}

// Stage 5's text, made ahead without touching the window; none where completion stops (no
// block chosen, the same block twice) or a block is not the user's own.
std::optional<std::string> bodyAhead(const MainModel& m, const SurbReads& surbs) {
    if (!surbs.refusedPath.empty()) return std::nullopt;
    const std::string signature =
        m.Chksig ? signatureBlock(m.sigline1, m.sigline2, m.sigline3) : std::string();
    if (!m.chkincsurb) return completedBody(m.msg_body, signature, nullptr);
    if (m.incsurb.empty() || (!replyBlock(m).empty() && replyBlock(m) == m.incsurb))
        return std::nullopt;
    return completedBody(m.msg_body, signature, &surbs.block);
}

// Before stage 4: the packets of a long message, as the client counts them (0 when it could
// not); none when nothing was counted: a short message, or nobody would learn the count (no
// preview shows it and no check uses it).
std::optional<int> packetCount(MainModel& m, Services& s, const std::optional<std::string>& body,
                               const SendOptions& options) {
    if (!options.countPackets || !body || !worthCounting(*body)) return std::nullopt;
    const bool checked = m.serverlisting && replyBlock(m).empty();
    if (!m.chkdebug && !checked) return std::nullopt;
    SendCommand c = sendCommand(m);
    c.messageFile = scratchPath(m, kCountFile);
    return countPackets(m, s, *body, clientProgram(m.mmdir) + countArguments(c), options.countWait);
}

// Before stage 4: a message of several packets leaves only through an exit that reassembles
// them, where the last Update Servers tells; through a reply block, its owner chose the exit.
// False when the send stops.
bool exitReassembles(const MainModel& m, Services& s, const std::optional<int>& packets) {
    if (!packets || !m.serverlisting || !replyBlock(m).empty()) return true;
    const auto refusal = fragmentRefusal(*m.serverlisting, m.cbolasthop.text, m.destaddr, *packets);
    if (!refusal) return true;
    s.prompter.message({*refusal, kProgramTitle, Buttons::Ok, Icon::Critical});
    return false;
}

// Stage 4, with the count below the command line when there is one. False when the user
// cancels.
bool preview(MainModel& m, Services& s, const std::optional<int>& packets) {
    if (!m.chkdebug) return true;
    std::string text =
        "This is the command line being sent to Mixminion.\r\nIf there is an error, you can abort "
        "the message by clicking 'Cancel'\r\n\r\n" +
        m.pathargs;
    Box box{std::move(text), "Command line Preview", Buttons::OkCancel, Icon::None};
    if (packets) {
        box.text += "\r\n\r\n" + countLine(*packets);
        // The window waited for the count: keys pressed meanwhile must not send the message.
        box.unbidden = true;
    }
    return s.prompter.message(box) == Answer::Ok;
}

// Stage 5: signature and included reply block, the body becoming `completed` (bodyAhead's
// text). False when the send stops. `sentSurb` names the included block that Autokill Sent
// Surbs wipes once the client has the message.
bool completeBody(MainModel& m, Services& s, const std::optional<std::string>& completed,
                  std::string& sentSurb) {
    if (!m.chkincsurb) {
        m.msg_body = completed.value_or(m.msg_body);
        return true;
    }
    if (!completed) {
        // A stop leaves the signature in the body, with the line end that comes before a block.
        if (m.Chksig) m.msg_body += signatureBlock(m.sigline1, m.sigline2, m.sigline3);
        m.msg_body += kCrLf;
    }
    if (m.incsurb.empty()) {
        s.prompter.message({"No SURB file selected"});
        return false;
    }
    if (!replyBlock(m).empty() && replyBlock(m) == m.incsurb) {
        s.prompter.message(
            {"The SURB used to Reply Cannot be the same\r\nSURB that is included in the message"});
        return false;
    }
    if (!completed) return false;
    m.msg_body = *completed;
    if (m.mnuakillsent) {
        // Not yet: a send that never reaches the client, or that it refuses, would lose it.
        sentSurb = m.incsurb;
    } else {
        s.prompter.message(
            {"Once this message is successfully sent\r\nYou should delete the SURB "
             "file: " +
             m.incsurb});
    }
    m.chkincsurb = false;
    chkincsurbClick(m);
    clearIncludeChoice(m);
    return true;
}

// Stage 6. False when the body could not be written or the client not started; a body that
// was written but never handed over is wiped. The run is watched, hidden or in a terminal: if
// the client fails, the draft comes back, and once it has the message, `sentSurb` goes (a run
// whose end cannot be told has it once it has started).
bool writeAndLaunch(MainModel& m, Services& s, const Draft& draft, const std::string& sentSurb) {
    const std::string file = scratchPath(m, "tmsg.txt");
    std::string bytes, error;
    if (!toCodePage(m.msg_body + kCrLf, CodePage::Ansi, bytes, error) ||
        !replaceScratchFile(file, bytes, s, error)) {
        s.prompter.message({"The message could not be written to " + file + "\r\n\r\n" + error +
                                "\r\n\r\nNothing was sent.",
                            kProgramTitle, Buttons::Ok, Icon::Critical});
        return false;
    }
    const std::string commandLine = clientProgram(m.mmdir) + m.pathargs;
    const bool cleared = m.chkclearonsend;
    const auto taken = [&m, &s, sentSurb] {
        if (!sentSurb.empty()) killSentSurb(m, s, sentSurb);
    };
    bool unheard = false;
    // Only queued, the message is safe in the client's queue, and the block with it.
    const bool started = watchClient(
        m, s, commandLine,
        [&m, &s, draft, cleared, taken](Outcome outcome, const ClientRun& run) {
            if (outcome == Outcome::Failed) {
                sendFailed(m, s, draft, cleared, run);
                return;
            }
            if (outcome == Outcome::Queued) sendQueued(s, run);
            taken();
        },
        debugStyle(m), &unheard);
    if (started && unheard) taken();
    if (started) return true;
    wipe(m, s, file);
    return false;
}

// What body completion changes, kept so that a send that never reached the client can be
// taken back: a second try then adds the signature once, and includes the block again.
struct BeforeCompletion {
    std::string msg_body;
    bool chkincsurb;
    std::string incsurb;
    FileListState includefile;
};

void takeBackCompletion(MainModel& m, const BeforeCompletion& before) {
    m.msg_body = before.msg_body;
    // A block removed meanwhile is gone, and its choice with it.
    if (before.chkincsurb && fileExists(surbPath(m, before.incsurb))) {
        m.chkincsurb = true;
        m.incsurb = before.incsurb;
        m.includefile = before.includefile;
    }
}

}  // namespace

void sendmsgClick(MainModel& m, Services& s) { sendMessage(m, s, SendOptions{}); }

void sendMessage(MainModel& m, Services& s, const SendOptions& options) {
    if (!mixminionFolderSet(m, s)) return;
    const std::string typedNewsgroups = m.newsgroup.text;
    if (!resolveDestination(m, s) || !checkCombination(m, s) || !gatewayIsReal(m, s)) return;
    if (!clientTakesIt(m, s, typedNewsgroups) || !exitCanDeliver(m, s)) return;
    buildCommandLine(m);
    const SurbReads surbs = readSurbs(m);
    const std::optional<std::string> completed = bodyAhead(m, surbs);
    const std::optional<int> packets = packetCount(m, s, completed, options);
    if (!exitReassembles(m, s, packets)) return;
    if (!preview(m, s, packets) || !surbsAreOwn(s, surbs)) return;
    const BeforeCompletion before{m.msg_body, m.chkincsurb, m.incsurb, m.includefile};
    const Draft draft = takeDraft(m);
    std::string sentSurb;
    if (!completeBody(m, s, completed, sentSurb)) return;
    if (!writeAndLaunch(m, s, draft, sentSurb)) {
        takeBackCompletion(m, before);
        return;
    }
    m.sentbody = m.msg_body;
    if (m.chkclearonsend) clearform(m);
    m.Chksig = false;
}

}  // namespace velk
