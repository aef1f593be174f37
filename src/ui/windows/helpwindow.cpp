/*
 * Builds a modal page of wrapped hints with an Ok button under them. The constructor walks kHints
 * from top to bottom, carrying the end of the previous text along so that a hint too tall for its
 * place pushes the next ones down. What the last hint moved or overflowed then shifts the button
 * and enlarges the window. showHelp builds, centres and runs the dialog.
 */
#include "ui/windows/helpwindow.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <iterator>

#include "core/gateways.h"
#include "core/systemtexts.h"
#include "ui/form/fonts.h"
#include "ui/form/twips.h"

namespace velk::ui {
namespace {

struct HintDef {
    const char* name;
    Twips place;
    const char* text;  // nullptr: the gateway hint
};

// Ordered by place on the page, not by label number: the layout loop pushes each hint below the
// one before it, and the last entry decides where the button goes.
constexpr HintDef kHints[] = {
    {"Label1",
     {240, 120, 5775, 495},
     "What does a Quick-N-Dirty program get? A Quick-N-Dirty HelpScreen of course.  Usage is "
     "pretty much self-explanatory."},
    {"Label2",
     {240, 735, 5775, 615},
     "The \"From:\" entry is optional, and only serves to set a nick  for those mixminion "
     "servers that allow it."},
    {"Label3",
     {240, 1320, 5775, 615},
     "The \"To\" entry is used if you are sending to an email address, if you are sending to a "
     "newsgroup leave this entry blank.  NOTE: Mixminion will only send to ONE address at a "
     "time."},
    {"Label4", {240, 2085, 5775, 735}, nullptr},
    {"Label9",
     {240, 2940, 5775, 855},
     "Note: due to program limitations that I have not yet overcome, you should keep the "
     "number of newsgroups to a minimum. Your Mileage May Vary depending on the length of "
     "newsgroup names you use.  Remember that we're dealing with the limitations on the length "
     "of MS-Dos command lines."},
    {"Label5",
     {240, 3840, 5775, 495},
     "The \"References\" entry is usefull when replying to insure that your msg is properly "
     "threaded, put the message-id of the message you are replying to here."},
    {"Label7",
     {240, 4440, 5775, 855},
     "The \"Hops\" selector choses how many mixminion nodes to include in your path.  The "
     "\"First hop Select\" and \"Last hop Select\" comboboxes allow you to specify the first and "
     "last hops in your chain.  The ability to select specific chains by specifying explicitly "
     "each node is on my 'to do' list."},
    {"Label6",
     {240, 5520, 5775, 615},
     "To use a SURB for reply, tick the 'Reply with SURB' checkbox.  The surb file list under it "
     "will update and any surb files available will show here.  Select the SURB file that you "
     "want to use and then create and send your message as usual."},
    {"Label8", {990, 6240, 4215, 255}, kReadmeHints.here()},
};

// The cast to unsigned char is needed because std::toupper is undefined for negative values other
// than EOF, which a plain char above 0x7F may be.
std::string capitalised(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

// Indexes from zero, so the gateway list must hold at least four entries.
std::string gatewayHint() {
    return "If you are using the " + capitalised(gatewayDomains()[3]) +
           " gateway, you can only post to one newsgroup at a time.  You may crosspost to a "
           "maximum of five newsgroups if you use the " +
           gatewayDomains()[1] + " gateway.";
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("helpfrm"));
    setWindowTitle(QStringLiteral("Quick-N-Dirty Help"));
    // Set before the labels are made: they inherit it, and heightForWidth below measures with it.
    setFont(windowFont());
    // Twips are 1/1440 inch, so at 96 dpi 15 of them make a pixel and the 60 twip gap is 4 pixels.
    const Dpi dpi = dpiOf(this);
    // The hints keep their design places where their text fits. A font wider than the one
    // they were fitted to would cut the last lines off, so a hint then grows and the ones
    // below move down by as much.
    int textBottom = -twipsToPixels(60, dpi.y);
    for (const HintDef& hint : kHints) {
        auto* label = new QLabel(
            hint.text ? QString::fromLatin1(hint.text) : QString::fromStdString(gatewayHint()),
            this);
        label->setObjectName(QString::fromLatin1(hint.name));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QRect place = twipsRect(hint.place, dpi);
        // The height the text takes once wrapped at the design width; the width itself stays
        // fixed.
        const int needed = label->heightForWidth(place.width());
        // At 96 dpi Label1 starts at 8 and has 33 pixels. Should its text need 50, it ends at 58
        // and Label2 moves from 49 to 62.
        place.moveTop(std::max(place.top(), textBottom + twipsToPixels(60, dpi.y)));
        place.setHeight(std::max(place.height(), needed));
        label->setGeometry(place);
        // Counts the text, not the label's rectangle, so spare room under a short hint absorbs a
        // push from above.
        textBottom = place.top() + needed;
    }
    // The button keeps its distance below the last hint, moved or grown.
    const QRect lastDesign = twipsRect(kHints[std::size(kHints) - 1].place, dpi);
    // Zero or more, as the loop never places a hint above its design top.
    const int moved =
        findChild<QLabel*>(QString::fromLatin1(kHints[std::size(kHints) - 1].name))->y() -
        lastDesign.top();
    // The second value covers a last hint that grew as well. At 96 dpi its design is 17 pixels
    // high from 416: moved by 13 and needing 34, it ends at 463 instead of 433, so the shift is
    // 30, not 13.
    const int shift = std::max(moved, textBottom - (lastDesign.top() + lastDesign.height()));

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Exithelp"));
    ok->setFont(fontFor(FontStyle::Sans975, 0));
    ok->setGeometry(twipsRect({2640, 6600, 855, 375}, dpi).translated(0, shift));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Grows by the button's own shift, which keeps the margin under it. The size is fixed, so the
    // layout need not be worked out again.
    setFixedSize(twipsSize(6195, 7020, dpi) + QSize(0, shift));
}

void showHelp(QWidget* parent) {
    HelpWindow help(parent);
    // Comes after construction, which has settled the final size, and before exec, which shows the
    // window and returns once it is closed.
    centreOnScreen(help);
    help.exec();
}

}  // namespace velk::ui
