#include "ui/form/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <initializer_list>

#include "core/settings.h"
#include "ui/form/fonthinting.h"

namespace velk::ui {
namespace {

// The family each design font is asked for by: its own name, which Qt's substitution table maps
// to a stand-in where no font has it, or the stand-in itself where the font of that name is a
// bitmap one. Windows' MS Sans Serif is such a font, and so is wine's copy of it: it comes in a
// few pixel sizes only, so the window's text would keep one of them whatever size the design or
// the screen asks for (too wide for its captions at 96 dots per inch under wine, far too wide at
// 144), and Qt's substitution table is never asked for a family that is installed.
QString sansAsked = QString::fromLatin1(kSansFamily);
QString monoAsked = QString::fromLatin1(kMonoFamily);

QFont sans(double points, bool bold) {
    QFont font(sansAsked);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(windowHinting());
    return font;
}

QStringList families(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* name : names) list << QString::fromLatin1(name);
    return list;
}

QFont mono(double points) {
    QFont font(monoAsked);
    font.setPointSizeF(points);
    font.setStyleHint(QFont::TypeWriter);
    font.setHintingPreference(windowHinting());
    font.setFixedPitch(true);
    return font;
}

bool isInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// The first of `candidates` that is installed and scales, so each font is matched against one
// family instead of walking the whole list for every widget.
QString installed(const QStringList& candidates) {
    for (const QString& family : candidates)
        if (isInstalled(family) && QFontDatabase::isSmoothlyScalable(family)) return family;
    return candidates.last();
}

// Gives the design family `design` its stand-in where it needs one and says which family the
// window's fonts ask for.
QString standIn(const char* design, const QStringList& candidates) {
    const QString family = QString::fromLatin1(design);
    const bool present = isInstalled(family);
    QFont::removeSubstitutions(family);
    if (present && QFontDatabase::isSmoothlyScalable(family)) return family;
    const QString best = installed(candidates);
    if (present) return best;
    QFont::insertSubstitution(family, best);
    return family;
}

}  // namespace

void installFontSubstitutes() {
    // Narrow families first: the captions were fitted to MS Sans Serif's small widths, and
    // Microsoft Sans Serif is the scalable face Windows draws MS Sans Serif's text in.
    sansAsked =
        standIn(kSansFamily, families({"Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial",
                                       "Nimbus Sans", "Helvetica", "FreeSans", "DejaVu Sans"}));
    monoAsked =
        standIn(kMonoFamily, families({"Liberation Mono", "Cousine", "Nimbus Mono PS", "Courier",
                                       "FreeMono", "DejaVu Sans Mono", "Noto Mono"}));
}

QFont windowFont() { return sans(kWindowFontPoints, false); }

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
            break;
    }
    return windowFont();
}

}  // namespace velk::ui
