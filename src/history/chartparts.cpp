/*
 * Builds the axes, view and button row of a chart window, and turns finished charts into a
 * picture, a PDF or a printed page. Dates become milliseconds of local time, the unit in which
 * points, ticks and ranges must agree. Saving and printing know nothing of the charts: they
 * prepare a device and hand its painter and full rectangle to the caller's function, which can use
 * PaintChartView to fit a view into its share.
 */
#include "chartparts.h"

#include "history/chartscale.h"
#include "reports/printdevice.h"
#include "reports/printing.h"
#include "ui/export.h"
#include "ui/filechoice.h"
#include "ui/messages.h"

#include "data/errors.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QBuffer>
#include <QHBoxLayout>
#include <QLocale>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QValueAxis>
#include <QXYSeries>

#include <cmath>

namespace fl {
namespace {

// The start of a day given by its number since 01/01/1970, fractions
// included, on the chart's scale of local time.
qreal DayStart(double day)
{
    // Rounding down keeps the remainder between 0 and 1 before 1970 too: -0.25 becomes day -1 plus
    // 0.75 of a day. The scale's ends need this, as their margins are seldom whole days.
    const double whole = std::floor(day);
    const CalendarDate date = DateOfDay(static_cast<long>(whole));
    constexpr qreal MsPerDay = 24.0 * 3600 * 1000;
    return static_cast<qreal>(QDateTime(QDate(date.Year, date.Month, date.Day), QTime(0, 0)).toMSecsSinceEpoch())
           + (day - whole) * MsPerDay;
}

// A date tick: the day, the month or the year it starts.
QString TickLabel(const CalendarDate &tick, DateUnit unit)
{
    const QDate date(tick.Year, tick.Month, tick.Day);
    switch (unit) {
    case DateUnit::Days:
        return date.toString(QStringLiteral("MM/dd/yyyy"));
    case DateUnit::Months:
        return QLocale().toString(date, QStringLiteral("MMM yyyy"));
    case DateUnit::Years:
        break;
    }
    // Years leave the switch to end here, so a value outside the enumeration would also get a
    // label.
    return date.toString(QStringLiteral("yyyy"));
}

} // namespace


qreal ChartDay(const CalendarDate &date)
{
    // Half a day after the midnight that DayStart gives for the same date, on an ordinary day.
    return static_cast<qreal>(QDateTime(QDate(date.Year, date.Month, date.Day), QTime(12, 0)).toMSecsSinceEpoch());
}

QChartView *MakeChartView(QWidget *parent, QChart *plot, int width, int height)
{
    auto *view = new QChartView(plot, parent);
    view->setObjectName(QStringLiteral("ChartView"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(width, height);
    return view;
}

QHBoxLayout *OkButtonRow(QPushButton *ok)
{
    ok->setDefault(true);
    // Made without a parent, so the caller has to add the row to a layout, which then owns it.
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
    // Rounded outwards to whole strokes before the extra one: values from 71.3 to 84.2 give an
    // axis from 70 to 86.
    values->setRange(std::floor(low) - 1, std::ceil(high) + 1);
    plot->addAxis(dates, Qt::AlignBottom);
    plot->addAxis(values, Qt::AlignLeft);
    for (QXYSeries *s : series) {
        // A series can attach only to axes its chart already holds, and must itself be in the
        // chart by now.
        s->attachAxis(dates);
        s->attachAxis(values);
    }
}

void AddTrendAxes(QChart *plot, const CalendarDate &first, const CalendarDate &last, double low, double high,
                  const QString &valueTitle, std::initializer_list<QXYSeries *> series)
{
    const TDateScale when = DateScale(first, last);
    auto *dates = new QCategoryAxis;
    dates->setTitleText(QStringLiteral("Date"));
    dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dates->setRange(DayStart(when.Low), DayStart(when.High));
    // The first category begins at the axis's low end; each tick appended below closes one
    // category, and its label stands on that closing value. The ticks must therefore come in
    // ascending order, as the date scale makes them.
    dates->setStartValue(DayStart(when.Low));
    for (const CalendarDate &tick : when.Ticks)
        dates->append(TickLabel(tick, when.Unit), DayStart(static_cast<double>(DayNumber(tick))));
    const TStrokeScale values = StrokeScale(low, high);
    auto *strokes = new QValueAxis;
    strokes->setTitleText(valueTitle);
    strokes->setLabelFormat(QStringLiteral("%d"));
    strokes->setRange(values.Low, values.High);
    // Ticks are counted from the anchor in fixed steps rather than spread evenly by number. Values
    // from 70 to 85 give a scale from 68 to 86 in steps of 2, so both ends carry a tick and
    // whole-number labels lose nothing.
    strokes->setTickType(QValueAxis::TicksDynamic);
    strokes->setTickAnchor(values.Low);
    strokes->setTickInterval(values.Step);
    plot->addAxis(dates, Qt::AlignBottom);
    plot->addAxis(strokes, Qt::AlignLeft);
    for (QXYSeries *s : series) {
        s->attachAxis(dates);
        s->attachAxis(strokes);
    }
}

void PaintChartView(QPainter &painter, QChartView *view, const QRectF &target)
{
    // The view's shape is kept, so one side may fall short of the target: an 800 x 500 view in a
    // 1000 x 1000 target becomes 1000 x 625, with equal space above and below.
    QSizeF size = view->size();
    size.scale(target.size(), Qt::KeepAspectRatio);
    QRectF place(QPointF(), size);
    place.moveCenter(target.center());
    view->render(&painter, place, view->viewport()->rect());
}

void SaveChartPicture(QWidget *parent, const QString &proposedName, const QString &title, const QSize &pictureSize,
                      const TChartPainter &paint)
{
    const QString path = ChooseFileToSave(parent, FileKind::Picture, QStringLiteral("Save Chart"), proposedName,
                                          QStringLiteral("PNG pictures (*.png);;PDF files (*.pdf)"));
    // No name was chosen: nothing is drawn or written.
    if (path.isEmpty())
        return;
    // Drawn in memory, then written whole, or the earlier file stays.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // Any ending other than .pdf, in capitals or not, gives a PNG.
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter pdf(&file);
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setResolution(300);
        pdf.setTitle(title);
        // Declared after the writer and so destroyed before it; both are gone at the end of this
        // block, which completes the PDF in the buffer before its bytes are read.
        QPainter painter(&pdf);
        paint(painter, QRectF(QPointF(), QSizeF(pdf.width(), pdf.height())));
    } else {
        // Twice the window's size, for a picture that prints well.
        QImage picture(pictureSize * 2, QImage::Format_ARGB32_Premultiplied);
        // A new image holds undefined pixels, so the background must be filled first.
        picture.fill(Qt::white);
        {
            // The inner block ends the painter before the picture is encoded, since an image
            // should not be read while still being painted.
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(painter, QRectF(picture.rect()));
        }
        if (!picture.save(&file, "PNG"))
            throw EFailure("The picture of the chart could not be made.");
    }
    // The length is passed explicitly because picture and PDF bytes may contain zeros, at which a
    // plain C string would stop.
    SaveFileBytes(path, std::string_view(file.data().constData(), static_cast<std::size_t>(file.data().size())));
    TellFileCreated(parent, path);
}

void PrintChartPage(QWidget *parent, const TChartPainter &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so that it starts from landscape.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!ChoosePrinter(parent, printer))
        return;
    PrintOnChosen(printer, [&] {
        QPainter painter;
        // Begun by hand rather than in the constructor, so that a printer that cannot start is
        // noticed before anything is drawn.
        if (!painter.begin(&printer))
            throw EPrinterError("The printer cannot be used.");
        paint(painter, QRectF(QPointF(), QSizeF(printer.width(), printer.height())));
        painter.end();
    });
    ShowMessage(parent, QStringLiteral("Printing completed."));
}

} // namespace fl
