#pragma once

#include "files.h"
#include "table.h"
#include "tablemark.h"

#include <array>
#include <string>
#include <string_view>

namespace fl {

constexpr int HolesPerRound = 18;

// Limits of the table: what the course dialog may hand over.
constexpr int CourseNameLimit = 30;
constexpr int RatingLimit = 4;
constexpr int SlopeLimit = 3;
constexpr int ParLimit = 2;
constexpr int ParTotalLimit = 3;

// Widths kept on reading. A par is one digit and the total two once the
// catalogue has been written and read back: a par of 10 comes back as 1.
constexpr int ParReadWidth = 1;
constexpr int ParTotalReadWidth = 2;

// One course of the catalogue. Numbers stay the texts typed; they are
// converted only where a calculation needs them.
struct TCourseRec {
    std::string CourseName = std::string(CourseNameLimit, 'X');
    std::string Rating = "XXXX";
    std::string Slope = "XXX";
    std::array<std::string, HolesPerRound> Par = NoPars();
    std::string ParTotal = "00";

    static std::array<std::string, HolesPerRound> NoPars()
    {
        std::array<std::string, HolesPerRound> pars;
        pars.fill("0");
        return pars;
    }
};

// The first four fields of a course line, for the windows that need no pars.
struct TCourseSummaryRec {
    std::string CourseName = std::string(CourseNameLimit, 'X');
    std::string Rating = "00.0";
    std::string Slope = "000";
    std::string ParTotal = "00";
};

constexpr int MaxCourses = 100;

using TCourseTable = Table<TCourseRec, MaxCourses>;
using TCourseSummaryTable = Table<TCourseSummaryRec, MaxCourses>;

inline constexpr std::string_view CourseFileName = "courses.hkc";
inline constexpr std::string_view SampleCourseFileName = "sample.hkc";

// What a window tells the user when the loaders find neither file (or the
// rename is refused); it then goes on with an empty catalogue.
inline constexpr std::string_view SampleRenameFailedText = "Error renaming sample courses file!";

void ClearCourseRec(TCourseTable &table, int n);

// Both loaders first install the delivered catalogue when there is no course
// file yet: "sample.hkc" is renamed to "courses.hkc", so it exists only until
// the first load. They return false when that rename failed; the table is then
// empty and the caller shows SampleRenameFailedText.
[[nodiscard]] bool LoadCourses(TCourseTable &table);
[[nodiscard]] bool LoadCourseSummaries(TCourseSummaryTable &table);

// In order of CourseName by character code.
void SortCourses(TCourseTable &table);
void SortCourses(TCourseSummaryTable &table);

// Writes the table to "courses.hkc", replacing the file whole.
void SaveCourses(const TCourseTable &table);

// Files one more course at once: the catalogue is read as the file holds it
// now, sorted, course goes at the end and the file is written whole, all
// under the folder's lock, so that what another window or program saved
// meanwhile is kept. False, with nothing written, when the catalogue is full.
[[nodiscard]] bool AppendCourse(const TCourseRec &course);

// LoadCourses for a reader that keeps the catalogue between readings: table
// is made again only when the file is no longer the one seen (what it was
// made of), which then becomes the file read now.
[[nodiscard]] bool LoadCoursesIfChanged(TCourseTable &table, TFileSeen &seen);

// LoadCourses, with what SaveCoursesOver needs to know of the catalogue as read.
[[nodiscard]] bool LoadCoursesMarked(TCourseTable &table, TTableMark &mark);

// What SaveCoursesOver says when a merged catalogue would not fit.
inline constexpr std::string_view CourseMergeFullText =
    "The course list was changed by another program meanwhile, and with your changes it would hold more than "
    "100 courses: nothing was saved.";

// SaveCourses into the course file mark was taken of. When the file changed
// since, the changes made to the table since it was read are brought onto
// what the file holds now, the table becomes the result, sorted, and true is
// returned. A merged catalogue of more than MaxCourses throws
// ECapacityError(CourseMergeFullText) and nothing is written.
bool SaveCoursesOver(TCourseTable &table, TTableMark &mark);

} // namespace fl
