#pragma once

#include "engine/statistics.h"
#include "ui/form.h"

#include <vector>

class QBarSeries;
class QChartView;
class QComboBox;
class QLineSeries;
class QListWidget;
class QPainter;
class QPushButton;
class QRectF;

namespace fl {

// A golfer's statistics: the figures of the cards chosen (all, the last 20,
// or a year), a bar chart of the holes by result against par and a line of
// the scoring average by date, with Save Chart… and Print as the trend
// window has. It shows the scores as they were when it was opened.
class TStatisticsForm : public TForm {
    Q_OBJECT

public:
    TStatisticsForm(const QString &golferName, const TScoreTable &scores, const TWhsScoreTermsList &terms);

    const TGolferStatistics &Statistics() const { return Shown; }
    // Both charts, one above the other, scaled to fit target.
    void PaintCharts(QPainter &painter, const QRectF &target) const;

private:
    QComboBox *RangeBox = nullptr;
    QListWidget *FiguresList = nullptr;
    QChartView *DistributionView = nullptr;
    QChartView *AverageView = nullptr;
    QBarSeries *Distribution = nullptr;
    QLineSeries *AverageLine = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *OkButton = nullptr;

    void RangeBoxChange();
    void SaveButtonClick();
    void PrintButtonClick();
    void OkButtonClick();

    void CreateControls();
    void CreateCharts();
    void CreateLayout();
    void ConnectHandlers();
    void ShowStatistics();

    TScoreTable Scores;
    TWhsScoreTermsList Terms;
    TCourseTable Courses;
    std::vector<int> Years;
    TGolferStatistics Shown;
};

// Calculate › Statistics of the score history window, for its scores as
// they stand (saved or not), freed once it is closed.
TStatisticsForm *OpenStatisticsForm(TForm *opener, const QString &golferName, const TScoreTable &scores,
                                    const TWhsScoreTermsList &terms);

// The figures as the window lists them, one line each.
std::vector<std::string> StatisticsLines(const TGolferStatistics &statistics);

} // namespace fl
