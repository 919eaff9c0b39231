/*
 * Checks the program's CSV writing and reading against RFC 4180 and against each other. Records
 * are quoted and joined by the writer, then read back by Python or by the program's own reader.
 * For random bytes a plain second reader, ReferenceRead, decides what must be read and what
 * refused. FieldsOf reduces the reader's records to their fields, so that they compare with plain
 * tables. The last tests take up how the separator is found and how a file to import reports its
 * form. The random generators have fixed seeds, so a failing round can be run again.
 */
#include "data/csv.h"

#include "data/errors.h"
#include "data/files.h"
#include "data/text.h"

#include "support/csvread.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// A comma, a double quote, a CR or an LF in the text calls for quotes, and a quote inside is
// doubled: a lone quote becomes four, two around it and two for itself.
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
    // The comma alone shows that there are two fields, so empty ones need no quotes here.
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
    // The file is read back only after the commit, which puts it in place under its name.
    file.Commit();
    EXPECT_EQ(fltest::ReadCsvWithPython("awkward.csv"), Awkward);

    // CR LF ends as the RFC has them, no byte order mark.
    const std::string bytes = fltest::ReadFile("awkward.csv");
    // The header is 17 characters and its CR LF makes 19. Comparing from the first byte also shows
    // that no byte order mark stands before it.
    EXPECT_EQ(bytes.substr(0, 19), "Golfer,Index,Note\r\n");
    // The last record takes 16 bytes. The LF inside its quoted field stays a bare LF although the
    // record ends in CR LF, so line ends within fields are not converted.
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
    // Two leftovers with different numbers, since clearing just one of them would leave the folder
    // littered.
    fltest::WriteFile((dir.Path() / "exports" / ".PAT.csv.tmp-5").string(), "stale");

    fl::TextFileWriter file = fl::TextFileWriter::AtPath(path);
    fl::WriteCsvRecord(file, {"a", "b"});
    file.Commit();

    EXPECT_EQ(fltest::ReadFile(path), "a,b\r\n");
    std::vector<std::string> left;
    for (const auto &e : std::filesystem::directory_iterator(dir.Path() / "exports"))
        left.push_back(e.path().filename().string());
    // One name is left: the old contents were replaced, both stale files are gone, and the writer
    // left no temporary file of its own.
    EXPECT_EQ(left, std::vector<std::string>{"PAT.csv"});
    // Nothing went into the data folder.
    EXPECT_FALSE(fltest::Exists("PAT.csv"));

    // A bare name is a data file.
    fl::WriteFileAtPath("here.csv", "x\r\n");
    EXPECT_EQ(fltest::ReadFile("here.csv"), "x\r\n");

    try {
        // The missing folder is not created for the caller; the write fails with the system's
        // reason.
        fl::WriteFileAtPath((dir.Path() / "missing" / "PAT.csv").string(), "x");
        FAIL() << "wrote into a folder that is not there";
    } catch (const fl::EInOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    // A path that ends in a slash names no file, which is a different error from a folder that is
    // missing.
    EXPECT_THROW(fl::WriteFileAtPath((dir.Path() / "exports").string() + "/", "x"), fl::EFileNameError);
}

} // namespace

namespace {

using Records = std::vector<std::vector<std::string>>;

// Leaves out Line and Row, which have checks of their own further down.
Records FieldsOf(const std::vector<fl::TCsvRecord> &records)
{
    Records fields;
    for (const fl::TCsvRecord &record : records)
        fields.push_back(record.Fields);
    return fields;
}

// The reader as RFC 4180 puts it, a character at a time, for the fuzzing
// below to hold the reader to: none on a fault.
std::optional<Records> ReferenceRead(std::string bytes)
{
    // rfind with position 0 matches at the very start or not at all. One mark is dropped; a second
    // one after it would stay as text of the first field.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    // Looks at the whole text before any field is read, so a bad byte refuses the input wherever
    // it stands, inside quotes too.
    if (!fl::IsValidUtf8(bytes))
        return std::nullopt;
    Records records;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    // A CR counts as a break only with an LF right after it. At the end of the input the answer is
    // false, so callers need no check of their own.
    const auto atBreak = [&](std::size_t k) {
        return k < n && (bytes[k] == '\n' || (bytes[k] == '\r' && k + 1 < n && bytes[k + 1] == '\n'));
    };
    // To be called only where atBreak holds: on a lone CR it would swallow the byte after it.
    const auto skipBreak = [&](std::size_t &k) { k += bytes[k] == '\r' ? 2 : 1; };
    while (i < n) {
        if (bytes[i] == '\r' && !atBreak(i))
            return std::nullopt;
        // An empty line gives no record, while a line holding just two quotes does not start with
        // a break and gives a record with one empty field.
        if (atBreak(i)) {
            skipBreak(i);
            continue;
        }
        std::vector<std::string> record;
        // One turn for each field. After a comma there is another turn even at the end of the
        // input, so "a," gives two fields, the second one empty.
        while (true) {
            std::string field;
            if (i < n && bytes[i] == '"') {
                ++i;
                while (true) {
                    // The input ended while the quotes were still open.
                    if (i >= n)
                        return std::nullopt;
                    if (bytes[i] == '"') {
                        // Two quotes in a row stand for one in the field, and the field goes on; a
                        // single one closes it. The text "a""b" within its quotes thus yields a"b.
                        if (i + 1 < n && bytes[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // Inside quotes commas, line breaks and even a lone CR are plain text.
                    field += bytes[i++];
                }
            } else {
                while (i < n && bytes[i] != ',' && bytes[i] != '\r' && bytes[i] != '\n') {
                    // A quote is allowed in a field only when the field began with one, so c"d is
                    // refused.
                    if (bytes[i] == '"')
                        return std::nullopt;
                    field += bytes[i++];
                }
            }
            record.push_back(field);
            if (i < n && bytes[i] == ',') {
                ++i;
                continue;
            }
            // The last record needs no line end.
            if (i >= n)
                break;
            // Neither a comma nor the end follows the field. What is left to refuse is text after
            // a closing quote, as in "a"b, or a CR without its LF.
            if (!atBreak(i))
                return std::nullopt;
            skipBreak(i);
            break;
        }
        records.push_back(record);
    }
    return records;
}

} // namespace

TEST(CsvReading, QuotesCommasLineBreaksAndTheEndsOfLines)
{
    struct {
        std::string bytes;
        Records records;
    } const cases[] = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},               // LF, no end on the last
        {"\xEF\xBB\xBF" "Date,Course\r\n", {{"Date", "Course"}}}, // the byte order mark dropped
        {"\"Smith, Pat\",\"the \"\"old\"\" course\"\r\n", {{"Smith, Pat", "the \"old\" course"}}},
        {"\"two\r\nlines\",x\n", {{"two\r\nlines", "x"}}},
        {"\"line\nend\"", {{"line\nend"}}},
        {",,\r\n", {{"", "", ""}}},
        {"\"\"\r\n", {{""}}},
        {"a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}}, // empty lines are no records
        {" 9.7 , x", {{" 9.7 ", " x"}}},        // blanks are part of the field
        {"Zoë,Ørsted", {{"Zoë", "Ørsted"}}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FieldsOf(fl::ReadCsv(c.bytes)), c.records) << c.bytes;

    // The line each record starts on and its row.
    const auto records = fl::ReadCsv("h1,h2\r\n\"a\nb\",c\r\n\r\nd,e\r\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ((std::vector<int>{records[0].Line, records[1].Line, records[2].Line}), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ((std::vector<int>{records[0].Row, records[1].Row, records[2].Row}), (std::vector<int>{1, 2, 3}));
}

TEST(CsvReading, EveryFaultIsRefusedWithItsLine)
{
    struct {
        std::string bytes;
        const char *message;
    } const cases[] = {
        {"a,b\r\nc\"d,e\r\n", "line 2: a double quote inside a field that does not start with one"},
        {"\"a\"b,c", "line 1: text after the closing double quote of a field"},
        {"a\r\n\"never\r\nclosed", "line 2: a quoted field that has no closing double quote"},
        {"a\rb", "line 1: a CR that no LF follows"},
        {"a\r\nb,\xC3(\r\n", "line 2: the text is not UTF-8"},
        {"\xEF\xBB\xBF\xFF", "line 1: the text is not UTF-8"},
    };
    for (const auto &c : cases) {
        try {
            (void)fl::ReadCsv(c.bytes);
            ADD_FAILURE() << "read: " << c.bytes;
        } catch (const fl::ECsvError &e) {
            // The whole message is compared, so a change of wording in the reader has to be made
            // here too.
            EXPECT_STREQ(e.what(), c.message) << c.bytes;
        }
    }
}

// Records written by the program's own writer come back field for field,
// with either line end and with or without the byte order mark.
TEST(CsvReading, WhatTheWriterWritesComesBackWhole)
{
    std::mt19937 rng(4180);
    const std::vector<std::string> pieces{",", "\"", "\r\n", "\n", "\r", "x", "Zoë", " ", "~", "\"\"", ""};
    for (int round = 0; round < 400; ++round) {
        // One to six records of one to five fields. None is without fields, as such a record has
        // no written form that could come back.
        Records records(1 + rng() % 6);
        for (auto &record : records) {
            record.resize(1 + rng() % 5);
            for (auto &field : record) {
                // Nought to five pieces, so fields can be empty, and quotes and line breaks meet
                // in odd orders.
                for (int k = static_cast<int>(rng() % 6); k > 0; --k)
                    field += pieces[rng() % pieces.size()];
            }
        }
        const std::string end = round % 2 ? "\r\n" : "\n";
        // Every third round starts with the mark, every second one uses CR LF, and every fifth
        // leaves out the last line end. As 2, 3 and 5 share no factor, thirty rounds go through
        // all combinations.
        std::string bytes = round % 3 ? "" : "\xEF\xBB\xBF";
        for (std::size_t r = 0; r < records.size(); ++r)
            bytes += fl::CsvRecord(records[r]) + (r + 1 < records.size() || round % 5 ? end : "");
        ASSERT_EQ(FieldsOf(fl::ReadCsv(bytes)), records) << "round " << round;
    }
}

// Bytes of every kind the reader meets, put together at random: it reads
// what the character-by-character reading reads, and refuses what it refuses.
TEST(CsvReading, RandomBytesAreReadAsTheRfcHasIt)
{
    std::mt19937 rng(1996);
    // A lone 0xC3 needs a continuation byte after it, and no piece begins with one, so a text that
    // contains this piece has to be refused.
    const std::vector<std::string> pieces{",", "\"", "\"\"", "\r\n", "\n", "\r", "a", "9.7", "\xC3\xA9", "\xC3",
                                          "\xEF\xBB\xBF", " ", "~"};
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        for (int k = static_cast<int>(rng() % 40); k > 0; --k)
            bytes += pieces[rng() % pieces.size()];
        const std::optional<Records> expected = ReferenceRead(bytes);
        try {
            const Records read = FieldsOf(fl::ReadCsv(bytes));
            // Comes before the comparison, because expected must hold a value when it is
            // dereferenced there.
            ASSERT_TRUE(expected) << "round " << round << ": read what must be refused";
            ASSERT_EQ(read, *expected) << "round " << round;
        } catch (const fl::ECsvError &) {
            ASSERT_FALSE(expected) << "round " << round << ": refused what can be read";
            ++refused;
        }
    }
    // Both kinds were met.
    EXPECT_GT(refused, 100);
    // With the check above, this guards the test itself: if nearly all rounds went one way, the
    // other half of the comparison would hardly be tried.
    EXPECT_LT(refused, 2900);
}

// The separator is the header line's: a spreadsheet writes ";" where the
// decimal point is a comma, and a tab when told to.
TEST(CsvReading, TheSeparatorIsFoundFromTheHeaderLine)
{
    // In the last case the first line has one semicolon and the second three commas, so counting
    // over the whole text would give the wrong answer. A header with no separator at all, or an
    // empty one, falls back to the comma.
    const struct {
        const char *header;
        char separator;
    } cases[] = {
        {"Date,Course,Score", ','},
        {"Date;Course;Score", ';'},
        {"Date\tCourse\tScore", '\t'},
        {"\"Course; or Nine\",Score", ','}, // quoted separators do not count
        {"\"Course, Nine\";Score;Rating", ';'},
        {"Name", ','},
        {"", ','},
        {"Date;Course\nA,B,C,D", ';'}, // the first line only
    };
    for (const auto &c : cases)
        EXPECT_EQ(fl::CsvSeparatorOf(c.header), c.separator) << c.header;
}

TEST(CsvReading, AFileToImportIsReadAsItWasWritten)
{
    // In the second case the byte 0xFC is ü in Windows-1252 and comes back as the UTF-8 bytes C3
    // BC. In the third an empty line stands before the header, and the tab is still found.
    const struct {
        const char *what;
        std::string bytes;
        Records records;
        fl::TCsvForm form;
    } cases[] = {
        {"UTF-8 with commas", "\xEF\xBB\xBFName,Short\r\nZo\xC3\xAB,Z\r\n", {{"Name", "Short"}, {"Zo\xC3\xAB", "Z"}}, {',', false}},
        {"Windows-1252 with semicolons", "Name;Short\r\n\"M\xFCller; Jr\";MJ\r\n",
         {{"Name", "Short"}, {"M\xC3\xBCller; Jr", "MJ"}}, {';', true}},
        {"tabs, a comma in a field", "\r\nName\tShort\nSmith, Pat\tPS\n", {{"Name", "Short"}, {"Smith, Pat", "PS"}},
         {'\t', false}},
    };
    for (const auto &c : cases) {
        // Problem and form are made anew for each case, so nothing is carried over from the one
        // before.
        std::string problem;
        fl::TCsvForm form;
        EXPECT_EQ(FieldsOf(fl::ReadCsvToImport(c.bytes, problem, form)), c.records) << c.what;
        EXPECT_EQ(problem, "") << c.what;
        EXPECT_EQ(form.Separator, c.form.Separator) << c.what;
        EXPECT_EQ(form.Windows1252, c.form.Windows1252) << c.what;
    }
    EXPECT_EQ(fl::CsvFormText({';', true}),
              "Columns separated by semicolons. The file is not UTF-8: its text was read as Windows-1252.");
    EXPECT_EQ(fl::CsvFormText({'\t', false}), "Columns separated by tabs.");
    EXPECT_EQ(fl::CsvFormText({',', false}), "Columns separated by commas.");
}
