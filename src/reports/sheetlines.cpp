#include "sheetlines.h"

#include "data/convert.h"
#include "data/text.h"

#include <cctype>

namespace fl {
namespace {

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

std::string HandicapSentence(std::string_view golferName, int courseHandicap)
{
    return "Handicap for " + std::string(golferName) + " at this course is: " + IntToStr(courseHandicap);
}

std::string PredictedScoreSentence(std::string_view golferName, int predictedScore)
{
    return "Predicted score for " + std::string(golferName) + " is: " + IntToStr(predictedScore);
}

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

std::string WhsHandicapSentence(std::string_view golferName, int courseHandicap)
{
    return "WHS course handicap for " + std::string(golferName) + " at this course is: " + IntToStr(courseHandicap);
}

std::string WhsPlayingSentence(std::string_view golferName, int at95, int at100)
{
    return "Playing handicap for " + std::string(golferName) + ": " + IntToStr(at95) + " at 95%, " + IntToStr(at100)
           + " at 100%";
}

std::string NoWhsIndexSentence(std::string_view golferName)
{
    return std::string(golferName) + " has no WHS Index yet: it takes 3 scores with a differential.";
}

std::vector<std::string> CourseHandicapSheetLines(const TCourseHandicapSheet &sheet, const CalendarDate &today,
                                                  std::string_view separator)
{
    const TCourseSummaryRec &course = sheet.Course;
    return {
        std::string(sheet.Whs ? "FAIRLARK COURSE HANDICAP (WORLD HANDICAP SYSTEM) AS OF:  "
                              : "FAIRLARK COURSE HANDICAP AS OF:  ")
            + Dated(today, separator),
        "FOR:  " + sheet.GolferName,
        "AT:   " + std::string(TrueText(course.CourseName)),
        "",
        "Course Rating: " + std::string(TrueText(course.Rating)),
        "Slope Rating:  " + std::string(TrueText(course.Slope)),
        "Par:           " + std::string(TrueText(course.ParTotal)),
        (sheet.Whs ? "WHS Index:     " : "Index:         ") + sheet.IndexText,
        "",
        sheet.HandicapLine,
        sheet.PredictedLine,
    };
}

} // namespace fl
