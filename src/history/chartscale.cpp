#include "chartscale.h"

#include <algorithm>
#include <cmath>

namespace fl {
namespace {

constexpr int MaxStrokeTicks = 10;
constexpr int MaxDateTicks = 8;

// The number of ticks from low to high, step apart, on multiples of step.
int TickCount(double low, double high, double step)
{
    return static_cast<int>(std::floor(high / step) - std::ceil(low / step)) + 1;
}

// A tick date by its number in the unit: months and years count from year 0.
CalendarDate TickDate(DateUnit unit, long n)
{
    switch (unit) {
    case DateUnit::Days:
        return DateOfDay(n);
    case DateUnit::Months:
        return {static_cast<int>(n / 12), static_cast<int>(n % 12) + 1, 1};
    case DateUnit::Years:
        break;
    }
    return {static_cast<int>(n), 1, 1};
}

// The first tick number at or after day low and the last at or before day
// high, in steps of step units.
std::vector<CalendarDate> DateTicks(double low, double high, DateUnit unit, int step)
{
    std::vector<CalendarDate> ticks;
    const CalendarDate from = DateOfDay(static_cast<long>(std::floor(low)));
    long n = 0;
    // Weeks start on Mondays, day 4 of the count.
    long offset = 0;
    switch (unit) {
    case DateUnit::Days:
        n = static_cast<long>(std::ceil(low));
        offset = step % 7 == 0 ? 4 : 0;
        break;
    case DateUnit::Months:
        n = from.Year * 12L + (from.Month - 1);
        break;
    case DateUnit::Years:
        n = from.Year;
        break;
    }
    n -= (((n - offset) % step) + step) % step;
    for (;; n += step) {
        const CalendarDate date = TickDate(unit, n);
        const double day = static_cast<double>(DayNumber(date));
        if (day > high)
            break;
        if (day >= low)
            ticks.push_back(date);
        // Past the eight a scale may have: the caller tries a coarser one.
        if (ticks.size() > MaxDateTicks)
            break;
    }
    return ticks;
}

} // namespace

TStrokeScale StrokeScale(double low, double high)
{
    if (high < low)
        std::swap(low, high);
    TStrokeScale scale;
    scale.Margin = std::max(0.5, (high - low) * 0.04);
    const double from = low - scale.Margin;
    const double to = high + scale.Margin;
    // 1, 2, 5, 10, 20, 50, ...: the first step that needs no more ticks.
    for (double decade = 1;; decade *= 10) {
        bool found = false;
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * decade;
            const double first = std::floor(from / step) * step;
            const double last = std::ceil(to / step) * step;
            if (TickCount(first, last, step) <= MaxStrokeTicks) {
                scale.Step = step;
                scale.Low = first;
                scale.High = last;
                found = true;
                break;
            }
        }
        if (found)
            break;
    }
    for (double tick = scale.Low; tick <= scale.High + scale.Step / 2; tick += scale.Step)
        scale.Ticks.push_back(std::round(tick));
    return scale;
}

TDateScale DateScale(const CalendarDate &first, const CalendarDate &last)
{
    const double a = static_cast<double>(DayNumber(first));
    const double b = static_cast<double>(DayNumber(last));
    TDateScale scale;
    const double margin = std::max(1.0, (std::abs(b - a)) * 0.025);
    scale.Low = std::min(a, b) - margin;
    scale.High = std::max(a, b) + margin;
    struct Candidate {
        DateUnit unit;
        int step;
    };
    static constexpr Candidate candidates[] = {
        {DateUnit::Days, 1},    {DateUnit::Days, 2},    {DateUnit::Days, 7},     {DateUnit::Days, 14},
        {DateUnit::Months, 1},  {DateUnit::Months, 2},  {DateUnit::Months, 3},   {DateUnit::Months, 6},
        {DateUnit::Years, 1},   {DateUnit::Years, 2},   {DateUnit::Years, 5},    {DateUnit::Years, 10},
        {DateUnit::Years, 25},  {DateUnit::Years, 50},  {DateUnit::Years, 100},  {DateUnit::Years, 1000},
    };
    for (const Candidate &c : candidates) {
        std::vector<CalendarDate> ticks = DateTicks(scale.Low, scale.High, c.unit, c.step);
        if (ticks.size() <= MaxDateTicks) {
            scale.Unit = c.unit;
            scale.Step = c.step;
            scale.Ticks = std::move(ticks);
            break;
        }
    }
    return scale;
}

} // namespace fl
