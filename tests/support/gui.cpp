/*
 * Runs the program's forms inside a test and plays its user at message boxes. A timer polls for
 * the active modal box, records it and clicks the next queued answer, which works because a modal
 * box runs an event loop of its own. AppFixture replaces the end-program action with a counter,
 * clears remembered state and then creates and shows the forms; its destructor checks the box
 * counts before taking the forms down.
 */
#include "support/gui.h"

#include "ui/endprogram.h"
#include "ui/filechoice.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "ui/messages.h"
#include "ui/method.h"
#include "ui/remembered.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace fltest {

BoxAnswerer::BoxAnswerer()
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

BoxAnswerer::~BoxAnswerer() { timer_.stop(); }

void BoxAnswerer::Poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // Answer as a person would: once the box is up and has the keyboard.
    if (!box || !box->isVisible() || !box->isActiveWindow())
        return;
    SeenBox seen;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton *b : box->buttons())
        seen.buttons << b->text().remove(QLatin1Char('&'));
    if (QPushButton *byDefault = box->defaultButton())
        seen.defaultButton = byDefault->text().remove(QLatin1Char('&'));
    seen.geometry = box->frameGeometry();
    if (QWidget *owner = box->parentWidget())
        seen.ownerGeometry = owner->window()->frameGeometry();
    seen_.push_back(seen);
    QAbstractButton *answer = nullptr;
    if (!answers_.empty()) {
        // button returns null when the box has no such button; the queued answer is then spent,
        // and the box still counts as unexpected.
        answer = box->button(answers_.front());
        answers_.pop_front();
    }
    if (!answer) {
        ++unexpected_;
        // Falls back to the escape button, or else the first one, so that the test is not left
        // waiting on the box.
        answer = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
    }
    if (answer)
        answer->click();
}

bool WaitActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return window->isActiveWindow(); }, 1000);
}

void Settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

AppFixture::AppFixture()
{
    fl::SetEndProgramAction([this] { ++endRequests_; });
    fl::ForgetRememberedChoices();
    fl::ForgetFolderMethod();
    fl::CreateApplicationForms();
    fl::MainForm->show();
    WaitActive(fl::MainForm);
}

AppFixture::~AppFixture()
{
    Settle(5);
    EXPECT_EQ(boxes.Unexpected(), 0) << "a message box appeared that the test did not expect";
    EXPECT_EQ(boxes.Unused(), 0) << "an answer was queued for a message box that never appeared";
    fl::DestroyApplicationForms();
    // The counting action holds a pointer to this fixture and must not outlive it.
    fl::SetEndProgramAction([] {});
    Settle(5);
}

} // namespace fltest
