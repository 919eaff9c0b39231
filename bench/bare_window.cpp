// The floor of the start-up benchmark: a bare Qt window with a menu bar, four
// menus and a label, shown, reporting as the program does.

#include "startup_report.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *bar = new QMenuBar(&window);
    for (const char *title : {"&File", "&Edit", "&Options", "&Help"})
        bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    auto *layout = new QVBoxLayout(&window);
    layout->setMenuBar(bar);
    layout->addWidget(new QLabel(QStringLiteral("Fairlark for Windows"), &window));
    window.show();
    QTimer::singleShot(0, &window, [] { startupbench::ReportShown(); });
    return QApplication::exec();
}
