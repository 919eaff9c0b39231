#include "method.h"

#include "data/errors.h"
#include "data/folder.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace fl {
namespace {

const QString MethodKey = QStringLiteral("Handicap/Method");
const QString WhsValue = QStringLiteral("WHS");
const QString ClassicValue = QStringLiteral("Classic");

// The folder's own file, by its full path: QSettings caches by name.
QString SettingsPath()
{
    return QDir::current().absoluteFilePath(
        QFile::decodeName(QByteArray::fromStdString(CurrentDataFolder().PathOf(SettingsFileName))));
}

} // namespace

HandicapMethod CurrentHandicapMethod()
{
    const QSettings settings(SettingsPath(), QSettings::IniFormat);
    return settings.value(MethodKey).toString() == WhsValue ? HandicapMethod::Whs : HandicapMethod::Classic;
}

void SetHandicapMethod(HandicapMethod method)
{
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    const QVariant before = settings.value(MethodKey);
    settings.setValue(MethodKey, method == HandicapMethod::Whs ? WhsValue : ClassicValue);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return;
    // Every QSettings of the file shares what was set: the method not stored
    // is taken back, so the program goes on with the one on file.
    if (before.isValid())
        settings.setValue(MethodKey, before);
    else
        settings.remove(MethodKey);
    throw EInOutError(0, "The handicap method could not be saved in " + std::string(SettingsFileName) + ".");
}

} // namespace fl
