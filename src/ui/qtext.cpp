#include "qtext.h"

#include <QDate>

namespace fl {

QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

CalendarDate Today()
{
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

QString TodayText() { return Q(DisplayDate(Today())); }

} // namespace fl
