#include "ui/forms.h"
#include "shell/mainform.h"
#include "shell/startup.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The pictures live in the UI library, which is linked statically.
    Q_INIT_RESOURCE(resources);
    QApplication::setApplicationName(fl::AppTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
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
