#pragma once

// What the chart windows of the score history share: days as the chart
// places them, the chart's view, the row of the OK button and the two axes.

#include "data/dateentry.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QChart;
class QChartView;
class QHBoxLayout;
class QPainter;
class QPushButton;
class QRectF;
class QSize;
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

// The trend chart's scales (history/chartscale.h) along the bottom, dates
// from first to last, and up the left, values from low to high, with ticks
// on round values and room at both ends so that no point sits on the frame,
// attached to each series.
void AddTrendAxes(QChart *plot, const CalendarDate &first, const CalendarDate &last, double low, double high,
                  const QString &valueTitle, std::initializer_list<QXYSeries *> series);

// Draws view's chart anew at the size of target (lines and texts stay sharp
// on a page), scaled to fit it and centred.
void PaintChartView(QPainter &painter, QChartView *view, const QRectF &target);

// Draws a window's charts scaled to fit a rectangle of the target, centred.
using TChartPainter = std::function<void(QPainter &painter, const QRectF &target)>;

// Save Chart…: the charts as a PNG picture (twice pictureSize) or a landscape
// PDF file, as the name chosen in the save dialog ends, written whole.
void SaveChartPicture(QWidget *parent, const QString &proposedName, const QString &title, const QSize &pictureSize,
                      const TChartPainter &paint);
// Print: the charts on a landscape page through the print dialog.
void PrintChartPage(QWidget *parent, const TChartPainter &paint);

} // namespace fl
