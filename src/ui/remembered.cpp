/*
 * Stores choices through QSettings, with a short-lived object for each call.
 */
#include "remembered.h"

#include <QSettings>

namespace fl {
namespace {

// QSettings cannot be copied; the returned temporary is constructed directly in the caller.
QSettings Settings() { return QSettings(QStringLiteral("Fairlark"), QStringLiteral("Fairlark")); }

} // namespace

QString RememberedChoice(const QString &key) { return Settings().value(key).toString(); }

void RememberChoice(const QString &key, const QString &value) { Settings().setValue(key, value); }

void ForgetRememberedChoices() { Settings().clear(); }

} // namespace fl
