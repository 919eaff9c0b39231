/*
 * Keeps string choices in a QSettings opened anew for each call; a key that was never stored reads
 * as an empty string.
 */
#include "remembered.h"

#include <QSettings>

namespace fl {
QSettings Settings() { return QSettings(QStringLiteral("Fairlark"), QStringLiteral("Fairlark")); }

QString RememberedChoice(const QString &key) { return Settings().value(key).toString(); }

void RememberChoice(const QString &key, const QString &value) { Settings().setValue(key, value); }

void ForgetRememberedChoices() { Settings().clear(); }

} // namespace fl
