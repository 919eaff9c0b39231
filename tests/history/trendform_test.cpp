/*
 * Checks the trend window and the two scale functions behind its axes. Season and the Trend
 * fixture give the window tests a known set of scores in an open window, and At and Texts convert
 * between calendar days and the chart's milliseconds. The window tests read the series and axes
 * back from the chart, then cover saving, printing, a full disk, tooltips and the case of too few
 * scores. The scale tests call StrokeScale and DateScale directly with tables of ranges.
 */
#include "history/chartscale.h"
#include "history/trendform.h"

#include "engine/posted.h"
#include "shell/mainform.h"
#include "support/charts.h"
#include "support/drive.h"
#include "support/faults.h"
#include "support/gui.h"
#include "support/printing.h"
#include "support/saveas.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QCategoryAxis>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QScatterSeries>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <cerrno>
#include <random>

using namespace fltest;
using fltest::Posted;
using fltest::RandomScores;
using fltest::TableOf;
using fltest::WithDifferential;

namespace {

// Eight scores a week apart, newest first from 03/02/2024; the one of 02/17
// has no rating. Differentials 14.3, 9.7, -, 20.1, 11.8, 15.2, 13.0, 16.6.
fl::TScoreTable Season()
{
    // Differentials are given in tenths, so 143 is 14.3. The score with rating 0 has none and must
    // appear neither among the dots nor in the count towards the index.
    return TableOf({WithDifferential(143, "20240302", "ALDER BROOK"), WithDifferential(97, "20240224", "OAK"),
                    Posted("88", "0", "113", "XXX", "20240217", "OAK"), WithDifferential(201, "20240210", "OAK"),
                    WithDifferential(118, "20240203", "ALDER BROOK"), WithDifferential(152, "20240127", "OAK"),
                    WithDifferential(130, "20240120", "OAK"), WithDifferential(166, "20240113", "OAK")});
}

// The trend window over the main window, as the history window opens it.
struct Trend {
    explicit Trend(const fl::TScoreTable &scores)
    {
        form = fl::OpenTrendForm(fl::MainForm, QStringLiteral("Pat Smith"), scores);
        // An ASSERT cannot be used in a constructor, so a window that fails to open is reported by
        // throwing, which ends the test before form is used.
        if (!WaitActive(form))
            throw std::runtime_error("the trend window did not open");
    }

    AppFixture app;
    // Turns null by itself when the window is deleted, which the last test relies on to see that
    // closing frees it.
    QPointer<fl::TTrendForm> form;
};

// A point of the chart: the day at noon, as the window places it, and a value.
QPointF At(int month, int day, double value)
{
    // Noon in local time, as milliseconds since 1970. Texts converts back in local time too, so
    // both name the same day.
    return {static_cast<qreal>(QDateTime(QDate(2024, month, day), QTime(12, 0)).toMSecsSinceEpoch()), value};
}

// The points with their values to the tenth, as the texts of the program.
QStringList Texts(const QXYSeries *series)
{
    QStringList texts;
    for (const QPointF &p : series->points())
        texts << QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(p.x())).toString(QStringLiteral("MM/dd "))
                     + QString::number(p.y(), 'f', 1);
    return texts;
}

} // namespace

TEST(TrendWindow, DotsByDateFilledWhenUsedAndTheIndexAsSteps)
{
    Trend t(Season());
    EXPECT_EQ(t.form->windowTitle(), "Trend - Pat Smith");
    EXPECT_TRUE(Control<QChartView>(t.form, "ChartView")->isVisible());
    EXPECT_FALSE(Control<QLabel>(t.form, "ShortfallLabel")->isVisible());

    // Seven usable: the lowest two, 9.7 and 11.8, are today's.
    EXPECT_EQ(Texts(Series<QScatterSeries>(t.form, "UsedDots")), (QStringList{"02/03 11.8", "02/24 9.7"}));
    // Two used dots and five others make the seven usable scores; 02/17 is missing from both
    // lists.
    EXPECT_EQ(Texts(Series<QScatterSeries>(t.form, "OtherDots")),
              (QStringList{"01/13 16.6", "01/20 13.0", "01/27 15.2", "02/10 20.1", "03/02 14.3"}));
    EXPECT_EQ(Series<QScatterSeries>(t.form, "UsedDots")->brush().style(), Qt::SolidPattern);
    const QScatterSeries *used = Series<QScatterSeries>(t.form, "UsedDots");
    EXPECT_EQ(used->brush().color(), used->pen().color()) << "filled";
    EXPECT_EQ(Series<QScatterSeries>(t.form, "OtherDots")->brush().color(), QColor(Qt::white)) << "hollow";
    // A white outline would make a hollow dot vanish on a white ground, so the outline must have
    // another colour.
    EXPECT_NE(Series<QScatterSeries>(t.form, "OtherDots")->pen().color(), QColor(Qt::white));

    // The fifth usable score brings 11.8 * 0.96 = 11.3; 9.7 makes it 9.3 on
    // 02/24; with seven two are used on 03/02, (9.7 + 11.8) / 2 * 0.96 = 10.3.
    EXPECT_EQ(Texts(Series<QLineSeries>(t.form, "IndexSteps")),
              (QStringList{"02/10 11.3", "02/24 11.3", "02/24 9.3", "03/02 9.3", "03/02 10.3"}));

    // Seven weeks: a tick a week, on the days, each at its day's start.
    const auto axes = Control<QChartView>(t.form, "ChartView")->chart()->axes(Qt::Horizontal);
    // Exactly one date axis, so that first() below is the one the dots are drawn against.
    ASSERT_EQ(axes.size(), 1);
    auto *dates = qobject_cast<QCategoryAxis *>(axes.first());
    ASSERT_NE(dates, nullptr);
    EXPECT_LT(dates->min(), At(1, 13, 0).x());
    EXPECT_GT(dates->max(), At(3, 2, 0).x());
    EXPECT_EQ(dates->categoriesLabels(), (QStringList{"01/15/2024", "01/22/2024", "01/29/2024", "02/05/2024",
                                                      "02/12/2024", "02/19/2024", "02/26/2024"}));
    for (const QString &label : dates->categoriesLabels()) {
        const QDate day = QDate::fromString(label, QStringLiteral("MM/dd/yyyy"));
        // A category's end value is where its label stands. The dots are at noon, so a score
        // played on a tick's day lies half a day to the right of it.
        EXPECT_EQ(dates->endValue(label), static_cast<qreal>(QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch()));
    }
    // 9.3 to 20.1: whole strokes two apart, from 8 to 22.
    auto *strokes =
        qobject_cast<QValueAxis *>(Control<QChartView>(t.form, "ChartView")->chart()->axes(Qt::Vertical).first());
    ASSERT_NE(strokes, nullptr);
    EXPECT_EQ(strokes->min(), 8);
    EXPECT_EQ(strokes->max(), 22);
    EXPECT_EQ(strokes->tickType(), QValueAxis::TicksDynamic);
    // With dynamic ticks the axis counts from the anchor in steps of the interval: 8, 10, 12 and
    // so on up to 22.
    EXPECT_EQ(strokes->tickAnchor(), 8);
    EXPECT_EQ(strokes->tickInterval(), 2);
    EXPECT_EQ(strokes->labelFormat(), "%d");
}

// Every dot whole inside the plot, a few or two hundred of them, and the
// dots spread over the plot's width.
TEST(TrendWindow, NoDotIsCutAndTheDotsFillThePlot)
{
    // The fixed seed gives the same two hundred scores on each run with the same library, so a
    // failure can be repeated.
    std::mt19937 rng(19);
    for (const fl::TScoreTable &scores : {Season(), RandomScores(rng, 200)}) {
        Trend t(scores);
        t.form->resize(900, 600);
        // Lets the window take in its new size before the plot area is read; positions from an
        // older layout would not match it.
        Settle();
        QChart *chart = Control<QChartView>(t.form, "ChartView")->chart();
        const QRectF plot = chart->plotArea();
        // The limits start the wrong way round, so the first dot sets both of them.
        qreal left = plot.right(), right = plot.left();
        for (const char *name : {"UsedDots", "OtherDots"}) {
            QScatterSeries *dots = Series<QScatterSeries>(t.form, name);
            // Half the marker plus the full width of the pen, a little more than the outline
            // really adds.
            const qreal radius = dots->markerSize() / 2 + dots->pen().widthF();
            for (const QPointF &p : dots->points()) {
                // Gives the position in the chart's own coordinates, the same ones plotArea uses,
                // so the two can be compared directly.
                const QPointF at = chart->mapToPosition(p, dots);
                EXPECT_TRUE(plot.contains(QRectF(at - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius))))
                    << "a dot at " << at.x() << ", " << at.y() << " of the plot " << plot.left() << ", "
                    << plot.top() << " to " << plot.right() << ", " << plot.bottom();
                left = std::min(left, at.x());
                right = std::max(right, at.x());
            }
        }
        // Measured between the centres of the outermost dots, over both series together.
        EXPECT_GT(right - left, plot.width() * 0.9);
        EXPECT_LT(right - left, plot.width());
    }
}

TEST(TrendScales, WholeStrokesRoundStepsAndRoom)
{
    // The bounds are multiples of the step with some room at each end. 15.2 alone gets 14 to 16,
    // as 15 would be too close below it; 0.0 to 54.0 starts at -10, because 0 itself would leave
    // no room.
    struct {
        double low, high;
        double scaleLow, scaleHigh, step;
    } const cases[] = {
        {9.3, 20.1, 8, 22, 2},   {13.0, 28.8, 12, 30, 2}, {10.0, 12.0, 9, 13, 1},
        {15.2, 15.2, 14, 16, 1}, {-3.4, 41.7, -10, 50, 10}, {0.0, 54.0, -10, 60, 10},
    };
    for (const auto &c : cases) {
        const fl::TStrokeScale scale = fl::StrokeScale(c.low, c.high);
        EXPECT_EQ(scale.Low, c.scaleLow) << c.low << " to " << c.high;
        EXPECT_EQ(scale.High, c.scaleHigh) << c.low << " to " << c.high;
        EXPECT_EQ(scale.Step, c.step) << c.low << " to " << c.high;
        // Ties the expected bounds to the scale's own margin, so a larger margin fails here even
        // if the bounds stay the same.
        EXPECT_GE(c.low - scale.Low, scale.Margin);
        EXPECT_GE(scale.High - c.high, scale.Margin);
        // The range from 12 to 30 in twos reaches the limit: ten ticks, counting both ends.
        EXPECT_LE(scale.Ticks.size(), 10u);
        for (const double tick : scale.Ticks)
            EXPECT_EQ(tick, std::round(tick));
    }
}

TEST(TrendScales, DatesByDaysMonthsOrYearsAsTheRangeAsks)
{
    using fl::DateUnit;
    // The step grows with the range: 10 days give a tick every 2 days, 49 days one a week, half a
    // year one a month and 28 years one every 5. First ticks fall on round dates: 04/01 for a step
    // of 3 months, 2000 for a step of 5 years. A single day, 03/01/2024, starts a day earlier, on
    // the leap day.
    struct {
        fl::CalendarDate first, last;
        DateUnit unit;
        int step;
        fl::CalendarDate firstTick;
    } const cases[] = {
        {{2024, 3, 1}, {2024, 3, 1}, DateUnit::Days, 1, {2024, 2, 29}},
        {{2024, 3, 1}, {2024, 3, 11}, DateUnit::Days, 2, {2024, 2, 29}},
        {{2024, 1, 13}, {2024, 3, 2}, DateUnit::Days, 7, {2024, 1, 15}},
        {{2023, 12, 16}, {2024, 6, 22}, DateUnit::Months, 1, {2024, 1, 1}},
        {{2023, 2, 10}, {2024, 11, 2}, DateUnit::Months, 3, {2023, 4, 1}},
        {{2020, 5, 5}, {2024, 11, 2}, DateUnit::Years, 1, {2021, 1, 1}},
        {{1996, 8, 26}, {2024, 11, 2}, DateUnit::Years, 5, {2000, 1, 1}},
    };
    for (const auto &c : cases) {
        const fl::TDateScale scale = fl::DateScale(c.first, c.last);
        const auto text = [](const fl::CalendarDate &d) { return fl::DisplayDate(d); };
        SCOPED_TRACE(text(c.first) + " to " + text(c.last));
        EXPECT_EQ(scale.Unit, c.unit);
        EXPECT_EQ(scale.Step, c.step);
        // front() below needs at least one tick, so an empty list ends the test here.
        ASSERT_FALSE(scale.Ticks.empty());
        EXPECT_LE(scale.Ticks.size(), 8u);
        EXPECT_EQ(text(scale.Ticks.front()), text(c.firstTick));
        // Room before the first date and after the last.
        EXPECT_LE(scale.Low, fl::DayNumber(c.first) - 1.0);
        // Day numbers are whole, so the scale reaches at least a full day past the last date, even
        // when both dates are the same.
        EXPECT_GE(scale.High, fl::DayNumber(c.last) + 1.0);
        for (const fl::CalendarDate &tick : scale.Ticks) {
            // Ticks by months or years must fall on the first of a month, and those by years on
            // January 1 as well.
            if (c.unit != DateUnit::Days) {
                EXPECT_EQ(tick.Day, 1);
            }
            if (c.unit == DateUnit::Years) {
                EXPECT_EQ(tick.Month, 1);
            }
        }
    }
    // Turning a date into its number and back must give the same date, also before 1970, where the
    // numbers are negative, and around the ends of February in 1900, which had no leap day, and in
    // 2000, which had one.
    for (const fl::CalendarDate d : {fl::CalendarDate{1970, 1, 1}, fl::CalendarDate{2000, 2, 29},
                                     fl::CalendarDate{1900, 3, 1}, fl::CalendarDate{2024, 12, 31}})
        EXPECT_EQ(fl::DisplayDate(fl::DateOfDay(fl::DayNumber(d))), fl::DisplayDate(d));
    EXPECT_EQ(fl::DayNumber({1970, 1, 1}), 0);
    // The leap day lies between the two, so the difference is 2 and not 1.
    EXPECT_EQ(fl::DayNumber({2000, 3, 1}) - fl::DayNumber({2000, 2, 28}), 2);
}

// The chart as a picture, as a PDF and on paper.
TEST(TrendWindow, TheChartSavesAsPngOrPdfAndPrints)
{
    Trend t(Season());
    const QString png = QString::fromStdString((t.app.dir.Path() / "pat.png").string());
    {
        SaveAs dialog(png);
        t.app.boxes.Queue(QMessageBox::Ok);
        Click(t.form, "SaveButton");
        // The next check reads asked[1], the path the dialog was offered, so the size has to be
        // known first.
        ASSERT_EQ(dialog.asked.size(), 2);
        EXPECT_EQ(dialog.asked[1], QDir::current().filePath(QStringLiteral("trend.png")));
    }
    const QImage picture(png);
    // The picture has twice the width and height of the view on screen.
    EXPECT_EQ(picture.size(), Control<QChartView>(t.form, "ChartView")->size() * 2);
    EXPECT_EQ(t.app.boxes.Seen().back().text, "File \"" + QDir::toNativeSeparators(png) + "\" created.");

    const QString pdf = QString::fromStdString((t.app.dir.Path() / "pat.pdf").string());
    {
        SaveAs dialog(pdf);
        t.app.boxes.Queue(QMessageBox::Ok);
        Click(t.form, "SaveButton");
        // Where the picture went.
        EXPECT_EQ(dialog.asked[1], QString::fromStdString((t.app.dir.Path() / "trend.png").string()));
    }
    const QString printed = QString::fromStdString((t.app.dir.Path() / "printed.pdf").string());
    {
        // Sends the print job to a PDF file, so that its page can be read back like the saved one.
        auto dialog = PrintDialogAnswerer::ToPdf(printed);
        t.app.boxes.Queue(QMessageBox::Ok);
        Click(t.form, "PrintButton");
        EXPECT_EQ(t.app.boxes.Seen().back().text, "Printing completed.");
    }
    for (const QString &file : {pdf, printed}) {
        const std::vector<QStringList> pages = PdfPages(file);
        // The chart must fit on one page, and pages[0] needs that page to exist.
        ASSERT_EQ(pages.size(), 1u);
        // The title and the whole strokes of the scale (pdftotext joins "ff").
        const QString text = pages[0].join(QLatin1Char(' ')).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("of Pat Smith"))) << text.toStdString();
        // The top two labels of the stroke axis, next to each other once simplified() has turned
        // line breaks and runs of blanks into single ones.
        EXPECT_TRUE(text.contains(QStringLiteral("22 20"))) << text.toStdString();
    }

    // On a full disk the picture, or the PDF file printed to, says so, with
    // its name, and the earlier one stays.
    const struct {
        QString path;
        const char *button;
    } full[] = {{png, "SaveButton"}, {printed, "PrintButton"}};
    // Both files exist from the steps above, so each run tries to write over a good file.
    for (const auto &f : full) {
        // The name without its folder serves as the trace, as the fault's filter and as the path
        // ReadFile looks up in the current folder.
        const std::string name = QFileInfo(f.path).fileName().toStdString();
        SCOPED_TRACE(name);
        const std::string earlier = ReadFile(name);
        {
            const FaultScope fault([&](fl::TFileStep step, std::string_view path) {
                // Only writes to a path containing this name fail, with the error for a full disk;
                // 0 lets every other step go through.
                return step == fl::TFileStep::Write && path.find(name) != std::string_view::npos ? ENOSPC : 0;
            });
            // Both dialogs are given an answer, though each button opens only its own, so one
            // block serves the two cases.
            SaveAs dialog(f.path);
            auto printer = PrintDialogAnswerer::ToPdf(f.path);
            // Drops the messages of the earlier saves, so the count of one below covers this click
            // alone.
            t.app.boxes.ClearSeen();
            t.app.boxes.Queue(QMessageBox::Ok);
            Click(t.form, f.button);
        }
        ASSERT_EQ(t.app.boxes.Seen().size(), 1u);
        EXPECT_EQ(t.app.boxes.Seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(t.app.boxes.Seen()[0].text, "Disk full: " + f.path + " was not saved.");
        // Compares the whole content, so a file that was cut short or emptied by the failed write
        // would show up.
        EXPECT_EQ(ReadFile(name), earlier);
    }
}

TEST(TrendWindow, APointsTooltipNamesDateCourseScoreAndDifferential)
{
    Trend t(Season());
    // What the series tells when the pointer comes onto the dot of 02/24 and leaves it.
    emit Series<QScatterSeries>(t.form, "UsedDots")->hovered(At(2, 24, 9.7), true);
    // The signal is emitted directly, without moving the pointer, so the tooltip must come from
    // the point passed in: its day and value pick out the score.
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "02/24/2024  OAK\nScore 90, differential 9.7, used");
    emit Series<QScatterSeries>(t.form, "UsedDots")->hovered(At(2, 24, 9.7), false);
    // Qt may hide a tooltip with a short delay, so the test allows it up to a second.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000));

    emit Series<QScatterSeries>(t.form, "OtherDots")->hovered(At(1, 20, 13.0), true);
    // A dot that is not used gets the same text without the last word.
    EXPECT_EQ(QToolTip::text(), "01/20/2024  OAK\nScore 93, differential 13.0");
    // The tooltip belongs to the whole application, so it is taken down here and not left for the
    // next test.
    QToolTip::hideText();
}

TEST(TrendWindow, WithoutAnIndexItSaysWhyInsteadOfDrawing)
{
    // No scores at all, and four, one short of the five an index needs; the two have different
    // texts. The four are copies of one score, so equal scores count separately.
    struct {
        fl::TScoreTable scores;
        const char *text;
    } const cases[] = {
        {fl::TScoreTable(), "No scores on file."},
        {TableOf(std::vector<fl::TScoreRec>(4, WithDifferential(100, "20240301"))),
         "4 usable scores on file: the chart starts with 5, the fewest that give an index."},
    };
    for (const auto &c : cases) {
        Trend t(c.scores);
        EXPECT_FALSE(Control<QChartView>(t.form, "ChartView")->isVisible());
        EXPECT_TRUE(Control<QLabel>(t.form, "ShortfallLabel")->isVisible());
        EXPECT_EQ(Control<QLabel>(t.form, "ShortfallLabel")->text(), c.text);
        // The series must not exist at all, which is more than the hidden view shows.
        EXPECT_EQ(FindSeries<QScatterSeries>(t.form, "UsedDots"), nullptr);
        Click(t.form, "OkButton");
        // The window is not deleted at the moment of the click, so events are run until the
        // pointer is null, for at most a second.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !t.form; }, 1000)) << "freed once closed";
    }
}
