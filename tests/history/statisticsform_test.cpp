/*
 * Opens the statistics window on a small hand-made score table and checks what it shows: the text
 * figures, the distribution bars and the running average. It then repeats part of this for a
 * single year and ends with the saved picture and the printed page. Card builds the records, and
 * Items reads the list back as text. The records carry no pars, so the course file has to be in
 * place before the window opens.
 */
#include "history/statisticsform.h"

#include "shell/mainform.h"
#include "support/charts.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/printing.h"
#include "support/saveas.h"

#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineSeries>
#include <QListWidget>
#include <QTest>

using namespace fltest;

namespace {

const std::string Courses = "MEADOW CREEK~72.0~113~72~4~4~3~5~4~4~3~4~5~4~3~5~4~4~4~3~5~4~\r\n";

// Without hole scores the loop writes nothing, which makes a card of totals only. The putts go to
// each hole given, and the window takes 0 as not entered: the round of 90 has 0 on every hole, yet
// the putts per round stay at 36.0.
fl::TScoreRec Card(const std::string &date, int gross, const std::vector<int> &holes, int putts)
{
    fl::TScoreRec rec;
    rec.Date = date;
    rec.CourseName = "MEADOW CREEK";
    rec.Score = std::to_string(gross);
    for (std::size_t h = 0; h < holes.size(); ++h) {
        rec.HoleScore[h] = std::to_string(holes[h]);
        rec.Putts[h] = std::to_string(putts);
    }
    return rec;
}

QStringList Items(const QListWidget *list)
{
    QStringList items;
    for (int r = 0; r < list->count(); ++r)
        items << list->item(r)->text();
    return items;
}

} // namespace

TEST(StatisticsWindow, TheFiguresTheChartsAndAYearChosen)
{
    AppFixture app;
    WriteFile("courses.hkc", Courses);
    // Two rounds: par on every hole (2 putts a hole), and a bogey on every
    // hole a year earlier (no putts entered), plus a card of totals only.
    const std::vector<int> pars{4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 5, 4, 4, 4, 3, 5, 4};
    std::vector<int> bogeys = pars;
    for (int &h : bogeys)
        ++h;
    fl::TScoreTable scores;
    // The scoring average takes all three cards, (72 + 81 + 90) / 3 = 81.0; the figures by hole
    // take only the two with hole scores.
    scores[scores.Add()] = Card("20240615", 72, pars, 2);
    scores[scores.Add()] = Card("20240101", 81, {}, 0);
    scores[scores.Add()] = Card("20230615", 90, bogeys, 0);
    fl::TStatisticsForm *form = fl::OpenStatisticsForm(fl::MainForm, QStringLiteral("Pat Smith"), scores, {});
    ASSERT_TRUE(WaitActive(form));
    EXPECT_EQ(form->windowTitle(), "Statistics - Pat Smith");
    // One round made par and the other one over on every hole, hence +0.50 throughout. With all
    // holes tied, best and worst both name the first three.
    EXPECT_EQ(Items(Control<QListWidget>(form, "FiguresList")),
              (QStringList{"Rounds counted: 2 of 18 holes, hole by hole",
                           "Cards of totals only: 1 (in the scoring average only)", "Scoring average: 81.0",
                           "Par 3s: 3.50 (+0.50) over 8 holes", "Par 4s: 4.50 (+0.50) over 20 holes",
                           "Par 5s: 5.50 (+0.50) over 8 holes", "Eagle or better: 0.0 %", "Birdie: 0.0 %",
                           "Par: 50.0 %", "Bogey: 50.0 %", "Double bogey: 0.0 %", "Worse: 0.0 %",
                           "Putts per round: 36.0, per hole: 2.00", "Home course: MEADOW CREEK",
                           "Best holes: 1 (par 4, +0.50), 2 (par 4, +0.50), 3 (par 3, +0.50)",
                           "Worst holes: 1 (par 4, +0.50), 2 (par 4, +0.50), 3 (par 3, +0.50)"}));
    // value(0) gives null when the series has no set, so the next check ends the test before the
    // pointer is used. The bars run from eagle upwards, which makes 2 par and 3 bogey.
    const QBarSet *bars = Series<QBarSeries>(form, "Distribution")->barSets().value(0);
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->at(2), 50.0);
    EXPECT_EQ(bars->at(3), 50.0);
    ASSERT_EQ(Series<QLineSeries>(form, "AverageLine")->count(), 3);
    // The running average goes from the oldest card on: 90, then (90 + 81) / 2 = 85.5, then 243 /
    // 3 = 81.
    EXPECT_EQ(Series<QLineSeries>(form, "AverageLine")->at(0).y(), 90.0);
    EXPECT_EQ(Series<QLineSeries>(form, "AverageLine")->at(1).y(), 85.5);
    EXPECT_EQ(Series<QLineSeries>(form, "AverageLine")->at(2).y(), 81.0);

    // The year 2023 from the keyboard: all, the last 20, 2024, 2023.
    EXPECT_EQ(Control<QComboBox>(form, "RangeBox")->count(), 4);
    Control<QComboBox>(form, "RangeBox")->setFocus();
    QTest::keyClick(Control<QComboBox>(form, "RangeBox"), Qt::Key_End);
    EXPECT_EQ(Control<QComboBox>(form, "RangeBox")->currentText(), "2023");
    EXPECT_EQ(form->Statistics().Rounds, 1);
    // No card of 2023 has totals only, so that line is gone and the scoring average moves up to
    // row 1.
    EXPECT_EQ(Items(Control<QListWidget>(form, "FiguresList")).value(1), "Scoring average: 90.0");
    EXPECT_EQ(Series<QBarSeries>(form, "Distribution")->barSets().value(0)->at(3), 100.0);

    const QString png = QDir::current().filePath(QStringLiteral("stats.png"));
    {
        SaveAs dialog(png);
        // The answers are set up before the click, which does not return until the dialogs it
        // opens are answered.
        app.boxes.Queue(QMessageBox::Ok);
        Click(form, "SaveButton");
        EXPECT_EQ(dialog.asked.value(1), QDir::current().filePath(QStringLiteral("statistics.png")));
    }
    EXPECT_FALSE(QImage(png).isNull());
    const QString printed = QDir::current().filePath(QStringLiteral("printed.pdf"));
    {
        auto dialog = PrintDialogAnswerer::ToPdf(printed);
        app.boxes.Queue(QMessageBox::Ok);
        Click(form, "PrintButton");
        EXPECT_EQ(app.boxes.Seen().back().text, "Printing completed.");
    }
    EXPECT_EQ(PdfPages(printed).size(), 1u);
    form->close();
}
