#include "data/csv.h"

#include "data/errors.h"
#include "data/files.h"

#include "support/csvread.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(Csv, AFieldIsQuotedOnlyWhenItMustBe)
{
    struct {
        const char *text, *field;
    } const cases[] = {
        {"ALDER BROOK", "ALDER BROOK"},
        {"", ""},
        {" 9.7", " 9.7"}, // blanks are part of the field
        {"Smith, Pat", "\"Smith, Pat\""},
        {"the \"old\" course", "\"the \"\"old\"\" course\""},
        {"\"", "\"\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nend", "\"line\nend\""},
        {"Zoë's, Ørsted", "\"Zoë's, Ørsted\""}, // UTF-8 goes as it is
    };
    for (const auto &c : cases)
        EXPECT_EQ(fl::CsvField(c.text), c.field) << c.text;
}

TEST(Csv, ARecordJoinsItsFields)
{
    EXPECT_EQ(fl::CsvRecord({"a", "b,c", "", "d"}), "a,\"b,c\",,d");
    EXPECT_EQ(fl::CsvRecord({"", ""}), ",");
    // A line with nothing on it would be no record at all.
    EXPECT_EQ(fl::CsvRecord({""}), "\"\"");
}

// Records with every kind of field, as a reader must give them back.
const fltest::CsvRows Awkward = {
    {"Golfer", "Index", "Note"},
    {"Smith, Pat", "9.7", "said \"fore\""},
    {"Zoë Ørsted", "-1.2", "two\r\nlines"},
    {"", "", ""},
    {"lone"},
    {""},
    {"Lee", " 0.0", "a\nb"},
};

TEST(Csv, ASpreadsheetReaderGetsTheFieldsBack)
{
    fltest::TempWorkDir dir;
    fl::TextFileWriter file("awkward.csv");
    for (const auto &row : Awkward)
        fl::WriteCsvRecord(file, row);
    file.Commit();
    EXPECT_EQ(fltest::ReadCsvWithPython("awkward.csv"), Awkward);

    // CR LF ends as the RFC has them, no byte order mark.
    const std::string bytes = fltest::ReadFile("awkward.csv");
    EXPECT_EQ(bytes.substr(0, 19), "Golfer,Index,Note\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 16), "Lee, 0.0,\"a\nb\"\r\n");
}

TEST(Csv, AFileChosenAnywhereIsWrittenWhole)
{
    fltest::TempWorkDir dir;
    std::filesystem::create_directory("exports");
    const std::string path = (dir.Path() / "exports" / "PAT.csv").string();
    fltest::WriteFile(path, "old");
    // What a killed export left beside the file.
    fltest::WriteFile((dir.Path() / "exports" / ".PAT.csv.tmp-0").string(), "stale");
    fltest::WriteFile((dir.Path() / "exports" / ".PAT.csv.tmp-5").string(), "stale");

    fl::TextFileWriter file = fl::TextFileWriter::AtPath(path);
    fl::WriteCsvRecord(file, {"a", "b"});
    file.Commit();

    EXPECT_EQ(fltest::ReadFile(path), "a,b\r\n");
    std::vector<std::string> left;
    for (const auto &e : std::filesystem::directory_iterator(dir.Path() / "exports"))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"PAT.csv"});
    // Nothing went into the data folder.
    EXPECT_FALSE(fltest::Exists("PAT.csv"));

    // A bare name is a data file.
    fl::WriteFileAtPath("here.csv", "x\r\n");
    EXPECT_EQ(fltest::ReadFile("here.csv"), "x\r\n");

    try {
        fl::WriteFileAtPath((dir.Path() / "missing" / "PAT.csv").string(), "x");
        FAIL() << "wrote into a folder that is not there";
    } catch (const fl::EInOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_THROW(fl::WriteFileAtPath((dir.Path() / "exports").string() + "/", "x"), fl::EFileNameError);
}

} // namespace
