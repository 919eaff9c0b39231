#include "method.h"

#include "data/errors.h"
#include "data/folder.h"
#include "ui/form.h"
#include "ui/guard.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSettings>

#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fl {
namespace {

const QString MethodKey = QStringLiteral("Handicap/Method");

// What the path of the folder's settings file is made of: the folder's path
// and, when that is relative, the working directory it is taken in.
struct TSettingsPlace {
    std::string Folder;
    std::string WorkDir;
    // False when the working directory could not be had: the path is then
    // made again each time.
    bool Sure = true;
};

bool IsRelative(const std::string &folder) { return folder.empty() || folder.front() != '/'; }

TSettingsPlace SettingsPlace()
{
    TSettingsPlace place{CurrentDataFolder().Path(), {}, true};
    if (IsRelative(place.Folder)) {
        char dir[4096];
        if (::getcwd(dir, sizeof dir))
            place.WorkDir = dir;
        else
            place.Sure = false;
    }
    return place;
}

// Whether the settings file's path is still made of place, compared where
// it stands (nothing copied).
bool StillAt(const TSettingsPlace &place)
{
    const std::string &folder = CurrentDataFolder().Path();
    if (!place.Sure || folder != place.Folder)
        return false;
    if (!IsRelative(folder))
        return true;
    char dir[4096];
    return ::getcwd(dir, sizeof dir) && place.WorkDir == std::string_view(dir);
}

// The folder's own file, by its full path: QSettings caches by name.
QString SettingsPath()
{
    return QDir::current().absoluteFilePath(
        QFile::decodeName(QByteArray::fromStdString(CurrentDataFolder().PathOf(SettingsFileName))));
}

std::vector<const THandicapMethod *> &Registered()
{
    static std::vector<const THandicapMethod *> methods{&ClassicMethod(), &WhsMethod()};
    return methods;
}

// The method of the folder last read, by what the path of its setting is
// made of: the path is made only when that changes.
struct TKnownMethod {
    TSettingsPlace Place;
    QString Path;
    const THandicapMethod *Method = nullptr;
};

TKnownMethod &Known()
{
    static TKnownMethod known;
    return known;
}

const THandicapMethod &MethodOfKey(const QString &key)
{
    for (const THandicapMethod *method : Registered()) {
        if (key == QString::fromUtf8(method->Key().data(), static_cast<qsizetype>(method->Key().size())))
            return *method;
    }
    return ClassicMethod();
}

} // namespace

const THandicapMethod &FolderMethod()
{
    TKnownMethod &known = Known();
    if (known.Method && StillAt(known.Place))
        return *known.Method;
    TSettingsPlace place = SettingsPlace();
    const QString path = SettingsPath();
    if (!known.Method || known.Path != path) {
        const QSettings settings(path, QSettings::IniFormat);
        known = {std::move(place), path, &MethodOfKey(settings.value(MethodKey).toString())};
    } else {
        known.Place = std::move(place);
    }
    return *known.Method;
}

bool IsFolderMethod(const THandicapMethod &method) { return &FolderMethod() == &method; }

void SetFolderMethod(const THandicapMethod &method)
{
    const QString path = SettingsPath();
    QSettings settings(path, QSettings::IniFormat);
    const QVariant before = settings.value(MethodKey);
    settings.setValue(MethodKey, QString::fromUtf8(method.Key().data(), static_cast<qsizetype>(method.Key().size())));
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        // Every QSettings of the file shares what was set: the method not
        // stored is taken back, so the program goes on with the one on file.
        if (before.isValid())
            settings.setValue(MethodKey, before);
        else
            settings.remove(MethodKey);
        throw EInOutError(0, "The handicap method could not be saved in " + std::string(SettingsFileName) + ".");
    }
    Known() = {SettingsPlace(), path, &method};
    // A window told may open or close others: the list is taken first, and
    // one closed meanwhile is passed by.
    std::vector<QPointer<TForm>> forms;
    for (TForm *form : TForm::AllForms())
        forms.emplace_back(form);
    for (const QPointer<TForm> &form : forms) {
        if (form && form->isVisible())
            Guarded(form, [&form] { form->FolderMethodChanged(); });
    }
}

void ForgetFolderMethod() { Known() = {}; }

void RegisterHandicapMethod(const THandicapMethod &method)
{
    for (const THandicapMethod *known : Registered()) {
        if (known == &method)
            return;
    }
    Registered().push_back(&method);
    ForgetFolderMethod();
}

HandicapMethod CurrentHandicapMethod()
{
    return IsFolderMethod(WhsMethod()) ? HandicapMethod::Whs : HandicapMethod::Classic;
}

void SetHandicapMethod(HandicapMethod method)
{
    SetFolderMethod(method == HandicapMethod::Whs ? WhsMethod() : ClassicMethod());
}

} // namespace fl
