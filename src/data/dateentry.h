#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fl {

// The date of a round as the user types it: loosely, in several forms, turned
// into mm/dd/yyyy when the field is left, and moved a day at a time by keys.
// The empty text stands for a text that is not a date. Only the form is
// tested: month 13 or day 45 pass.

// A day of the calendar. Today's date reaches the core as one of these: the
// window asks the system, the core never does.
struct CalendarDate {
    int Year;  // 0 to 9999
    int Month; // 1 to 12
    int Day;   // 1 to 31
};

// mm/dd/yyyy with leading zeros: what a new score's date field starts with.
std::string DisplayDate(const CalendarDate &date);

// Whether date is a day of the calendar: a year from 1 to 9999, a month of
// the twelve and a day the month has.
bool IsCalendarDay(const CalendarDate &date);

// Days since 01/01/1970 of a date (negative before), on the Gregorian
// calendar carried back, and the date of a day number.
long DayNumber(const CalendarDate &date);
CalendarDate DateOfDay(long day);

// The day a stored date (yyyymmdd, after the century rule of loading) names,
// when it names one of the calendar: eight digits, a year from 1, a month of
// the twelve and a day the month has. None for the placeholder 99999999 and
// for a date typed as month 13 or day 45, which the date field lets pass.
std::optional<CalendarDate> StoredCalendarDate(std::string_view stored);

// mm/dd/yyyy from "8/26/96", "082696", "08261996", "8-26-1996" and the like:
// a one- or two-digit month and day and a two- or four-digit year, apart by
// any of "/", "\", ",", "-", "." (or, from six or eight digits, no separator
// at all). A two-digit year above 80 is 19yy, 80 and below 20yy. The empty
// text for anything else, blanks included.
std::string NormaliseDate(std::string_view typed);

enum class DateStep { Back = -1, Forward = +1 };

// The step that a key pressed in the date field asks for, by the text the key
// types: "+" or "=" a day forward, "-" or "_" a day back; none for any other
// key, which reaches the field as typed.
std::optional<DateStep> DateStepOfKey(std::string_view keyText);

// The date of text moved one day, as mm/dd/yyyy. The empty text when text is
// not a date, or when the day reached cannot be written in that form (a year
// beyond 9999 or before 0, day 100 of a month that is none of the twelve).
// A day at or beyond its month's end steps forward to the next month's
// first; every fourth year is a leap year but the hundredth ones, bar each
// four hundredth (1900 has no February 29, 2000 has). In a month that is none
// of the twelve the day only counts up or down, and day 1 or 0 stepped back
// keeps its date.
std::string StepDate(std::string_view text, DateStep step);

} // namespace fl
