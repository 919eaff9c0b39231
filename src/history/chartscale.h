#pragma once

#include "data/dateentry.h"

#include <vector>

namespace fl {

// The scales of the trend chart, worked out from the values drawn: ticks on
// round values, and room at the ends so that no dot sits on the frame.

// The strokes scale: ticks on whole strokes a round step apart (1, 2, 5, 10,
// 20, 50, ...), at most ten of them, from Low to High, both ticks. Every
// value lies at least Margin inside: half a stroke, or more on a wide scale.
struct TStrokeScale {
    double Low = 0;
    double High = 0;
    double Step = 1;
    double Margin = 0;
    std::vector<double> Ticks;
};
TStrokeScale StrokeScale(double low, double high);

// The dates scale, in days since 01/01/1970: from a little before the first
// date drawn to a little after the last (the range of the dates, not rounded
// out to ticks), with ticks on the first day of the months or years, or on
// days (weeks on Mondays), as the range asks, at most eight.
enum class DateUnit { Days, Months, Years };
struct TDateScale {
    double Low = 0;  // days, fractions of a day included
    double High = 0;
    DateUnit Unit = DateUnit::Days;
    int Step = 1; // of the unit
    std::vector<CalendarDate> Ticks;
};
TDateScale DateScale(const CalendarDate &first, const CalendarDate &last);

} // namespace fl
