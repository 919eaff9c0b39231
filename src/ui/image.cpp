/*
 * Renders SVG drawings into pixmaps for a clickable label and for the program's icon. The label
 * keeps only path and size at first; showing or painting it makes the pixmap, and a changed pixel
 * ratio makes it anew. The icon engine holds just the path and draws for each request.
 */
#include "image.h"

#include <QIconEngine>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace fl {

namespace {

const QString Emblem = QStringLiteral(":/emblem.svg");

class TDrawingIconEngine final : public QIconEngine {
public:
    explicit TDrawingIconEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        QSvgRenderer(path_).render(painter, rect);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        // size counts device pixels here, while DrawnPixmap takes logical ones and multiplies
        // again: 64 at scale 2 goes in as 32 and comes out 64 pixels wide.
        return DrawnPixmap(path_, size / scale, scale);
    }
    QIconEngine *clone() const override { return new TDrawingIconEngine(path_); }
    QString key() const override { return QStringLiteral("fairlark-drawing"); }

private:
    QString path_;
};

} // namespace

QPixmap DrawnPixmap(const QString &path, QSize size, qreal pixelRatio)
{
    QPixmap pixmap(size * pixelRatio);
    pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is changed and returned.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(path).render(&painter);
    }
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

QIcon ProgramIcon() { return QIcon::fromTheme(QStringLiteral(FAIRLARK_APP_ID), QIcon(new TDrawingIconEngine(Emblem))); }

void TImage::SetDrawing(const QString &path, QSize size)
{
    drawing_ = path;
    drawingSize_ = size;
    setFixedSize(size);
    setScaledContents(false);
}

void TImage::Draw()
{
    if (drawing_.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    // Every paint comes through here, and setPixmap asks for another paint, so a pixmap of the
    // right ratio must be left alone.
    if (pixmap().isNull() || pixmap().devicePixelRatio() != ratio)
        setPixmap(DrawnPixmap(drawing_, drawingSize_, ratio));
}

void TImage::showEvent(QShowEvent *event)
{
    Draw();
    QLabel::showEvent(event);
}

void TImage::paintEvent(QPaintEvent *event)
{
    Draw();
    QLabel::paintEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the picture is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace fl
