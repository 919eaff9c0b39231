// The conventions every data file shares: number texts, the line scheme,
// dates, encodings and how files are found and written.
#include "data/convert.h"
#include "data/dates.h"
#include "data/errors.h"
#include "data/files.h"
#include "data/text.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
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

TEST(Text, CutsCountCharactersAndNeverSplitOne)
{
    EXPECT_EQ(CutChars("JOSÉ MARÍA", 4), "JOSÉ");
    EXPECT_EQ(CharCount("JOSÉ MARÍA"), 10u);
    EXPECT_EQ(CutChars("ABC", 10), "ABC");
    EXPECT_EQ(TrueText(std::string_view("PAT\0SMITH", 9)), "PAT");
}

TEST(Text, LinesOfOlderFilesAreReadAsWindows1252)
{
    // "Müller" and "Frédéric" as Windows-1252 bytes, and a curly quote (0x92).
    EXPECT_EQ(DecodeLine("M\xFCller~"), "Müller~");
    EXPECT_EQ(DecodeLine("Fr\xE9" "d\xE9ric O\x92Neil"), "Frédéric O’Neil");
    // Valid UTF-8 stays as it is.
    EXPECT_EQ(DecodeLine("Müller"), "Müller");
}

TEST(Text, LinesEndInCrLfOrLfAndTheLastMayHaveNoEnd)
{
    EXPECT_EQ(SplitLines("A~\r\nB~\nC~"), (std::vector<std::string>{"A~", "B~", "C~"}));
    EXPECT_EQ(SplitLines("A~\r\n\r\n"), (std::vector<std::string>{"A~", ""}));
    EXPECT_EQ(SplitLines(""), std::vector<std::string>{});
    EXPECT_EQ(SplitLines("\xEF\xBB\xBFX~\r\n"), std::vector<std::string>{"X~"});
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

TEST(Files, NamesThatLeaveTheFolderAreRefused)
{
    TempWorkDir dir;
    for (const char *bad : {"", ".", "..", "../x.hkp", "a/b.hkp", "a\\b.hkp", "tab\t.hkp"}) {
        EXPECT_THROW(WriteDataFile(bad, "x"), EFileNameError) << bad;
        EXPECT_THROW(FindDataFile(bad), EFileNameError) << bad;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// A save that fails half way, or a program that dies half way through one,
// leaves the file as it was.
TEST(Files, AnInterruptedSaveLeavesTheOldFileWhole)
{
    TempWorkDir dir;
    const std::string old = "Pat Smith~SMITH~\r\n";
    fltest::WriteFile("golfers.hkc", old);
    const std::string big(200000, 'A');

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Files may grow to 4 KiB only: the write fails part way and SIGXFSZ
        // ends the process in the middle of the save.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteDataFile("golfers.hkc", big);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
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
    ::waitpid(second, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(fltest::ReadFile("golfers.hkc"), old);
    std::vector<std::string> left;
    for (const auto &e : std::filesystem::directory_iterator(dir.Path()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"golfers.hkc"});
}
