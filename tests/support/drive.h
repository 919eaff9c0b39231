#pragma once

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace fltest {

// Finds a control of a window by its object name; a missing one fails the test
// loudly rather than crashing it.
template <class T>
T *Control(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(std::string("no control named ") + name);
    return found;
}

inline void Click(QWidget *window, const char *button)
{
    QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
}

inline void Choose(QWidget *window, const char *menuItem) { Control<QAction>(window, menuItem)->trigger(); }

// Replaces the text of an edit by typing, as a user would.
inline void Type(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline QStringList Rows(QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

inline int SelectedRow(QListWidget *list)
{
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

} // namespace fltest
