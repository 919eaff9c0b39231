/*
 * Polls for the active modal choice dialog on a short timer, records what it shows and answers it
 * through its own controls. The dialog holds up the test inside an event loop, and the timer still
 * fires there, which is what lets an answer arrive. Answers are used up in the order queued, and
 * the destructor turns leftover answers and unexpected dialogs into test failures.
 */
#include "support/choice.h"

#include "support/drive.h"
#include "ui/twochoice.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace fltest {

ChoiceAnswerer::ChoiceAnswerer()
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

ChoiceAnswerer::~ChoiceAnswerer()
{
    timer_.stop();
    EXPECT_EQ(unexpected_, 0) << "a choice dialog appeared that the test did not expect";
    EXPECT_TRUE(answers_.empty()) << "an answer was queued for a choice dialog that never appeared";
}

void ChoiceAnswerer::Poll()
{
    auto *dialog = qobject_cast<fl::TTwoChoiceDlg *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || !dialog->isActiveWindow())
        return;
    auto *button3 = Control<QPushButton>(dialog, "Button3");
    // Copied before an answer is given, since answering may close the dialog and leave its texts
    // out of reach.
    seen_.push_back({dialog->windowTitle(), Control<QPlainTextEdit>(dialog, "MemoField")->toPlainText(),
                     Control<QPushButton>(dialog, "Button1")->text(), Control<QPushButton>(dialog, "Button2")->text(),
                     button3->isVisible() ? button3->text() : QString(),
                     dialog->windowModality() == Qt::ApplicationModal});
    Answer answer = Answer::Cancel;
    if (answers_.empty()) {
        ++unexpected_;
    } else {
        answer = answers_.front();
        answers_.pop_front();
    }
    switch (answer) {
    case Answer::First:
        Click(dialog, "Button1");
        break;
    case Answer::Second:
        Click(dialog, "Button2");
        break;
    case Answer::Third:
        Click(dialog, "Button3");
        break;
    case Answer::Cancel:
        Click(dialog, "CancelButton");
        break;
    case Answer::CloseFrame:
        dialog->close();
        break;
    case Answer::Escape:
        // Keys go to the focused control, as from a keyboard; the dialog itself takes them when
        // nothing in it has the focus.
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        break;
    }
}

} // namespace fltest
