#include "reports/prtscores.h"
#include "shell/mainform.h"
#include "support/choice.h"
#include "support/gui.h"
#include "support/printing.h"
#include "ui/method.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>

#include <string>
#include <vector>

using namespace fltest;

// Texts print as texts in the failures (defined beside the window tests).
void PrintTo(const QString &text, std::ostream *os);

namespace {

// Scores newest first, as the golfer list hands them over: a score of 80
// to 99 at 70.0 / 113 gives a differential of score - 70.
fl::TGolferScores Scores(int count)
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
    fl::TGolferScores scores;
    scores.Assign(table, {});
    return scores;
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

// A printed page without the "Page N of M" line under its body and the
// empty lines above that line.
QStringList Body(QStringList page, int n, int of)
{
    EXPECT_FALSE(page.isEmpty());
    if (page.isEmpty())
        return page;
    const QString number = page.takeLast();
    EXPECT_EQ(number.trimmed(), QStringLiteral("Page %1 of %2").arg(n).arg(of));
    while (!page.isEmpty() && page.back().isEmpty())
        page.removeLast();
    return page;
}

} // namespace

// The file "<short name>.hko" and the printed report carry the same lines;
// a report longer than a page runs on to the next.
TEST(PrintScoreHistory, TheFileAndThePrintedReportCarryTheSameLines)
{
    AppFixture app;
    const fl::TGolferScores scores = Scores(60);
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
    const QStringList written = LinesOf(file);
    const QStringList head{written[0], "", "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF"};
    ASSERT_TRUE(written.contains(head[2]));
    // Each page numbered under its body, the second headed by the title and
    // the columns' header.
    const QStringList first = Body(pages[0], 1, 2);
    const QStringList second = Body(pages[1], 2, 2);
    EXPECT_EQ(second.mid(0, 3), head);
    // A page ends at a score line, so no empty line is lost between the pages.
    EXPECT_EQ(first + second.mid(3), written);
}

// A long history of a long name under WHS: every page within the margin,
// headed by the whole title (wrapped at a word) and the columns' header,
// and numbered "Page N of M".
TEST(PrintScoreHistory, EveryPageIsHeadedNumberedAndWithinTheMargin)
{
    AppFixture app;
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    const fl::TGolferScores scores = Scores(200);
    fl::TUsedScores used{};
    const std::string name = "Maximiliane Wolfeschlegelsteinhausen-Bos"; // 40 characters, as long as names go
    ASSERT_EQ(name.size(), 40u);
    const fl::TGolferRec golfer{name, "MAXW"};

    const QString pdf = QString::fromStdString((app.dir.Path() / "history.pdf").string());
    auto printer = PrintDialogAnswerer::ToPdf(pdf);
    ChoiceAnswerer choices;
    choices.Queue(ChoiceAnswerer::Answer::First);
    app.boxes.Queue(QMessageBox::Ok);
    fl::PrintScoreHistory(fl::MainForm, golfer, scores, used);
    EXPECT_EQ(app.boxes.Seen().back().text, "Printing completed.");

    // Courier 12 prints ten characters an inch between half-inch margins.
    QPrinter sheet(QPrinter::HighResolution);
    const auto lineChars = static_cast<qsizetype>(sheet.pageLayout().fullRect(QPageLayout::Inch).width() * 10 - 10 + 0.01);
    const std::vector<QStringList> pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 5u);
    const int count = static_cast<int>(pages.size());
    const QString header = "       DATE        COURSE                  SCORE  RATING  SLOPE   DIFF";
    const QString title = QString::fromStdString("FAIRLARK PERSONAL GOLF HISTORY (WORLD HANDICAP SYSTEM) FOR:  " + name);
    QStringList body;
    for (int p = 0; p < count; ++p) {
        SCOPED_TRACE(p + 1);
        for (const QString &line : pages[static_cast<std::size_t>(p)])
            EXPECT_LE(line.size(), lineChars) << line.toStdString();
        const QStringList lines = Body(pages[static_cast<std::size_t>(p)], p + 1, count);
        ASSERT_GE(lines.size(), 4);
        // The title in two lines, broken between two words.
        EXPECT_EQ((lines[0] + " " + lines[1]).simplified(), title.simplified());
        EXPECT_TRUE(title.startsWith(lines[0] + " ")) << lines[0].toStdString();
        EXPECT_TRUE(title.endsWith(" " + lines[1])) << lines[1].toStdString();
        if (p > 0) {
            EXPECT_EQ(lines[2], "");
            EXPECT_EQ(lines[3], header);
            body += lines.mid(4);
        } else {
            body += lines;
        }
    }
    // Every score is there once, in order.
    int n = 0;
    for (const QString &line : body) {
        if (line.size() > 4 && line.mid(4, 3) == " - ") {
            EXPECT_EQ(line.mid(1, 3).trimmed().toInt(), ++n) << line.toStdString();
        }
    }
    EXPECT_EQ(n, 200);
}

TEST(PrintScoreHistory, CancellingTheChoiceOrThePrintDialogDoesNothing)
{
    AppFixture app;
    const fl::TGolferScores scores = Scores(3);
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
