#include "courses.h"

#include "encoding.h"
#include "exchangeorder.h"
#include "files.h"
#include "text.h"

#include <optional>

namespace fl {
namespace {

// No line the program writes comes near this; longer ones are cut first.
constexpr std::size_t CourseLineRead = 120;

// True when a course file is there at the end. AppendCourse and LoadCoursesMarked get here with a
// lock of their own still held, so the lock has to allow nesting.
bool InstallSampleIfNeeded()
{
    // Another program may install it between the test and the rename.
    const TDataFolderLock lock;
    if (DataFileExists(CourseFileName))
        return true;
    return RenameDataFile(SampleCourseFileName, CourseFileName);
}

template <class Rec>
void SortByCourseName(Table<Rec, MaxCourses> &table)
{
    // Shared by the full and the summary table, so both windows' lists come out in the same order.
    SortLeastFirstBy(table, [](const Rec &rec) { return TrueText(rec.CourseName); });
}

void ReadCourseLine(TCourseRec &rec, std::string_view line)
{
    // Starts from the defaults, so nothing of an earlier course in this entry survives a short
    // line.
    rec = TCourseRec{};
    // File order: name, rating, slope, total, then the pars of holes 1 to 18.
    ScanFields(CutChars(line, CourseLineRead), 4 + HolesPerRound, [&](int field, std::string_view text) {
        switch (field) {
        case 0: rec.CourseName = CutChars(text, CourseNameLimit); break;
        case 1: rec.Rating = CutChars(text, RatingLimit); break;
        case 2: rec.Slope = CutChars(text, SlopeLimit); break;
        case 3: rec.ParTotal = CutChars(text, ParTotalReadWidth); break;
        // Fields 4 to 21 are holes 1 to 18, at Par[0] to Par[17].
        default: rec.Par[static_cast<std::size_t>(field - 4)] = CutChars(text, ParReadWidth); break;
        }
    });
}

std::string CourseLine(const TCourseRec &rec)
{
    std::string line;
    AppendField(line, rec.CourseName);
    AppendField(line, rec.Rating);
    AppendField(line, rec.Slope);
    AppendField(line, rec.ParTotal);
    // Written at full length, although reading keeps one character: a par of 10 goes out as "10".
    for (const std::string &par : rec.Par)
        AppendField(line, par);
    return line;
}

// Returns the bytes it wrote, which SaveTableOver takes from it; SaveCourses has no use for them.
std::string WriteCourses(const TCourseTable &table)
{
    std::string bytes;
    for (const TCourseRec &rec : table.Entries()) {
        bytes += CourseLine(rec);
        bytes += "\r\n";
    }
    WriteDataFile(CourseFileName, bytes);
    return bytes;
}

} // namespace

// Puts entry n back to the defaults of TCourseRec; the entry itself is not removed.
void ClearCourseRec(TCourseTable &table, int n) { table[n] = TCourseRec{}; }

namespace {

// The catalogue from the bytes of its file, installed first when there is
// none: none when that failed.
void ReadCourseLines(TCourseTable &table, std::string_view bytes)
{
    table.Clear();
    table.Reserve(MaxCourses);
    for (const std::string &line : SplitLines(bytes))
        ReadCourseLine(table[table.Add()], line);
}

std::optional<std::string> LoadCourseBytes(TCourseTable &table)
{
    table.Clear();
    if (!InstallSampleIfNeeded())
        return std::nullopt;
    std::string bytes = ReadDataFile(CourseFileName);
    RefuseWideEncoding(CourseFileName, bytes);
    ReadCourseLines(table, bytes);
    return bytes;
}

} // namespace

bool LoadCourses(TCourseTable &table) { return LoadCourseBytes(table).has_value(); }

bool LoadCoursesIfChanged(TCourseTable &table, TFileSeen &seen)
{
    if (seen.Unchanged(CourseFileName))
        return true;
    // Until the table is made again, it is of no file read.
    seen.Forget();
    // The file read as it is: it is there in all but the first reading of a
    // folder, which installs the sample as LoadCourses does.
    TFileSeen read;
    std::optional<std::string> now = ReadDataFileSeen(CourseFileName, read);
    if (!now)
        return LoadCourseBytes(table).has_value();
    RefuseWideEncoding(CourseFileName, *now);
    ReadCourseLines(table, *now);
    seen = std::move(read);
    return true;
}

bool LoadCoursesMarked(TCourseTable &table, TTableMark &mark)
{
    // The file and the table read from the same bytes.
    const TDataFolderLock lock;
    std::optional<std::string> bytes = LoadCourseBytes(table);
    const bool installed = bytes.has_value();
    TFileMark file = bytes ? TFileMark(std::string(CourseFileName), std::move(*bytes))
                           : TFileMark::NoFile(std::string(CourseFileName));
    // The lines are rendered from the table, not cut from the file's bytes: a par the file holds
    // as 10 stands here as 1, just as the table has it.
    mark = TTableMark{std::move(file), TableLines(table, CourseLine)};
    return installed;
}

bool LoadCourseSummaries(TCourseSummaryTable &table)
{
    table.Clear();
    table.Reserve(MaxCourses);
    if (!InstallSampleIfNeeded())
        return false;
    const std::string bytes = ReadDataFile(CourseFileName);
    RefuseWideEncoding(CourseFileName, bytes);
    for (const std::string &line : SplitLines(bytes)) {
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

void SaveCourses(const TCourseTable &table) { static_cast<void>(WriteCourses(table)); }

bool AppendCourse(const TCourseRec &course)
{
    const TDataFolderLock lock;
    TCourseTable catalogue;
    // A failed load leaves the catalogue empty, and the new course then becomes the first of a new
    // file.
    static_cast<void>(LoadCourses(catalogue));
    SortCourses(catalogue);
    // Tested after loading, so the limit applies to what the file holds now; the 101st course is
    // refused before anything is written.
    if (catalogue.Full())
        return false;
    catalogue[catalogue.Add()] = course;
    SaveCourses(catalogue);
    return true;
}

bool SaveCoursesOver(TCourseTable &table, TTableMark &mark)
{
    // The merge itself is in SaveTableOver. This supplies the course side: rendering a line,
    // reading the file afresh, parsing a line, sorting, writing, and the text for a merged table
    // that is too large.
    return SaveTableOver(
        table, mark, CourseLine, [](TCourseTable &theirs) { static_cast<void>(LoadCourses(theirs)); },
        ReadCourseLine, [](TCourseTable &merged) { SortCourses(merged); }, WriteCourses, CourseMergeFullText);
}

} // namespace fl
