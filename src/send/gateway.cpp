/*
 * Turns the newsgroups box and the gateway choice into the mail address a posting goes to, left in
 * `destaddr`. `delspaces` tidies the box, `checkxpost` rewrites its commas for the chosen gateway,
 * and `gatewayStep` counts the groups, builds the address and tells the caller how to go on. These
 * steps pass their results through the model, and `gatewayStep` removes no blanks itself, so they
 * are gone from the address only if `delspaces` ran first.
 */
#include "send/gateway.h"

#include <algorithm>

#include "core/gateways.h"
#include "core/numbers.h"
#include "core/text.h"

namespace velk {

namespace {

constexpr const char* kCrLf = "\r\n";

bool hasComma(const std::string& text) { return text.find(',') != std::string::npos; }

std::string replaceCommas(std::string text, char separator) {
    std::replace(text.begin(), text.end(), ',', separator);
    return text;
}

}  // namespace

// Blanks go first, so a comma followed by blanks still counts as trailing: "a, b, " becomes "a,b".
// Of two trailing commas one stays, and empty text comes back empty.
std::string cleanNewsgroups(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    if (!out.empty() && out.back() == ',') out.pop_back();
    return out;
}

std::optional<std::string> crosspostForm(const std::string& text, const std::string& gatewayText) {
    if (!hasComma(text)) return text;
    switch (gatewayNumber(gatewayText)) {
        case 2:
            return replaceCommas(text, '+');
        case 1:
        case 3:
            return replaceCommas(text, '=');
        default:
            return std::nullopt;
    }
}

// Empty text still counts as one group; "a=b=c" has two separators and counts as 3.
int countGroups(const std::string& xpost) {
    return 1 + static_cast<int>(std::count_if(xpost.begin(), xpost.end(),
                                              [](char c) { return c == '+' || c == '='; }));
}

std::string dateCode(const LocalTime& date) {
    return zeroPadded(date.year, 4) + zeroPadded(date.month, 2) + zeroPadded(date.day, 2);
}

// The entry text is appended directly to the groups, with nothing put between them. With entry 2,
// "a+b" gives "mail2news-", the date code, "-a+b" and then the entry text.
std::string gatewayAddress(const std::string& groups, int gatewayNumber,
                           const std::string& dateCode) {
    switch (gatewayNumber) {
        case 1:
        case 2:
            return "mail2news-" + dateCode + "-" + groups + gatewayEntry(gatewayNumber);
        case 3:
            return dateCode + "-" + groups + gatewayEntry(3);
        case 4:
            return groups + gatewayEntry(4);
        default:
            return "";
    }
}

void delspaces(MainModel& model) {
    model.newsline = model.newsgroup.text;
    model.setNewsgroupText(cleanNewsgroups(model.newsline));
}

// The old form is cleared first, because a comma list without a gateway gets no new one:
// `xpostgroups` then stays empty and the box keeps its commas.
void checkxpost(MainModel& model) {
    model.xpostgroups.clear();
    model.groupcount = 1;
    model.newsline = model.newsgroup.text;
    if (auto form = crosspostForm(model.newsline, model.cbom2n.text)) {
        model.xpostgroups = *form;
        model.setNewsgroupText(*form);
    }
}

GatewayOutcome gatewayStep(MainModel& model, Services& services) {
    const int gateway = gatewayNumber(model.cbom2n.text);

    // For these three entries `crosspostForm` has a result for any text, so `xpostgroups` is
    // filled before the groups are counted.
    if (gateway >= 1 && gateway <= 3) {
        model.newsline = model.newsgroup.text;
        checkxpost(model);
        model.groupcount = toInt16(countGroups(model.xpostgroups));
        // Five groups pass and six stop the send; `destaddr` has not been touched at that point.
        if (model.groupcount > 5) {
            services.prompter.message(
                Box{std::string("You have more than five newsgroups on one Newsgroups: line,") +
                        kCrLf + "Please trim the newsgroups line to five or less.",
                    "Newsgroup Error", Buttons::Ok, Icon::None});
            return GatewayOutcome::Stop;
        }
        if (charCount(model.xpostgroups) > 1) model.setNewsgroupText(model.xpostgroups);
        model.m2naddr =
            gatewayAddress(model.newsgroup.text, gateway, dateCode(services.clock.now()));
        if (model.chkdebug && !model.chksurb) {
            services.prompter.message(
                Box{std::string("Mail2news calculated address is:") + kCrLf + kCrLf + model.m2naddr,
                    "ZOR M2n Address Preview", Buttons::Ok, Icon::None});
        }
        model.destaddr = model.m2naddr;
        return GatewayOutcome::Continue;
    }

    if (gateway == 4) {
        // Here `m2naddr` holds the entry text alone, while the branch above stores the whole
        // address in it.
        model.m2naddr = gatewayEntry(4);
        // The newsgroup name is the address's local part, so only one group fits.
        model.destaddr = model.newsgroup.text + model.m2naddr;
        if (!hasComma(model.newsgroup.text)) return GatewayOutcome::Continue;
        Answer answer = services.prompter.message(
            Box{"At this time, automatic crossposting does not work with " + gatewayEntry(4) +
                    kCrLf + kCrLf + "Click 'Yes' to change your Mail2news gateway" + kCrLf +
                    "Click 'No' to cancel and edit your destination.",
                "Newsgroups Error", Buttons::YesNo, Icon::None});
        if (answer != Answer::Yes) return GatewayOutcome::Stop;
        // With entry 1 chosen, the restarted pass takes the first branch, where the commas become
        // "=", so this question does not come up again.
        model.cbom2n.text = gatewayEntry(1);
        return GatewayOutcome::Restart;
    }

    // No gateway chosen: an address left in `m2naddr` by an earlier send belongs to other
    // newsgroups, so none is handed on.
    model.destaddr.clear();
    return GatewayOutcome::Continue;
}

}  // namespace velk
