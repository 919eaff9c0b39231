/*
 * Checks how CSV text becomes a plan for importing scores: which format the header selects, what
 * each row turns into and why a row is left out. Some tests write their lines by hand; others
 * export a score table into memory and plan an import of that text, so writer and reader are held
 * to each other. PlanScoreImport gets the text, the scores already on file and, where a test needs
 * them, the catalogue of courses and the formats to try. In the plan, Rows counts from 0, while
 * the Row numbers shown to the user start at 2.
 */
#include "engine/scoreimport.h"

#include "engine/handicapmethod.h"
#include "engine/number.h"
#include "engine/scorecsv.h"

#include "engine/posted.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fl::ImportStatus;
using fltest::Posted;
using fltest::TableOf;
using fltest::WithDifferential;

// Gathers the export in memory. Lines arrive without their ends, so CR LF is added here to keep
// the rows apart for the import.
class TCollected final : public fl::TLineSink {
public:
    void WriteLine(std::string_view line) override { bytes += std::string(line) + "\r\n"; }
    std::string bytes;
};

std::string Exported(const fl::TScoreTable &table)
{
    TCollected csv;
    fl::WriteScoresCsv(csv, table);
    return csv.bytes;
}

// One entry for each row in file order, empty for a ready row, so a single comparison checks which
// rows passed as well as each message.
std::vector<std::string> Reasons(const fl::TScoreImportPlan &plan)
{
    std::vector<std::string> reasons;
    for (const fl::TScoreImportRow &row : plan.Rows)
        reasons.push_back(row.Reason);
    return reasons;
}

} // namespace

TEST(ScoreImport, DatesInTheirThreeFormsAndNoOthers)
{
    // Dashes need two digits for month and day, slashes do not: 3/2/2024 is read and 2024-3-2 is
    // not. A day must exist in its year, so 02/29 passes for 2024 and fails for 2023, but 99999999
    // is let through as it stands.
    struct {
        const char *text;
        std::optional<std::string> stored;
    } const cases[] = {
        {"2024-03-02", "20240302"}, {"03/02/2024", "20240302"}, {"3/2/2024", "20240302"},
        {"20240302", "20240302"},   {"99999999", "99999999"},   {"2024-02-30", std::nullopt},
        {"13/01/2024", std::nullopt}, {"2024-3-2", std::nullopt}, {"03/02/24", std::nullopt},
        {"2024/03/02", std::nullopt}, {"", std::nullopt},         {"20241301", std::nullopt},
        {" 2024-03-02", std::nullopt}, {"02/29/2024", "20240229"}, {"02/29/2023", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fl::ImportedDate(c.text), c.stored) << c.text;
    EXPECT_EQ(fl::ExportedDate("20240302"), "2024-03-02");
    EXPECT_EQ(fl::ExportedDate("99999999"), "99999999");
    // An ordinary date, a leap day in a century year, and year 1, whose leading zeros must survive
    // the way out and back.
    for (const char *stored : {"19960826", "20000229", "00010101"})
        EXPECT_EQ(fl::ImportedDate(fl::ExportedDate(stored)), stored);
}

// The program's own export comes back as the very records it was made of.
TEST(ScoreImport, TheOwnExportComesBackRecordForRecord)
{
    fl::TScoreRec holes = Posted("88", "70.1", "125", "86", "20240302", "SMITH'S \"LINKS\", NORTH");
    holes.Comment = "Windy; Zoë kept the card, \"again\"";
    for (std::size_t h = 0; h < fl::HolesPerRound; ++h) {
        holes.HoleScore[h] = std::to_string(4 + h % 3);
        holes.Putts[h] = std::to_string(1 + h % 2);
    }
    // The scores go from a full card to one with hardly more than placeholders, whose date is
    // 99999999 and whose rating is 0; that one has to come back as ready too.
    const fl::TScoreTable table = TableOf({holes, WithDifferential(80, "20240301"),
                                           Posted("90", "0", "113", "XXX", "20240229"),
                                           Posted("XXX", "0", "XXX", "XXX", "99999999", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX")});
    const fl::TScoreImportPlan plan = fl::PlanScoreImport(Exported(table), fl::TScoreTable());
    EXPECT_EQ(plan.Problem, "");
    ASSERT_EQ(plan.Rows.size(), 4u);
    EXPECT_EQ(plan.Ready, 4);
    for (int n = 1; n <= table.Count(); ++n) {
        // The table counts from 1 and Rows from 0, and the header takes the file's first row:
        // score 1 is Rows[0] and has Row 2.
        const fl::TScoreImportRow &row = plan.Rows[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(row.Row, n + 1);
        EXPECT_EQ(row.Status, ImportStatus::Ready) << row.Reason;
        EXPECT_TRUE(row.Entry.Card == table[n]) << "score " << n;
    }
    // (86 - 70.1) * 113 / 125 = 14.37, from the adjusted 86 and not the gross 88, shows as 14.4.
    // The differential is optional, so it may be read only for a usable score.
    EXPECT_EQ(fl::TenthsText(*plan.Rows[0].Differential, 0), "14.4");
    EXPECT_FALSE(plan.Rows[2].Differential) << "no rating: not usable";
}

// Under either method the export of a golfer's scores comes back entry for
// entry: each card with what was played and its PCC.
TEST(ScoreImport, EitherMethodsExportComesBackWithTheTermsOfItsScores)
{
    fltest::TempWorkDir dir;
    const fl::TScoreTable table =
        TableOf({Posted("44", "35.2", "121", "XXX", "20240603"), WithDifferential(80, "20240602"),
                 Posted("45", "35.4", "123", "XXX", "20240601"), Posted("90", "70.5", "121", "XXX", "20240531")});
    // Entry n - 1 belongs to score n of the table, so the two lists must keep the same order: the
    // 44 goes with F and 0, the 90 with 18 and 0.
    const fl::TWhsScoreTermsList terms = {{"F", "0"}, {"18", "2"}, {"B", "-1"}, {"18", "0"}};
    for (const fl::THandicapMethod *method : {&fl::ClassicMethod(), &fl::WhsMethod()}) {
        SCOPED_TRACE(std::string(method->Key()));
        TCollected csv;
        // The classic method gets the terms as well, and its export has to carry them through
        // although they are a matter of the other method's figures.
        method->Figures(table, terms)->WriteCsv(csv);
        const fl::TScoreImportPlan plan = fl::PlanScoreImport(csv.bytes, fl::TScoreTable());
        EXPECT_EQ(plan.Format, "Fairlark's scores export");
        ASSERT_EQ(plan.Rows.size(), 4u);
        for (int n = 1; n <= table.Count(); ++n) {
            const fl::TScoreImportRow &row = plan.Rows[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(row.Status, ImportStatus::Ready) << row.Reason;
            EXPECT_TRUE(row.Entry == (fl::TScoreEntry{table[n], terms[static_cast<std::size_t>(n - 1)]})) << "score " << n;
        }
    }
}

// A file is read by the first format whose columns its header names: the
// export as the export, an export of before Played and PCC, or a file of the
// fewest columns, by the minimal layout.
TEST(ScoreImport, AFileIsReadByTheFirstFormatWhoseColumnsItsHeaderNames)
{
    std::string header = Exported(fl::TScoreTable());
    // Takes out the 11 characters of ",Played,PCC" in place: header is shortened too, not only the
    // copy in older, which is why it is exported again next.
    const std::string older = header.replace(header.find(",Played,PCC"), 11, "");
    header = Exported(fl::TScoreTable());
    const struct {
        std::string header;
        const char *format;
    } cases[] = {
        {header, "Fairlark's scores export"},
        {older, "Date, Course, Score, Rating and Slope columns"},
        {"slope;RATING;Score;course;Date\r\n", "Date, Course, Score, Rating and Slope columns"},
    };
    for (const auto &c : cases) {
        const fl::TScoreImportPlan plan = fl::PlanScoreImport(c.header, fl::TScoreTable());
        EXPECT_EQ(plan.Problem, "") << c.header;
        EXPECT_EQ(plan.Format, c.format) << c.header;
    }
}

// Where the columns are apart by semicolons or tabs, a rating or slope may
// have a decimal comma, as a spreadsheet writes it there; it is stored with
// a point. With commas apart, a comma in a number is no decimal point.
TEST(ScoreImport, ADecimalCommaWhereTheColumnsAreApartBySemicolonsOrTabs)
{
    // A comma can be the decimal point only if it is the one mark in the number: 7,,2 has two and
    // .7,2 has a point as well. In the last case the quotes keep 71,2 in one field, so it is the
    // number that is refused and not the count of fields.
    const struct {
        char separator;
        const char *rating;
        const char *stored; // the rating as stored, or why the row is skipped
    } cases[] = {
        {';', "71,2", "71.2"},
        {'\t', "71,2", "71.2"},
        {';', "71.2", "71.2"},
        {';', "7,,2", "row 2: rating '7,,2' is not a number"},
        {';', ".7,2", "row 2: rating '.7,2' is not a number"},
        {',', "\"71,2\"", "row 2: rating '71,2' is not a number"},
    };
    for (const auto &c : cases) {
        const std::string s(1, c.separator);
        const std::string csv = "Date" + s + "Course" + s + "Score" + s + "Rating" + s + "Slope\r\n2024-06-01" + s
                                + "OAK" + s + "88" + s + c.rating + s + "128\r\n";
        const fl::TScoreImportPlan plan = fl::PlanScoreImport(csv, fl::TScoreTable());
        ASSERT_EQ(plan.Rows.size(), 1u) << csv;
        const fl::TScoreImportRow &row = plan.Rows.front();
        // A ready row is compared by its stored rating and a skipped one by its reason, so one
        // member of the case serves both outcomes.
        EXPECT_EQ(row.Status == ImportStatus::Ready ? std::string(fl::TrueText(row.Entry.Card.Rating)) : row.Reason,
                  c.stored)
            << csv;
    }
}

// A format is one description: a club system's own names of the columns,
// its separator and its form of date, read with nothing else to add; a file
// of another separator or without a column it needs is told the formats known.
TEST(ScoreImport, AFormatIsOneDescription)
{
    // A column gives the header names it goes by, the field it fills and, for a hole, the hole's
    // number counted from 1. The false after Front 1 makes that column optional: the last header
    // below lacks both it and SR, and SR alone is reported.
    const std::vector<fl::TScoreImportFormat> formats = {
        {.Name = "Club system",
         .Needs = "the columns Played On, Links, Gross, CR and SR",
         .Columns = {{{"Played On"}, {fl::ScoreField::Date}},
                     {{"Links"}, {fl::ScoreField::Course}},
                     {{"Gross"}, {fl::ScoreField::Score}},
                     {{"CR"}, {fl::ScoreField::Rating}},
                     {{"SR"}, {fl::ScoreField::Slope}},
                     {{"Front 1"}, {fl::ScoreField::Hole, 1}, false}},
         .Separators = ";",
         .Dates = {fl::DateForm::MonthDayYear}},
    };
    // The fourth argument takes the place of the built-in formats, as the messages below show; the
    // empty one before it is the catalogue of courses.
    const fl::TScoreImportPlan plan = fl::PlanScoreImport("Played On;Links;Gross;CR;SR;Front 1\r\n"
                                                          "03/02/2024;OAK;85;70,5;121;5\r\n"
                                                          "2024-03-03;OAK;86;70,5;121;4\r\n",
                                                          fl::TScoreTable(), {}, formats);
    EXPECT_EQ(plan.Format, "Club system");
    ASSERT_EQ(plan.Rows.size(), 2u);
    const fl::TScoreRec &card = plan.Rows[0].Entry.Card;
    EXPECT_EQ(plan.Rows[0].Status, ImportStatus::Ready) << plan.Rows[0].Reason;
    EXPECT_EQ(fl::TrueText(card.Date), "20240302");
    EXPECT_EQ(fl::TrueText(card.Rating), "70.5");
    EXPECT_EQ(fl::TrueText(card.HoleScore[0]), "5");
    EXPECT_EQ(plan.Rows[1].Reason, "row 3: date '2024-03-03' is not a date") << "its one form of date";

    // The five needed names are there, yet the file is refused, because the comma is not among
    // this format's Separators.
    EXPECT_EQ(fl::PlanScoreImport("Played On,Links,Gross,CR,SR\r\n", fl::TScoreTable(), {}, formats).Problem,
              "The columns are separated by commas, which no format known uses. The formats known: Club system.");
    EXPECT_EQ(fl::PlanScoreImport("Played On;Links;Gross;CR\r\n", fl::TScoreTable(), {}, formats).Problem,
              "The first row names no column SR: a file to import needs the columns Played On, Links, Gross, CR and "
              "SR. The formats known: Club system.");
}

// The fewest columns, found by their names in any case and spacing, among
// columns the import does not know.
TEST(ScoreImport, AMinimalLayoutByItsHeaderNames)
{
    // Player and Notes are passed over, and the blanks around SCORE and the capitals in sLoPe do
    // not hide a column. The two rows also show that one file may mix forms of date.
    const std::string csv = "Player, SCORE ,course,Rating,sLoPe,Date,Notes\r\n"
                            "Pat,85,MEADOW CREEK,70.5,121,08/26/1996,first\r\n"
                            "Pat,90,\"OAK, NORTH\",71.0,130,1996-09-01,\r\n";
    const fl::TScoreImportPlan plan = fl::PlanScoreImport(csv, fl::TScoreTable());
    ASSERT_EQ(plan.Ready, 2);
    const fl::TScoreRec &first = plan.Rows[0].Entry.Card;
    EXPECT_EQ(std::string_view(first.Date), "19960826");
    EXPECT_EQ(std::string_view(first.CourseName), "MEADOW CREEK");
    EXPECT_EQ(std::string_view(first.Score), "85");
    EXPECT_EQ(std::string_view(first.AdjScore), "XXX") << "no holes, no adjusted score";
    EXPECT_EQ(std::string_view(plan.Rows[1].Entry.Card.CourseName), "OAK, NORTH");
    EXPECT_EQ(fl::TenthsText(*plan.Rows[0].Differential, 0), "13.5"); // (85 - 70.5) * 113 / 121 = 13.54
}

// Every bad row says which row and which field, the good ones around it are
// taken; rows on file or twice in the file are skipped.
TEST(ScoreImport, BadRowsAndDuplicatesAreListedAndSkipped)
{
    // Row 15 has a NUL and is built with its length of 29 bytes, since a plain literal would end
    // there. That keeps its five fields whole, so it is refused for its course and not for its
    // number of fields.
    const std::string csv = std::string("Date,Course,Score,Rating,Slope\r\n"
                            "2024-03-01,OAK,85,70.5,121\r\n"     // 2: ready
                            "2024-03-02,OAK,85,70.5,x\r\n"       // 3
                            "2024-13-02,OAK,85,70.5,121\r\n"     // 4
                            "2024-03-03,,85,70.5,121\r\n"        // 5
                            "2024-03-04,OAK,8.5,70.5,121\r\n"    // 6
                            "2024-03-05,OAK,85,7x.5,121\r\n"     // 7
                            "2024-03-06,OAK~PINE,85,70.5,121\r\n"// 8
                            "2024-03-07,OAK,85,70.5\r\n"         // 9
                            "2024-02-01,OAK,90,70.5,121\r\n"     // 10: on file
                            "2024-03-01,OAK,85,70.5,121\r\n"     // 11: as row 2
                            "2024-03-08,A COURSE NAME LONGER THAN THIRTY,85,70.5,121\r\n" // 12
                            "2024-03-09,OAK,1000,70.5,121\r\n"   // 13
                            "2024-03-10,OAK,92,70.5,121\r\n")    // 14: ready
                            + std::string("2024-03-11,\0OAK,85,70.5,121\r\n", 29); // 15: an empty true text
    const fl::TScoreTable onFile = TableOf({Posted("90", "70.5", "121", "XXX", "20240201", "OAK")});
    const fl::TScoreImportPlan plan = fl::PlanScoreImport(csv, onFile);
    ASSERT_EQ(plan.Problem, "");
    EXPECT_EQ(plan.Ready, 2);
    // Entry k is for row k + 2. Each bad row gives one reason, and a limit of length holds even
    // for a sound number: 1000 is whole but has 4 characters where a score may have 3.
    EXPECT_EQ(Reasons(plan), (std::vector<std::string>{
                                 "",
                                 "row 3: slope 'x' is not a number",
                                 "row 4: date '2024-13-02' is not a date",
                                 "row 5: course is empty",
                                 "row 6: score '8.5' is not a whole number",
                                 "row 7: rating '7x.5' is not a number",
                                 "row 8: course 'OAK~PINE' holds a \"~\" or a line break",
                                 "row 9: 4 fields where the first row has 5",
                                 "row 10: already on file (same date, course and score)",
                                 "row 11: the same round as row 2",
                                 "row 12: course 'A COURSE NAME LONGER THAN THIRTY' is longer than 30 characters",
                                 "row 13: score '1000' is longer than 3 characters",
                                 "",
                                 "row 15: course '' holds a NUL character",
                             }));
    EXPECT_EQ(plan.Rows[0].Status, ImportStatus::Ready);
    EXPECT_EQ(plan.Rows[8].Status, ImportStatus::Duplicate);
    EXPECT_EQ(plan.Rows[9].Status, ImportStatus::Repeated) << "not on file: repeated in the file";
    EXPECT_EQ(plan.Rows[12].Status, ImportStatus::Ready);
}

// A golfer holds 200 scores: without room for all rows, the most recent
// rounds are taken whatever the order of the file, and the others say why.
TEST(ScoreImport, WithoutRoomForAllTheMostRecentRoundsAreTaken)
{
    // Different course names make the 197 scores separate rounds on one day; 200 - 197 leaves room
    // for 3.
    std::vector<fl::TScoreRec> scores;
    for (int k = 0; k < 197; ++k)
        scores.push_back(Posted("85", "70.5", "121", "XXX", "20200101", "COURSE " + std::to_string(k)));
    std::string csv = "Date,Course,Score,Rating,Slope\n";
    // The newest three are the 5th, 4th and 3rd, which stand in entries 2, 4 and 0; the 1st and
    // 2nd, in entries 1 and 3, find no room.
    for (const char *day : {"03", "01", "05", "02", "04"})
        csv += std::string("2024-03-") + day + ",OAK,85,70.5,121\n";
    const fl::TScoreImportPlan plan = fl::PlanScoreImport(csv, TableOf(scores));
    EXPECT_EQ(plan.Room, 3);
    EXPECT_EQ(plan.Ready, 3);
    std::vector<ImportStatus> statuses;
    for (const fl::TScoreImportRow &row : plan.Rows)
        statuses.push_back(row.Status);
    EXPECT_EQ(statuses, (std::vector<ImportStatus>{ImportStatus::Ready, ImportStatus::NoRoom, ImportStatus::Ready,
                                                   ImportStatus::NoRoom, ImportStatus::Ready}));
    EXPECT_EQ(plan.Rows[1].Reason,
              "row 3: no room: a golfer holds at most 200 scores, the 3 most recent rounds are taken");

    // 250 rounds of an oldest-first file into a golfer without scores: the
    // 200 of the last rows, the newest.
    std::string oldestFirst = "Date,Course,Score,Rating,Slope\n";
    // Makes one round a month on the 15th, from 2000-01-15 for k = 0 to 2020-10-15 for k = 249, so
    // the dates rise and no two rows are the same round.
    for (int k = 0; k < 250; ++k)
        oldestFirst += fl::ExportedDate(std::to_string(20000000 + (k / 12) * 10000 + (k % 12 + 1) * 100 + 15))
                       + ",OAK," + std::to_string(80 + k % 9) + ",70.5,121\n";
    const fl::TScoreImportPlan full = fl::PlanScoreImport(oldestFirst, fl::TScoreTable{});
    EXPECT_EQ(full.Ready, 200);
    // 250 rows less 200 places leave 50 out, and in an oldest-first file these are the first 50.
    for (std::size_t k = 0; k < full.Rows.size(); ++k)
        EXPECT_EQ(full.Rows[k].Status, k < 50 ? ImportStatus::NoRoom : ImportStatus::Ready) << k;
}

// Course names are the catalogue's, found without regard to letter case and
// outer blanks; the others keep their letters and are named once each.
TEST(ScoreImport, CoursesAreMatchedToTheCatalogue)
{
    const std::string csv = "Date,Course,Score,Rating,Slope\r\n"
                            "2024-03-01, OAKMONT TEST ,85,70.5,121\r\n" // 2
                            "2024-03-02,oakmont test,86,70.5,121\r\n"   // 3
                            "2024-03-03,  Pine Hills,87,70.5,121\r\n"   // 4
                            "2024-03-04,PINE HILLS,88,70.5,121\r\n"     // 5
                            "2024-03-03,Pine Hills ,87,70.5,121\r\n"    // 6: as row 4
                            "2024-03-06,   ,90,70.5,121\r\n"            // 7
                            "2024-02-01,oak ,90,70.5,121\r\n";          // 8: on file as OAK
    const fl::TScoreTable onFile = TableOf({Posted("90", "70.5", "121", "XXX", "20240201", "OAK")});
    // OAK is also the beginning of OAKMONT TEST, so a match on the beginning alone could give rows
    // 2 and 3 the wrong course.
    const fl::TScoreImportPlan plan = fl::PlanScoreImport(csv, onFile, {"OAK", "OAKMONT TEST"});
    std::vector<std::string> courses;
    for (const fl::TScoreImportRow &row : plan.Rows)
        courses.emplace_back(fl::TrueText(row.Entry.Card.CourseName));
    EXPECT_EQ(courses[0], "OAKMONT TEST");
    EXPECT_EQ(courses[1], "OAKMONT TEST");
    EXPECT_EQ(courses[2], "Pine Hills");
    EXPECT_EQ(courses[3], "PINE HILLS");
    EXPECT_EQ(courses[4], "Pine Hills");
    EXPECT_EQ(plan.Rows[4].Status, ImportStatus::Repeated) << "row 4's round, without its blanks";
    EXPECT_EQ(plan.Rows[5].Reason, "row 7: course is empty");
    // The name in row 8 must become the catalogue's OAK before the scores on file are searched;
    // compared as typed, this round would not be found there.
    EXPECT_EQ(plan.Rows[6].Status, ImportStatus::Duplicate);
    // Pine Hills is listed once although rows 4 and 6 both have it, and the empty course of row 7
    // is left out.
    EXPECT_EQ(plan.UnknownCourses, (std::vector<std::string>{"Pine Hills", "PINE HILLS"}));
}

TEST(ScoreImport, AFileThatIsNoFileOfScoresIsSaidSo)
{
    struct {
        std::string csv;
        const char *problem;
    } const cases[] = {
        {"", "The file is empty."},
        {"Date,Course,Score\r\n", "The first row names no column Rating, Slope: a file to import needs the columns "
                                  "Date, Course, Score, Rating and Slope. The formats known: Fairlark's scores "
                                  "export; Date, Course, Score, Rating and Slope columns."},
        {"Date,Course,Score,Rating,Slope\r\n\"open", "The file cannot be read as CSV: line 2: a quoted field that has "
                                                     "no closing double quote."},
    };
    for (const auto &c : cases) {
        const fl::TScoreImportPlan plan = fl::PlanScoreImport(c.csv, fl::TScoreTable());
        EXPECT_EQ(plan.Problem, c.problem);
        EXPECT_TRUE(plan.Rows.empty());
    }
}
