/*
 * A 5 ms timer looks for an active two-choice dialog, records what it shows and plays one queued
 * answer on it. The timer also fires in the event loop of a modal dialog, so a test queues its
 * answers before the call that opens the dialog and blocks. The destructor checks that dialogs and
 * answers matched up.
 */
#include "support/choice.h"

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
    // Recorded before answering, since the answer may close the dialog and change what is visible.
    seen_.push_back({dialog->windowTitle(), dialog->MemoField->toPlainText(), dialog->Button1->text(),
                     dialog->Button2->text(), dialog->Button3->isVisible() ? dialog->Button3->text() : QString(),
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
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        break;
    case Answer::Second:
        QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        break;
    case Answer::Third:
        QTest::mouseClick(dialog->Button3, Qt::LeftButton);
        break;
    case Answer::Cancel:
        QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
        break;
    case Answer::CloseFrame:
        dialog->close();
        break;
    case Answer::Escape:
        // The key goes to the child that has the focus, as from a keyboard, or to the dialog
        // itself when none has.
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        break;
    }
}

} // namespace fltest
