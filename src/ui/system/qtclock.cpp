#include "ui/system/qtclock.h"

#include <QDateTime>

namespace velk::ui {

LocalTime QtClock::now() {
    // One reading, so the date and the time of day never straddle midnight.
    const QDateTime local = QDateTime::currentDateTime();
    const QDate date = local.date();
    return {date.year(), date.month(), date.day(), local.time().msecsSinceStartOfDay() / 1000};
}

}  // namespace velk::ui
