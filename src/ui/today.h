#pragma once

#include "data/dateentry.h"

#include <QString>

namespace fl {

// Today's date by the system's clock: the window asks, the core never does.
CalendarDate Today();

// Today as a new score's date field starts with it: mm/dd/yyyy.
QString TodayText();

} // namespace fl
