/*
 * Draws the course of a golfer's index as a line of steps among dots for the differentials, or a
 * text in its place when there is too little to draw. The constructor builds the window once and
 * ShowChart decides between chart and text; AddDots then fills the chart with series, tooltips and
 * axes. FolderMethodChanged empties the same chart and sends a new one down that path. The texts
 * of the tooltips lie beside the series and are found by the number of the point, so both must be
 * filled and cleared together.
 */
#include "trendform.h"

#include "history/chartparts.h"
#include "history/chartscale.h"
#include "reports/printdevice.h"
#include "reports/printing.h"
#include "ui/export.h"
#include "ui/filechoice.h"
#include "ui/messages.h"
#include "ui/open.h"
#include "ui/qtext.h"
#include "ui/widgets.h"

#include "data/errors.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTime>
#include <QCategoryAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fl {
namespace {

// A day of the chart: its noon, away from the changes of summer time.
qreal Day(const CalendarDate &date)
{
    // Milliseconds since 1970 serve as the x value, in local time. A day is about 86,400,000 of
    // them, and present-day values, some 1.7 million million, are held exactly by a double.
    return static_cast<qreal>(QDateTime(QDate(date.Year, date.Month, date.Day), QTime(12, 0)).toMSecsSinceEpoch());
}

// Goes down to a double for drawing; the tooltips use the text that came with the dot instead.
qreal Value(const Real48 &x) { return x.Value().convert_to<double>(); }

const QColor DotColour(0x1f, 0x6f, 0xb4);
const QColor IndexColour(0xc0, 0x39, 0x2b);

// The hollow dots are filled with white rather than left clear, so the index line does not show
// through them. The series has no owner until AddDots adds it to the chart.
QScatterSeries *MakeDots(const QString &name, bool filled)
{
    auto *dots = new QScatterSeries;
    dots->setName(name);
    dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    dots->setMarkerSize(9);
    dots->setPen(QPen(DotColour, 1.5));
    dots->setBrush(filled ? QBrush(DotColour) : QBrush(Qt::white));
    return dots;
}

// The point of series nearest to point: the one hovered.
int NearestPoint(const QXYSeries *series, const QPointF &point)
{
    // Stays -1 for a series without points. x counts milliseconds and y strokes, so a single day
    // outweighs any difference in height, and y decides in effect between dots of the same day. On
    // a tie the earlier point is kept.
    int nearest = -1;
    qreal best = std::numeric_limits<qreal>::max();
    for (int k = 0; k < series->count(); ++k) {
        const QPointF p = series->at(k);
        const qreal d = std::abs(p.x() - point.x()) + std::abs(p.y() - point.y());
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    return nearest;
}

} // namespace

// Makes the chart from the scores and hands over to the other constructor, so both ways of opening
// share one path.
TTrendForm::TTrendForm(const QString &golferName, const TScoreTable &scores)
    : TTrendForm(golferName, TrendChart(scores), QStringLiteral("Index"))
{
}

TTrendForm::TTrendForm(const QString &golferName, const TTrendChart &chart, const QString &indexName)
    : TForm(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("TrendForm"));
    setWindowTitle(QStringLiteral("Trend - ") + golferName);
    SetEscapeCloses(true);
    // Both names are set before CreateChart, whose title uses IndexName. GolferName is kept
    // because FolderMethodChanged writes the title again.
    IndexName = indexName;
    GolferName = golferName;
    CreateChart(golferName);
    CreateShortfall(chart);
    CreateButtons();
    CreateLayout();
    ShowChart(chart);
    ConnectHandlers();
    Create();
}

void TTrendForm::CreateChart(const QString &golferName)
{
    auto *plot = new QChart;
    plot->setTitle(IndexName + QStringLiteral(" and differentials of ") + golferName);
    plot->legend()->setAlignment(Qt::AlignBottom);
    // Room at the right for half the label of a tick near the end.
    QMargins margins = plot->margins();
    margins.setRight(margins.right() + plot->font().pointSize() * 4);
    plot->setMargins(margins);
    // The view takes over the chart, which is why the chart is kept in no field and is reached
    // through ChartView->chart().
    ChartView = new QChartView(plot, this);
    ChartView->setObjectName(QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumSize(640, 400);
}

// What the window says in place of the chart while there is too little to draw.
void TTrendForm::CreateShortfall(const TTrendChart &chart)
{
    // The label is made even when its text is empty, since a later change of method can bring a
    // shortfall to a window that opened with a chart.
    ShortfallLabel = new QLabel(Q(chart.Shortfall), this);
    ShortfallLabel->setObjectName(QStringLiteral("ShortfallLabel"));
    ShortfallLabel->setAlignment(Qt::AlignCenter);
    ShortfallLabel->setMinimumSize(480, 160);
    ShortfallLabel->setWordWrap(true);
}

void TTrendForm::CreateButtons()
{
    SaveButton = MakeButton(this, QStringLiteral("SaveButton"), QStringLiteral("Save Chart…"));
    PrintButton = MakeButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print…"));
    OkButton = MakeButton(this, QStringLiteral("OkButton"), QStringLiteral("OK"));
    OkButton->setDefault(true);
}

void TTrendForm::CreateLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    buttons->addWidget(PrintButton);
    buttons->addWidget(OkButton);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    // The chart and the label have the same stretch and take the same place: ShowChart hides one
    // of them, and a hidden widget takes no room in a layout.
    layout->addWidget(ChartView, 1);
    layout->addWidget(ShortfallLabel, 1);
    layout->addLayout(buttons);
}

// The chart, or the shortfall in its place, and what can be done with it.
void TTrendForm::ShowChart(const TTrendChart &chart)
{
    // An empty Shortfall is the sign that there is a chart to draw. AddDots relies on it, as it
    // needs at least one dot. Otherwise the buttons for saving and printing are disabled.
    const bool drawn = chart.Shortfall.empty();
    ChartView->setVisible(drawn);
    ShortfallLabel->setVisible(!drawn);
    SaveButton->setEnabled(drawn);
    PrintButton->setEnabled(drawn);
    if (drawn)
        AddDots(chart);
}

void TTrendForm::FolderMethodChanged()
{
    // A window that was given no source keeps the chart it opened with.
    if (!ChartSource)
        return;
    const auto [chart, indexName] = ChartSource();
    QChart *plot = ChartView->chart();
    // This deletes the series, and their hover connections go with them. The pointers are cleared
    // at once, because they stay null when the new chart has a shortfall and AddDots is not
    // called.
    plot->removeAllSeries();
    UsedDots = OtherDots = nullptr;
    IndexSteps = nullptr;
    // The chart gives up an axis when it is removed, so it has to be deleted here. AddDots makes
    // new ones to fit the new values.
    for (QAbstractAxis *axis : plot->axes()) {
        plot->removeAxis(axis);
        delete axis;
    }
    // AddDots appends to these lists. Old texts left in front would shift the numbering, and each
    // dot would show the text of another.
    UsedTexts.clear();
    OtherTexts.clear();
    IndexName = indexName;
    plot->setTitle(IndexName + QStringLiteral(" and differentials of ") + GolferName);
    ShortfallLabel->setText(Q(chart.Shortfall));
    ShowChart(chart);
}

// The hovering of the dots is connected in AddDots instead, since the series are made anew with
// each chart.
void TTrendForm::ConnectHandlers()
{
    On(SaveButton, &QPushButton::clicked, &TTrendForm::SaveButtonClick);
    On(PrintButton, &QPushButton::clicked, &TTrendForm::PrintButtonClick);
    On(OkButton, &QPushButton::clicked, &TTrendForm::OkButtonClick);
}

void TTrendForm::AddDots(const TTrendChart &chart)
{
    QChart *plot = ChartView->chart();
    UsedDots = MakeDots(QStringLiteral("Differential used today"), true);
    UsedDots->setObjectName(QStringLiteral("UsedDots"));
    OtherDots = MakeDots(QStringLiteral("Differential not used"), false);
    OtherDots->setObjectName(QStringLiteral("OtherDots"));
    IndexSteps = new QLineSeries;
    IndexSteps->setObjectName(QStringLiteral("IndexSteps"));
    IndexSteps->setName(IndexName);
    IndexSteps->setPen(QPen(IndexColour, 2));

    // The first value replaces both zeros, so zero does not stretch the range: 12.4, 9.8 and 15.1
    // give 9.8 to 15.1.
    qreal low = 0, high = 0;
    bool first = true;
    const auto reach = [&](qreal y) {
        low = first ? y : std::min(low, y);
        high = first ? y : std::max(high, y);
        first = false;
    };
    // The point and its text go to the same side in the same step, which keeps point k of a series
    // matched to text k of its list.
    for (const TTrendChart::TDot &dot : chart.Dots) {
        QScatterSeries *series = dot.Used ? UsedDots : OtherDots;
        series->append(Day(dot.Date), Value(dot.Differential));
        (dot.Used ? UsedTexts : OtherTexts).push_back(Q(dot.Text));
        reach(Value(dot.Differential));
    }
    // The corners widen the range as well, because the index can lie outside the differentials.
    for (const TTrendChart::TCorner &corner : chart.Steps) {
        IndexSteps->append(Day(corner.Date), Value(corner.Index));
        reach(Value(corner.Index));
    }
    // Later series are drawn over earlier ones: the line lies lowest and the used dots on top.
    // They must be in the chart before axes are attached to them.
    plot->addSeries(IndexSteps);
    plot->addSeries(OtherDots);
    plot->addSeries(UsedDots);

    // Release builds drop this check, so front and back below rest on ShowChart coming here only
    // without a shortfall.
    Q_ASSERT(!chart.Dots.empty()); // there is an index to draw
    AddTrendAxes(plot, chart.Dots.front().Date, chart.Dots.back().Date, low, high,
                 QStringLiteral("Differential and index"),
                 {static_cast<QXYSeries *>(IndexSteps), static_cast<QXYSeries *>(OtherDots),
                  static_cast<QXYSeries *>(UsedDots)});

    // The lambda carries the series along, so that DotHovered knows which list of texts to read.
    // With this as context, the connection also ends with the form.
    for (QScatterSeries *series : {UsedDots, OtherDots}) {
        connect(series, &QScatterSeries::hovered, this,
                [this, series](const QPointF &point, bool entered) { DotHovered(series, point, entered); });
    }
}

void TTrendForm::DotHovered(const QXYSeries *series, const QPointF &point, bool entered)
{
    if (!entered) {
        QToolTip::hideText();
        return;
    }
    // Any series other than UsedDots is taken to be the hollow dots.
    const std::vector<QString> &texts = series == UsedDots ? UsedTexts : OtherTexts;
    const int k = NearestPoint(series, point);
    // Covers both the -1 of an empty series and a point without a text; no tooltip is shown then.
    if (k < 0 || k >= static_cast<int>(texts.size()))
        return;
    QToolTip::showText(QCursor::pos(), texts[static_cast<std::size_t>(k)], ChartView);
}

void TTrendForm::PaintChart(QPainter &painter, const QRectF &target) const
{
    PaintChartView(painter, ChartView, target);
}

void TTrendForm::SaveButtonClick()
{
    // The size passed is that of the view on screen, so it follows the size of the window.
    SaveChartPicture(this, QStringLiteral("trend.png"), windowTitle(), ChartView->size(),
                     [this](QPainter &painter, const QRectF &target) { PaintChart(painter, target); });
}

void TTrendForm::PrintButtonClick()
{
    PrintChartPage(this, [this](QPainter &painter, const QRectF &target) { PaintChart(painter, target); });
}

void TTrendForm::OkButtonClick() { HideToOpener(); }

TTrendForm *OpenTrendForm(TForm *opener, const QString &golferName, const TScoreTable &scores)
{
    return OpenFresh<TTrendForm>(opener, golferName, scores);
}

// The window made here follows a change of method only after the caller has given it a source with
// SetChartSource.
TTrendForm *OpenTrendForm(TForm *opener, const QString &golferName, const TTrendChart &chart, const QString &indexName)
{
    return OpenFresh<TTrendForm>(opener, golferName, chart, indexName);
}

} // namespace fl
