/*
 * Builds the window that sets a golfer's classic index beside the WHS Index. The constructor has
 * CompareMethods work out one point per score, then hands the same points to the table and to the
 * chart, so both views rest on one calculation. Each point names its score by Position, through
 * which the date and course are looked up in the score table. Either index may be absent from a
 * point: the table then shows a blank cell and the chart adds nothing to that line.
 */
#include "compareform.h"

#include "history/chartparts.h"

#include "data/dateentry.h"
#include "data/dates.h"
#include "data/text.h"
#include "engine/whscompare.h"
#include "ui/open.h"
#include "ui/qtext.h"
#include "ui/widgets.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace fl {
namespace {

std::string ClassicText(const std::optional<Real48> &index) { return index ? TenthsText(*index, 0) : ""; }
std::string WhsText(const std::optional<int> &index) { return index ? WhsTenthsText(*index) : ""; }

// Each index holds from its score's date to the next one's.
void AddStep(QLineSeries *steps, std::optional<qreal> &last, qreal day, std::optional<qreal> value)
{
    if (!value)
        return;
    // The old level is first drawn up to the new day, then the line goes straight up or down. An
    // index of 12.3 on day 100 and 11.8 on day 107 gives (100, 12.3), (107, 12.3), (107, 11.8);
    // without the middle point the line would slope. A score without an index leaves last alone,
    // so the old level runs on to the next index.
    if (last)
        steps->append(day, *last);
    steps->append(day, *value);
    last = value;
}

} // namespace

TCompareForm::TCompareForm(const QString &golferName, const TScoreTable &scores, const TWhsScoreTermsList &terms,
                           const TWhsRecord &record)
    : TForm(nullptr, Qt::Window)
{
    const std::vector<TMethodsPoint> points = CompareMethods(scores, terms, record);
    setObjectName(QStringLiteral("CompareForm"));
    setWindowTitle(QStringLiteral("Compare Methods - ") + golferName);
    SetEscapeCloses(true);
    // The order matters: the layout takes up the table, chart and button, and the handlers need
    // the button, so these are made first.
    CreateTable(scores, points);
    CreateChart(golferName, scores, points);
    CreateButtons();
    CreateLayout();
    ConnectHandlers();
    Create();
}

// The two indexes after each score, a row for each, newest first.
void TCompareForm::CreateTable(const TScoreTable &scores, const std::vector<TMethodsPoint> &points)
{
    MethodsTable = new QTableWidget(static_cast<int>(points.size()), 4, this);
    MethodsTable->setObjectName(QStringLiteral("MethodsTable"));
    MethodsTable->setAccessibleName(QStringLiteral("The index by each method after each score"));
    MethodsTable->setHorizontalHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Course"), QStringLiteral("Index"), QStringLiteral("WHS Index")});
    MethodsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MethodsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    MethodsTable->verticalHeader()->setVisible(false);
    MethodsTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (std::size_t j = 0; j < points.size(); ++j) {
        // The points run oldest first, the rows the other way: of three points, row 0 shows
        // points[2] and row 2 shows points[0]. Without points the loop is not entered, so the
        // unsigned subtraction cannot wrap.
        const TMethodsPoint &p = points[points.size() - 1 - j];
        const TScoreRec &rec = scores[p.Position];
        // The texts stand in the order of the header labels; a further column also changes the
        // column count above and the bound of the loop below.
        const std::string texts[] = {StoredToDisplayDate(TrueText(rec.Date)), std::string(TrueText(rec.CourseName)),
                                     ClassicText(p.Classic), WhsText(p.Whs)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(Q(texts[c]));
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            MethodsTable->setItem(static_cast<int>(j), c, item);
        }
    }
}

void TCompareForm::CreateChart(const QString &golferName, const TScoreTable &scores,
                               const std::vector<TMethodsPoint> &points)
{
    auto *plot = new QChart;
    plot->setTitle(QStringLiteral("Index and WHS Index of ") + golferName);
    plot->legend()->setAlignment(Qt::AlignBottom);
    ChartView = MakeChartView(this, plot, 560, 320);
    ChartView->setAccessibleName(QStringLiteral("Chart of the index by each method"));
    AddSteps(scores, points);
}

void TCompareForm::CreateButtons() { OkButton = MakeButton(this, QStringLiteral("OkButton"), QStringLiteral("OK")); }

void TCompareForm::CreateLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MethodsTable, 1);
    layout->addWidget(ChartView, 1);
    layout->addLayout(OkButtonRow(OkButton));
}

void TCompareForm::ConnectHandlers() { On(OkButton, &QPushButton::clicked, &TCompareForm::OkButtonClick); }

void TCompareForm::AddSteps(const TScoreTable &scores, const std::vector<TMethodsPoint> &points)
{
    QChart *plot = ChartView->chart();
    ClassicSteps = new QLineSeries;
    ClassicSteps->setObjectName(QStringLiteral("ClassicSteps"));
    ClassicSteps->setName(QStringLiteral("Index"));
    ClassicSteps->setPen(QPen(QColor(0x1f, 0x6f, 0xb4), 2));
    WhsSteps = new QLineSeries;
    WhsSteps->setObjectName(QStringLiteral("WhsSteps"));
    WhsSteps->setName(QStringLiteral("WHS Index"));
    WhsSteps->setPen(QPen(QColor(0xc0, 0x39, 0x2b), 2));

    std::optional<qreal> lastClassic, lastWhs;
    for (const TMethodsPoint &p : points) {
        const std::optional<CalendarDate> date = StoredCalendarDate(TrueText(scores[p.Position].Date));
        // A score whose date cannot be read has no place on the day axis. The table still lists
        // it.
        if (!date)
            continue;
        const qreal day = ChartDay(*date);
        AddStep(ClassicSteps, lastClassic, day,
                p.Classic ? std::optional<qreal>(p.Classic->Value().convert_to<double>()) : std::nullopt);
        // The WHS Index is held in whole tenths: 123 is drawn at 12.3. Dividing by 10 instead of
        // 10.0 would lose the tenth.
        AddStep(WhsSteps, lastWhs, day, p.Whs ? std::optional<qreal>(*p.Whs / 10.0) : std::nullopt);
    }
    plot->addSeries(ClassicSteps);
    plot->addSeries(WhsSteps);
    // With no point on either line there is no range to make axes from. One line with points is
    // enough to go on.
    if (ClassicSteps->count() == 0 && WhsSteps->count() == 0)
        return;

    qreal low = 0, high = 0, first = 0, last = 0;
    bool any = false;
    for (const QLineSeries *series : {ClassicSteps, WhsSteps}) {
        for (const QPointF &p : series->points()) {
            // The first point sets all four bounds; starting from the zeros would stretch both
            // axes down to 0.
            low = any ? std::min(low, p.y()) : p.y();
            high = any ? std::max(high, p.y()) : p.y();
            first = any ? std::min(first, p.x()) : p.x();
            last = any ? std::max(last, p.x()) : p.x();
            any = true;
        }
    }
    AddDayAndValueAxes(plot, first, last, low, high, QStringLiteral("Index"), {ClassicSteps, WhsSteps});
}

void TCompareForm::OkButtonClick() { HideToOpener(); }

// The arguments after opener go on to the constructor in its own order, so the two signatures
// change together.
TCompareForm *OpenCompareForm(TForm *opener, const QString &golferName, const TScoreTable &scores,
                              const TWhsScoreTermsList &terms, const TWhsRecord &record)
{
    return OpenFresh<TCompareForm>(opener, golferName, scores, terms, record);
}

} // namespace fl
