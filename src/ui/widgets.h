#pragma once

#include <QLabel>

class QAction;
class QHBoxLayout;
class QMenu;
class QPushButton;

namespace fl {

// The controls every window makes alike, each with the object name its
// window's tests and handlers know it by.

// A label with the object name its window's tests and layout know it by.
QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &caption);

// The OK and Cancel buttons of a dialog, right-aligned in a row. OK is the
// default button, so Enter in any field is OK; a button that has the focus
// takes Enter itself.
struct OkCancelRow {
    QPushButton *ok;
    QPushButton *cancel;
    QHBoxLayout *row;
};
OkCancelRow MakeOkCancelRow(QWidget *parent);

// A button of a window's command column: it answers its click, not Enter.
QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption);
// A menu item with the object name its handlers are known by.
QAction *MakeMenuItem(QMenu *menu, const QString &name, const QString &caption);

// Names a cell of a card for a screen reader by its column's caption (a
// hole's number, "OUT", "IN", "Total") and what its row holds ("strokes",
// "putts", "par"): "Hole 3 strokes", "Out putts", "Total par".
void NameCardCell(QWidget *cell, const QString &column, const QString &row);

// The wheel turns the box only while it has the focus (which the wheel does
// not give it), so that scrolling over a window never changes a choice unseen.
void TurnOnlyWithFocus(QWidget *box);

} // namespace fl
