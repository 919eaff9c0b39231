#include "datafolder.h"

#include "data/courses.h"
#include "data/errors.h"
#include "data/files.h"
#include "data/folder.h"
#include "data/roster.h"
#include "ui/filechoice.h"
#include "ui/module.h"
#include "ui/qtext.h"
#include "ui/remembered.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <QThread>

#include <filesystem>
#include <memory>
#include <system_error>

namespace fl {

namespace {

const QString LockFileName = QStringLiteral("fairlark.lock");
const QString LastFolderKey = QStringLiteral("DataFolder");

std::string SampleCatalogue()
{
    QFile sample(QStringLiteral(":/sample.hkc"));
    if (!sample.open(QIODevice::ReadOnly))
        throw EFailure("The delivered course catalogue is missing from the program.");
    const QByteArray bytes = sample.readAll();
    return bytes.toStdString();
}

std::string Shown(const QString &folder) { return QDir::toNativeSeparators(folder).toStdString(); }

[[noreturn]] void Unusable(const QString &folder, const std::string &why)
{
    throw EFailure("The data folder " + Shown(folder) + " cannot be used: " + why);
}

[[noreturn]] void InUse(const QString &folder, qint64 pid, const QString &host, const QString &application)
{
    throw EFailure("The data folder " + Shown(folder) + " is in use by " + application.toStdString()
                   + " on the computer " + host.toStdString() + " (process " + std::to_string(pid)
                   + "). One program at a time works on a folder: close it there first. If that program "
                     "is no longer running, remove the file "
                   + Shown(folder + QLatin1Char('/') + LockFileName) + ".");
}

// The one-instance lock of folder, or the failure that names its holder.
std::unique_ptr<QLockFile> TakeInstanceLock(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + LockFileName);
    // The program runs for hours: its lock never grows stale by age, only
    // when its holder is gone.
    lock->setStaleLockTime(0);
    // A lock is taken over as stale when its process is gone from this
    // machine, which the lock file tells by the machine id; a computer cloned
    // from this one has the same id and a process of its own of that number.
    // Its host name tells them apart: a lock of another host is never this
    // machine's to judge.
    {
        qint64 pid = 0;
        QString host;
        QString application;
        if (lock->getLockInfo(&pid, &host, &application) && !host.isEmpty() && host != QSysInfo::machineHostName())
            InUse(folder, pid, host, application);
    }
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        // A holder that is just starting may not have written its name yet.
        bool named = lock->getLockInfo(&pid, &host, &application);
        for (int wait = 0; !named && wait < 20; ++wait) {
            QThread::msleep(50);
            if (lock->tryLock(0))
                return lock;
            named = lock->getLockInfo(&pid, &host, &application);
        }
        if (named)
            InUse(folder, pid, host, application);
        throw EFailure("The data folder " + Shown(folder) + " is in use by another program.");
    }
    Unusable(folder, "its lock file " + LockFileName.toStdString() + " cannot be made.");
}

TFolderChooser &Chooser()
{
    static TFolderChooser chooser;
    return chooser;
}

} // namespace

// The "?*" asks for at least one character before the extension, so a file named by the extension
// alone does not count. A folder that does not exist gives an empty list and so false.
bool HoldsDataFiles(const QString &folder)
{
    // Name filters match without regard to letter case.
    const QStringList filters = {Q(RosterFileName), Q(CourseFileName), QStringLiteral("?*") + Q(ScoreFileExtension)};
    return !QDir(folder).entryList(filters, QDir::Files).isEmpty();
}

// The first match wins: the argument after the program name, a working directory that holds data
// files, the last folder if it still exists, then Fairlark under home. A relative argument counts
// from the working directory: "golf" in /data gives /data/golf. It need not exist yet, since
// PrepareDataFolder creates it.
QString ChooseDataFolder(const QStringList &arguments, const QString &workingDirectory, const QString &lastUsed,
                         const QString &home)
{
    if (arguments.size() > 1 && !arguments[1].isEmpty())
        return QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(arguments[1]));
    // QDir takes an empty path as the current directory, so an empty text is ruled out first.
    if (!workingDirectory.isEmpty() && HoldsDataFiles(workingDirectory))
        return QDir::cleanPath(workingDirectory);
    if (!lastUsed.isEmpty() && QFileInfo(lastUsed).isDir())
        return QDir::cleanPath(lastUsed);
    return QDir::cleanPath(home + QStringLiteral("/Fairlark"));
}

// Empty when no folder has been remembered yet, which ChooseDataFolder passes over.
QString LastDataFolder() { return Settings().value(LastFolderKey).toString(); }

void PrepareDataFolder(const QString &given)
{
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(given));
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        Unusable(folder, error.message());
    if (!std::filesystem::is_directory(path, error))
        Unusable(folder, std::make_error_code(std::errc::not_a_directory).message());
    // The folder the program works on already is its own: it keeps its lock
    // and what its windows read of it.
    const TDataFolder &current = CurrentDataFolder();
    TDataFolder next(QFile::encodeName(folder).toStdString());
    const bool same = current.InstanceLock() && current.Path() == next.Path();
    next.HoldInstanceLock(same ? current.InstanceLock() : std::shared_ptr<const void>(TakeInstanceLock(folder)));
    // The old folder's lock goes with it.
    (void)UseDataFolder(std::move(next));
    if (!same)
        DropFolderStates();
    const TDataFolderLock files;
    RemoveOldTemporaryFiles();
    if (!DataFileExists(CourseFileName) && !DataFileExists(SampleCourseFileName))
        WriteDataFile(SampleCourseFileName, SampleCatalogue());
}

void OpenDataFolder(const QString &folder)
{
    PrepareDataFolder(folder);
    // Written only when it changes: a start on the same folder as last time
    // leaves the settings file alone.
    QSettings settings = Settings();
    if (settings.value(LastFolderKey).toString() != DataFolderPath())
        settings.setValue(LastFolderKey, DataFolderPath());
}

void SetFolderChooser(TFolderChooser chooser) { Chooser() = std::move(chooser); }

QString ChooseFolder(QWidget *parent, const QString &current)
{
    // A chooser that has been set takes the place of the dialog. The dialog returns an empty text
    // when the user cancels.
    if (Chooser())
        return Chooser()(parent, current);
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Open Data Folder"), current);
}

} // namespace fl
