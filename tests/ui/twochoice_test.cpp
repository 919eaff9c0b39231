/*
 * Runs a modal two-choice dialog and checks the number it returns, the texts it shows and its
 * layout. The first two tests queue answers in a ChoiceAnswerer before the blocking Ask call, then
 * read from Seen what was on screen. The third builds the dialog directly and inspects it from a
 * timer callback while ShowModal blocks. Each test constructs its AppFixture before it uses
 * fl::MainForm as the opener.
 */
#include "shell/mainform.h"
#include "support/choice.h"
#include "support/gui.h"
#include "ui/twochoice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace fltest;

namespace {

int AskPrinterOrFile()
{
    return fl::TTwoChoiceDlg::Ask(fl::MainForm, QStringLiteral("Printer or File"),
                                  QStringLiteral("Output scores to the printer or to a file?"),
                                  QStringLiteral("Printer"), QStringLiteral("File"));
}

} // namespace

// Every way of leaving the dialog, and the opener has the keyboard again.
TEST(TwoChoiceDlg, GivesOneTwoOrMinusOneAndHandsActivationBack)
{
    struct Case {
        const char *name;
        ChoiceAnswerer::Answer answer;
        int result;
    };
    const Case cases[] = {
        {"first button", ChoiceAnswerer::Answer::First, 1},
        {"second button", ChoiceAnswerer::Answer::Second, 2},
        {"Cancel", ChoiceAnswerer::Answer::Cancel, -1},
        {"the frame's close", ChoiceAnswerer::Answer::CloseFrame, -1},
        {"Escape", ChoiceAnswerer::Answer::Escape, -1},
    };
    AppFixture app;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new answerer for each case keeps Seen at one entry, so index 0 is this case's dialog.
        ChoiceAnswerer choices;
        choices.Queue(c.answer);
        EXPECT_EQ(AskPrinterOrFile(), c.result);
        // Stops the test here if nothing was recorded, before index 0 is read.
        ASSERT_EQ(choices.Seen().size(), 1u);
        EXPECT_TRUE(choices.Seen()[0].modal);
        EXPECT_TRUE(WaitActive(fl::MainForm));
    }
}

// Each use is a fresh dialog with the texts of the one who asks.
TEST(TwoChoiceDlg, TwoUsesInARowShowTheirOwnCallersTexts)
{
    AppFixture app;
    ChoiceAnswerer choices;
    // Answers are taken in queue order: Second makes the first call return 2, First makes the next
    // return 1.
    choices.Queue(ChoiceAnswerer::Answer::Second);
    choices.Queue(ChoiceAnswerer::Answer::First);
    EXPECT_EQ(AskPrinterOrFile(), 2);
    EXPECT_EQ(fl::TTwoChoiceDlg::Ask(fl::MainForm, QStringLiteral("Where"), QStringLiteral("Which way?"),
                                     QStringLiteral("Left"), QStringLiteral("Right")),
              1);
    ASSERT_EQ(choices.Seen().size(), 2u);
    const SeenChoice &first = choices.Seen()[0];
    EXPECT_EQ(first.caption, "Printer or File");
    EXPECT_EQ(first.question, "Output scores to the printer or to a file?");
    EXPECT_EQ(first.first, "Printer");
    EXPECT_EQ(first.second, "File");
    const SeenChoice &second = choices.Seen()[1];
    EXPECT_EQ(second.caption, "Where");
    EXPECT_EQ(second.question, "Which way?");
    EXPECT_EQ(second.first, "Left");
    EXPECT_EQ(second.second, "Right");
}

// The question above, the three buttons in one row under it from the left,
// in the fixed frame of a dialog; the question takes no keyboard.
TEST(TwoChoiceDlg, ShowsTheQuestionOverOneRowOfButtonsInAFixedFrame)
{
    AppFixture app;
    fl::TTwoChoiceDlg dialog(fl::MainForm);
    EXPECT_EQ(dialog.MemoField->toPlainText(), "MemoField");
    EXPECT_EQ(dialog.Button1->text(), "Button1");
    EXPECT_EQ(dialog.Button2->text(), "Button2");
    EXPECT_EQ(dialog.CancelButton->text(), "Cancel");
    dialog.MemoField->setPlainText(QStringLiteral("Output handicap list to the printer or to a file?"));

    // Stays false if the callback never runs, so the check after ShowModal also catches that.
    bool fixed = false;
    // Queued before ShowModal because that call blocks; the zero timer fires once its event loop
    // runs. The captured locals outlive the callback.
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, 1000);
        fixed = dialog.minimumSize() == dialog.maximumSize();
        const QRect memo = dialog.MemoField->geometry();
        const QRect b1 = dialog.Button1->geometry();
        const QRect b2 = dialog.Button2->geometry();
        const QRect cancel = dialog.CancelButton->geometry();
        EXPECT_GE(b1.top(), memo.bottom());
        EXPECT_EQ(b1.top(), b2.top());
        EXPECT_EQ(b2.top(), cancel.top());
        // QRect::right is the last pixel inside, left + width - 1: a button at 10 with width 80
        // ends at 89, so a neighbour starting at 90 still passes.
        EXPECT_LT(b1.right(), b2.left());
        EXPECT_LT(b2.right(), cancel.left());
        EXPECT_TRUE(dialog.Button1->hasFocus()) << "the keyboard starts on the first choice";
        QTest::keyClick(dialog.Button1, Qt::Key_Tab);
        QTest::keyClick(dialog.Button2, Qt::Key_Tab);
        EXPECT_TRUE(dialog.CancelButton->hasFocus());
        // Tabbing on from the last button would reach the question if it were in the tab order.
        QTest::keyClick(dialog.CancelButton, Qt::Key_Tab);
        EXPECT_FALSE(dialog.MemoField->hasFocus()) << "the question is not a tab stop";
        // Ends the modal loop so that ShowModal can return, here with the -1 of a closed frame.
        dialog.close();
    });
    EXPECT_EQ(dialog.ShowModal(fl::MainForm), -1);
    EXPECT_TRUE(fixed);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog.MemoField->isReadOnly());
}
