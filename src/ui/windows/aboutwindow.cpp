/*
 * Lays out a fixed-size dialog whose positions are given in twips and turned into pixels with the
 * dialog's own DPI, read once before the first widget is placed. The icon, the version text and
 * the separator line are made in code, so no image file is loaded. Widgets are children of the
 * dialog and go with it. showAbout() keeps the dialog on its stack and blocks in exec() until it
 * is closed, so the Services reference held by the button's handler has to stay valid that long.
 */
#include "ui/windows/aboutwindow.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include "core/systemtexts.h"
#include "session/sysinfo.h"
#include "ui/form/fonts.h"
#include "ui/form/twips.h"

namespace velk::ui {
namespace {

constexpr const char* kDescription = kAboutDescriptions.here();

QString versionText() {
    return QStringLiteral("Version %1.%2.%3")
        .arg(VELK_VERSION_MAJOR)
        .arg(VELK_VERSION_MINOR)
        .arg(VELK_VERSION_PATCH);
}

// Velk's icon as desktop/velk.svg draws it (a letter passing three hops), painted here so the
// window needs no SVG support.
QPixmap programIcon(int side) {
    QPixmap icon(side, side);
    // A new pixmap holds undefined pixels; without the fill the corners outside the rounded plate
    // would show them.
    icon.fill(Qt::transparent);
    QPainter paint(&icon);
    paint.setRenderHint(QPainter::Antialiasing);
    // All coordinates below lie on a 64 by 64 grid. For a side of 36 the factor is 0.5625, so the
    // 60-unit plate comes out 33.75 pixels wide.
    paint.scale(side / 64.0, side / 64.0);
    const QColor ink(15, 34, 56);
    const QColor hop(156, 199, 239);
    paint.setPen(Qt::NoPen);
    paint.setBrush(QColor(31, 58, 95));
    paint.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // At its midpoint the curve is at x = (12 + 3*22 + 3*42 + 52) / 8 = 32 and y = (50 + 3*40 +
    // 3*40 + 50) / 8 = 42.5, which is where the middle dot goes. Moving a control point means
    // moving that dot too.
    QPainterPath path(QPointF(12, 50));
    path.cubicTo(22, 40, 42, 40, 52, 50);
    QPen dashed(hop, 2.5, Qt::CustomDashLine, Qt::RoundCap);
    // Qt counts dashes in pen widths, so dividing by 2.5 gives dashes of 4 grid units and gaps of
    // 3, before the round caps lengthen each dash.
    dashed.setDashPattern({4 / 2.5, 3 / 2.5});
    paint.setPen(dashed);
    paint.setBrush(Qt::NoBrush);
    paint.drawPath(path);
    paint.setPen(Qt::NoPen);
    paint.setBrush(hop);
    for (const QPointF& centre : {QPointF(12, 50), QPointF(32, 42.5), QPointF(52, 50)})
        paint.drawEllipse(centre, 4, 4);

    paint.setPen(QPen(ink, 1.5));
    paint.setBrush(QColor(244, 241, 232));
    paint.drawRoundedRect(QRectF(14, 12, 36, 24), 3, 3);
    QPen flap(ink, 2);
    flap.setJoinStyle(Qt::RoundJoin);
    paint.setPen(flap);
    paint.setBrush(Qt::NoBrush);
    paint.drawPolyline(QPolygonF({QPointF(15, 14), QPointF(32, 27), QPointF(49, 14)}));
    return icon;
}

QLabel* label(const char* name, const QString& text, const Twips& place, Dpi dpi, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twipsRect(place, dpi));
    return l;
}

void blackText(QLabel* l) {
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(palette);
}

}  // namespace

AboutWindow::AboutWindow(Services& services, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(kProgramTitle));
    setFont(windowFont());
    const Dpi dpi = dpiOf(this);

    QLabel* icon = label("picIcon", QString(), {240, 240, 540, 540}, dpi, this);
    // label() has already set the geometry, so the width is final here: 540 twips are 36 pixels at
    // 96 dpi.
    icon->setPixmap(programIcon(icon->width()));
    label("lblTitle", QString::fromLatin1(kProgramTitle), {1050, 240, 3885, 240}, dpi, this);
    label("lblVersion", versionText(), {1080, 480, 1125, 225}, dpi, this);
    label("Label5", QStringLiteral("-Beta"), {2040, 480, 1125, 225}, dpi, this);
    QLabel* description = label("lblDescription", QString::fromLatin1(kDescription),
                                {1050, 1320, 3885, 690}, dpi, this);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    blackText(description);
    QLabel* disclaimer = label("lblDisclaimer", QString(), {240, 3720, 3870, 1185}, dpi, this);
    disclaimer->setWordWrap(true);
    blackText(disclaimer);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twipsRect({4245, 4080, 1260, 345}, dpi));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Escape presses OK as well.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, ok,
            &QPushButton::click);

    auto* sysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Buttons in a QDialog are auto-default unless told otherwise; with that off, Return stays
    // with OK even while this button has the focus.
    sysInfo->setAutoDefault(false);
    sysInfo->setGeometry(twipsRect({4260, 4560, 1245, 345}, dpi));
    connect(sysInfo, &QPushButton::clicked, this, [&services] { StartSysInfo(services); });

    setFixedSize(twipsSize(5730, 5145, dpi));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void AboutWindow::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The etched separator, white under grey and one pixel lower: painted, since a line made of
    // widgets would be read out as two empty frames.
    const Dpi dpi = dpiOf(this);
    const int top = twipsToPixels(2040, dpi.y);
    QPainter paint(this);
    // The white bar is two pixels high and the grey one then covers its upper row, so the order of
    // the two fills matters.
    paint.fillRect(0, top, twipsToPixels(5549, dpi.x), 2, Qt::white);
    paint.fillRect(0, top, twipsToPixels(5564, dpi.x), 1, QColor(128, 128, 128));
}

void showAbout(Services& services, QWidget* parent) {
    AboutWindow about(services, parent);
    centreOnScreen(about);
    about.exec();
}

}  // namespace velk::ui
