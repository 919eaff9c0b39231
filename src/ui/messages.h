#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace fl {

inline const QString AppTitle = QStringLiteral("Fairlark for Windows");

// The message boxes of the program, in one place so that every window speaks
// alike. Each stands centred over the window it belongs to.

// The stop box of a failure: the application title, a stop icon, OK.
void ShowStop(QWidget *parent, const QString &text);
// A plain message: the application title, no icon, OK.
void ShowMessage(QWidget *parent, const QString &text);
// A warning: caption "Warning", OK.
void ShowWarning(QWidget *parent, const QString &text);
// A confirmation: caption "Confirm", a question icon, Yes and No, No the
// default. Returns the button pressed; closing the box is No.
QMessageBox::StandardButton Confirm(QWidget *parent, const QString &text);
// The same with Yes, No and Cancel; closing the box is Cancel.
QMessageBox::StandardButton ConfirmOrCancel(QWidget *parent, const QString &text);

} // namespace fl
