#pragma once

#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/whs.h"
#include "engine/whscompare.h"
#include "ui/form.h"

#include <vector>

class QChartView;
class QLineSeries;
class QPushButton;
class QTableWidget;

namespace fl {

// Both methods side by side: the classic index and the WHS Index after each
// of a golfer's scores, in a table (newest first, as the score list) and as
// two lines of steps on one chart. It shows the scores as they were when it
// was opened; several may be open.
class TCompareForm : public TForm {
    Q_OBJECT

public:
    TCompareForm(const QString &golferName, const TScoreTable &scores, const TWhsScoreTermsList &terms,
                 const TWhsRecord &record);

private:
    QTableWidget *MethodsTable = nullptr; // Date, Course, Index, WHS Index
    QChartView *ChartView = nullptr;
    QLineSeries *ClassicSteps = nullptr;
    QLineSeries *WhsSteps = nullptr;
    QPushButton *OkButton = nullptr;

    void OkButtonClick();

    // The steps of building the window.
    void CreateTable(const TScoreTable &scores, const std::vector<TMethodsPoint> &points);
    void CreateChart(const QString &golferName, const TScoreTable &scores, const std::vector<TMethodsPoint> &points);
    void CreateButtons();
    void CreateLayout();
    void ConnectHandlers();

    void AddSteps(const TScoreTable &scores, const std::vector<TMethodsPoint> &points);
};

// Calculate Compare Methods of the score history window: a new window for
// scores (sorted newest first) with their terms and their WHS record, opened
// for opener and freed once it is closed.
TCompareForm *OpenCompareForm(TForm *opener, const QString &golferName, const TScoreTable &scores,
                              const TWhsScoreTermsList &terms, const TWhsRecord &record);

} // namespace fl
