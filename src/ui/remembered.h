#pragma once

#include <QSettings>
#include <QString>

namespace fl {

// The user's own settings, kept from one run to the next in
// ~/.config/Fairlark/Fairlark.conf.
QSettings Settings();

// The choices kept for the user from one run to the next (the folders the
// file dialogs start in, the print dialog's file), by key; or forgotten all
// (for tests).
QString RememberedChoice(const QString &key);
void RememberChoice(const QString &key, const QString &value);
void ForgetRememberedChoices();

} // namespace fl
