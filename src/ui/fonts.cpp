#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <initializer_list>

namespace velk::ui {
namespace {

QFont sans(double points, bool bold) {
    QFont font(QString::fromLatin1(kSansFamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QStringList families(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* name : names) list << QString::fromLatin1(name);
    return list;
}

QFont mono(double points) {
    QFont font(QString::fromLatin1(kMonoFamily));
    font.setPointSizeF(points);
    // The hint guides Qt's choice of a fixed-width face if neither the family nor its substitute
    // can be found.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// The first of `candidates` that is installed, so each font is matched against one family
// instead of walking the whole list for every widget.
QString installed(const QStringList& candidates) {
    const QStringList have = QFontDatabase::families();
    for (const QString& family : candidates)
        if (have.contains(family, Qt::CaseInsensitive)) return family;
    // With none installed the last name is returned anyway, so `candidates` must not be empty.
    return candidates.last();
}

}  // namespace

void installFontSubstitutes() {
    // Narrow families first: the captions were fitted to MS Sans Serif's small widths.
    QFont::insertSubstitution(
        QString::fromLatin1(kSansFamily),
        installed(families({"Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial",
                            "Nimbus Sans", "Helvetica", "FreeSans", "DejaVu Sans"})));
    QFont::insertSubstitution(
        QString::fromLatin1(kMonoFamily),
        installed(families({"Liberation Mono", "Cousine", "Nimbus Mono PS", "Courier", "FreeMono",
                            "DejaVu Sans Mono", "Noto Mono"})));
}

QFont windowFont() { return sans(kWindowFontPoints, false); }

double shownBodyPoints(double points) {
    constexpr double kSmallest = 8;
    constexpr double kLargest = 16;
    // Sizes outside the range are pulled to its nearer end: 6 becomes 8, 20 becomes 16, and 11
    // stays.
    return std::clamp(points, kSmallest, kLargest);
}

QFont fontFor(FontStyle style, double bodyPoints) {
    switch (style) {
        case FontStyle::LabelBold:
            return sans(9.75, true);
        case FontStyle::Sans975:
            return sans(9.75, false);
        case FontStyle::SansBold825:
            return sans(8.25, true);
        case FontStyle::Courier975:
            return mono(9.75);
        case FontStyle::Body:
            return mono(shownBodyPoints(bodyPoints));
        case FontStyle::Default:
            // Leaves the switch for the window font below, which also catches a value outside the
            // enumeration.
            break;
    }
    return windowFont();
}

}  // namespace velk::ui
