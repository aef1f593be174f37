#include "ui/form/onelinevalidator.h"

namespace velk::ui {

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    if (!input.contains(QLatin1Char('\r')) && !input.contains(QLatin1Char('\n'))) return Acceptable;
    QString out;
    out.reserve(input.size());
    int newPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            out += c;
            continue;
        }
        // CR LF is one line break: its LF goes, and the cursor moves back over it.
        if (c == QLatin1Char('\r') && i + 1 < input.size() && input[i + 1] == QLatin1Char('\n')) {
            if (i + 1 < pos) --newPos;
            ++i;
        }
        out += QLatin1Char(' ');
    }
    input = out;
    pos = newPos;
    return Acceptable;
}

}  // namespace velk::ui
