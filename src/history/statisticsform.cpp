/*
 * Turns a golfer's cards into a list of figures and two charts, for a range of cards picked in a
 * box. The constructor builds the controls, charts and layout once. ShowStatistics then computes
 * the figures for the current choice and refills the list and both charts, at opening and again at
 * each change of the box. Saving and printing go through PaintCharts, which draws the chart views
 * as they stand, so they follow the range on show. StatisticsLines needs no window and makes the
 * text from the figures alone.
 */
#include "statisticsform.h"

#include "history/chartparts.h"
#include "ui/open.h"
#include "ui/qtext.h"
#include "ui/widgets.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace fl {
namespace {

// The order must follow THoleResult: both the lines of text and the bars find their name by the
// number of the result. The array also gives the bar chart its categories, so a change here
// changes both.
constexpr std::array<const char *, HoleResults> ResultNames{"Eagle or better", "Birdie", "Par",
                                                            "Bogey", "Double bogey", "Worse"};

// The "*" in the format takes the number of decimals from places, so Fixed(3.14159, 2) gives
// "3.14". snprintf cuts the text at 31 characters rather than writing past the buffer.
std::string Fixed(double value, int places)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// A negative value brings its own minus sign and zero gets none, so 0.5 gives "+0.50", -0.5 gives
// "-0.50" and 0 gives "0.00".
std::string Signed(double value)
{
    return (value > 0 ? "+" : "") + Fixed(value, 2);
}

// Two holes read like "7 (par 4, +0.52), 12 (par 3, +0.40)". No holes give an empty text.
std::string HolesText(const std::vector<THomeHole> &holes)
{
    std::string text;
    for (const THomeHole &h : holes) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(h.Hole) + " (par " + std::to_string(h.Par) + ", " + Signed(h.AgainstPar) + ")";
    }
    return text;
}

} // namespace

std::vector<std::string> StatisticsLines(const TGolferStatistics &s)
{
    // The lines about cards that count only in part appear when there are such cards; the
    // averages, the shares and the putts have a line even when there is nothing to show, with
    // words in place of the number.
    std::vector<std::string> lines;
    lines.push_back("Rounds counted: " + std::to_string(s.Rounds) + " of 18 holes, hole by hole");
    if (s.TotalsOnly > 0)
        lines.push_back("Cards of totals only: " + std::to_string(s.TotalsOnly) + " (in the scoring average only)");
    if (s.Nines > 0)
        lines.push_back("Nine-hole cards: " + std::to_string(s.Nines) + " (in the figures of holes only)");
    if (s.UnknownPar > 0)
        lines.push_back("Cards at courses without pars in the catalogue: " + std::to_string(s.UnknownPar)
                        + " (not judged against par)");
    lines.push_back("Scoring average: " + (s.ScoringAverage ? Fixed(*s.ScoringAverage, 1) : std::string("none")));
    // ByPar starts at par 3, so par 3 is entry 0 and par 5 is entry 2. AgainstPar is read on the
    // strength of Average having a value, so the two must be present together.
    for (int par = 3; par <= 5; ++par) {
        const TParStatistics &p = s.ByPar[static_cast<std::size_t>(par - 3)];
        lines.push_back("Par " + std::to_string(par) + "s: "
                        + (p.Average() ? Fixed(*p.Average(), 2) + " (" + Signed(*p.AgainstPar(par)) + ") over "
                                             + std::to_string(p.Holes) + " holes"
                                       : std::string("none played")));
    }
    // Share is a fraction of one: 0.25 is listed as "25.0 %".
    for (std::size_t r = 0; r < HoleResults; ++r)
        lines.push_back(std::string(ResultNames[r]) + ": "
                        + Fixed(100.0 * s.Share(static_cast<THoleResult>(r)), 1) + " %");
    // The two putting figures are tested apart, so the line can say "none entered" for the round
    // and still give a figure per hole.
    lines.push_back("Putts per round: " + (s.PuttsPerRound() ? Fixed(*s.PuttsPerRound(), 1) : std::string("none entered"))
                    + (s.PuttsPerHole() ? ", per hole: " + Fixed(*s.PuttsPerHole(), 2) : std::string()));
    // An empty home course leaves out the best and worst holes too.
    if (!s.HomeCourse.empty()) {
        lines.push_back("Home course: " + s.HomeCourse);
        lines.push_back("Best holes: " + HolesText(s.BestHoles));
        lines.push_back("Worst holes: " + HolesText(s.WorstHoles));
    }
    return lines;
}

// The order of the steps matters: Years must be known before CreateControls lists them, and the
// layout needs the widgets of both steps before it. The handlers are connected after the box is
// filled, because adding its first items already changes its current index. The first showing is
// therefore called by hand at the end. Scores and Terms are the form's own copies.
TStatisticsForm::TStatisticsForm(const QString &golferName, const TScoreTable &scores,
                                 const TWhsScoreTermsList &terms)
    : TForm(nullptr, Qt::Window), Scores(scores), Terms(terms)
{
    setObjectName(QStringLiteral("StatisticsForm"));
    setWindowTitle(QStringLiteral("Statistics - ") + golferName);
    SetEscapeCloses(true);
    // The return value is dropped on purpose by the cast, and the window goes on with whatever
    // Courses then holds. ShowStatistics hands that table to every calculation.
    static_cast<void>(LoadCourses(Courses));
    Years = StatisticsYears(Scores);
    CreateControls();
    CreateCharts();
    CreateLayout();
    ConnectHandlers();
    Create();
    ShowStatistics();
}

void TStatisticsForm::CreateControls()
{
    // ShowStatistics reads the choice by position: 0 is all cards, 1 the last 20, and from 2 on
    // the entries of Years in their order. An entry added before the years must change the offset
    // there as well.
    RangeBox = new QComboBox(this);
    RangeBox->setObjectName(QStringLiteral("RangeBox"));
    RangeBox->addItems({QStringLiteral("All cards"), QStringLiteral("The last 20")});
    for (int year : Years)
        RangeBox->addItem(QString::number(year));
    TurnOnlyWithFocus(RangeBox);
    FiguresList = new QListWidget(this);
    FiguresList->setObjectName(QStringLiteral("FiguresList"));
    FiguresList->setAccessibleName(QStringLiteral("Figures"));
    SaveButton = MakeButton(this, QStringLiteral("SaveButton"), QStringLiteral("&Save Chart\u2026"));
    PrintButton = MakeButton(this, QStringLiteral("PrintButton"), QStringLiteral("&Print"));
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
}

void TStatisticsForm::CreateCharts()
{
    auto *bars = new QChart;
    bars->setTitle(QStringLiteral("Holes by result against par"));
    bars->legend()->hide();
    Distribution = new QBarSeries;
    Distribution->setObjectName(QStringLiteral("Distribution"));
    // The series has to be in the chart before an axis can be attached to it. The chart owns the
    // series and axes added to it.
    bars->addSeries(Distribution);
    auto *categories = new QBarCategoryAxis;
    for (const char *name : ResultNames)
        categories->append(QString::fromLatin1(name));
    bars->addAxis(categories, Qt::AlignBottom);
    Distribution->attachAxis(categories);
    // This axis stays for the life of the chart; ShowStatistics only sets its range.
    auto *share = new QValueAxis;
    share->setTitleText(QStringLiteral("% of holes"));
    share->setLabelFormat(QStringLiteral("%.0f"));
    bars->addAxis(share, Qt::AlignLeft);
    Distribution->attachAxis(share);
    DistributionView = MakeChartView(this, bars, 460, 260);
    DistributionView->setObjectName(QStringLiteral("DistributionView"));
    DistributionView->setAccessibleName(QStringLiteral("Chart of the holes by result against par"));

    // No axes are made here: those of the averages depend on the dates and values shown, so
    // ShowStatistics makes them anew each time.
    auto *line = new QChart;
    line->setTitle(QStringLiteral("Scoring average by date"));
    line->legend()->hide();
    AverageLine = new QLineSeries;
    AverageLine->setObjectName(QStringLiteral("AverageLine"));
    AverageLine->setName(QStringLiteral("Scoring average"));
    line->addSeries(AverageLine);
    AverageView = MakeChartView(this, line, 460, 260);
    AverageView->setObjectName(QStringLiteral("AverageView"));
    AverageView->setAccessibleName(QStringLiteral("Chart of the scoring average by date"));
}

void TStatisticsForm::CreateLayout()
{
    auto *rangeLabel = MakeLabel(this, QStringLiteral("RangeLabel"), QStringLiteral("&Cards:"));
    // The buddy makes Alt+C move the focus to the box.
    rangeLabel->setBuddy(RangeBox);
    auto *top = new QHBoxLayout;
    top->addWidget(rangeLabel);
    top->addWidget(RangeBox);
    top->addStretch();
    auto *charts = new QVBoxLayout;
    charts->addWidget(DistributionView);
    charts->addWidget(AverageView);
    auto *middle = new QHBoxLayout;
    // Equal stretch shares the width evenly between the figures and the charts.
    middle->addWidget(FiguresList, 1);
    middle->addLayout(charts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SaveButton);
    buttons->addWidget(PrintButton);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    OkButton->setDefault(true);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(middle, 1);
    column->addLayout(buttons);
    // Each call starts from the widget the last one ended with, which links them into a single
    // chain.
    setTabOrder(RangeBox, FiguresList);
    setTabOrder(FiguresList, SaveButton);
    setTabOrder(SaveButton, PrintButton);
    setTabOrder(PrintButton, OkButton);
}

void TStatisticsForm::ConnectHandlers()
{
    On(RangeBox, &QComboBox::currentIndexChanged, &TStatisticsForm::RangeBoxChange);
    On(SaveButton, &QPushButton::clicked, &TStatisticsForm::SaveButtonClick);
    On(PrintButton, &QPushButton::clicked, &TStatisticsForm::PrintButtonClick);
    On(OkButton, &QPushButton::clicked, &TStatisticsForm::OkButtonClick);
}

void TStatisticsForm::ShowStatistics()
{
    TStatisticsRange range;
    const int choice = RangeBox->currentIndex();
    // The first entry leaves the range as it was constructed. With Years holding 2024 and 2023,
    // choice 3 takes Years[1], which is 2023.
    if (choice == 1)
        range.Which = TStatisticsRange::Kind::Last20;
    else if (choice >= 2) {
        range.Which = TStatisticsRange::Kind::Year;
        range.Year = Years[static_cast<std::size_t>(choice - 2)];
    }
    Shown = GolferStatistics(Scores, Terms, Courses, range);
    FiguresList->clear();
    for (const std::string &line : StatisticsLines(Shown))
        FiguresList->addItem(Q(line));

    // Clearing deletes the old bar set, so a new one is made for each showing and handed to the
    // series below.
    Distribution->clear();
    auto *set = new QBarSet(QStringLiteral("Holes"));
    double highest = 0;
    for (std::size_t r = 0; r < HoleResults; ++r) {
        const double share = 100.0 * Shown.Share(static_cast<THoleResult>(r));
        *set << share;
        highest = std::max(highest, share);
    }
    Distribution->append(set);
    // The top is the highest share rounded up to a full ten: 43.2 gives 50, and 40 stays 40. With
    // no holes at all it is 10, so the axis keeps a height. The cast holds because the one
    // vertical axis of this chart is the QValueAxis from CreateCharts.
    for (QAbstractAxis *axis : DistributionView->chart()->axes(Qt::Vertical))
        static_cast<QValueAxis *>(axis)->setRange(0, std::max(10.0, std::ceil(highest / 10) * 10));

    QChart *plot = AverageView->chart();
    // removeAxis gives the axis back to the caller, who must delete it. The loop walks a list
    // returned by value, which the removal does not change.
    for (QAbstractAxis *axis : plot->axes())
        plot->removeAxis(axis), delete axis;
    AverageLine->clear();
    // Without averages the chart stays blank, with neither points nor axes, and the front and back
    // used below would not exist.
    if (Shown.Averages.empty())
        return;
    double low = Shown.Averages.front().Average, high = low;
    for (const TStatisticsPoint &point : Shown.Averages) {
        AverageLine->append(ChartDay(point.Date), point.Average);
        low = std::min(low, point.Average);
        high = std::max(high, point.Average);
    }
    // The dates of the first and last points are passed as the ends, so Averages must be in order
    // of date.
    AddTrendAxes(plot, Shown.Averages.front().Date, Shown.Averages.back().Date, low, high, QStringLiteral("Strokes"),
                 {AverageLine});
}

// Splits target into two equal halves. For a target 600 high the lower half starts at 300, since
// the bottom of a QRectF is its true edge, without the one-pixel offset of QRect.
void TStatisticsForm::PaintCharts(QPainter &painter, const QRectF &target) const
{
    const QRectF upper(target.topLeft(), QSizeF(target.width(), target.height() / 2));
    const QRectF lower(upper.bottomLeft(), upper.size());
    PaintChartView(painter, DistributionView, upper);
    PaintChartView(painter, AverageView, lower);
}

void TStatisticsForm::RangeBoxChange() { ShowStatistics(); }

void TStatisticsForm::SaveButtonClick()
{
    // The views stand one above the other, so their heights add up: two of 460 by 260 give 460 by
    // 520, which PaintCharts halves again.
    const QSize size(DistributionView->width(), DistributionView->height() + AverageView->height());
    SaveChartPicture(this, QStringLiteral("statistics.png"), windowTitle(), size,
                     [this](QPainter &painter, const QRectF &target) { PaintCharts(painter, target); });
}

void TStatisticsForm::PrintButtonClick()
{
    PrintChartPage(this, [this](QPainter &painter, const QRectF &target) { PaintCharts(painter, target); });
}

void TStatisticsForm::OkButtonClick() { HideToOpener(); }

TStatisticsForm *OpenStatisticsForm(TForm *opener, const QString &golferName, const TScoreTable &scores,
                                    const TWhsScoreTermsList &terms)
{
    return OpenFresh<TStatisticsForm>(opener, golferName, scores, terms);
}

} // namespace fl
