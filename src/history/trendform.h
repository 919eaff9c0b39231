#pragma once

#include "data/scores.h"
#include "engine/trend.h"
#include "ui/form.h"

#include <functional>
#include <utility>
#include <vector>

class QChartView;
class QLabel;
class QLineSeries;
class QPainter;
class QPointF;
class QRectF;
class QPushButton;
class QScatterSeries;
class QXYSeries;

namespace fl {

// A golfer's index over time: the differentials as dots by date, filled for
// those today's index is made of and hollow for the others, and the index as
// a line of steps. A dot's tooltip names its date, course, score and
// differential. Without an index to show the window says why instead. It
// shows the scores as they were when it was opened; several may be open.
class TTrendForm : public TForm {
    Q_OBJECT

public:
    TTrendForm(const QString &golferName, const TScoreTable &scores);
    // A chart made already; indexName names its line of steps ("WHS Index").
    TTrendForm(const QString &golferName, const TTrendChart &chart, const QString &indexName);

    // Draws the chart, scaled to fit target and centred in it, on painter.
    void PaintChart(QPainter &painter, const QRectF &target) const;

    // The chart of the scores it was opened for by another method, and the
    // name of its index.
    using TChartSource = std::function<std::pair<TTrendChart, QString>()>;
    void SetChartSource(TChartSource chart) { ChartSource = std::move(chart); }
    void FolderMethodChanged() override;

private:
    QChartView *ChartView = nullptr;
    QLabel *ShortfallLabel = nullptr;      // shown in place of the chart
    QScatterSeries *UsedDots = nullptr;    // filled
    QScatterSeries *OtherDots = nullptr;   // hollow
    QLineSeries *IndexSteps = nullptr;
    QPushButton *SaveButton = nullptr;  // the chart as a PNG picture or a PDF file
    QPushButton *PrintButton = nullptr; // the chart on a landscape page
    QPushButton *OkButton = nullptr;

    void SaveButtonClick();
    void PrintButtonClick();
    void OkButtonClick();

    // The steps of building the window.
    void CreateChart(const QString &golferName);
    void CreateShortfall(const TTrendChart &chart);
    void CreateButtons();
    void CreateLayout();
    void ShowChart(const TTrendChart &chart);
    void ConnectHandlers();

    void DotHovered(const QXYSeries *series, const QPointF &point, bool entered);
    void AddDots(const TTrendChart &chart);

    // The tooltips of each series' dots, in the order of their points.
    std::vector<QString> UsedTexts;
    std::vector<QString> OtherTexts;
    QString IndexName;
    QString GolferName;
    TChartSource ChartSource;
};

// Calculate Trend of the score history window: a new window for scores,
// sorted newest first, opened for opener and freed once it is closed.
TTrendForm *OpenTrendForm(TForm *opener, const QString &golferName, const TScoreTable &scores);
TTrendForm *OpenTrendForm(TForm *opener, const QString &golferName, const TTrendChart &chart, const QString &indexName);

} // namespace fl
