#pragma once

#include "data/courses.h"
#include "data/dateentry.h"

#include <string>
#include <string_view>
#include <vector>

namespace fl {

// The course handicap sheet: one golfer at one course, as the course handicap
// window shows it, printed on one page or written to "<short name>.hkh".

// The two sentences under the course's figures, the numbers in plain decimal
// (a minus sign for a golfer better than scratch).
std::string HandicapSentence(std::string_view golferName, int courseHandicap);
std::string PredictedScoreSentence(std::string_view golferName, int predictedScore);

// What the sheet is made of: the window's texts as they stand.
struct TCourseHandicapSheet {
    std::string GolferName;
    std::string IndexText;      // as handed over, blanks and all
    TCourseSummaryRec Course;   // the course picked
    std::string HandicapLine;   // the handicap sentence shown
    std::string PredictedLine;  // the predicted score sentence shown
    // The figures are the World Handicap System's: the header and the index
    // say so.
    bool Whs = false;
};

// The date separator of a short date pattern in the letters d, M and y
// ("M/d/yy", "dd.MM.yyyy"): the first mark between its numbers that is not a
// blank. A pattern that writes the month as a word ("d MMM yyyy") or has no
// such mark gives "/".
std::string DateSeparatorOf(std::string_view shortDatePattern);

// The eleven lines of the sheet, dated today as mm/dd/yyyy with each "/"
// replaced by separator. The labels of the course's figures and the index are
// padded to 15 characters, so the values stand in column 16.
// The sentences of the course handicap window with the World Handicap
// System: the course handicap, and the playing handicap at 95 % (individual
// stroke play) and 100 %.
std::string WhsHandicapSentence(std::string_view golferName, int courseHandicap);
std::string WhsPlayingSentence(std::string_view golferName, int at95, int at100);
// For a golfer who has no WHS Index yet.
std::string NoWhsIndexSentence(std::string_view golferName);

std::vector<std::string> CourseHandicapSheetLines(const TCourseHandicapSheet &sheet, const CalendarDate &today,
                                                  std::string_view separator);

} // namespace fl
