#pragma once

#include "data/dateentry.h"

#include <QString>

#include <string_view>

namespace fl {

// The core's texts and dates as the windows take them.

// A UTF-8 text of the core (a record's field, a line the engine made) as a
// QString.
QString Q(std::string_view utf8);

// Today's date by the system's clock: the window asks, the core never does.
CalendarDate Today();

// Today as a new score's date field starts with it: mm/dd/yyyy.
QString TodayText();

} // namespace fl
