#include "program.h"

#include "data/errors.h"
#include "shell/commandline.h"
#include "shell/datafolder.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "ui/guard.h"
#include "ui/image.h"
#include "ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include <cstdio>

// The pictures live in the UI library, which is linked statically; its
// resources are registered from the global namespace.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace fl {

int RunProgram(int argc, char **argv, const std::function<void()> &shown)
{
    // The settings, the window class and the standard places are named after
    // the program; its main window keeps its own caption.
    QCoreApplication::setApplicationName(QStringLiteral("Fairlark"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FAIRLARK_VERSION));
    // --help and --version answer before any window, folder or display is
    // touched.
    const TCommandLine line = ReadCommandLine(argc, argv);
    if (line.kind != TCommandLine::Kind::Run) {
        std::FILE *out = line.kind == TCommandLine::Kind::Refused ? stderr : stdout;
        std::fputs(line.text.toLocal8Bit().constData(), out);
        std::fflush(out);
        return ExitCode(line);
    }
    QApplication app(argc, argv);
    InitResources();
    QApplication::setWindowIcon(ProgramIcon());
    // Ties the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(FAIRLARK_APP_ID));
    // The data files are found by bare name in the working directory. A
    // folder that another instance holds is left untouched: the program says
    // who holds it and ends.
    const QString folder = ChooseDataFolder({QStringLiteral("fairlark"), line.folder}, QDir::currentPath(),
                                                LastDataFolder(), QDir::homePath());
    const bool opened = GuardedStep(nullptr, [&] {
        try {
            OpenDataFolder(folder);
        } catch (const EFailure &e) {
            // Said on the terminal too, for a start from a script.
            std::fprintf(stderr, "fairlark: %s\n", e.what());
            std::fflush(stderr);
            throw;
        }
    });
    if (!opened)
        return 1;
    // The program ends when the main window closes or Exit is chosen, not when
    // the last visible window goes.
    QApplication::setQuitOnLastWindowClosed(false);

    CreateApplicationForms();
    MainForm->adjustSize();
    if (const QScreen *screen = MainForm->screen()) {
        QRect frame = MainForm->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        MainForm->move(frame.topLeft());
    }
    MainForm->show();
    if (shown)
        QTimer::singleShot(0, MainForm, shown);
    const int code = QApplication::exec();
    DestroyApplicationForms();
    return code;
}

} // namespace fl
