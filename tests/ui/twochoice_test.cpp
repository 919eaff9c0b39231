/*
 * Checks the dialog that offers two choices and Cancel: what it returns, what it shows and how it
 * is laid out. Two tests go through the static Ask and have a ChoiceAnswerer, queued beforehand,
 * answer while the call blocks; what the dialog showed is read from Seen() afterwards. The third
 * builds the dialog itself and examines it from a timer callback while ShowModal runs.
 */
#include "shell/mainform.h"
#include "support/choice.h"
#include "support/gui.h"
#include "support/drive.h"
#include "ui/twochoice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace fltest;

namespace {

// The tests compare against these results and texts, so a changed wording here must be changed in
// the expectations too.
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
        // A new answerer for each case starts with nothing seen, so the count of one below holds
        // every time round.
        ChoiceAnswerer choices;
        choices.Queue(c.answer);
        EXPECT_EQ(AskPrinterOrFile(), c.result);
        // Stops the whole test here, remaining cases included, before Seen()[0] could index an
        // empty list.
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
    // Queued in the order of the calls: Second makes the first Ask return 2, First makes the other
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
    auto *memoField = Control<QPlainTextEdit>(&dialog, "MemoField");
    auto *button1 = Control<QPushButton>(&dialog, "Button1");
    auto *button2 = Control<QPushButton>(&dialog, "Button2");
    auto *cancelButton = Control<QPushButton>(&dialog, "CancelButton");
    // Built without Ask, the dialog still has its initial texts; the question is filled in by hand
    // below.
    EXPECT_EQ(memoField->toPlainText(), "MemoField");
    EXPECT_EQ(button1->text(), "Button1");
    EXPECT_EQ(button2->text(), "Button2");
    EXPECT_EQ(cancelButton->text(), "Cancel");
    memoField->setPlainText(QStringLiteral("Output handicap list to the printer or to a file?"));

    bool fixed = false;
    // ShowModal does not return until the dialog closes, so the checks are queued first and run
    // from its event loop. The locals captured by reference outlive them.
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, 1000);
        // Equal limits leave no room for resizing. The flag starts as false, so the check after
        // ShowModal also fails if this callback never ran.
        fixed = dialog.minimumSize() == dialog.maximumSize();
        const QRect memo = memoField->geometry();
        const QRect b1 = button1->geometry();
        const QRect b2 = button2->geometry();
        const QRect cancel = cancelButton->geometry();
        // QRect's bottom() is the last row inside: a question at top 0 with height 40 has bottom
        // 39, and buttons right below start at 40.
        EXPECT_GE(b1.top(), memo.bottom());
        EXPECT_EQ(b1.top(), b2.top());
        EXPECT_EQ(b2.top(), cancel.top());
        EXPECT_LT(b1.right(), b2.left());
        EXPECT_LT(b2.right(), cancel.left());
        EXPECT_TRUE(button1->hasFocus()) << "the keyboard starts on the first choice";
        // Two Tabs lead from the first button over the second to Cancel; a third must pass the
        // question by.
        QTest::keyClick(button1, Qt::Key_Tab);
        QTest::keyClick(button2, Qt::Key_Tab);
        EXPECT_TRUE(cancelButton->hasFocus());
        QTest::keyClick(cancelButton, Qt::Key_Tab);
        EXPECT_FALSE(memoField->hasFocus()) << "the question is not a tab stop";
        // Ends the modal loop without a choice, which ShowModal reports as -1.
        dialog.close();
    });
    EXPECT_EQ(dialog.ShowModal(fl::MainForm), -1);
    EXPECT_TRUE(fixed);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(memoField->isReadOnly());
}
