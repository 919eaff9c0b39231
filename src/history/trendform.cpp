#include "trendform.h"

#include "history/chartparts.h"

#include "ui/widgets.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fl {
namespace {

QString Q(const std::string &s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

qreal Value(const Real48 &x) { return x.Value().convert_to<double>(); }

const QColor DotColour(0x1f, 0x6f, 0xb4);
const QColor IndexColour(0xc0, 0x39, 0x2b);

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
    indexName_ = indexName;

    auto *plot = new QChart;
    plot->setTitle(indexName + QStringLiteral(" and differentials of ") + golferName);
    plot->legend()->setAlignment(Qt::AlignBottom);
    ChartView = MakeChartView(this, plot, 640, 400);

    ShortfallLabel = new QLabel(Q(chart.Shortfall), this);
    ShortfallLabel->setObjectName(QStringLiteral("ShortfallLabel"));
    ShortfallLabel->setAlignment(Qt::AlignCenter);
    ShortfallLabel->setMinimumSize(480, 160);
    ShortfallLabel->setWordWrap(true);

    OkButton = MakeButton(this, QStringLiteral("OkButton"), QStringLiteral("OK"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ChartView, 1);
    layout->addWidget(ShortfallLabel, 1);
    layout->addLayout(OkButtonRow(OkButton));

    const bool drawn = chart.Shortfall.empty();
    ChartView->setVisible(drawn);
    ShortfallLabel->setVisible(!drawn);
    if (drawn)
        AddDots(chart);

    On(OkButton, &QPushButton::clicked, &TTrendForm::OkButtonClick);
    Create();
}

void TTrendForm::AddDots(const TTrendChart &chart)
{
    QChart *plot = ChartView->chart();
    UsedDots = MakeDots(QStringLiteral("Differential used today"), true);
    OtherDots = MakeDots(QStringLiteral("Differential not used"), false);
    IndexSteps = new QLineSeries;
    IndexSteps->setName(indexName_);
    IndexSteps->setPen(QPen(IndexColour, 2));

    qreal low = 0, high = 0;
    bool first = true;
    const auto reach = [&](qreal y) {
        low = first ? y : std::min(low, y);
        high = first ? y : std::max(high, y);
        first = false;
    };
    for (const TTrendChart::TDot &dot : chart.Dots) {
        QScatterSeries *series = dot.Used ? UsedDots : OtherDots;
        series->append(ChartDay(dot.Date), Value(dot.Differential));
        (dot.Used ? usedTexts_ : otherTexts_).push_back(Q(dot.Text));
        reach(Value(dot.Differential));
    }
    for (const TTrendChart::TCorner &corner : chart.Steps) {
        IndexSteps->append(ChartDay(corner.Date), Value(corner.Index));
        reach(Value(corner.Index));
    }
    plot->addSeries(IndexSteps);
    plot->addSeries(OtherDots);
    plot->addSeries(UsedDots);

    Q_ASSERT(!chart.Dots.empty()); // there is an index to draw
    // From the oldest dot to the newest: every corner stands at a dot's date.
    AddDayAndValueAxes(plot, ChartDay(chart.Dots.front().Date), ChartDay(chart.Dots.back().Date), low, high,
                       QStringLiteral("Differential and index"), {IndexSteps, OtherDots, UsedDots});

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
    const std::vector<QString> &texts = series == UsedDots ? usedTexts_ : otherTexts_;
    const int k = NearestPoint(series, point);
    if (k < 0 || k >= static_cast<int>(texts.size()))
        return;
    QToolTip::showText(QCursor::pos(), texts[static_cast<std::size_t>(k)], ChartView);
}

void TTrendForm::OkButtonClick() { HideToOpener(); }

TTrendForm *OpenTrendForm(TForm *opener, const QString &golferName, const TScoreTable &scores)
{
    return OpenFresh<TTrendForm>(opener, golferName, scores);
}

TTrendForm *OpenTrendForm(TForm *opener, const QString &golferName, const TTrendChart &chart, const QString &indexName)
{
    return OpenFresh<TTrendForm>(opener, golferName, chart, indexName);
}

} // namespace fl
