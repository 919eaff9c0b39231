#include "data/errors.h"
#include "shell/commandline.h"
#include "shell/datafolder.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The settings, the window class and the standard places are named after
    // the program; its main window keeps its own caption.
    QCoreApplication::setApplicationName(QStringLiteral("Fairlark"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FAIRLARK_VERSION));
    // --help and --version answer before any window, folder or display is
    // touched.
    const fl::TCommandLine line = fl::ReadCommandLine(argc, argv);
    if (line.kind != fl::TCommandLine::Kind::Run) {
        std::FILE *out = line.kind == fl::TCommandLine::Kind::Refused ? stderr : stdout;
        std::fputs(line.text.toLocal8Bit().constData(), out);
        std::fflush(out);
        return fl::ExitCode(line);
    }
    QApplication app(argc, argv);
    // The pictures live in the UI library, which is linked statically.
    Q_INIT_RESOURCE(resources);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    // Ties the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(FAIRLARK_APP_ID));
    // The data files are found by bare name in the working directory. A
    // folder that another instance holds is left untouched: the program says
    // who holds it and ends.
    const QString folder = fl::ChooseDataFolder({QStringLiteral("fairlark"), line.folder}, QDir::currentPath(),
                                                fl::LastDataFolder(), QDir::homePath());
    const bool opened = fl::GuardedStep(nullptr, [&] {
        try {
            fl::OpenDataFolder(folder);
        } catch (const fl::EFailure &e) {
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

    fl::CreateApplicationForms();
    fl::MainForm->adjustSize();
    if (const QScreen *screen = fl::MainForm->screen()) {
        QRect frame = fl::MainForm->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        fl::MainForm->move(frame.topLeft());
    }
    fl::MainForm->show();
    const int code = QApplication::exec();
    fl::DestroyApplicationForms();
    return code;
}
