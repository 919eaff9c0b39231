/*
 * Checks how a roster of golfers is read from golfers.hkc, sorted, and saved along with the score
 * files its short names lead to. The usual path is to write a file byte by byte, load it, perhaps
 * sort or save it, and compare the names or the bytes then on disk. File names are relative, so a
 * test that touches the disk creates its TempWorkDir first. Loading falls back to the .hkp files
 * when golfers.hkc is absent, so what a test puts in the folder decides which source is read.
 * Sorting is held to a plain exchange procedure, ties included.
 */
#include "data/errors.h"
#include "data/roster.h"
#include "data/text.h"
#include "exchange_procedures.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace fl;
using fltest::Exists;
using fltest::ReadFile;
using fltest::TempWorkDir;
using fltest::WriteFile;

namespace {

// Copies the names in their present order, so that one comparison covers the count, the order and
// both fields, and a failure prints them all. Entries are numbered from 1 to Count(), not from 0.
std::vector<std::pair<std::string, std::string>> Names(const TRoster &roster)
{
    std::vector<std::pair<std::string, std::string>> names;
    for (int n = 1; n <= roster.Count(); ++n)
        names.emplace_back(roster[n].LongName, roster[n].ShortName);
    return names;
}

} // namespace

// A long name is cut to 40 characters and a short name to 8, and a field whose closing "~" is not
// reached keeps its placeholder of X's. An empty line still makes a golfer, and the last line
// counts without a line end.
TEST(Roster, LinesAreReadWithTheirWidthsAndPlaceholders)
{
    TempWorkDir dir;
    // 45 L's, "~" and "TOOLONGNAME~" make 58 characters, under the cut at 60, so the short name is
    // closed and becomes TOOLONGN. The Q line spends 56 characters before its short name, so the
    // cut leaves ABCD without a "~" and the placeholder stays.
    const std::string longer(45, 'L');
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n"
                             "Only Long~\r\n"
                             "\r\n"
                             + longer + "~TOOLONGNAME~\n"
                             // The 60-character cut falls inside the short name.
                             + std::string(55, 'Q') + "~ABCDEFGH~\r\n"
                             "Lee Jones~JONES~");
    TRoster roster;
    LoadRoster(roster);
    const std::string x40(40, 'X');
    EXPECT_EQ(Names(roster), (std::vector<std::pair<std::string, std::string>>{
                                 {"Pat Smith", "SMITH"},
                                 {"Only Long", "XXXXXXXX"},
                                 {x40, "XXXXXXXX"},
                                 {std::string(40, 'L'), "TOOLONGN"},
                                 {std::string(40, 'Q'), "XXXXXXXX"},
                                 {"Lee Jones", "JONES"},
                             }));
}

// The base name of a score file serves as both long and short name, with the extension in either
// letter case; notes.txt is passed over.
TEST(Roster, WithoutARosterFileTheScoreFilesMakeIt)
{
    TempWorkDir dir;
    TRoster roster;
    LoadRoster(roster);
    EXPECT_EQ(roster.Count(), 0);

    WriteFile("SMITH.hkp", "");
    WriteFile("JONES.HKP", "");
    WriteFile("notes.txt", "");
    LoadRoster(roster);
    // A folder lists its files in no fixed order, so the roster is sorted before it is compared.
    SortRoster(roster);
    EXPECT_EQ(Names(roster), (std::vector<std::pair<std::string, std::string>>{{"JONES", "JONES"}, {"SMITH", "SMITH"}}));
    EXPECT_FALSE(Exists("golfers.hkc")) << "the roster file comes only with a save";
}

// By character code capitals come before small letters, hence SMITH, Smith, smith, and a prefix
// comes before the longer name, hence Pat before Patricia.
TEST(Roster, SortsByCharacterCodeKeepingTheExchangeOrder)
{
    TRoster roster;
    for (const char *name : {"Smith", "Patricia", "SMITH", "Pat", "smith"}) {
        const int n = roster.Add();
        roster[n].LongName = name;
    }
    // Two golfers of the same long name: the exchange sort decides their order.
    const int a = roster.Add();
    // This golfer is added after the other Pat and yet comes out before it; a stable sort would
    // leave them the other way round and fail here.
    roster[a].LongName = "Pat";
    roster[a].ShortName = "PAT2";
    SortRoster(roster);
    std::vector<std::string> order;
    for (int n = 1; n <= roster.Count(); ++n)
        order.push_back(roster[n].LongName + "/" + roster[n].ShortName);
    EXPECT_EQ(order, (std::vector<std::string>{"Pat/PAT2", "Pat/XXXXXXXX", "Patricia/XXXXXXXX", "SMITH/XXXXXXXX",
                                               "Smith/XXXXXXXX", "smith/XXXXXXXX"}));
}

// SortRoster may work in any way as long as its order is that of the exchange procedure, equal
// names included. Odd rounds draw from the small pool, which makes ties common; even rounds
// shuffle names that are all different.
TEST(Roster, SortMatchesTheExchangeProcedureOnRandomRosters)
{
    std::mt19937 rng(1996);
    // Names shared by several golfers, prefixes of one another, and one
    // whose true text ends at a NUL.
    const std::vector<std::string> pool{"Pat", "Patricia", "PAT", "Lee Jones", "lee jones", std::string("Pat\0Z", 5), ""};
    // True texts are compared, so "Pat\0Z" ties with "Pat" although their bytes differ.
    const auto less = [](const TGolferRec &a, const TGolferRec &b) { return TrueText(a.LongName) < TrueText(b.LongName); };
    for (int round = 0; round < 200; ++round) {
        // From 0 to 319 golfers, so an empty roster can come up as well as long ones.
        const int n = static_cast<int>(rng() % 320);
        std::vector<std::string> names;
        for (int k = 0; k < n; ++k)
            names.push_back(round % 2 ? pool[rng() % pool.size()] : "Golfer " + std::to_string(k));
        if (round % 2 == 0)
            std::shuffle(names.begin(), names.end(), rng);
        TRoster roster;
        for (int k = 0; k < n; ++k) {
            TGolferRec &rec = roster[roster.Add()];
            rec.LongName = names[static_cast<std::size_t>(k)];
            // The number tells golfers of one long name apart; without it a wrong order among ties
            // would go unseen.
            rec.ShortName = "G" + std::to_string(k);
        }
        // Copied before the sort, because the order of ties depends on the order both procedures
        // start from.
        TRoster expected = roster;
        fltest::LeastFirstByExchanges(expected.Entries(), less);
        SortRoster(roster);
        ASSERT_EQ(Names(roster), Names(expected)) << "round " << round;
    }
}

TEST(Roster, SaveWritesTheTableAndCreatesMissingScoreFiles)
{
    TempWorkDir dir;
    WriteFile("smith.hkp", "19960826~MEADOW CREEK~85~70.5~121~~\r\n");
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\nLee Jones~JONES~\r\n\r\n");
    TRoster roster;
    LoadRoster(roster);
    // The third golfer is the empty line, which the save writes back as a line of placeholders.
    ASSERT_EQ(roster.Count(), 3);
    SaveRoster(roster);

    EXPECT_EQ(ReadFile("golfers.hkc"),
              "Pat Smith~SMITH~\r\nLee Jones~JONES~\r\n" + std::string(40, 'X') + "~XXXXXXXX~\r\n");
    EXPECT_EQ(ReadFile("smith.hkp"), "19960826~MEADOW CREEK~85~70.5~121~~\r\n") << "an existing file is untouched";
    EXPECT_FALSE(Exists("SMITH.hkp"));
    EXPECT_TRUE(Exists("JONES.hkp"));
    EXPECT_EQ(ReadFile("JONES.hkp"), "");
    EXPECT_TRUE(Exists("XXXXXXXX.hkp")) << "the placeholder golfer gets its file too";
}

// A roster file can hold any text as a short name, so the name is checked before it becomes a file
// name. A bad one does not end the save: GOOD stands after two of them and still gets its file,
// and the error reaches the caller all the same.
TEST(Roster, ShortNamesThatCannotNameAFileAreNeverUsedAsPaths)
{
    TempWorkDir dir;
    std::filesystem::create_directory("inner");
    // "../inner/x" is cut to eight characters on reading, which is why "../inner" is saved.
    // "Empty~~" has a short name that is closed but empty, so it stays empty and takes no
    // placeholder.
    WriteFile("golfers.hkc", "Sly~../inner/x~\r\nDots~..~\r\nGood~GOOD~\r\nEmpty~~\r\n");
    TRoster roster;
    LoadRoster(roster);
    ASSERT_EQ(roster.Count(), 4);
    EXPECT_THROW(SaveRoster(roster), EFileNameError);
    // The roster itself is saved whole; only the safe golfer got a file.
    EXPECT_EQ(ReadFile("golfers.hkc"), "Sly~../inner~\r\nDots~..~\r\nGood~GOOD~\r\nEmpty~~\r\n");
    EXPECT_TRUE(Exists("GOOD.hkp"));
    EXPECT_TRUE(std::filesystem::is_empty("inner"));
    EXPECT_FALSE(Exists("..hkp"));
    EXPECT_FALSE(Exists(".hkp"));

    for (const char *bad :
         {"", "..", "A/B", "A\\B", "..X", "LONGERTHAN8", "O NEIL", "A~B", "ZO\xC3\x8B", "con", "Lpt3"})
        EXPECT_THROW(ScoreFileName(bad), EFileNameError) << bad;
    // The length is given because a plain literal would end at the NUL and arrive as "A", a name
    // that passes.
    EXPECT_THROW(ScoreFileName(std::string("A\0B", 3)), EFileNameError);
    EXPECT_EQ(ScoreFileName("SMITH"), "SMITH.hkp");
    // Files are found in any letter case, so a short name in small letters
    // (a roster rebuilt from "smith.hkp") still names its file.
    EXPECT_EQ(ScoreFileName("smith"), "smith.hkp");
}

// This rule is stricter than that of ScoreFileName: "smith" fails here although it can name a
// file. A device name is refused only as the whole name, so CON fails while CONS and XCON pass.
TEST(Roster, ValidShortNamesAreUpToEightCapitalsDigitsDashesAndUnderlines)
{
    const struct { std::string name; bool valid; } cases[] = {
        {"SMITH", true},      {"A", true},          {"ABCDEFGH", true},   {"X-1_2", true},
        {"12345678", true},   {"XXXXXXXX", true},   {"", false},          {"ABCDEFGHI", false},
        {"smith", false},     {"O NEIL", false},    {"A~B", false},       {"ZO\xC3\x8B", false},
        {"A.B", false},       {"..", false},        {"A/B", false},       {std::string("A\0B", 3), false},
        // The names Windows keeps for devices: a file server refuses a file
        // of such a name with any extension.
        {"CON", false},       {"PRN", false},       {"AUX", false},       {"NUL", false},
        {"COM1", false},      {"COM9", false},      {"LPT1", false},      {"LPT9", false},
        {"COM0", true},       {"LPT10", true},      {"CONS", true},       {"NUL1", true},
        {"XCON", true},       {"COM", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidShortName(c.name), c.valid) << "'" << c.name << "'";
}

// A CR ends a line even without an LF; otherwise the three golfers would run together into one.
// The save then writes CR LF.
TEST(Roster, OldFilesWithLoneCrLineEndsAreReadLineByLine)
{
    TempWorkDir dir;
    WriteFile("golfers.hkc", "Pat~PAT~\rSam~SAM~\rAl~AL~\r");
    TRoster roster;
    LoadRoster(roster);
    EXPECT_EQ(Names(roster),
              (std::vector<std::pair<std::string, std::string>>{{"Pat", "PAT"}, {"Sam", "SAM"}, {"Al", "AL"}}));
    SaveRoster(roster);
    EXPECT_EQ(ReadFile("golfers.hkc"), "Pat~PAT~\r\nSam~SAM~\r\nAl~AL~\r\n");
}

// The two bytes of ë are valid UTF-8 and stay, while the lone FF is read as the Windows-1252 ÿ.
// Converting the whole line because of one such byte would turn ë into two wrong characters.
TEST(Roster, ALineWithOneStrayByteKeepsItsOtherCharacters)
{
    TempWorkDir dir;
    WriteFile("golfers.hkc", "Zo\xC3\xAB\xFF~ZOE~\r\nM\xFCller~MULLER~\r\n");
    TRoster roster;
    LoadRoster(roster);
    SaveRoster(roster);
    EXPECT_EQ(ReadFile("golfers.hkc"), "Zoëÿ~ZOE~\r\nMüller~MULLER~\r\n");
}

TEST(Roster, SavedNamesCannotSplitTheirLine)
{
    TempWorkDir dir;
    TRoster roster;
    const int n = roster.Add();
    // The 18 bytes reach to the end of "Hidden", so the NUL and the text behind it really get into
    // the name. The save ends the name at the NUL and drops "~", CR and LF.
    roster[n].LongName = std::string("Pat~Smith\r\n\0Hidden", 18);
    roster[n].ShortName = "SM~ITH";
    const int m = roster.Add();
    roster[m].LongName = "Lee Jones";
    roster[m].ShortName = "JONES";
    // "SM~ITH" names no score file; the roster is written all the same.
    EXPECT_THROW(SaveRoster(roster), EFileNameError);
    // The file name is checked on the short name in memory, still with its "~", while the line
    // gets SMITH. That is why an error and a well-formed line come from the same save.
    EXPECT_EQ(ReadFile("golfers.hkc"), "PatSmith~SMITH~\r\nLee Jones~JONES~\r\n");
    LoadRoster(roster);
    EXPECT_EQ(Names(roster), (std::vector<std::pair<std::string, std::string>>{{"PatSmith", "SMITH"},
                                                                               {"Lee Jones", "JONES"}}));
}

TEST(Roster, ARebuiltRosterTakesOnlyFilesThatAShortNameCanReach)
{
    TempWorkDir dir;
    const std::string scores = "19960826~MEADOW CREEK~85~70.5~121~~\r\n";
    const std::vector<std::string> taken = {"smith.hkp", "ABCDEFGH.hkp", "X-1_2.HKP"};
    std::vector<std::string> refused = {"LONGERTHAN8.hkp", "A~B.hkp", "O NEIL.hkp", "Zo\xC3\xAB.hkp", "A.B.hkp"};
    for (const std::string &file : taken)
        WriteFile(file, scores);
    for (const std::string &file : refused)
        WriteFile(file, scores);
    // Only the extension, a hidden file: no name of a golfer at all.
    WriteFile(".hkp", scores);

    TRoster roster;
    // The old entry must be gone after the load: the list is emptied first, not added to.
    std::vector<std::string> skipped = {"left from before"};
    LoadRoster(roster, &skipped);
    SortRoster(roster);
    EXPECT_EQ(Names(roster), (std::vector<std::pair<std::string, std::string>>{
                                 {"ABCDEFGH", "ABCDEFGH"}, {"X-1_2", "X-1_2"}, {"smith", "smith"}}));
    std::sort(skipped.begin(), skipped.end());
    std::sort(refused.begin(), refused.end());
    // ".hkp" is missing from the golfers and from this list too: it is ignored without a report.
    EXPECT_EQ(skipped, refused);

    // The golfers reach their scores, and a save touches none of the other files.
    SaveRoster(roster);
    EXPECT_EQ(ReadFile("golfers.hkc"), "ABCDEFGH~ABCDEFGH~\r\nX-1_2~X-1_2~\r\nsmith~smith~\r\n");
    for (const std::string &file : refused)
        EXPECT_EQ(ReadFile(file), scores) << file;
    EXPECT_EQ(ReadFile(".hkp"), scores);
    // Had LONGERTHAN8 been taken, its name cut to eight characters would have led to this new
    // file, with the scores left behind in the old one.
    EXPECT_FALSE(Exists("LONGERTH.hkp"));
    // The files, ".hkp", the roster and the folder's lock file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()),
              static_cast<std::ptrdiff_t>(taken.size() + refused.size() + 3));

    // Read from the roster file, nothing is skipped.
    LoadRoster(roster, &skipped);
    EXPECT_EQ(roster.Count(), 3);
    EXPECT_TRUE(skipped.empty());
    // The list of skipped files may be left out.
    LoadRoster(roster);
    EXPECT_EQ(roster.Count(), 3);
}

// The capacity does not cut a file that already holds more, neither on reading nor on saving.
// Full() must hold beyond the limit as well, so a test for exactly MaxGolfers would not do.
TEST(Roster, AFileBeyondTheCapacityIsReadWhole)
{
    TempWorkDir dir;
    std::string content;
    for (int i = 0; i < MaxGolfers + 5; ++i)
        content += "Golfer " + std::to_string(i) + "~G" + std::to_string(i) + "~\r\n";
    WriteFile("golfers.hkc", content);
    TRoster roster;
    LoadRoster(roster);
    EXPECT_EQ(roster.Count(), MaxGolfers + 5);
    EXPECT_TRUE(roster.Full());
    // With the file gone, the text compared below can come only from the save.
    std::filesystem::remove("golfers.hkc");
    SaveRoster(roster);
    EXPECT_EQ(ReadFile("golfers.hkc"), content);
}
