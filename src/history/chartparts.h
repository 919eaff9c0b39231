#pragma once

// What the chart windows of the score history share: days as the chart
// places them, the chart's view, the row of the OK button and the two axes.

#include "data/dateentry.h"

#include <QString>

#include <initializer_list>

class QChart;
class QChartView;
class QHBoxLayout;
class QPushButton;
class QWidget;
class QXYSeries;

namespace fl {

// A day of a chart: its noon, away from the changes of summer time.
qreal ChartDay(const CalendarDate &date);

// The view of plot, named "ChartView", antialiased, at least width x height.
QChartView *MakeChartView(QWidget *parent, QChart *plot, int width, int height);

// The OK button centred in a row of its own, the window's default.
QHBoxLayout *OkButtonRow(QPushButton *ok);

// The dates along the bottom from firstDay to lastDay with a day either side
// (so that no point sits on the frame), and the values up the left from low
// to high with a stroke either side, both attached to each series.
void AddDayAndValueAxes(QChart *plot, qreal firstDay, qreal lastDay, qreal low, qreal high, const QString &valueTitle,
                        std::initializer_list<QXYSeries *> series);

} // namespace fl
