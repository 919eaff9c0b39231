// The conventions every data file shares: number texts, the line scheme,
// dates, encodings and how files are found and written.
#include "data/convert.h"
#include "data/dates.h"
#include "data/errors.h"
#include "data/files.h"
#include "data/text.h"
#include "support/faults.h"
#include "support/tempdir.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fl;
using fltest::TempWorkDir;

namespace {

std::string ConversionMessage(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EConvertError &e) {
        return e.what();
    }
    return "(no failure)";
}

} // namespace

TEST(Conversion, IntegersAsTheToolkitReadsThem)
{
    const struct { const char *text; int value; } good[] = {
        {"72", 72}, {"  72", 72}, {"+5", 5}, {"-12", -12}, {"007", 7}, {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto &c : good)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;

    for (const char *bad : {"", " ", "72 ", "7.0", "X", "XXX", "1e3", "--1", "2147483648", "0x10", "4 4"})
        EXPECT_EQ(ConversionMessage([&] { StrToInt(bad); }), "'" + std::string(bad) + "' is not a valid integer value");
}

TEST(Conversion, RealsAreCorrectlyRoundedToWorkingPrecision)
{
    // Exactly representable values come through unchanged.
    EXPECT_EQ(StrToFloat("73.5"), Extended(147) / 2);
    EXPECT_EQ(StrToFloat(" -2.25 "), Extended(-9) / 4);
    EXPECT_EQ(StrToFloat("1E3"), Extended(1000));
    EXPECT_EQ(StrToFloat(".5"), Extended(1) / 2);
    EXPECT_EQ(StrToFloat("113."), Extended(113));
    // 0.1 to 64 bits: 0xCCCCCCCCCCCCCCCD * 2^-67 (the last bits round up).
    EXPECT_EQ(StrToFloat("0.1"), ldexp(Extended(0xCCCCCCCCCCCCCCCDull), -67));
    // 70.3: 0x8C9999999999999A * 2^-57 (nearest, ties not involved).
    EXPECT_EQ(StrToFloat("70.3"), ldexp(Extended(0x8C9999999999999Aull), -57));

    for (const char *bad : {"", "XXXX", "7O.3", "70,3", "1e", "--1", "70.3.1", "."})
        EXPECT_EQ(ConversionMessage([&] { StrToFloat(bad); }),
                  "'" + std::string(bad) + "' is not a valid floating point value");
}

// The working range ends at (2^64 - 1) * 2^16320, just below 1.19E4932; the
// smallest value it holds is 2^-16382.
TEST(Conversion, RealsReachTheEndsOfTheWorkingRange)
{
    using boost::multiprecision::cpp_int;
    const Extended largest = ldexp(Extended(0xFFFFFFFFFFFFFFFFull), 16320);
    // Exact decimal texts: the largest value, and the half step above it,
    // which rounds (to even) beyond the range.
    const std::string largestText = ((cpp_int(1) << 64) - 1 << 16320).str();
    const std::string halfStepAbove = ((cpp_int(1) << 65) - 1 << 16319).str();
    const std::string justBelowHalfStep = (((cpp_int(1) << 65) - 1 << 16319) - 1).str();

    EXPECT_EQ(StrToFloat(largestText), largest);
    EXPECT_EQ(StrToFloat(justBelowHalfStep), largest);
    EXPECT_EQ(StrToFloat("-" + largestText), -largest);
    EXPECT_EQ(StrToFloat("1.18973149535723176502E4932"), largest);
    // The top binade, from 2^16383 (about 5.95E4931) up.
    const auto nearest = [](const cpp_int &exact) { return Extended(exact); };
    const cpp_int tenTo4929 = boost::multiprecision::pow(cpp_int(10), 4929);
    EXPECT_EQ(StrToFloat("6E4931"), nearest(600 * tenTo4929));
    EXPECT_GT(StrToFloat("6E4931"), ldexp(Extended(1), 16383));
    EXPECT_EQ(StrToFloat("-6E4931"), -nearest(600 * tenTo4929));
    EXPECT_EQ(StrToFloat("5.95E4931"), nearest(595 * tenTo4929));
    // The smallest.
    const Extended smallest = ldexp(Extended(1), -16382);
    EXPECT_EQ(StrToFloat("3.3621031431120935063E-4932"), smallest);

    for (const std::string &beyond : {halfStepAbove, std::string("1.2E4932"), std::string("-1.2E4932"),
                                      std::string("9E4932"), std::string("1E4933"), std::string("1E99999")})
        EXPECT_EQ(ConversionMessage([&] { StrToFloat(beyond); }),
                  "'" + beyond + "' is not a valid floating point value")
            << beyond.substr(0, 20);
}

// A text ends at its first NUL: what follows it is neither converted nor shown.
TEST(Conversion, ATextEndsAtItsFirstNul)
{
    const std::string_view twelve("12\0" "junk", 7);
    EXPECT_EQ(StrToInt(twelve), 12);
    EXPECT_EQ(StrToFloat(twelve), Extended(12));
    const std::string_view bad("X\0" "12", 4);
    EXPECT_EQ(ConversionMessage([&] { StrToInt(bad); }), "'X' is not a valid integer value");
    EXPECT_EQ(ConversionMessage([&] { StrToFloat(bad); }), "'X' is not a valid floating point value");
    const std::string_view empty("\0" "5", 2);
    EXPECT_EQ(ConversionMessage([&] { StrToFloat(empty); }), "'' is not a valid floating point value");
}

TEST(LineScheme, FieldsAreClosedByTildes)
{
    const auto read = [](std::string_view line, int fields) {
        std::vector<std::string> got(static_cast<std::size_t>(fields), "placeholder");
        const FieldScan scan = ScanFields(line, fields, [&](int i, std::string_view text) {
            got[static_cast<std::size_t>(i)] = text;
        });
        return std::make_pair(got, std::string(scan.tail));
    };
    EXPECT_EQ(read("SMITH~", 2).first, (std::vector<std::string>{"SMITH", "placeholder"}));
    EXPECT_EQ(read("ONE~TWO~THREE~FOUR", 2).first, (std::vector<std::string>{"ONE", "TWO"}));
    EXPECT_EQ(read("", 2).first, (std::vector<std::string>{"placeholder", "placeholder"}));
    EXPECT_EQ(read("~~", 2).first, (std::vector<std::string>{"", ""}));
    // Characters after the last "~" are not a field; they come back as the tail.
    const auto unclosed = read("A~B", 3);
    EXPECT_EQ(unclosed.first, (std::vector<std::string>{"A", "placeholder", "placeholder"}));
    EXPECT_EQ(unclosed.second, "B");
}

// The reading scheme for a list of n fields, character by character: the
// plain reference for ScanFields, which finds the "~" eight characters at a
// time.
struct PlainScan {
    std::vector<std::string> fields;
    std::string tail;
    friend bool operator==(const PlainScan &, const PlainScan &) = default;
};

PlainScan PlainFields(const std::string &line, int n)
{
    PlainScan out;
    std::string collected;
    for (const char c : line) {
        if (static_cast<int>(out.fields.size()) == n)
            break;
        if (c == '~') {
            out.fields.push_back(collected);
            collected.clear();
        } else {
            collected += c;
        }
    }
    if (static_cast<int>(out.fields.size()) < n)
        out.tail = collected;
    return out;
}

// Fields of every length, ending on every place of the eight characters
// searched at once, in lines cut off anywhere.
TEST(LineScheme, ScansRandomLinesAsThePlainSchemeDoes)
{
    std::mt19937 rng(1996);
    const std::vector<std::string> pieces{"~", "~", "A", "70.5", "\xC3\xA9", std::string(9, 'X'), "~~"};
    for (int round = 0; round < 2000; ++round) {
        std::string line;
        const int count = static_cast<int>(rng() % 40);
        for (int k = 0; k < count; ++k)
            line += pieces[rng() % pieces.size()];
        for (const int n : {1, 2, 4, 22}) {
            PlainScan seen;
            const FieldScan scan = ScanFields(line, n, [&](int i, std::string_view text) {
                EXPECT_EQ(i, static_cast<int>(seen.fields.size()));
                seen.fields.emplace_back(text);
            });
            EXPECT_EQ(scan.closed, static_cast<int>(seen.fields.size()));
            seen.tail = scan.tail;
            ASSERT_EQ(seen, PlainFields(line, n)) << "'" << line << "', " << n << " fields";
        }
    }
}

TEST(Text, CutsCountCharactersAndNeverSplitOne)
{
    EXPECT_EQ(CutChars("JOSÉ MARÍA", 4), "JOSÉ");
    EXPECT_EQ(CharCount("JOSÉ MARÍA"), 10u);
    EXPECT_EQ(CutChars("ABC", 10), "ABC");
    EXPECT_EQ(TrueText(std::string_view("PAT\0SMITH", 9)), "PAT");
}

TEST(Text, LinesOfOlderFilesAreReadAsWindows1252)
{
    const struct { const char *bytes, *text; } cases[] = {
        // "Müller" and "Frédéric" as Windows-1252 bytes, and a curly quote (0x92).
        {"M\xFCller~", "Müller~"},
        {"Fr\xE9" "d\xE9ric O\x92Neil", "Frédéric O’Neil"},
        // Valid UTF-8 stays as it is.
        {"Müller", "Müller"},
        // One stray byte in a UTF-8 line: the rest of the line keeps its
        // characters and only that byte is read as Windows-1252.
        {"Zo\xC3\xAB\xFF", "Zoëÿ"},
        {"Caf\xC3\xA9 \xE9t\xE9 \xF0\x9F\x98\x80", "Café été 😀"},
        // Bytes that only look like the start of a character: a lead byte
        // without its continuation, at the end or before ASCII, an overlong
        // form, an encoded surrogate and a continuation byte on its own.
        {"A\xC3", "AÃ"},
        {"\xE2\x82 X", "â‚ X"},
        {"\xC0\xAF", "À¯"},
        {"\xED\xA0\x80", "í\xC2\xA0€"},
        {"\x81\xA9", "\xC2\x81©"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeLine(c.bytes), c.text) << c.bytes;
}

TEST(Text, LinesEndInCrLfLfOrALoneCr)
{
    using Lines = std::vector<std::string>;
    const struct { const char *what; std::string bytes; Lines lines; } cases[] = {
        {"mixed", "A~\r\nB~\nC~", {"A~", "B~", "C~"}},
        {"empty line kept", "A~\r\n\r\n", {"A~", ""}},
        {"empty file", "", {}},
        {"byte order mark", "\xEF\xBB\xBFX~\r\n", {"X~"}},
        // Files of older systems end their lines with a lone CR.
        {"CR only", "Pat~PAT~\rSam~SAM~\rAl~AL~\r", {"Pat~PAT~", "Sam~SAM~", "Al~AL~"}},
        {"CR only, last without end", "A~\rB~", {"A~", "B~"}},
        {"all three", "A~\rB~\r\nC~\nD~\r", {"A~", "B~", "C~", "D~"}},
        {"empty lines of each end", "\r\r\n\n\n\r", {"", "", "", "", ""}},
        {"LF then CR is two ends", "A~\n\rB~", {"A~", "", "B~"}},
        {"CR only, Windows-1252", "M\xFCller~\rSam~\r", {"Müller~", "Sam~"}},
        {"CR only, one line not UTF-8", "Zo\xC3\xAB~\rM\xFCller~\r", {"Zoë~", "Müller~"}},
        // Copies of files joined into one: each may start with its own mark.
        {"mark on a later line", "A~\r\n\xEF\xBB\xBF" "19960826~\r\n", {"A~", "19960826~"}},
        {"mark on a later CR line", "A~\r\xEF\xBB\xBF" "B~\r", {"A~", "B~"}},
        {"mark on a Windows-1252 line", "A~\r\n\xEF\xBB\xBFM\xFCller~", {"A~", "Müller~"}},
        // A mark with nothing after it, as an empty copy leaves, is no line.
        {"mark alone", "\xEF\xBB\xBF\r\n\xEF\xBB\xBF", {""}},
        {"only a mark", "\xEF\xBB\xBF", {}},
        // Inside a line it is a character of the text.
        {"mark inside a line", "A\xEF\xBB\xBF~\r\n", {"A\xEF\xBB\xBF~"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.what;
        Lines seen;
        ForEachLine(c.bytes, [&seen](std::string_view line) { seen.emplace_back(line); });
        EXPECT_EQ(seen, c.lines) << c.what;
    }
}

// The line ends are searched for many bytes at a time: lines of every length
// and ends on every place of a block, against the rule read byte by byte.
std::vector<std::string> LinesByteByByte(const std::string &bytes)
{
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        while (bytes.compare(i, ByteOrderMark.size(), ByteOrderMark) == 0)
            i += ByteOrderMark.size();
        if (i == bytes.size())
            break;
        std::size_t j = i;
        while (j < bytes.size() && bytes[j] != '\r' && bytes[j] != '\n')
            ++j;
        lines.push_back(bytes.substr(i, j - i));
        i = j + 1 < bytes.size() && bytes[j] == '\r' && bytes[j + 1] == '\n' ? j + 2 : j + 1;
    }
    return lines;
}

TEST(Text, LineEndsAreFoundAnywhereInALongFile)
{
    std::mt19937 rng(1996);
    const std::vector<std::string> pieces{"\r\n", "\r", "\n", "\xEF\xBB\xBF", "~", "19960826~", "\xC3\xA9",
                                          std::string(70, 'x')};
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int count = static_cast<int>(rng() % 90);
        for (int k = 0; k < count; ++k)
            bytes += pieces[rng() % pieces.size()];
        std::vector<std::string> seen;
        ForEachLine(bytes, [&seen](std::string_view line) { seen.emplace_back(line); });
        ASSERT_EQ(seen, LinesByteByByte(bytes)) << "round " << round;
    }
}

TEST(Text, AFieldIsWrittenAsItsTrueTextWithoutTildesOrLineEnds)
{
    const struct { std::string text, written; } cases[] = {
        {"MEADOW CREEK", "MEADOW CREEK~"},
        {"", "~"},
        {"A~B", "AB~"},
        {"PASTED\r\nNAME\r", "PASTEDNAME~"},
        {"~\n~", "~"},
        {std::string("OAK\0~HIDDEN", 11), "OAK~"},
        {"Zoë", "Zoë~"},
    };
    for (const auto &c : cases) {
        std::string line = "before~";
        AppendField(line, c.text);
        EXPECT_EQ(line, "before~" + c.written) << c.text;
    }
}

TEST(Dates, StoredAndDisplayForms)
{
    const struct { const char *stored, *display; } cases[] = {
        {"19960826", "08/26/1996"}, {"960826", "08/26/1996"}, {"050412", "04/12/2005"},
        {"691231", "12/31/2069"},   {"700101", "01/01/1970"}, {"99999999", "99/99/9999"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StoredToDisplayDate(c.stored), c.display) << c.stored;

    EXPECT_EQ(DisplayToStoredDate("08/26/1996"), "19960826");
    EXPECT_EQ(WidenLegacyDate("960826"), "19960826");
    EXPECT_EQ(WidenLegacyDate("050412"), "20050412");
    EXPECT_EQ(WidenLegacyDate("19960826"), "19960826");
}

TEST(Files, NamesAreMatchedWithoutRegardToCase)
{
    TempWorkDir dir;
    fltest::WriteFile("smith.hkp", "x");
    EXPECT_EQ(FindDataFile("SMITH.HKP"), "smith.hkp");
    EXPECT_TRUE(DataFileExists("Smith.hkp"));
    EXPECT_EQ(ReadDataFile("SMITH.HKP"), "x");

    // Writing under another case replaces the file that is there.
    WriteDataFile("SMITH.hkp", "y");
    EXPECT_EQ(fltest::ReadFile("smith.hkp"), "y");
    EXPECT_FALSE(fltest::Exists("SMITH.hkp"));

    // A rename is refused when the new name is taken in any case.
    fltest::WriteFile("jones.hkp", "j");
    EXPECT_FALSE(RenameDataFile("SMITH.HKP", "JONES.HKP"));
    EXPECT_EQ(fltest::ReadFile("jones.hkp"), "j");
    EXPECT_TRUE(RenameDataFile("SMITH.HKP", "SMITHP.HKP"));
    EXPECT_EQ(fltest::ReadFile("SMITHP.HKP"), "y");
    EXPECT_FALSE(RenameDataFile("SMITH.HKP", "OTHER.HKP"));

    EXPECT_TRUE(DeleteDataFile("smithp.hkp"));
    EXPECT_FALSE(DeleteDataFile("smithp.hkp"));

    try {
        ReadDataFile("nobody.hkp");
        FAIL() << "a missing file was read";
    } catch (const EInOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
}

TEST(Files, AFileIsReadWholeInTheCaseItIsAskedFor)
{
    TempWorkDir dir;
    std::string big(65536 * 2 + 7, 'a');
    big.back() = 'z';
    for (const std::string &content : {std::string(), std::string("x"), big}) {
        fltest::WriteFile("smith.hkp", content);
        EXPECT_EQ(ReadDataFile("SMITH.HKP"), content);
        EXPECT_EQ(ReadDataFilePadded("Smith.hkp", 3), content + std::string(3, '\0'));
    }
    // The name as asked for comes first when two cases stand side by side.
    fltest::WriteFile("SMITH.hkp", "upper");
    EXPECT_EQ(ReadDataFile("SMITH.hkp"), "upper");
    EXPECT_EQ(ReadDataFile("smith.hkp"), big);

    // A folder of that name is no file.
    std::filesystem::create_directory("jones.hkp");
    try {
        ReadDataFile("JONES.HKP");
        FAIL() << "a folder was read";
    } catch (const EInOutError &e) {
        EXPECT_STREQ(e.what(), "I/O error 21");
    }
}

// A reader that keeps what it made of a file asks only whether the name
// still leads to the file it read: every way the file can change since
// (a save by rename, as every save of the program makes one, a program
// writing it in place with as many bytes, its removal, another file put in
// its place) says no; nothing done says yes.
TEST(Files, AFileSeenIsToldUnchangedOnlyWhileItIsTheFileRead)
{
    struct Case {
        const char *change;
        void (*make)();
        bool unchanged;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"read by another reader", [] { (void)ReadDataFile("courses.hkc"); }, true},
        {"saved again with the same bytes", [] { WriteDataFile("courses.hkc", "old~\r\n"); }, false},
        {"saved with other bytes", [] { WriteDataFile("courses.hkc", "new~\r\n"); }, false},
        {"written in place, longer", [] { fltest::WriteFile("courses.hkc", "newer~\r\n"); }, false},
        {"written in place, as long", [] { fltest::WriteFileInPlaceLater("courses.hkc", "new~\r\n"); }, false},
        {"removed", [] { ASSERT_TRUE(DeleteDataFile("courses.hkc")); }, false},
        {"another file renamed onto it",
         [] {
             fltest::WriteFile("other.hkc", "old~\r\n");
             std::filesystem::rename("other.hkc", "courses.hkc");
         },
         false},
    };
    for (const Case &c : cases) {
        TempWorkDir dir;
        fltest::WriteFile("courses.hkc", "old~\r\n");
        TFileSeen seen;
        EXPECT_FALSE(seen.Unchanged("courses.hkc")) << "nothing seen yet";
        EXPECT_EQ(ReadDataFileSeen("courses.hkc", seen), "old~\r\n");
        TFileSeen own;
        EXPECT_EQ(ReadOwnDataFileSeen("courses.hkc", own), "old~\r\n");
        c.make();
        EXPECT_EQ(seen.Unchanged("courses.hkc"), c.unchanged) << c.change;
        EXPECT_EQ(own.Unchanged("courses.hkc"), c.unchanged) << c.change;
        TFileSeen moved = std::move(seen);
        EXPECT_EQ(moved.Unchanged("courses.hkc"), c.unchanged) << c.change << ", moved";
        EXPECT_FALSE(seen.Unchanged("courses.hkc")) << "what was moved from has seen nothing"; // NOLINT(bugprone-use-after-move)
        moved.Forget();
        EXPECT_FALSE(moved.Unchanged("courses.hkc")) << c.change << ", forgotten";
    }
}

// No file where none was is unchanged until one is made; a file found under
// another letter case is read again each time, and a read fault fails the
// question as it fails a read.
TEST(Files, AbsenceAndOtherCasesAndFaultsOfAFileSeen)
{
    TempWorkDir dir;
    TFileSeen seen;
    EXPECT_EQ(ReadOwnDataFileSeen("courses.whs", seen), std::nullopt);
    EXPECT_TRUE(seen.Unchanged("courses.whs"));
    fltest::WriteFile("courses.whs", "x");
    EXPECT_FALSE(seen.Unchanged("courses.whs"));
    EXPECT_EQ(ReadOwnDataFileSeen("courses.whs", seen), "x");
    EXPECT_TRUE(seen.Unchanged("courses.whs"));

    TFileSeen any;
    EXPECT_EQ(ReadDataFileSeen("nobody.hkc", any), std::nullopt);
    EXPECT_FALSE(any.Unchanged("nobody.hkc")) << "no file found in any case: read again";
    fltest::WriteFile("COURSES.HKC", "upper");
    EXPECT_EQ(ReadDataFileSeen("courses.hkc", any), "upper");
    EXPECT_FALSE(any.Unchanged("courses.hkc"));

    const fltest::FaultScope fault([](TFileStep step, std::string_view path) {
        return step == TFileStep::Read && path == "courses.whs" ? EIO : 0;
    });
    EXPECT_THROW((void)seen.Unchanged("courses.whs"), EInOutError);
}

TEST(Files, NamesThatLeaveTheFolderAreRefused)
{
    TempWorkDir dir;
    for (const char *bad : {"", ".", "..", "../x.hkp", "a/b.hkp", "a\\b.hkp", "tab\t.hkp"}) {
        EXPECT_THROW(WriteDataFile(bad, "x"), EFileNameError) << bad;
        EXPECT_THROW(FindDataFile(bad), EFileNameError) << bad;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

namespace {

// The folder's entries, sorted, but for the lock file that stays there.
std::vector<std::string> FolderEntries(const std::filesystem::path &dir)
{
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        if (e.path().filename() != fl::FolderLockFileName)
            names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Saves name in a child process that dies of SIGXFSZ half way through,
// leaving its temporary file behind.
void KillASaveHalfWay(const std::string &name)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Files may grow to 4 KiB only: the write fails part way and SIGXFSZ
        // ends the process in the middle of the save.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteDataFile(name, std::string(200000, 'A'));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
}

} // namespace

// A save that fails half way, or a program that dies half way through one,
// leaves the file as it was.
TEST(Files, AnInterruptedSaveLeavesTheOldFileWhole)
{
    TempWorkDir dir;
    const std::string old = "Pat Smith~SMITH~\r\n";
    fltest::WriteFile("golfers.hkc", old);
    const std::string big(200000, 'A');

    ASSERT_NO_FATAL_FAILURE(KillASaveHalfWay("golfers.hkc"));
    EXPECT_EQ(fltest::ReadFile("golfers.hkc"), old);
    // What the dead process left is a hidden temporary file, never the data file.
    for (const auto &e : std::filesystem::directory_iterator(dir.Path())) {
        if (e.path().filename().string().find(".tmp-") != std::string::npos)
            std::filesystem::remove(e.path());
    }

    // The same limit with the signal ignored: the failure is reported and the
    // temporary file is gone.
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteDataFile("golfers.hkc", big);
        } catch (const EInOutError &e) {
            ::_exit(e.code() == EFBIG ? 3 : 4);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(second, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(fltest::ReadFile("golfers.hkc"), old);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"golfers.hkc"});
}


// A lock on the whole of the file name, as a save in progress holds on its
// temporary file: the descriptor, to close when the save is over.
int HoldLocked(const std::string &name)
{
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
    return fd;
}

// The temporary files of a save have a few names per data file, used again
// and again: what a killed save left is taken over or cleared by the next
// save of the same file, without a look at the rest of the folder.
TEST(Files, ASaveRemovesWhatKilledSavesOfThatFileLeft)
{
    TempWorkDir dir;
    fltest::WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    fltest::WriteFile("courses.hkc", "ONE~70.0~113~\r\n");
    ASSERT_NO_FATAL_FAILURE(KillASaveHalfWay("golfers.hkc"));
    ASSERT_NO_FATAL_FAILURE(KillASaveHalfWay("courses.hkc"));
    // A save killed while two others ran.
    fltest::WriteFile(".golfers.hkc.tmp-3", "A");
    // Names that only look alike are not temporary files of golfers.hkc;
    // neither are the names earlier versions of the program gave theirs.
    const std::vector<std::string> others = {"golfers.hkc.tmp-1",       ".golfers.hkc.tmp-notes", ".golfers.hkc.tmp-",
                                             ".golfers.hkc.tmp-1.bak",  ".golfers.hkc.old",       ".golfers.hkc2.tmp-1",
                                             ".golfers.hkc.tmp-1-0",    ".golfers.hkc.tmp-8"};
    for (const std::string &name : others)
        fltest::WriteFile(name, "keep");
    // A save in progress in another instance of the program holds its file locked.
    const std::string live = ".golfers.hkc.tmp-1";
    fltest::WriteFile(live, "live");
    const int fd = HoldLocked(live);
    ASSERT_EQ(FolderEntries(dir.Path()).size(), others.size() + 6) << "the killed saves left their files";

    WriteDataFile("golfers.hkc", "Lee Jones~JONES~\r\n");
    ::close(fd);

    EXPECT_EQ(fltest::ReadFile("golfers.hkc"), "Lee Jones~JONES~\r\n");
    EXPECT_EQ(fltest::ReadFile(live), "live");
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"golfers.hkc", "courses.hkc", live, ".courses.hkc.tmp-0"});
    std::sort(expected.begin(), expected.end());
    // The temporary file of the killed save of courses.hkc waits for its own file's save.
    EXPECT_EQ(FolderEntries(dir.Path()), expected);

    WriteDataFile("courses.hkc", "TWO~71.0~120~\r\n");
    EXPECT_FALSE(fltest::Exists(".courses.hkc.tmp-0"));
}

// What killed saves of earlier versions of the program left (their names
// carried a process id, a count and a random number) is cleared when the
// program starts on the folder, but for what a save still holds locked.
TEST(Files, TemporaryFilesOfEarlierVersionsAreClearedAtTheStart)
{
    TempWorkDir dir;
    fltest::WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    for (const std::string name : {".golfers.hkc.tmp-1-0", ".GOLFERS.HKC.tmp-41-7-12345", ".SMITH.hkp.tmp-9-9-9"})
        fltest::WriteFile(name, "stale");
    // The data file, names that only look alike, a save's own name (which
    // the saves clear) and the one held.
    const std::vector<std::string> others = {
        "golfers.hkc",      "golfers.hkc.tmp-1-2", ".golfers.hkc.tmp-notes", ".golfers.hkc.tmp-",
        ".golfers.hkc.old", ".golfers.hkc.tmp-3",  ".golfers.hkc.tmp--1",    ".golfers.hkc.tmp-1-2.bak",
        ".golfers.hkc.tmp-999999-1"};
    for (const std::string &name : others) {
        if (name != "golfers.hkc")
            fltest::WriteFile(name, "keep");
    }
    // A save in progress in an earlier version holds its file with flock.
    const int fd = ::open(".golfers.hkc.tmp-999999-1", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    RemoveOldTemporaryFiles();
    ::close(fd);
    std::vector<std::string> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(dir.Path()), expected);
}

// Every name a save could take was left by killed saves: the first is taken
// over and the rest cleared.
TEST(Files, TemporaryNamesLeftByKilledSavesDoNotStopASave)
{
    TempWorkDir dir;
    fltest::WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    for (int slot = 0; slot < 8; ++slot)
        fltest::WriteFile(".golfers.hkc.tmp-" + std::to_string(slot), "stale and longer than the new content");

    WriteDataFile("golfers.hkc", "Lee Jones~JONES~\r\n");
    EXPECT_EQ(fltest::ReadFile("golfers.hkc"), "Lee Jones~JONES~\r\n");
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"golfers.hkc"});
}

// A save in another program holds the first names: this one takes the next,
// and leaves theirs alone.
TEST(Files, ASaveTakesANameThatNoOtherSaveHolds)
{
    TempWorkDir dir;
    fltest::WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    std::vector<int> held;
    for (int slot = 0; slot < 7; ++slot) {
        const std::string name = ".golfers.hkc.tmp-" + std::to_string(slot);
        fltest::WriteFile(name, "theirs");
        held.push_back(HoldLocked(name));
    }
    WriteDataFile("golfers.hkc", "Lee Jones~JONES~\r\n");
    EXPECT_EQ(fltest::ReadFile("golfers.hkc"), "Lee Jones~JONES~\r\n");
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ(fltest::ReadFile(".golfers.hkc.tmp-" + std::to_string(slot)), "theirs") << slot;
    for (const int fd : held)
        ::close(fd);
}
