/*
 * Turns the system's local date into the core's date type and display text.
 */
#include "today.h"

#include "ui/qtext.h"

#include <QDate>

namespace fl {

CalendarDate Today()
{
    // Read once, so that year, month and day agree even around midnight.
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

QString TodayText() { return Q(DisplayDate(Today())); }

} // namespace fl
