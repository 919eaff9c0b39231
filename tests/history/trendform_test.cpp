#include "history/trendform.h"

#include "engine/posted.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QScatterSeries>
#include <QTest>
#include <QToolTip>

using namespace fltest;
using fltest::Posted;
using fltest::TableOf;
using fltest::WithDifferential;

namespace {

// Eight scores a week apart, newest first from 03/02/2024; the one of 02/17
// has no rating. Differentials 14.3, 9.7, -, 20.1, 11.8, 15.2, 13.0, 16.6.
fl::TScoreTable Season()
{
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
        if (!WaitActive(form))
            throw std::runtime_error("the trend window did not open");
    }

    AppFixture app;
    QPointer<fl::TTrendForm> form;
};

// A point of the chart: the day at noon, as the window places it, and a value.
QPointF At(int month, int day, double value)
{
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
    EXPECT_TRUE(t.form->ChartView->isVisible());
    EXPECT_FALSE(t.form->ShortfallLabel->isVisible());

    // Seven usable: the lowest two, 9.7 and 11.8, are today's.
    EXPECT_EQ(Texts(t.form->UsedDots), (QStringList{"02/03 11.8", "02/24 9.7"}));
    EXPECT_EQ(Texts(t.form->OtherDots),
              (QStringList{"01/13 16.6", "01/20 13.0", "01/27 15.2", "02/10 20.1", "03/02 14.3"}));
    EXPECT_EQ(t.form->UsedDots->brush().style(), Qt::SolidPattern);
    EXPECT_EQ(t.form->UsedDots->brush().color(), t.form->UsedDots->pen().color()) << "filled";
    EXPECT_EQ(t.form->OtherDots->brush().color(), QColor(Qt::white)) << "hollow";
    EXPECT_NE(t.form->OtherDots->pen().color(), QColor(Qt::white));

    // The fifth usable score brings 11.8 * 0.96 = 11.3; 9.7 makes it 9.3 on
    // 02/24; with seven two are used on 03/02, (9.7 + 11.8) / 2 * 0.96 = 10.3.
    EXPECT_EQ(Texts(t.form->IndexSteps),
              (QStringList{"02/10 11.3", "02/24 11.3", "02/24 9.3", "03/02 9.3", "03/02 10.3"}));

    const auto axes = t.form->ChartView->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    auto *dates = qobject_cast<QDateTimeAxis *>(axes.first());
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->format(), "MM/dd/yyyy");
    EXPECT_LT(dates->min().date(), QDate(2024, 1, 13));
    EXPECT_GT(dates->max().date(), QDate(2024, 3, 2));
}

TEST(TrendWindow, APointsTooltipNamesDateCourseScoreAndDifferential)
{
    Trend t(Season());
    // What the series tells when the pointer comes onto the dot of 02/24 and leaves it.
    emit t.form->UsedDots->hovered(At(2, 24, 9.7), true);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "02/24/2024  OAK\nScore 90, differential 9.7, used");
    emit t.form->UsedDots->hovered(At(2, 24, 9.7), false);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000));

    emit t.form->OtherDots->hovered(At(1, 20, 13.0), true);
    EXPECT_EQ(QToolTip::text(), "01/20/2024  OAK\nScore 93, differential 13.0");
    QToolTip::hideText();
}

TEST(TrendWindow, WithoutAnIndexItSaysWhyInsteadOfDrawing)
{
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
        EXPECT_FALSE(t.form->ChartView->isVisible());
        EXPECT_TRUE(t.form->ShortfallLabel->isVisible());
        EXPECT_EQ(t.form->ShortfallLabel->text(), c.text);
        EXPECT_EQ(t.form->UsedDots, nullptr);
        Click(t.form, "OkButton");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !t.form; }, 1000)) << "freed once closed";
    }
}
