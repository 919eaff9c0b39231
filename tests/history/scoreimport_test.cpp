// File › Import Scores from CSV… of the score history window: the rows
// looked at first, the good ones taken as unsaved changes, the bad ones
// listed; and the round trip of an export into a golfer without scores.

#include "history/golferform.h"
#include "history/scoreimportform.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/importpreview.h"
#include "support/saveas.h"
#include "ui/method.h"

#include "data/scores.h"
#include "data/text.h"
#include "data/whsfiles.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>

using namespace fltest;

namespace {

const std::string Courses = "MEADOW CREEK~70.5~121~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n";

// What the preview shows once it is open, then the button pressed in it.
class PreviewAnswerer {
public:
    explicit PreviewAnswerer(bool import)
    {
        const TPreviewControls preview;
        summary = preview.Summary->text();
        format = preview.Format->text();
        form = preview.FileForm->text();
        importCaption = preview.Import->text();
        const QTreeWidget *list = preview.Rows;
        for (int k = 0; k < list->columnCount(); ++k) {
            const QHeaderView *header = list->header();
            fitted = fitted && header->sectionResizeMode(k) != QHeaderView::ResizeToContents
                     && (k == list->columnCount() - 1
                         || header->sectionSize(k) >= static_cast<const QAbstractItemView *>(list)->sizeHintForColumn(k));
        }
        for (int k = 0; k < list->topLevelItemCount(); ++k) {
            const QTreeWidgetItem *item = list->topLevelItem(k);
            rows << item->text(0) + QLatin1Char(' ') + item->text(6);
        }
        preview.Press(import);
    }

    QString summary, format, form, importCaption;
    QStringList rows;
    bool fitted = true; // every column as wide as its cells, sized once
};

// The history window open for a golfer.
fl::TGolferForm *OpenHistory(const char *longName, const char *shortName)
{
    fl::OpenScoreHistory(fl::MainForm, fl::TGolferRec{longName, shortName});
    WaitActive(fl::GolferForm);
    Settle();
    return fl::GolferForm;
}

int ListedScores() { return Control<QListView>(fl::GolferForm, "ScoresListBox")->model()->rowCount(); }
bool SaveEnabled() { return Control<QPushButton>(fl::GolferForm, "SaveButton")->isEnabled(); }

QString InDir(const AppFixture &app, const char *name) { return QString::fromStdString((app.dir.Path() / name).string()); }

} // namespace

// A golfer's scores exported, imported into a golfer without any and saved:
// the score file is the first golfer's, byte for byte.
TEST(ScoreImportWindow, AnExportImportedIntoAGolferWithoutScoresSavesTheSameFile)
{
    AppFixture app;
    WriteFile("courses.hkc", Courses);
    fl::TScoreTable scores;
    for (int k = 0; k < 30; ++k) {
        fl::TScoreRec &rec = scores[scores.Add()];
        // Two rounds a day: rounds of one date keep their order.
        rec.Date = "2024" + std::string(k < 18 ? "06" : "05") + std::to_string(10 + k / 2 % 9);
        rec.CourseName = k % 3 ? "MEADOW CREEK" : "OAK, \"NORTH\" NINE";
        rec.Score = std::to_string(80 + k % 11);
        rec.Rating = k % 7 ? "70.5" : "0";
        rec.Slope = "121";
        rec.Comment = k % 4 ? "" : "Windy, wet; Zoë \"kept\" the card";
        if (k % 2) {
            for (std::size_t h = 0; h < fl::HolesPerRound; ++h) {
                rec.HoleScore[h] = std::to_string(3 + (h + k) % 4);
                rec.Putts[h] = std::to_string(1 + h % 2);
            }
            rec.AdjScore = std::to_string(79 + k % 11);
        }
    }
    fl::SortScores(scores);
    fl::SaveScores(scores, "SMITH");
    WriteFile("NEWBIE.hkp", "");
    const std::string original = ReadFile("SMITH.hkp");

    OpenHistory("Pat Smith", "SMITH");
    const QString csv = InDir(app, "smith.csv");
    {
        SaveAs dialog(csv);
        app.boxes.Queue(QMessageBox::Ok);
        Choose(fl::GolferForm, "ExportCsv1");
    }
    Choose(fl::GolferForm, "Exit1");

    OpenHistory("New Golfer", "NEWBIE");
    ASSERT_EQ(ListedScores(), 0);
    {
        OpenAs dialog(csv);
        Choose(fl::GolferForm, "ImportCsv1");
        PreviewAnswerer preview(true);
        ASSERT_EQ(dialog.asked.size(), 2);
        EXPECT_EQ(dialog.asked[0], "Import Scores from CSV");
        // Where the export went: the data folder.
        EXPECT_EQ(dialog.asked[1], QDir::currentPath());
        EXPECT_EQ(preview.summary, "30 rows: 30 scores to import. Not in the course list: OAK, \"NORTH\" NINE.");
        EXPECT_EQ(preview.format, "Format: Fairlark's scores export.");
        EXPECT_EQ(preview.importCaption, "Import 30 scores");
    }
    EXPECT_EQ(ListedScores(), 30);
    EXPECT_TRUE(SaveEnabled());
    EXPECT_EQ(ReadFile("NEWBIE.hkp"), "") << "nothing is written until Save";
    Click(fl::GolferForm, "SaveButton");
    EXPECT_EQ(ReadFile("NEWBIE.hkp"), original);
}

// With the World Handicap System a nine and a PCC go out in the Played and
// PCC columns and come back in: the preview gives the WHS differentials,
// and Save files the terms beside the scores.
TEST(ScoreImportWindow, WithWhsARoundTripKeepsANineAndThePcc)
{
    AppFixture app;
    WriteFile("courses.hkc", Courses);
    WriteFile("courses.whs", "MEADOW CREEK~1~2~3~4~5~6~7~8~9~10~11~12~13~14~15~16~17~18~35.9~126~35.4~123~\r\n");
    WriteFile("SMITH.hkp", "20240603~MEADOW CREEK~51~70.5~121~~\r\n20240602~MEADOW CREEK~90~70.5~121~~\r\n");
    const std::string terms = "20240603~MEADOW CREEK~1~F~0~\r\n20240602~MEADOW CREEK~1~18~2~\r\n";
    WriteFile("SMITH.whs", terms);
    WriteFile("NEWBIE.hkp", "");
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);

    OpenHistory("Pat Smith", "SMITH");
    const QString csv = InDir(app, "smith.csv");
    {
        SaveAs dialog(csv);
        app.boxes.Queue(QMessageBox::Ok);
        Choose(fl::GolferForm, "ExportCsv1");
    }
    const std::string exported = ReadFile("smith.csv");
    EXPECT_NE(exported.find(",Adjusted Score,Played,PCC,"), std::string::npos);
    EXPECT_NE(exported.find(",Front Nine,0,"), std::string::npos);
    EXPECT_NE(exported.find(",18 Holes,2,"), std::string::npos);
    Choose(fl::GolferForm, "Exit1");

    OpenHistory("New Golfer", "NEWBIE");
    {
        OpenAs dialog(csv);
        Choose(fl::GolferForm, "ImportCsv1");
        PreviewAnswerer preview(true);
        // (90 - 70.5 - 2) x 113 / 121 = 16.34; the nine pending without an index.
        EXPECT_EQ(preview.rows, (QStringList{"2 pending", "3 16.3"}));
    }
    Click(fl::GolferForm, "SaveButton");
    fl::TScoreTable imported;
    fl::LoadScoresNewestFirst(imported, "NEWBIE");
    EXPECT_EQ(fl::LoadWhsScoreTerms(imported, "NEWBIE"),
              (fl::TWhsScoreTermsList{{"F", "0"}, {"18", "2"}}));
}

// The good rows are taken, every bad one is listed with its row and field,
// the rows on file are skipped; Cancel takes nothing.
TEST(ScoreImportWindow, BadRowsAreListedTheGoodOnesTakenAndCancelTakesNothing)
{
    AppFixture app;
    WriteFile("courses.hkc", Courses);
    WriteFile("SMITH.hkp", "20240301~MEADOW CREEK~85~70.5~121~~\r\n");
    WriteFile("scores.csv", "date,course,score,rating,slope\r\n"
                            "2024-03-01,MEADOW CREEK,85,70.5,121\r\n"
                            "03/02/2024,MEADOW CREEK,88,70.5,121\r\n"
                            "2024-03-03,MEADOW CREEK,90,70.5,x\r\n"
                            "20240304,MEADOW CREEK,92,70.5,121\r\n");
    OpenHistory("Pat Smith", "SMITH");
    for (const bool import : {false, true}) {
        OpenAs dialog(InDir(app, "scores.csv"));
        Choose(fl::GolferForm, "ImportCsv1");
        PreviewAnswerer preview(import);
        EXPECT_EQ(preview.summary, "4 rows: 2 scores to import, 1 already on file, 1 that cannot be imported.");
        EXPECT_EQ(preview.rows, (QStringList{"2 row 2: already on file (same date, course and score)", "3 16.3",
                                             "4 row 4: slope 'x' is not a number", "5 20.1"}));
        EXPECT_EQ(ListedScores(), import ? 3 : 1);
        EXPECT_EQ(SaveEnabled(), import);
    }
    EXPECT_EQ(ReadFile("SMITH.hkp"), "20240301~MEADOW CREEK~85~70.5~121~~\r\n");
    // A file that is no file of scores is said so, and nothing changes.
    WriteFile("names.csv", "Name,Phone\r\nPat,555\r\n");
    OpenAs dialog(InDir(app, "names.csv"));
    app.boxes.Queue(QMessageBox::Ok);
    Choose(fl::GolferForm, "ImportCsv1");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The first row names no column Date, Course, Score, Rating, Slope: a file to "
                                        "import needs the columns Date, Course, Score, Rating and Slope. The formats "
                                        "known: Fairlark's scores export; Date, Course, Score, Rating and Slope "
                                        "columns.");
    EXPECT_EQ(ListedScores(), 3);
    // Leaving without saving: the file as it was.
    app.boxes.Queue(QMessageBox::No);
    Click(fl::GolferForm, "ExitButton");
    EXPECT_EQ(ReadFile("SMITH.hkp"), "20240301~MEADOW CREEK~85~70.5~121~~\r\n");
}

// A round twice in the file is said to repeat a row, not to be on file; the
// courses are the catalogue's whatever their letter case and outer blanks,
// and those it does not hold are named.
TEST(ScoreImportWindow, RepeatedRowsAndCoursesOfTheCatalogueAreToldApart)
{
    AppFixture app;
    WriteFile("courses.hkc", Courses + "OAKMONT TEST~71.4~128~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n");
    WriteFile("SMITH.hkp", "20240301~MEADOW CREEK~85~70.5~121~~\r\n");
    WriteFile("scores.csv", "Date,Course,Score,Rating,Slope\r\n"
                            "2024-03-01,meadow creek ,85,70.5,121\r\n"
                            "2024-03-02, OAKMONT TEST ,88,71.4,128\r\n"
                            "2024-03-02,oakmont test,88,71.4,128\r\n"
                            "2024-03-03,Old Links,90,70.5,121\r\n");
    OpenHistory("Pat Smith", "SMITH");
    OpenAs dialog(InDir(app, "scores.csv"));
    Choose(fl::GolferForm, "ImportCsv1");
    PreviewAnswerer preview(true);
    EXPECT_EQ(preview.summary, "4 rows: 2 scores to import, 1 already on file, 1 repeating an earlier row. "
                               "Not in the course list: Old Links.");
    EXPECT_EQ(preview.rows, (QStringList{"2 row 2: already on file (same date, course and score)", "3 14.7",
                                         "4 row 4: the same round as row 3", "5 18.2"}));
    Click(fl::GolferForm, "SaveButton");
    fl::TScoreTable saved;
    fl::LoadScores(saved, "SMITH");
    ASSERT_EQ(saved.Count(), 3);
    EXPECT_EQ(fl::TrueText(saved[2].CourseName), "OAKMONT TEST");
    EXPECT_EQ(fl::TrueText(saved[1].CourseName), "Old Links");
}

// A file of more rounds than the golfer has room for: the most recent are
// taken, and the summary says which were left out.
TEST(ScoreImportWindow, TheMostRecentRoundsAreTakenWhenAllDoNotFit)
{
    AppFixture app;
    WriteFile("courses.hkc", Courses);
    WriteFile("SMITH.hkp", "");
    std::string csv = "Date,Course,Score,Rating,Slope\r\n";
    QDate day(2020, 1, 1);
    for (int k = 0; k < 250; ++k, day = day.addDays(3))
        csv += day.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + ",MEADOW CREEK," + std::to_string(80 + k % 7)
               + ",70.5,121\r\n";
    WriteFile("scores.csv", csv);
    OpenHistory("Pat Smith", "SMITH");
    OpenAs dialog(InDir(app, "scores.csv"));
    Choose(fl::GolferForm, "ImportCsv1");
    PreviewAnswerer preview(true);
    EXPECT_EQ(preview.summary, "250 rows: 200 scores to import. A golfer holds at most 200 scores: there is room for "
                               "200 more, so the most recent are taken and 50 older rows are left out (01/01/2020 to "
                               "05/27/2020).");
    EXPECT_EQ(preview.rows[49], "51 row 51: no room: a golfer holds at most 200 scores, the 200 most recent rounds "
                                "are taken");
    EXPECT_EQ(ListedScores(), 200);
    Click(fl::GolferForm, "SaveButton");
    fl::TScoreTable saved;
    fl::LoadScores(saved, "SMITH");
    ASSERT_EQ(saved.Count(), 200);
    EXPECT_EQ(fl::TrueText(saved[1].Date), day.addDays(-3).toString(QStringLiteral("yyyyMMdd")).toStdString())
        << "the newest round is in";
    EXPECT_EQ(fl::TrueText(saved[200].Date), "20200530") << "the oldest taken is the 51st";
}

// Scores imported and not yet saved are changes of this window like any
// other: a Save over a file another window wrote meanwhile keeps them.
TEST(ScoreImportWindow, ImportedScoresOutliveASaveOverAChangedFile)
{
    AppFixture app;
    WriteFile("courses.hkc", Courses);
    WriteFile("NEWBIE.hkp", "");
    const QString csv = InDir(app, "rounds.csv");
    WriteFile("rounds.csv", "Date,Course,Score,Rating,Slope\r\n2024-06-01,MEADOW CREEK,88,70.5,121\r\n"
                            "2024-06-08,MEADOW CREEK,91,70.5,121\r\n");

    OpenHistory("New Golfer", "NEWBIE");
    {
        OpenAs dialog(csv);
        Choose(fl::GolferForm, "ImportCsv1");
        PreviewAnswerer preview(true);
        EXPECT_EQ(preview.summary, "2 rows: 2 scores to import.");
    }
    ASSERT_EQ(ListedScores(), 2);

    // Another window posts a round for the same golfer meanwhile.
    fl::TScoreTable other;
    fl::TScoreRec &posted = other[other.Add()];
    posted.Date = "20240615";
    posted.CourseName = "MEADOW CREEK";
    posted.Score = "85";
    posted.Rating = "70.5";
    posted.Slope = "121";
    fl::SaveScores(other, "NEWBIE");

    app.boxes.Queue(QMessageBox::Ok);
    Click(fl::GolferForm, "SaveButton");
    EXPECT_EQ(ListedScores(), 3) << "the imported scores are applied onto the file as it is now";
    Click(fl::GolferForm, "SaveButton");
    fl::TScoreTable saved;
    fl::LoadScores(saved, "NEWBIE");
    ASSERT_EQ(saved.Count(), 3);
    EXPECT_EQ(fl::TrueText(saved[1].Score), "85");
    EXPECT_EQ(fl::TrueText(saved[2].Score), "91");
    EXPECT_EQ(fl::TrueText(saved[3].Score), "88");
}

// What a spreadsheet saves as CSV on a European computer: semicolons between
// the fields, the text in Windows-1252. The preview says how it read it.
TEST(ScoreImportWindow, ASemicolonSeparatedWindows1252FileImportsThroughThePreview)
{
    AppFixture app;
    WriteFile("courses.hkc", Courses + "C\xC3\x94TE D'OR~71.2~128~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n");
    WriteFile("NEWBIE.hkp", "");
    WriteFile("tableur.csv", "Date;Course;Score;Rating;Slope\r\n"
                             "2024-06-01;C\xD4TE D'OR;88;71.2;128\r\n"
                             "2024-06-08;MEADOW CREEK;91;70.5;121\r\n");
    OpenHistory("New Golfer", "NEWBIE");
    {
        OpenAs dialog(InDir(app, "tableur.csv"));
        Choose(fl::GolferForm, "ImportCsv1");
        PreviewAnswerer preview(true);
        EXPECT_EQ(preview.summary, "2 rows: 2 scores to import.");
        EXPECT_EQ(preview.form, "Columns separated by semicolons. The file is not UTF-8: its text was read as "
                                "Windows-1252.");
        EXPECT_EQ(preview.format, "Format: Date, Course, Score, Rating and Slope columns.");
        EXPECT_TRUE(preview.fitted);
    }
    ASSERT_EQ(ListedScores(), 2);
    Click(fl::GolferForm, "SaveButton");
    fl::TScoreTable saved;
    fl::LoadScores(saved, "NEWBIE");
    ASSERT_EQ(saved.Count(), 2);
    EXPECT_EQ(fl::TrueText(saved[2].CourseName), "C\xC3\x94TE D'OR");
}
