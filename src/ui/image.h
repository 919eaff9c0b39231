#pragma once

#include <QLabel>

namespace fl {

// A picture that answers a click, as the emblems of the windows do.
class TImage : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace fl
