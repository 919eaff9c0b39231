#include "chartwindows.h"

#include "data/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

#include <dlfcn.h>

namespace fl {
namespace {

using TEntry = const TChartWindows *(*)();

// Where the library is looked for: where it is installed, relative to the
// program, and beside the program (a build tree).
QStringList LibraryPaths()
{
    const QDir program(QCoreApplication::applicationDirPath());
    const QString name = QStringLiteral(FAIRLARK_CHART_LIBRARY);
    return {program.filePath(QStringLiteral(FAIRLARK_CHART_LIBRARY_DIR "/") + name), program.filePath(name)};
}

const TChartWindows *Load()
{
    // Linked in already (the tests link it).
    if (auto entry = reinterpret_cast<TEntry>(dlsym(RTLD_DEFAULT, ChartWindowsEntry)))
        return entry();
    QString why;
    for (const QString &path : LibraryPaths()) {
        if (!QFile::exists(path))
            continue;
        QLibrary library(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (auto entry = reinterpret_cast<TEntry>(library.resolve(ChartWindowsEntry)))
            return entry();
        why = library.errorString();
    }
    if (why.isEmpty())
        why = QStringLiteral("not found in ") + LibraryPaths().join(QStringLiteral(", "));
    throw EFailure("The chart windows could not be loaded: " + why.toStdString());
}

} // namespace

const TChartWindows &ChartWindows()
{
    static const TChartWindows *windows = nullptr;
    if (!windows)
        windows = Load();
    return *windows;
}

} // namespace fl
