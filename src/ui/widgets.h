#pragma once

#include <QLabel>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;

namespace fl {

// A button of a window's command column: it answers its click, not Enter.
QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption);
// A menu item with the object name its handlers are known by.
QAction *MakeMenuItem(QMenu *menu, const QString &name, const QString &caption);
// The font of the lines the program lines up in columns, as its reports are
// printed: every character of one width.
QFont FixedPitchFont();

// The white background of the program's main windows.
void SetWhiteBackground(QWidget *window);

// The 0-based row selected in a single-selection list, or -1 when none is.
int SelectedListRow(const QListWidget *list);
// Selects row (0-based); a row outside the list leaves no selection.
void SelectListRow(QListWidget *list, int row);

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
