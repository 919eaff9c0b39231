#include "coursepicker.h"

#include "data/courses.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

namespace fl {

TCoursePicker::TCoursePicker(QWidget *parent, TShown shown) : QComboBox(parent)
{
    setObjectName(QStringLiteral("CourseField"));
    setAccessibleName(QStringLiteral("Course"));
    setMaxVisibleItems(20);
    setInsertPolicy(QComboBox::NoInsert);
    if (shown == TShown::AnyText) {
        // The box shows any text it is given, but only the list chooses.
        setEditable(true);
        lineEdit()->setReadOnly(true);
        setCompleter(nullptr);
        // An editable box chooses the entry its text matches when it is left
        // or Enter is pressed in it; here a course is chosen only from the list.
        QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        QObject::disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    }
    // Wide enough for the longest course name the catalogue holds.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = isEditable();
    const QSize text(fontMetrics().horizontalAdvance(QString(CourseNameLimit, QLatin1Char('W'))),
                     fontMetrics().height());
    setMinimumWidth(style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width());
}

void TCoursePicker::ShowText(const QString &text)
{
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(text);
}

void TCoursePicker::keyPressEvent(QKeyEvent *event)
{
    const auto held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Neither a choice nor the window's default button.
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F4:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Up and Down step the choice (Alt with them, and F4, open the list);
        // Escape and Tab belong to the window.
        QComboBox::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (!event->text().isEmpty() && !held) {
        event->accept();
        Guarded(this, [this] { ShowMessage(this, QString::fromLatin1(CourseTypingRefusedText)); });
        return;
    }
    // Page and Home/End keys would jump through the catalogue unseen.
    if (!held && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown
                  || event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TCoursePicker::wheelEvent(QWheelEvent *event)
{
    // Over a closed box the wheel scrolls whatever holds it, never the course.
    if (!view()->isVisible()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace fl
