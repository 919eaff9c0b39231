#include "data/errors.h"
#include "shell/datafolder.h"
#include "shell/mainform.h"
#include "shell/restoreform.h"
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
    QApplication app(argc, argv);
    // The pictures live in the UI library, which is linked statically.
    Q_INIT_RESOURCE(resources);
    QApplication::setApplicationName(fl::AppTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    // Ties the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(FAIRLARK_APP_ID));
    // The data folder the files are found in; the working directory stays
    // as the program was started in it. A folder that another instance holds is left untouched: the program says
    // who holds it and ends.
    const QString folder = fl::ChooseDataFolder(QApplication::arguments(), QDir::currentPath(),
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
    fl::Guarded(nullptr, [] { fl::MakeTodaysBackup(nullptr); });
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
