#include "dateentry.h"

#include "text.h"

#include <algorithm>
#include <cassert>

namespace fl {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\' || c == ',' || c == '-' || c == '.'; }

// Character n (from 1) of t, or NUL beyond its end: a short text fails each
// test of a character it does not have.
char At(const std::string &t, std::size_t n) { return n <= t.size() ? t[n - 1] : '\0'; }

// A typed two-digit year turns its century later than a six-digit stored date
// does (CenturyFor): 81 to 99 are 1981 to 1999, 00 to 80 are 2000 to 2080.
std::string_view TypedCentury(std::string_view twoDigitYear) { return twoDigitYear > "80" ? "19" : "20"; }

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int month, int year)
{
    assert(month >= 1 && month <= 12);
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool IsCalendarMonth(int month) { return month >= 1 && month <= 12; }

// n in width digits with leading zeros; nothing when it does not fit.
std::optional<std::string> Digits(int n, std::size_t width)
{
    std::string text = std::to_string(n);
    if (n < 0 || text.size() > width)
        return std::nullopt;
    return std::string(width - text.size(), '0') + text;
}

// mm/dd/yyyy, or the empty text when a part does not fit its digits.
std::string DateText(int month, int day, int year)
{
    const auto mm = Digits(month, 2);
    const auto dd = Digits(day, 2);
    const auto yyyy = Digits(year, 4);
    if (!mm || !dd || !yyyy)
        return {};
    return *mm + "/" + *dd + "/" + *yyyy;
}

} // namespace

std::string DisplayDate(const CalendarDate &date)
{
    assert(IsCalendarMonth(date.Month) && date.Day >= 1 && date.Day <= 31);
    const std::string text = DateText(date.Month, date.Day, date.Year);
    assert(!text.empty()); // a year of four digits
    return text;
}

bool IsCalendarDay(const CalendarDate &date)
{
    return date.Year >= 1 && date.Year <= 9999 && IsCalendarMonth(date.Month) && date.Day >= 1
           && date.Day <= DaysInMonth(date.Month, date.Year);
}

long DayNumber(const CalendarDate &date)
{
    // Days from civil, on the proleptic Gregorian calendar.
    const long y = date.Year - (date.Month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (date.Month + 9) % 12;
    const long doy = (153 * mp + 2) / 5 + date.Day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDate DateOfDay(long day)
{
    const long z = day + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y), m, d};
}

std::optional<CalendarDate> StoredCalendarDate(std::string_view stored)
{
    if (stored.size() != 8 || !std::all_of(stored.begin(), stored.end(), IsDigit))
        return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t digits) {
        int n = 0;
        for (std::size_t k = from; k < from + digits; ++k)
            n = n * 10 + (stored[k] - '0');
        return n;
    };
    const CalendarDate date{number(0, 4), number(4, 2), number(6, 2)};
    if (!IsCalendarDay(date))
        return std::nullopt;
    return date;
}

std::string NormaliseDate(std::string_view typed)
{
    // Any byte of a character beyond ASCII is neither digit nor separator, so
    // a text that passes has as many characters as bytes.
    if (typed.size() < 6 || typed.size() > 10)
        return {};
    std::string t;
    for (const char c : typed) {
        if (IsDigit(c))
            t += c;
        else if (IsSeparator(c))
            t += '/';
        else
            return {};
    }

    // mmddyyyy and mmddyy: the separators are put in.
    if ((t.size() == 8 || t.size() == 6) && std::all_of(t.begin(), t.end(), IsDigit))
        t = t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4);

    if (!IsDigit(At(t, 1)))
        return {};
    if (At(t, 2) == '/')
        t.insert(0, "0");
    if (At(t, 3) != '/' || !IsDigit(At(t, 4)))
        return {};
    if (At(t, 5) == '/')
        t.insert(3, "0");
    if (At(t, 6) != '/' || !IsDigit(At(t, 7)) || !IsDigit(At(t, 8)))
        return {};

    // The year has two digits or four; a fifth digit or anything after the
    // year would show one year and store another.
    if (t.size() == 8)
        return t.insert(6, TypedCentury(t.substr(6, 2)));
    if (t.size() == 10 && IsDigit(At(t, 9)) && IsDigit(At(t, 10)))
        return t;
    return {};
}

std::optional<DateStep> DateStepOfKey(std::string_view keyText)
{
    if (keyText == "+" || keyText == "=")
        return DateStep::Forward;
    if (keyText == "-" || keyText == "_")
        return DateStep::Back;
    return std::nullopt;
}

std::string StepDate(std::string_view text, DateStep step)
{
    const std::string t = NormaliseDate(text);
    if (t.empty())
        return {};
    int month = std::stoi(t.substr(0, 2));
    int day = std::stoi(t.substr(3, 2));
    int year = std::stoi(t.substr(6, 4));

    if (step == DateStep::Back) {
        if (day > 1) {
            --day;
        } else if (month == 1) {
            month = 12;
            day = 31;
            --year;
        } else if (IsCalendarMonth(month)) {
            --month;
            day = DaysInMonth(month, year);
        }
    } else if (IsCalendarMonth(month) && day >= DaysInMonth(month, year)) {
        day = 1;
        if (month == 12) {
            month = 1;
            ++year;
        } else {
            ++month;
        }
    } else {
        ++day;
    }
    return DateText(month, day, year);
}

} // namespace fl
