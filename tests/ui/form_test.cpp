#include "data/errors.h"
#include "shell/aboutbox.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
#include "ui/form.h"
#include "ui/messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace fltest;

namespace {

// A small window of the program's kind: a field whose leave step can fail,
// an OK button that is the default, and a close question that can fail.
class ProbeForm : public fl::TForm {
public:
    ProbeForm() : fl::TForm(nullptr, Qt::Dialog)
    {
        Field = new QLineEdit(this);
        Field->setObjectName(QStringLiteral("Field"));
        Other = new QLineEdit(this);
        Other->setObjectName(QStringLiteral("Other"));
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("OKButton"));
        ok->setDefault(true);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(Field);
        layout->addWidget(Other);
        layout->addWidget(ok);
        SetEscapeCloses(true);
        OnExit(Field, &ProbeForm::FieldExit);
        On(ok, &QPushButton::clicked, &ProbeForm::OKButtonClick);
        Create();
    }

    void FieldExit()
    {
        ++exits;
        if (Field->text() == QLatin1String("bad"))
            throw fl::EConvertError("'bad' is not a valid integer value");
        Field->setText(Field->text().trimmed());
    }
    void OKButtonClick() { okTexts << Field->text(); }

    QLineEdit *Field;
    QLineEdit *Other;
    int exits = 0;
    QStringList okTexts;
    bool failClose = false;

protected:
    bool FormCloseQuery() override
    {
        if (failClose)
            throw fl::EInOutError(28, "Disk full");
        return true;
    }
};

} // namespace

// Enter presses the default button without leaving the field; what leaving
// the field does runs first, and when it fails the command does not run.
TEST(WindowBase, EnterRunsTheFieldsLeaveStepBeforeTheDefaultButton)
{
    AppFixture app;
    ProbeForm form;
    form.ShowModeless(fl::MainForm);
    ASSERT_TRUE(WaitActive(&form));
    Type(form.Field, "  72 ");
    QTest::keyClick(form.Field, Qt::Key_Return);
    EXPECT_EQ(form.exits, 1);
    EXPECT_EQ(form.okTexts, QStringList{"72"}) << "OK saw the field as leaving it left it";

    app.boxes.Queue(QMessageBox::Ok);
    Type(form.Field, "bad");
    QTest::keyClick(form.Field, Qt::Key_Return);
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "'bad' is not a valid integer value");
    EXPECT_EQ(form.okTexts.size(), 1) << "the command did not run";

    // A field without a leave step: Enter is the default button as ever.
    Type(form.Other, "x");
    QTest::keyClick(form.Other, Qt::Key_Return);
    EXPECT_EQ(form.okTexts.size(), 2);
}

// A close question that fails is a no: the window stays with what it holds,
// through the frame and through Escape alike.
TEST(WindowBase, AFailedCloseQueryKeepsTheWindowOpen)
{
    AppFixture app;
    ProbeForm form;
    form.ShowModeless(fl::MainForm);
    ASSERT_TRUE(WaitActive(&form));
    form.failClose = true;
    app.boxes.Queue(QMessageBox::Ok);
    form.close();
    EXPECT_TRUE(form.isVisible());
    app.boxes.Queue(QMessageBox::Ok);
    ASSERT_TRUE(WaitActive(&form));
    QTest::keyClick(form.Other, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(app.boxes.Seen().size(), 2u);
    EXPECT_EQ(app.boxes.Seen()[1].text, "Disk full");

    form.failClose = false;
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(WaitActive(fl::MainForm)) << "the opener has the keyboard again";
}

TEST(WindowBase, AModalWindowGivesActivationBackToItsOpener)
{
    AppFixture app;
    QTimer::singleShot(0, [] {
        (void)QTest::qWaitFor([] { return fl::AboutBox && fl::AboutBox->isActiveWindow(); }, 1000);
        Click(fl::AboutBox, "OKButton");
    });
    Choose(fl::MainForm, "AboutFairlark1");
    EXPECT_TRUE(WaitActive(fl::MainForm));
    EXPECT_EQ(QApplication::activeWindow(), fl::MainForm);
}

// Bringing a window to the front restores it when it was minimised, and a
// modeless window stays in front of the window it was opened for.
TEST(WindowBase, AWindowBroughtToTheFrontIsRestoredAndKeptOverItsOpener)
{
    AppFixture app;
    ProbeForm form;
    form.ShowModeless(fl::MainForm);
    ASSERT_TRUE(WaitActive(&form));
    ASSERT_TRUE(form.windowHandle());
    EXPECT_EQ(form.windowHandle()->transientParent(), fl::MainForm->windowHandle());

    form.showMinimized();
    Settle();
    ASSERT_TRUE(form.isMinimized());
    form.BringToFront();
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(WaitActive(&form));
}

// A message box stands centred over the window it belongs to and is wide
// enough to show its whole caption.
TEST(WindowBase, MessageBoxesAreCentredOverTheirWindowWithTheWholeCaption)
{
    AppFixture app;
    fl::MainForm->move(300, 200);
    Settle();
    app.boxes.Queue(QMessageBox::Ok);
    fl::ShowMessage(fl::MainForm, QStringLiteral("Done."));
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    const SeenBox &box = app.boxes.Seen()[0];
    ASSERT_TRUE(box.ownerGeometry.isValid());
    EXPECT_LE((box.geometry.center() - box.ownerGeometry.center()).manhattanLength(), 4);
    EXPECT_GT(box.geometry.width(), QFontMetrics(QApplication::font()).horizontalAdvance(box.caption) + 60);
}

TEST(WindowBase, TheAboutBoxHasTheFixedFrameOfADialog)
{
    AppFixture app;
    bool fixed = false;
    Qt::WindowFlags flags;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return fl::AboutBox && fl::AboutBox->isActiveWindow(); }, 1000);
        flags = fl::AboutBox->windowFlags();
        fixed = fl::AboutBox->minimumSize() == fl::AboutBox->maximumSize();
        Click(fl::AboutBox, "OKButton");
    });
    Choose(fl::MainForm, "AboutFairlark1");
    EXPECT_TRUE(fixed);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}
