/*
 * Builds the parts that chart windows have in common. Points placed with ChartDay and the day
 * range given to AddDayAndValueAxes must use the same unit, milliseconds since the epoch, and the
 * series must already belong to the plot when the axes are attached.
 */
#include "chartparts.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QPushButton>
#include <QValueAxis>
#include <QXYSeries>

#include <cmath>

namespace fl {

qreal ChartDay(const CalendarDate &date)
{
    return static_cast<qreal>(QDateTime(QDate(date.Year, date.Month, date.Day), QTime(12, 0)).toMSecsSinceEpoch());
}

QChartView *MakeChartView(QWidget *parent, QChart *plot, int width, int height)
{
    // The view takes ownership of plot, and parent owns the view.
    auto *view = new QChartView(plot, parent);
    view->setObjectName(QStringLiteral("ChartView"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(width, height);
    return view;
}

QHBoxLayout *OkButtonRow(QPushButton *ok)
{
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    return buttons;
}

void AddDayAndValueAxes(QChart *plot, qreal firstDay, qreal lastDay, qreal low, qreal high, const QString &valueTitle,
                        std::initializer_list<QXYSeries *> series)
{
    constexpr qreal MsPerDay = 24.0 * 3600 * 1000;
    auto *dates = new QDateTimeAxis;
    dates->setFormat(QStringLiteral("MM/dd/yyyy"));
    dates->setTitleText(QStringLiteral("Date"));
    dates->setTickCount(6);
    dates->setRange(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(firstDay - MsPerDay)),
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(lastDay + MsPerDay)));
    auto *values = new QValueAxis;
    values->setTitleText(valueTitle);
    values->setLabelFormat(QStringLiteral("%.1f"));
    // Rounds outwards before adding the stroke: values from 8.4 to 15.2 give an axis from 7 to 17.
    values->setRange(std::floor(low) - 1, std::ceil(high) + 1);
    plot->addAxis(dates, Qt::AlignBottom);
    plot->addAxis(values, Qt::AlignLeft);
    // The axes join the plot first, because a series can attach only to an axis of its own chart.
    for (QXYSeries *s : series) {
        s->attachAxis(dates);
        s->attachAxis(values);
    }
}

} // namespace fl
