#pragma once

#include <QIcon>
#include <QLabel>
#include <QSize>
#include <QString>

namespace fl {

// A picture that answers a click, as the emblems of the windows do.
class TImage : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Shows the SVG drawing at path in size (logical pixels), drawn when the
    // window is first shown and again for a screen of another pixel ratio,
    // so that it is sharp at any scale and costs nothing until then.
    void SetDrawing(const QString &path, QSize size);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Draw();

    QString drawing_;
    QSize drawingSize_;
};

// The SVG drawing at path, rendered at each size and pixel ratio asked for.
QPixmap DrawnPixmap(const QString &path, QSize size, qreal pixelRatio);

// The program's icon: the desktop theme's icon of the application id when
// one is installed, else the emblem drawn at each size asked for, without
// any image plugin.
QIcon ProgramIcon();

} // namespace fl
