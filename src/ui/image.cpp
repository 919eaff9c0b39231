/*
 * Reports a click only when the left button is released inside the label.
 */
#include "image.h"

#include <QMouseEvent>

namespace fl {

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace fl
