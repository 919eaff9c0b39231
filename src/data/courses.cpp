#include "courses.h"

#include "exchangeorder.h"
#include "files.h"
#include "text.h"

namespace fl {
namespace {

// No line the program writes comes near this; longer ones are cut first.
constexpr std::size_t CourseLineRead = 120;

bool InstallSampleIfNeeded()
{
    if (DataFileExists(CourseFileName))
        return true;
    return RenameDataFile(SampleCourseFileName, CourseFileName);
}

template <class Rec>
void SortByCourseName(Table<Rec, MaxCourses> &table)
{
    SortLeastFirstBy(table, [](const Rec &rec) { return TrueText(rec.CourseName); });
}

} // namespace

void ClearCourseRec(TCourseTable &table, int n) { table[n] = TCourseRec{}; }

bool LoadCourses(TCourseTable &table)
{
    table.Clear();
    table.Reserve(MaxCourses);
    if (!InstallSampleIfNeeded())
        return false;
    for (const std::string &line : ReadDataLines(CourseFileName)) {
        TCourseRec &rec = table[table.Add()];
        // File order: name, rating, slope, total, then the pars of holes 1 to 18.
        ScanFields(CutChars(line, CourseLineRead), 4 + HolesPerRound, [&](int field, std::string_view text) {
            switch (field) {
            case 0: rec.CourseName = CutChars(text, CourseNameLimit); break;
            case 1: rec.Rating = CutChars(text, RatingLimit); break;
            case 2: rec.Slope = CutChars(text, SlopeLimit); break;
            case 3: rec.ParTotal = CutChars(text, ParTotalReadWidth); break;
            default: rec.Par[static_cast<std::size_t>(field - 4)] = CutChars(text, ParReadWidth); break;
            }
        });
    }
    return true;
}

bool LoadCourseSummaries(TCourseSummaryTable &table)
{
    table.Clear();
    table.Reserve(MaxCourses);
    if (!InstallSampleIfNeeded())
        return false;
    for (const std::string &line : ReadDataLines(CourseFileName)) {
        TCourseSummaryRec &rec = table[table.Add()];
        ScanFields(CutChars(line, CourseLineRead), 4, [&](int field, std::string_view text) {
            switch (field) {
            case 0: rec.CourseName = CutChars(text, CourseNameLimit); break;
            case 1: rec.Rating = CutChars(text, RatingLimit); break;
            case 2: rec.Slope = CutChars(text, SlopeLimit); break;
            default: rec.ParTotal = CutChars(text, ParTotalReadWidth); break;
            }
        });
    }
    return true;
}

void SortCourses(TCourseTable &table) { SortByCourseName(table); }
void SortCourses(TCourseSummaryTable &table) { SortByCourseName(table); }

void SaveCourses(const TCourseTable &table)
{
    TextFileWriter file{std::string(CourseFileName)};
    for (int n = 1; n <= table.Count(); ++n) {
        const TCourseRec &rec = table[n];
        std::string line;
        AppendField(line, rec.CourseName);
        AppendField(line, rec.Rating);
        AppendField(line, rec.Slope);
        AppendField(line, rec.ParTotal);
        for (const std::string &par : rec.Par)
            AppendField(line, par);
        file.WriteLine(line);
    }
    file.Commit();
}

} // namespace fl
