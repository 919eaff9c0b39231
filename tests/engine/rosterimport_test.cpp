/*
 * Checks how a CSV file of golfers becomes an import plan, and how a short name is made for a
 * golfer who has none. The CSV text and a roster built in memory go into PlanGolferImport,
 * together with a callback that says whether a score file of a given name exists. The plan is then
 * compared row by row (status, short name, reason) or by its problem with the file as a whole.
 * ProposedShortName is also tested alone, against sets of taken names.
 */
#include "engine/rosterimport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using fl::GolferImportStatus;

fl::TRoster RosterOf(const std::vector<std::pair<std::string, std::string>> &golfers)
{
    fl::TRoster roster;
    for (const auto &[longName, shortName] : golfers) {
        // Add gives the index of the new record, and the reference is taken afresh for each
        // golfer, so none is held across a later Add.
        fl::TGolferRec &rec = roster[roster.Add()];
        rec.LongName = longName;
        rec.ShortName = shortName;
    }
    return roster;
}

// Answers as if there were no score files, so that only the roster and the rows before can make a
// short name taken.
const auto NoFiles = [](std::string_view) { return false; };

} // namespace

// Each row is judged against the roster, the score files and the short names that earlier rows
// took: BELL is ready in row 2 and taken in row 7.
TEST(GolferImport, EachRowTakenProposedOrSkippedWithItsReason)
{
    // The two rows with a NUL are built with an explicit length of 27 bytes, 14 for the first and
    // 13 for the second, since a string made from a plain literal would end at the first NUL and
    // lose both.
    const std::string csv = std::string("Long Name,Short Name\r\n"
                            "Ann Bell,BELL\r\n"            // 2
                            "Cy Drew,drew\r\n"             // 3: capitals, as typed
                            "Dee Eve,DEE E\r\n"            // 4
                            "Flo Gray,GRAYSONSX\r\n"       // 5
                            "Pat Smith,smith\r\n"          // 6: the roster's
                            "Hal Ives,BELL\r\n"            // 7: row 2's
                            "Ida Jay,JAY\r\n"              // 8: a stray file
                            ",KAY\r\n"                     // 9
                            "Lou Moss,\r\n"                // 10: proposed
                            "Max Smith,\r\n"               // 11: proposed, SMITH taken
                            "\"Ned, the \"\"Third\"\"\",NED\r\n") // 12
                            + std::string("\0Oak Lee,OAK\r\n"             // 13: an empty true text
                                          "Rob\0ert,ROB\r\n", 27)          // 14: half of it
                            + "\xEF\xBB\xBFPia Quinn,QUINN\r\n";         // 15: dropped on reading
    const fl::TRoster roster = RosterOf({{"Pat Smith", "SMITH"}});
    const fl::TGolferImportPlan plan =
        fl::PlanGolferImport(csv, roster, [](std::string_view name) { return name == "JAY"; });
    ASSERT_EQ(plan.Problem, "");
    struct Expected {
        GolferImportStatus status;
        std::string shortName, reason;
    };
    // A bad row still shows its short name, and a proposed row carries a reason too, so a reason
    // alone does not mean that the row is refused.
    const std::vector<Expected> expected = {
        {GolferImportStatus::Ready, "BELL", ""},
        {GolferImportStatus::Ready, "DREW", ""},
        {GolferImportStatus::Bad, "DEE E",
         "row 4: short name 'DEE E' can have only 1 to 8 of the letters A - Z, numbers, dashes and underlines"},
        {GolferImportStatus::Bad, "GRAYSONSX",
         "row 5: short name 'GRAYSONSX' can have only 1 to 8 of the letters A - Z, numbers, dashes and underlines"},
        {GolferImportStatus::Bad, "SMITH", "row 6: short name 'SMITH' is taken"},
        {GolferImportStatus::Bad, "BELL", "row 7: short name 'BELL' is taken"},
        {GolferImportStatus::Bad, "JAY", "row 8: short name 'JAY' is taken by a score file of that name"},
        {GolferImportStatus::Bad, "KAY", "row 9: long name is empty"},
        {GolferImportStatus::Proposed, "MOSS", "row 10: no short name: MOSS proposed"},
        {GolferImportStatus::Proposed, "SMITHM", "row 11: no short name: SMITHM proposed"},
        {GolferImportStatus::Ready, "NED", ""},
        {GolferImportStatus::Bad, "OAK", "row 13: long name '' holds a NUL character"},
        {GolferImportStatus::Bad, "ROB", "row 14: long name 'Rob' holds a NUL character"},
        {GolferImportStatus::Bad, "QUINN", "row 15: long name 'Pia Quinn' starts with a byte order mark (U+FEFF)"},
    };
    // Stops the test on a wrong count, because the loop indexes both lists with the same k.
    ASSERT_EQ(plan.Rows.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(plan.Rows[k].Row));
        // Row 1 is the header, so the first entry, k = 0, is row 2.
        EXPECT_EQ(plan.Rows[k].Row, static_cast<int>(k) + 2);
        EXPECT_EQ(plan.Rows[k].Status, expected[k].status);
        EXPECT_EQ(plan.Rows[k].ShortName, expected[k].shortName);
        EXPECT_EQ(plan.Rows[k].Reason, expected[k].reason);
    }
    // Entry 10 is row 12: the outer quotes go, the comma stays in the name and each doubled quote
    // becomes one.
    EXPECT_EQ(plan.Rows[10].LongName, "Ned, the \"Third\"");
}

TEST(GolferImport, AProposedShortNameIsFreeAndFollowsTheRule)
{
    // The family name is used first, cut to 8 characters. If it is taken, the given name's initial
    // is added, with the family name cut to 7 where needed (FEATHERS, then FEATHERB). If that is
    // taken too, or there is no given name, a digit follows (SMITH2, CHER2).
    struct {
        const char *longName;
        std::set<std::string> taken;
        const char *proposed;
    } const cases[] = {
        {"Pat Smith", {}, "SMITH"},
        {"Pat Smith", {"SMITH"}, "SMITHP"},
        {"Pat Smith", {"SMITH", "SMITHP"}, "SMITH2"},
        {"Bartholomew Featherstonehaugh", {}, "FEATHERS"},
        {"Bartholomew Featherstonehaugh", {"FEATHERS"}, "FEATHERB"},
        {"Bo O'Neil-Jones", {}, "ONEILJON"},
        // Accented letters keep their base letters.
        {"Zoë", {}, "ZOE"},
        {"Öberg, Åsa", {}, "OBERG"},
        {"Öberg, Åsa", {"OBERG"}, "OBERGA"},
        {"Jürgen Großmann", {}, "GROSSMAN"},
        {"Łukasz Żółć", {}, "ZOLC"},
        {"Anaïs Nin 李", {}, "NIN"},
        // "Family, Given": the family name first.
        {"Smith, Pat", {"SMITH"}, "SMITHP"},
        {", Pat", {}, "PAT"},
        {"  ", {}, "GOLFER"},
        {"Cher", {"CHER"}, "CHER2"},
        // A device's name can name no file.
        {"Joe Con", {}, "CONJ"},
        {"Nul", {}, "NUL2"},
    };
    for (const auto &c : cases) {
        const std::string proposed =
            fl::ProposedShortName(c.longName, [&](const std::string &name) { return c.taken.count(name) > 0; });
        EXPECT_EQ(proposed, c.proposed) << c.longName;
        EXPECT_TRUE(fl::IsValidShortName(proposed)) << proposed;
    }
}

TEST(GolferImport, TheRosterLimitAndFilesWithoutLongNames)
{
    // 299 golfers leave one place of 300: the first row gets it, and the second is refused
    // although its name is free.
    std::vector<std::pair<std::string, std::string>> golfers;
    for (int k = 0; k < 299; ++k)
        golfers.push_back({"Golfer " + std::to_string(k), "G" + std::to_string(k)});
    const fl::TGolferImportPlan full =
        fl::PlanGolferImport("Name\r\nAnn Bell\r\nCy Drew\r\n", RosterOf(golfers), NoFiles);
    ASSERT_EQ(full.Rows.size(), 2u);
    EXPECT_EQ(full.Rows[0].Status, GolferImportStatus::Proposed);
    EXPECT_EQ(full.Rows[1].Reason, "row 3: no room: the roster holds at most 300 golfers");

    EXPECT_EQ(fl::PlanGolferImport("Short Name\r\nBELL\r\n", fl::TRoster(), NoFiles).Problem,
              "The first row names no column Long Name: a file to import needs a column of long names (Long Name "
              "or Name) and may have one of short names (Short Name). The formats known: Long Name (or Name) and "
              "Short Name columns; Fairlark's handicap list export.");
    EXPECT_EQ(fl::PlanGolferImport("", fl::TRoster(), NoFiles).Problem, "The file is empty.");
}

// The handicap list's CSV names its golfers in the column Golfer: they come
// in with short names proposed; a file of long and short names is read as such.
TEST(GolferImport, TheHandicapListsExportGivesItsGolfers)
{
    // The quoted name has its family name before the comma, so DREW is proposed for it and not CY.
    const fl::TGolferImportPlan list = fl::PlanGolferImport(
        "Golfer,Index,Course Handicap at OAK,Predicted Score at OAK\r\nAnn Bell,12.3,14,86\r\n\"Drew, Cy\",,,\r\n",
        fl::TRoster(), NoFiles);
    EXPECT_EQ(list.Format, "Fairlark's handicap list export");
    ASSERT_EQ(list.Rows.size(), 2u);
    EXPECT_EQ(list.Rows[0].LongName, "Ann Bell");
    EXPECT_EQ(list.Rows[1].Reason, "row 3: no short name: DREW proposed");
    // This header fits both formats, having Golfer as well as Name and Short Name, so the answer
    // shows which one is tried first.
    EXPECT_EQ(fl::PlanGolferImport("Golfer;Name;Short Name\r\nx;Ann Bell;BELL\r\n", fl::TRoster(), NoFiles).Format,
              "Long Name (or Name) and Short Name columns")
        << "the long names' format is tried first";
}
