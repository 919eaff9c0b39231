#pragma once

#include "data/courses.h"
#include "data/dateentry.h"
#include "engine/coursesentences.h"

#include <string>
#include <string_view>
#include <vector>

namespace fl {

// The course handicap sheet: one golfer at one course, as the course handicap
// window shows it, printed on one page or written to "<short name>.hkh".


// What the sheet is made of: the window's texts as they stand.
struct TCourseHandicapSheet {
    std::string GolferName;
    std::string IndexText;      // as handed over, blanks and all
    TCourseSummaryRec Course;   // the course picked
    std::string HandicapLine;   // the handicap sentence shown
    std::string PredictedLine;  // the predicted score sentence shown
    // The method's words for the header and the index.
    std::string_view Title = "FAIRLARK COURSE HANDICAP AS OF:  ";
    std::string_view IndexCaption = "Index:";
};

// The date separator of a short date pattern in the letters d, M and y
// ("M/d/yy", "dd.MM.yyyy"): the first mark between its numbers that is not a
// blank. A pattern that writes the month as a word ("d MMM yyyy") or has no
// such mark gives "/".
std::string DateSeparatorOf(std::string_view shortDatePattern);

// The eleven lines of the sheet, dated today as mm/dd/yyyy with each "/"
// replaced by separator. The labels of the course's figures and the index are
// padded to 15 characters, so the values stand in column 16.
std::vector<std::string> CourseHandicapSheetLines(const TCourseHandicapSheet &sheet, const CalendarDate &today,
                                                  std::string_view separator);

} // namespace fl
