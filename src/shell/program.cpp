#include "program.h"

#include "data/errors.h"
#include "shell/commandline.h"
#include "shell/datafolder.h"
#include "shell/mainform.h"
#include "shell/restoreform.h"
#include "shell/startup.h"
#include "ui/guard.h"
#include "ui/image.h"
#include "ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <future>
#include <utility>

// The pictures live in the UI library, which is linked statically; its
// resources are registered from the global namespace.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace fl {
namespace {

// Runs work once, when window has been painted for the first time (at the
// latest a second after it was shown, for a window that the desktop keeps
// out of sight), so that the window is not kept waiting for it.
class TAfterFirstPaint : public QObject {
public:
    TAfterFirstPaint(QWidget *window, std::function<void()> work) : QObject(window), work_(std::move(work))
    {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { Run(); });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { Run(); });
        return false;
    }

private:
    void Run()
    {
        if (!work_)
            return;
        const std::function<void()> work = std::move(work_);
        work_ = nullptr;
        deleteLater();
        work();
    }

    std::function<void()> work_;
};

} // namespace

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
    // The data folder the files are found in; the working directory stays
    // as the program was started in it. A folder that another instance holds
    // is left untouched: the program says who holds it and ends.
    const QString folder = ChooseDataFolder({QStringLiteral("fairlark"), line.folder}, QDir::currentPath(),
                                                LastDataFolder(), QDir::homePath());
    // The folder is opened while the main window is built: its lock file is
    // written through to the disk, which takes its time. The main window
    // reads nothing from the folder; it is shown only once the folder is
    // the program's.
    std::future<void> opening = std::async(std::launch::async, [folder] { OpenDataFolder(folder); });
    // The program ends when the main window closes or Exit is chosen, not when
    // the last visible window goes.
    QApplication::setQuitOnLastWindowClosed(false);
    CreateApplicationForms();
    const bool opened = GuardedStep(nullptr, [&] {
        try {
            opening.get();
        } catch (const EFailure &e) {
            // Said on the terminal too, for a start from a script.
            std::fprintf(stderr, "fairlark: %s\n", e.what());
            std::fflush(stderr);
            throw;
        }
    });
    if (!opened) {
        DestroyApplicationForms();
        return 1;
    }
    MainForm->adjustSize();
    if (const QScreen *screen = MainForm->screen()) {
        QRect frame = MainForm->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        MainForm->move(frame.topLeft());
    }
    MainForm->show();
    // Today's backup copies every data file of the folder: it waits until
    // the main window is on the screen.
    new TAfterFirstPaint(MainForm, [] { Guarded(MainForm, [] { MakeTodaysBackup(MainForm); }); });
    if (shown)
        QTimer::singleShot(0, MainForm, shown);
    const int code = QApplication::exec();
    DestroyApplicationForms();
    return code;
}

} // namespace fl
