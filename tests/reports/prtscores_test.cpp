#include "reports/prtscores.h"
#include "shell/mainform.h"
#include "support/choice.h"
#include "support/gui.h"
#include "support/printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fltest;

namespace {

// Scores newest first, as the golfer list hands them over: a score of 80
// to 99 at 70.0 / 113 gives a differential of score - 70.
fl::TScoreTable Scores(int count)
{
    fl::TScoreTable table;
    for (int n = 0; n < count; ++n) {
        fl::TScoreRec &rec = table[table.Add()];
        rec.Date = std::to_string(20241228 - n);
        rec.CourseName = n % 2 ? "MEADOW CREEK" : "THE OLD COURSE AT ST ANDREWS";
        rec.Score = std::to_string(80 + (n * 7) % 20);
        rec.Rating = "70.0";
        rec.Slope = "113";
        rec.AdjScore = rec.Score;
    }
    return table;
}

const fl::TGolferRec Smith{"Pat Smith", "SMITH"};

QStringList LinesOf(const std::string &bytes)
{
    QStringList lines;
    for (std::size_t from = 0, to; (to = bytes.find("\r\n", from)) != std::string::npos; from = to + 2) {
        QString line = QString::fromStdString(bytes.substr(from, to - from));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
    }
    return lines;
}

} // namespace

// The file "<short name>.hko" and the printed report carry the same lines;
// a report longer than a page runs on to the next.
TEST(PrintScoreHistory, TheFileAndThePrintedReportCarryTheSameLines)
{
    AppFixture app;
    const fl::TScoreTable scores = Scores(60);
    fl::TUsedScores used{};
    WriteFile("smith.HKO", "an earlier report\r\n");

    ChoiceAnswerer choices;
    choices.Queue(ChoiceAnswerer::Answer::Second);
    app.boxes.Queue(QMessageBox::Ok);
    fl::PrintScoreHistory(fl::MainForm, Smith, scores, used);
    ASSERT_EQ(choices.Seen().size(), 1u);
    EXPECT_EQ(choices.Seen()[0].caption, "Printer or File");
    EXPECT_EQ(choices.Seen()[0].question, "Output scores to the printer or to a file?");
    EXPECT_EQ(choices.Seen()[0].first, "Printer");
    EXPECT_EQ(choices.Seen()[0].second, "File");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Score file \"SMITH.hko\" created.");
    EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::NoIcon);
    // An earlier file of the name in another letter case is the one replaced.
    EXPECT_FALSE(Exists("SMITH.hko"));
    const std::string file = ReadFile("smith.HKO");
    EXPECT_EQ(file.substr(0, 48), "FAIRLARK PERSONAL GOLF HISTORY FOR:  Pat Smith\r\n");
    EXPECT_NE(file.find("\r\n*  1 - 12/28/2024  THE OLD COURSE AT ST A  80     70.0    113     10.0\r\n"),
              std::string::npos);
    // The index marks ten of the twenty most recent scores.
    for (const int position : used)
        EXPECT_LE(position, 20);

    const QString pdf = QString::fromStdString((app.dir.Path() / "history.pdf").string());
    auto printer = PrintDialogAnswerer::ToPdf(pdf);
    choices.Queue(ChoiceAnswerer::Answer::First);
    app.boxes.Queue(QMessageBox::Ok);
    fl::PrintScoreHistory(fl::MainForm, Smith, scores, used);
    EXPECT_EQ(app.boxes.Seen().back().text, "Printing completed.");
    const std::vector<QStringList> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    QStringList printed = pages[0];
    const QStringList written = LinesOf(file);
    // A page ends at a score line, so no empty line is lost between the pages.
    printed += pages[1];
    EXPECT_EQ(printed, written);
}

TEST(PrintScoreHistory, CancellingTheChoiceOrThePrintDialogDoesNothing)
{
    AppFixture app;
    const fl::TScoreTable scores = Scores(3);
    fl::TUsedScores used{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const fl::TUsedScores before = used;
    auto printer = PrintDialogAnswerer::Cancelling();
    ChoiceAnswerer choices;
    for (const auto answer : {ChoiceAnswerer::Answer::Cancel, ChoiceAnswerer::Answer::CloseFrame,
                              ChoiceAnswerer::Answer::First}) {
        choices.Queue(answer);
        fl::PrintScoreHistory(fl::MainForm, Smith, scores, used);
    }
    EXPECT_EQ(choices.Seen().size(), 3u);
    EXPECT_EQ(printer.Asked(), 1);
    EXPECT_TRUE(app.boxes.Seen().empty());
    EXPECT_FALSE(Exists("SMITH.hko"));
    EXPECT_EQ(used, before);
}
