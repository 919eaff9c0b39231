#include "sheetlines.h"

#include "data/convert.h"
#include "engine/columns.h"
#include "data/text.h"

#include <cctype>

namespace fl {
namespace {

// The labels of the course's figures and the index, so that the values stand in column 16.
constexpr std::size_t IndexCaptionWidth = 15;

bool IsPatternLetter(char c) { return c == 'd' || c == 'M' || c == 'y'; }

// A number of a date pattern: a run of one of its letters.
struct PatternField {
    std::size_t Start;
    std::size_t End;

    // "MMM" and "MMMM" write the month as a word.
    bool IsMonthWord(std::string_view pattern) const { return pattern[Start] == 'M' && End - Start > 2; }
};

// The first number at or after from; it starts at the pattern's end when there is none.
PatternField NextField(std::string_view pattern, std::size_t from)
{
    std::size_t start = from;
    while (start < pattern.size() && !IsPatternLetter(pattern[start]))
        ++start;
    std::size_t end = start;
    while (end < pattern.size() && pattern[end] == pattern[start])
        ++end;
    return {start, end};
}

std::string Dated(const CalendarDate &today, std::string_view separator)
{
    std::string date;
    for (const char c : DisplayDate(today)) {
        if (c == '/')
            date += separator;
        else
            date += c;
    }
    return date;
}

} // namespace



std::string DateSeparatorOf(std::string_view pattern)
{
    // The pattern's first two numbers and what stands between them.
    const PatternField first = NextField(pattern, 0);
    const PatternField second = NextField(pattern, first.End);
    if (second.Start == pattern.size() || first.IsMonthWord(pattern) || second.IsMonthWord(pattern))
        return "/";
    for (const char c : pattern.substr(first.End, second.Start - first.End)) {
        // Blanks and the quotes of a literal text are not the mark; letters
        // and characters beyond ASCII are words, not a separator.
        if (c == ' ' || c == '\'')
            continue;
        if (static_cast<unsigned char>(c) < 0x80 && std::ispunct(static_cast<unsigned char>(c)))
            return std::string(1, c);
        break;
    }
    return "/";
}




std::vector<std::string> CourseHandicapSheetLines(const TCourseHandicapSheet &sheet, const CalendarDate &today,
                                                  std::string_view separator)
{
    const TCourseSummaryRec &course = sheet.Course;
    return {
        std::string(sheet.Title) + Dated(today, separator),
        "FOR:  " + sheet.GolferName,
        "AT:   " + std::string(TrueText(course.CourseName)),
        "",
        "Course Rating: " + std::string(TrueText(course.Rating)),
        "Slope Rating:  " + std::string(TrueText(course.Slope)),
        "Par:           " + std::string(TrueText(course.ParTotal)),
        PadRight(std::string(sheet.IndexCaption), IndexCaptionWidth) + sheet.IndexText,
        "",
        sheet.HandicapLine,
        sheet.PredictedLine,
    };
}

} // namespace fl
