#include "datafolder.h"

#include "data/courses.h"
#include "data/errors.h"
#include "data/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fl {

namespace {

std::string SampleCatalogue()
{
    QFile sample(QStringLiteral(":/sample.hkc"));
    if (!sample.open(QIODevice::ReadOnly))
        throw EFailure("The delivered course catalogue is missing from the program.");
    const QByteArray bytes = sample.readAll();
    return bytes.toStdString();
}

[[noreturn]] void Unusable(const QString &folder, const std::error_code &error)
{
    throw EFailure("The data folder " + QDir::toNativeSeparators(folder).toStdString() + " cannot be used: " +
                   error.message());
}

} // namespace

QString ChooseDataFolder(const QStringList &arguments, const QString &home)
{
    if (arguments.size() > 1 && !arguments[1].isEmpty())
        return QDir::cleanPath(QFileInfo(arguments[1]).absoluteFilePath());
    return QDir::cleanPath(home + QStringLiteral("/Fairlark"));
}

void PrepareDataFolder(const QString &folder)
{
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        Unusable(folder, error);
    std::filesystem::current_path(path, error);
    if (error)
        Unusable(folder, error);
    if (!DataFileExists(CourseFileName) && !DataFileExists(SampleCourseFileName))
        WriteDataFile(SampleCourseFileName, SampleCatalogue());
}

} // namespace fl
