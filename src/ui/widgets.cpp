/*
 * Builds labels, buttons and menu items under the object names they are looked up by, and adjusts
 * how controls take the wheel and name themselves to a screen reader. The widgets belong to the
 * parent passed in, the menu item to its menu.
 */
#include "widgets.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace fl {
namespace {

class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true keeps the wheel from the box; the ignored event can then go on to its
        // parent, so a scrolling area around it still scrolls.
        if (event->type() == QEvent::Wheel && !static_cast<QWidget *>(watched)->hasFocus()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TurnOnlyWithFocus(QWidget *box)
{
    box->setFocusPolicy(Qt::StrongFocus);
    // The filter is a child of the box and is deleted with it.
    box->installEventFilter(new WheelOnlyWithFocus(box));
}

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

OkCancelRow MakeOkCancelRow(QWidget *parent)
{
    // The row has no parent yet: the caller has to add it to a layout, which then owns it.
    OkCancelRow r{new QPushButton(QStringLiteral("OK"), parent), new QPushButton(QStringLiteral("Cancel"), parent),
                  new QHBoxLayout};
    r.ok->setObjectName(QStringLiteral("OKButton"));
    r.ok->setDefault(true);
    r.cancel->setObjectName(QStringLiteral("CancelButton"));
    r.row->addStretch();
    r.row->addWidget(r.ok);
    r.row->addWidget(r.cancel);
    return r;
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a dialog an auto-default button would become the default on getting the focus and take
    // Enter from OK.
    button->setAutoDefault(false);
    return button;
}

void NameCardCell(QWidget *cell, const QString &column, const QString &row)
{
    // Only a column that is a number as a whole sets hole: "3" gives "Hole 3", while "OUT" gives
    // "Out".
    bool hole = false;
    column.toInt(&hole);
    const QString where = hole ? QStringLiteral("Hole ") + column
                               : column.left(1).toUpper() + column.mid(1).toLower();
    cell->setAccessibleName(where + QLatin1Char(' ') + row);
}

QAction *MakeMenuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace fl
