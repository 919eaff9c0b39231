#include "maintenance/cmaint.h"
#include "maintenance/courseform.h"
#include "shell/mainform.h"
#include "support/dialogs.h"
#include "support/drive.h"
#include "support/gui.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fltest;

namespace {

const std::string Alpha = "ALPHA RIDGE~69.4~118~71~4~4~5~3~4~3~4~4~4~5~4~3~4~4~3~4~4~5~\r\n";
const std::string Zeta = "ZETA DUNES~73.1~140~72~4~5~3~4~4~3~5~4~4~4~4~3~5~4~4~3~4~5~\r\n";

const QStringList MeadowPars = {"4", "4", "3", "5", "4", "4", "3", "4", "5",
                                "4", "3", "4", "5", "4", "4", "3", "4", "5"};

// A course line as the program writes it for a course without hole pars.
std::string ZeroParLine(const std::string &head)
{
    std::string line = head;
    for (int h = 0; h < 18; ++h)
        line += "0~";
    return line + "\r\n";
}

fl::TCourseForm *Dialog() { return fl::CourseForm; }
QLineEdit *Par(int hole) { return CourseDialog().Par[static_cast<std::size_t>(hole - 1)]; }

// Leaves the field as the user does, with Tab.
void Leave(QLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Tab); }

QString FocusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

QStringList Sums() { return {CourseDialog().ParOut->text(), CourseDialog().ParIn->text(), CourseDialog().ParTotal->text()}; }

// The course maintenance window opened from the main window, on the files the
// test has laid out.
struct CourseWindow {
    CourseWindow()
    {
        Click(fl::MainForm, "EditCoursesButton");
        form = fl::CMaintForm;
        if (!form || !WaitActive(form))
            throw std::runtime_error("the course maintenance window did not open");
        list = Control<QListWidget>(form, "CourseListBox");
    }

    void OpenAdd()
    {
        Click(form, "AddButton");
        if (!WaitActive(Dialog()))
            throw std::runtime_error("the course dialog did not open");
    }

    void OpenModify(int row)
    {
        list->setCurrentRow(row);
        Click(form, "ModifyButton");
        if (!WaitActive(Dialog()))
            throw std::runtime_error("the course dialog did not open");
    }

    // Types every par, each field left for the next one, the last left too.
    static void TypePars(const QStringList &pars)
    {
        for (int h = 1; h <= 18; ++h)
            Type(Par(h), pars[h - 1]);
        Leave(Par(18));
    }

    void Confirm()
    {
        Click(Dialog(), "OKButton");
        WaitActive(form);
    }

    void Activate()
    {
        form->activateWindow();
        WaitActive(form);
    }

    bool SaveEnabled() const { return Control<QPushButton>(form, "SaveButton")->isEnabled(); }

    fl::TCMaintForm *form = nullptr;
    QListWidget *list = nullptr;
};

// A window that opens the course dialog too, as the score entry window does,
// and counts the results it takes over.
class OtherOpener : public fl::TForm {
public:
    OtherOpener()
    {
        setObjectName(QStringLiteral("OtherOpener"));
        Create();
    }
    void OpenDialog()
    {
        fl::CourseForm->OpenForNewName(this, [this](const fl::TConfirmedCourse &) { ++taken; });
    }
    int taken = 0;
};

} // namespace

TEST(CourseDialog, SumsFollowTheParsAndAnEmptiedParIsZero)
{
    AppFixture app;
    WriteFile("courses.hkc", "");
    CourseWindow w;
    w.OpenAdd();
    EXPECT_TRUE(CourseDialog().CourseName->hasFocus());
    EXPECT_EQ(Sums(), (QStringList{"0", "0", "0"}));
    CourseWindow::TypePars(MeadowPars);
    EXPECT_EQ(Sums(), (QStringList{"36", "36", "72"}));

    Type(Par(12), "");
    Leave(Par(12));
    EXPECT_EQ(Par(12)->text(), "0");
    EXPECT_EQ(Sums(), (QStringList{"36", "32", "68"}));
    EXPECT_TRUE(app.boxes.Seen().empty());
}

TEST(CourseDialog, LeavingParOneAtZeroGoesToTheTotalWhichIsStoredAsTyped)
{
    AppFixture app;
    WriteFile("courses.hkc", "");
    CourseWindow w;
    w.OpenAdd();
    Type(CourseDialog().CourseName, "short game");
    Type(Par(1), "0");
    Leave(Par(1));
    EXPECT_EQ(FocusName(), "ParTotal");
    // The table keeps three characters of the total.
    QTest::keyClicks(CourseDialog().ParTotal, "1234");
    QTest::keyClick(CourseDialog().ParTotal, Qt::Key_Return); // Enter is OK
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_FALSE(Dialog()->isVisible());
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("courses.hkc"), ZeroParLine("SHORT GAME~~~123~"));

    // Any other first par moves on along the row; the tab order follows the pars.
    w.OpenAdd();
    Type(Par(1), "4");
    CourseDialog().CourseName->setFocus(Qt::TabFocusReason);
    QStringList order{FocusName()};
    for (int i = 0; i < 46; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << FocusName();
    }
    // As the dialog reads: the nines' ratings and slopes stand under the
    // course's, above the pars; the stroke indexes under the pars.
    QStringList expected{"CourseName", "RatingField", "SlopeField"};
    expected << "FrontRatingField" << "FrontSlopeField" << "BackRatingField" << "BackSlopeField";
    for (int h = 1; h <= 18; ++h)
        expected << QStringLiteral("Par%1").arg(h);
    expected << "ParTotal";
    for (int h = 1; h <= 18; ++h)
        expected << QStringLiteral("StrokeIndex%1").arg(h);
    expected << "OKButton" << "CancelButton" << "CourseName";
    EXPECT_EQ(order, expected);

    // The front nine's rating typed after the slope lands in its field.
    Type(CourseDialog().SlopeField, "128");
    QTest::keyClick(CourseDialog().SlopeField, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "35.9");
    EXPECT_EQ(CourseDialog().FrontRatingField->text(), "35.9");
    EXPECT_EQ(Par(1)->text(), "4");
    app.boxes.Queue(QMessageBox::Yes);
    QTest::keyClick(CourseDialog().FrontRatingField, Qt::Key_Escape);
    ASSERT_TRUE(WaitActive(w.form));
}

// A button pressed with the mouse is Enter's button only while it has the
// focus: the dialog opened again takes Enter in a field as OK.
TEST(CourseDialog, EnterIsOkAgainAfterTheDialogWasCancelledWithTheMouse)
{
    AppFixture app;
    WriteFile("courses.hkc", "");
    CourseWindow w;
    w.OpenAdd();
    Click(Dialog(), "CancelButton");
    ASSERT_TRUE(WaitActive(w.form));
    w.OpenAdd();
    Type(CourseDialog().CourseName, "AGAIN");
    QTest::keyClick(CourseDialog().CourseName, Qt::Key_Return);
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_EQ(Rows(w.list), QStringList{"AGAIN"});
}

// ---- A par that is not a whole number --------------------------------------

struct BadParCase {
    const char *what;
    std::vector<std::pair<int, const char *>> preset; // pars changed without leaving them
    int typedHole;
    const char *typed;
    const char *message;
    QStringList sums; // OUT, IN, Total afterwards
};

void PrintTo(const BadParCase &c, std::ostream *os) { *os << c.what; }

class CourseDialogBadPar : public ::testing::TestWithParam<BadParCase> {};

TEST_P(CourseDialogBadPar, StopsTheSumsAtTheFailingField)
{
    const BadParCase &c = GetParam();
    AppFixture app;
    WriteFile("courses.hkc", "");
    CourseWindow w;
    w.OpenAdd();
    Type(CourseDialog().CourseName, "BAD PARS");
    CourseWindow::TypePars(MeadowPars);
    ASSERT_EQ(Sums(), (QStringList{"36", "36", "72"}));

    // Par 5 becomes 5 unseen: a sum that is written shows it.
    Par(5)->setText("5");
    for (const auto &[hole, text] : c.preset)
        Par(hole)->setText(QString::fromLatin1(text));
    app.boxes.Queue(QMessageBox::Ok);
    Type(Par(c.typedHole), QString::fromLatin1(c.typed));
    Leave(Par(c.typedHole));
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].caption, "Fairlark for Windows");
    EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(app.boxes.Seen()[0].text, QString::fromLatin1(c.message));
    EXPECT_EQ(Sums(), c.sums);
    EXPECT_TRUE(Dialog()->isVisible());

    // Enter from a par field sums first, as leaving the field would: the sum
    // fails again and OK does not run.
    ASSERT_TRUE(WaitActive(Dialog()));
    app.boxes.Queue(QMessageBox::Ok);
    QTest::keyClick(Dialog()->focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(app.boxes.Seen().size(), 2u);
    EXPECT_TRUE(Dialog()->isVisible());

    // OK itself tests nothing: the text is stored, cut to two characters.
    auto *ok = Control<QPushButton>(Dialog(), "OKButton");
    app.boxes.Queue(QMessageBox::Ok);
    ok->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitActive(Dialog()));
    QTest::keyClick(ok, Qt::Key_Return);
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_EQ(app.boxes.Seen().size(), 3u);
    Click(w.form, "SaveButton");
    const std::string saved = ReadFile("courses.hkc");
    EXPECT_NE(saved.find(std::string("~") + std::string(c.typed).substr(0, 2) + "~"), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CourseDialogBadPar,
    ::testing::Values(
        BadParCase{"FrontNine", {}, 3, "x", "'x' is not a valid integer value", {"36", "36", "72"}},
        BadParCase{"BackNineLetsOutBeWritten", {}, 12, "y7", "'y7' is not a valid integer value", {"37", "36", "72"}},
        // The front nine is read from hole 9 down: of two bad pars the later
        // hole is named, whichever field was left.
        BadParCase{"NineReadBackwards", {{7, "b"}}, 3, "a", "'b' is not a valid integer value", {"36", "36", "72"}},
        BadParCase{"FrontNineFirst", {{15, "q"}}, 2, "rr", "'rr' is not a valid integer value", {"36", "36", "72"}},
        BadParCase{"Blank", {}, 9, " ", "' ' is not a valid integer value", {"36", "36", "72"}}),
    [](const auto &info) { return std::string(info.param.what); });

// ---- The maintenance window ------------------------------------------------

TEST(CourseMaintenance, AddedCourseIsStoredCutAndSavedInOrder)
{
    AppFixture app;
    WriteFile("courses.hkc", Zeta + Alpha);
    CourseWindow w;
    EXPECT_EQ(Rows(w.list), (QStringList{"ALPHA RIDGE", "ZETA DUNES"}));
    EXPECT_FALSE(w.SaveEnabled());

    w.OpenAdd();
    Type(CourseDialog().CourseName, "meadow ~creek");
    EXPECT_EQ(CourseDialog().CourseName->text(), "MEADOW CREEK");
    Type(CourseDialog().RatingField, "70~.5");
    Type(CourseDialog().SlopeField, "121");
    QStringList pars = MeadowPars;
    pars[17] = "105"; // kept as two characters
    CourseWindow::TypePars(pars);
    EXPECT_EQ(Sums(), (QStringList{"36", "136", "172"}));
    w.Confirm();

    EXPECT_EQ(Rows(w.list), (QStringList{"ALPHA RIDGE", "MEADOW CREEK", "ZETA DUNES"}));
    // The new course was entry 3 before the sort: the selection stays on row 2.
    EXPECT_EQ(SelectedRow(w.list), 2);
    EXPECT_TRUE(w.SaveEnabled());
    EXPECT_EQ(ReadFile("courses.hkc"), Zeta + Alpha) << "nothing is written before Save";

    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("courses.hkc"),
              Alpha + "MEADOW CREEK~70.5~121~172~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~10~\r\n" + Zeta);
    EXPECT_FALSE(w.SaveEnabled());
    EXPECT_TRUE(app.boxes.Seen().empty());
}

TEST(CourseMaintenance, ModifyShowsTheStoredTotalWithSumsOfTheStoredPars)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha + ZeroParLine("TOTAL ONLY~70.0~113~72~"));
    CourseWindow w;

    // Change the first course and leave the dialog with Enter while in a par.
    w.OpenModify(0);
    EXPECT_EQ(CourseDialog().CourseName->text(), "ALPHA RIDGE");
    EXPECT_EQ(CourseDialog().RatingField->text(), "69.4");
    EXPECT_EQ(CourseDialog().SlopeField->text(), "118");
    EXPECT_EQ(Sums(), (QStringList{"35", "36", "71"}));
    EXPECT_TRUE(CourseDialog().CourseName->hasFocus());
    Type(Par(18), "4");
    QTest::keyClick(Par(18), Qt::Key_Return);
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_TRUE(w.SaveEnabled());

    // The next course opens with its stored total, not the sum of its pars,
    // although the focus left a par field when the dialog came back.
    const QPoint row1 = w.list->visualItemRect(w.list->item(1)).center();
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, row1);
    QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, row1);
    ASSERT_TRUE(WaitActive(Dialog()));
    EXPECT_EQ(CourseDialog().CourseName->text(), "TOTAL ONLY");
    EXPECT_EQ(Sums(), (QStringList{"0", "0", "72"}));

    // Escape is Cancel: nothing taken over.
    QTest::keyClick(CourseDialog().CourseName, Qt::Key_Escape);
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_FALSE(Dialog()->isVisible());
    Click(w.form, "SaveButton");
    // Enter in Par18 summed the pars first: the total follows the new par.
    EXPECT_EQ(ReadFile("courses.hkc"), "ALPHA RIDGE~69.4~118~70~4~4~5~3~4~3~4~4~4~5~4~3~4~4~3~4~4~4~\r\n" +
                                       ZeroParLine("TOTAL ONLY~70.0~113~72~"));
}

TEST(CourseMaintenance, FirstStartMovesTheSampleCatalogueIntoPlace)
{
    AppFixture app;
    WriteFile("sample.hkc", Zeta + Alpha);
    CourseWindow w;
    EXPECT_EQ(Rows(w.list), (QStringList{"ALPHA RIDGE", "ZETA DUNES"}));
    EXPECT_FALSE(Exists("sample.hkc"));
    EXPECT_EQ(ReadFile("courses.hkc"), Zeta + Alpha);
    EXPECT_TRUE(app.boxes.Seen().empty());
}

TEST(CourseMaintenance, WithoutAnyCourseFileTheUserIsToldAndCanStartAfresh)
{
    AppFixture app;
    app.boxes.Queue(QMessageBox::Ok);
    CourseWindow w;
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Error renaming sample courses file!");
    EXPECT_EQ(app.boxes.Seen()[0].caption, "Fairlark for Windows");
    EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(app.boxes.Seen()[0].buttons, QStringList{"OK"});
    EXPECT_TRUE(Rows(w.list).isEmpty());

    w.OpenAdd();
    Type(CourseDialog().CourseName, "FIRST");
    w.Confirm();
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("courses.hkc"), ZeroParLine("FIRST~~~0~"));
}

TEST(CourseMaintenance, DeleteAsksAndMovesTheSelection)
{
    AppFixture app;
    const std::string file = "A~70.0~113~72~\r\nB~70.0~113~72~\r\nC~70.0~113~72~\r\n";
    WriteFile("courses.hkc", file);
    CourseWindow w;

    w.list->setCurrentRow(1);
    app.boxes.Queue(QMessageBox::No);
    Click(w.form, "DeleteButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].caption, "Confirm");
    EXPECT_EQ(app.boxes.Seen()[0].text, "Are you sure you want to delete this course?");
    EXPECT_EQ(app.boxes.Seen()[0].buttons.size(), 2);
    EXPECT_EQ(Rows(w.list), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(w.SaveEnabled());

    // Yes: the course that followed is selected.
    w.list->setCurrentRow(1);
    app.boxes.Queue(QMessageBox::Yes);
    Choose(w.form, "DeleteCourse1");
    EXPECT_EQ(Rows(w.list), (QStringList{"A", "C"}));
    EXPECT_EQ(SelectedRow(w.list), 1);
    EXPECT_TRUE(w.SaveEnabled());

    // The last row: the new last one is selected.
    app.boxes.Queue(QMessageBox::Yes);
    Click(w.form, "DeleteButton");
    EXPECT_EQ(Rows(w.list), QStringList{"A"});
    EXPECT_EQ(SelectedRow(w.list), 0);

    // The only row: no selection, and then Delete, Modify and a double click
    // do nothing at all.
    app.boxes.Queue(QMessageBox::Yes);
    Click(w.form, "DeleteButton");
    EXPECT_TRUE(Rows(w.list).isEmpty());
    EXPECT_EQ(SelectedRow(w.list), -1);
    const auto asked = app.boxes.Seen().size();
    Click(w.form, "DeleteButton");
    Click(w.form, "ModifyButton");
    QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(app.boxes.Seen().size(), asked);
    EXPECT_FALSE(Dialog()->isVisible());

    EXPECT_EQ(ReadFile("courses.hkc"), file) << "only Save writes";
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("courses.hkc"), "");
}

TEST(CourseMaintenance, NoDeletionWhileTheDialogChangesACourse)
{
    AppFixture app;
    const std::string file = "A~70.0~113~72~\r\nB~70.0~113~72~\r\n";
    WriteFile("courses.hkc", file);
    CourseWindow w;
    w.OpenModify(1);
    Type(CourseDialog().RatingField, "71.9");

    // Back in the list, the course being changed is selected again; deleting
    // it now would leave the dialog's change without its course.
    w.Activate();
    ASSERT_EQ(SelectedRow(w.list), 1);
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "DeleteButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text,
              "Please finish changing the course in the course window (OK or Cancel) before deleting a course.");
    EXPECT_EQ(Rows(w.list), (QStringList{"A", "B"}));

    Dialog()->activateWindow();
    ASSERT_TRUE(WaitActive(Dialog()));
    w.Confirm();
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("courses.hkc"), ZeroParLine("A~70.0~113~72~") +
                                       ZeroParLine("B~71.9~113~72~"));
}

TEST(CourseMaintenance, TheHundredAndFirstCourseIsRefused)
{
    AppFixture app;
    std::string file;
    for (int n = 100; n < 200; ++n)
        file += "C" + std::to_string(n) + "~70.0~113~72~\r\n";
    WriteFile("courses.hkc", file);
    CourseWindow w;
    ASSERT_EQ(w.list->count(), 100);
    app.boxes.Queue(QMessageBox::Ok);
    Choose(w.form, "AddCourse1");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The course list is full: it holds at most 100 courses.");
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_FALSE(w.SaveEnabled());
}

TEST(CourseMaintenance, LeavingAsksOnlyWithUnsavedChanges)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha);
    {
        CourseWindow w;
        Click(w.form, "ExitButton");
        EXPECT_FALSE(w.form->isVisible());
        EXPECT_TRUE(app.boxes.Seen().empty());
    }

    CourseWindow w;
    w.OpenAdd();
    Type(CourseDialog().CourseName, "NEW");
    w.Confirm();

    // Cancel stays; No leaves the file as it was.
    app.boxes.Queue(QMessageBox::Cancel);
    Choose(w.form, "Exit1");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].caption, "Confirm");
    EXPECT_EQ(app.boxes.Seen()[0].text, "Save changes made to courses?");
    EXPECT_EQ(app.boxes.Seen()[0].buttons.size(), 3);
    EXPECT_TRUE(w.form->isVisible());
    app.boxes.Queue(QMessageBox::No);
    Click(w.form, "ExitButton");
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(ReadFile("courses.hkc"), Alpha);

    // A fresh window reads the file again; the frame asks as Exit does.
    CourseWindow again;
    EXPECT_EQ(Rows(again.list), QStringList{"ALPHA RIDGE"});
    again.OpenAdd();
    Type(CourseDialog().CourseName, "FRAMED");
    again.Confirm();
    app.boxes.Queue(QMessageBox::Cancel);
    again.form->close();
    EXPECT_TRUE(again.form->isVisible());
    app.boxes.Queue(QMessageBox::Yes);
    again.form->close();
    EXPECT_FALSE(again.form->isVisible());
    EXPECT_EQ(ReadFile("courses.hkc"),
              Alpha + ZeroParLine("FRAMED~~~0~"));
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}

TEST(CourseMaintenance, TheMainWindowsExitAsksForUnsavedCourses)
{
    AppFixture app;
    WriteFile("courses.hkc", "");
    CourseWindow w;
    Click(fl::MainForm, "ExitButton");
    EXPECT_EQ(app.EndRequests(), 1) << "nothing unsaved: the program ends at once";
    EXPECT_TRUE(app.boxes.Seen().empty());

    w.OpenAdd();
    Type(CourseDialog().CourseName, "KEPT");
    w.Confirm();
    app.boxes.Queue(QMessageBox::Cancel);
    Choose(fl::MainForm, "Exit1");
    EXPECT_EQ(app.EndRequests(), 1);
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Save changes made to courses?");
    app.boxes.Queue(QMessageBox::Yes);
    Click(fl::MainForm, "ExitButton");
    EXPECT_EQ(app.EndRequests(), 2);
    EXPECT_EQ(ReadFile("courses.hkc"), ZeroParLine("KEPT~~~0~"));
}

// ---- Two openers of the course dialog --------------------------------------

TEST(CourseHandOver, OnlyTheLastOpenerTakesTheResult)
{
    AppFixture app;
    WriteFile("courses.hkc", "");
    CourseWindow w;
    OtherOpener other;
    other.show();

    // The maintenance window opens the dialog, then the other window does.
    w.OpenAdd();
    other.OpenDialog();
    Type(CourseDialog().CourseName, "FOR THE OTHER");
    Click(Dialog(), "OKButton");
    ASSERT_TRUE(WaitActive(&other));
    EXPECT_EQ(other.taken, 1);
    w.Activate();
    EXPECT_TRUE(Rows(w.list).isEmpty());
    EXPECT_FALSE(w.SaveEnabled());

    // The other way round: the maintenance window opened it last.
    other.OpenDialog();
    w.OpenAdd();
    Type(CourseDialog().CourseName, "FOR MAINTENANCE");
    w.Confirm();
    EXPECT_EQ(Rows(w.list), QStringList{"FOR MAINTENANCE"});
    other.activateWindow();
    ASSERT_TRUE(WaitActive(&other));
    EXPECT_EQ(other.taken, 1);
}

TEST(CourseHandOver, AResultNobodyTookIsNotTakenForTheNextOpening)
{
    AppFixture app;
    WriteFile("courses.hkc", "");
    {
        CourseWindow first;
        first.OpenAdd();
        Type(CourseDialog().CourseName, "ORPHAN");
        Click(first.form, "ExitButton"); // nothing unsaved: the window goes
        ASSERT_FALSE(first.form->isVisible());
        Click(Dialog(), "OKButton"); // its opener is gone
    }

    CourseWindow w;
    w.OpenAdd();
    w.Activate();
    EXPECT_TRUE(Rows(w.list).isEmpty());
    EXPECT_FALSE(w.SaveEnabled());
}

// The course name field shows a whole name of its 30 characters.
TEST(CourseMaintenance, TheCourseNameFieldShowsAWholeThirtyCharacterName)
{
    AppFixture app;
    WriteFile("courses.hkc", "");
    CourseWindow w;
    w.OpenAdd();
    const QString name(30, QLatin1Char('W'));
    Type(CourseDialog().CourseName, name);
    EXPECT_EQ(CourseDialog().CourseName->text(), name);
    EXPECT_GE(CourseDialog().CourseName->contentsRect().width() - 4,
              CourseDialog().CourseName->fontMetrics().horizontalAdvance(name));
    EXPECT_EQ(Dialog()->minimumSize(), Dialog()->maximumSize()) << "a dialog's frame is fixed";
    app.boxes.Queue(QMessageBox::Yes);
    QTest::keyClick(CourseDialog().CourseName, Qt::Key_Escape);
    ASSERT_TRUE(WaitActive(w.form));
}

// Escape over a typed course asks first, No keeping all of it; untouched,
// the dialog closes at once.
TEST(CourseDialog, EscapeAsksBeforeDroppingATypedCourse)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha);
    CourseWindow w;
    w.OpenAdd();
    Type(CourseDialog().CourseName, "oakmont");
    Type(CourseDialog().RatingField, "71.4");
    Type(CourseDialog().SlopeField, "128");
    CourseWindow::TypePars(MeadowPars);
    app.boxes.Queue(QMessageBox::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Discard this course?");
    EXPECT_EQ(app.boxes.Seen()[0].buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(app.boxes.Seen()[0].defaultButton, "No");
    EXPECT_TRUE(Dialog()->isVisible());
    EXPECT_EQ(CourseDialog().CourseName->text(), "OAKMONT");
    EXPECT_EQ(Sums(), (QStringList{"36", "36", "72"}));

    app.boxes.Queue(QMessageBox::Yes);
    QTest::keyClick(CourseDialog().RatingField, Qt::Key_Escape);
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_FALSE(Dialog()->isVisible());
    EXPECT_EQ(w.list->count(), 1) << "nothing taken over";

    w.OpenModify(0);
    QTest::keyClick(CourseDialog().CourseName, Qt::Key_Escape);
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_EQ(app.boxes.Seen().size(), 2u) << "nothing typed: no question";
}

// The score entry window of another computer filed Zeta Dunes while this
// window, open since before, changed Alpha Ridge's rating: Save keeps both,
// shows both and says so.
TEST(CourseMaintenance, ASaveOverACatalogueChangedMeanwhileKeepsBothChanges)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha);
    CourseWindow w;
    ASSERT_EQ(Rows(w.list), QStringList{"ALPHA RIDGE"});
    w.OpenModify(0);
    Type(CourseDialog().RatingField, "71.0");
    w.Confirm();
    WriteFile("courses.hkc", Alpha + Zeta);

    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "SaveButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The course list had been changed by another program since this window "
                                        "read it: your changes were saved together with those, and the list "
                                        "shows both.");
    EXPECT_EQ(Rows(w.list), (QStringList{"ALPHA RIDGE", "ZETA DUNES"}));
    std::string changed = Alpha;
    changed.replace(changed.find("69.4"), 4, "71.0");
    EXPECT_EQ(ReadFile("courses.hkc"), changed + Zeta);
    EXPECT_FALSE(w.SaveEnabled());
}

// ---- The World Handicap System's stroke indexes and nines.

namespace {

const QStringList AlphaStrokeIndexes = {"7", "15", "11", "1", "3", "17", "13", "9", "5",
                                        "8", "16", "12", "2", "4", "18", "14", "10", "6"};

void TypeStrokeIndexes(const QStringList &indexes)
{
    for (int h = 1; h <= 18; ++h)
        Type(CourseDialog().StrokeIndex[static_cast<std::size_t>(h - 1)], indexes[h - 1]);
}

QStringList ShownStrokeIndexes()
{
    QStringList shown;
    for (const QLineEdit *edit : CourseDialog().StrokeIndex)
        shown << edit->text();
    return shown;
}

const std::string AlphaWhs = "ALPHA RIDGE~7~15~11~1~3~17~13~9~5~8~16~12~2~4~18~14~10~6~34.6~117~~~\r\n";

} // namespace

TEST(CourseDialog, StrokeIndexesAndNinesGoToTheirOwnFileAndFollowTheCourse)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha + Zeta);
    CourseWindow w;
    w.OpenModify(0);
    EXPECT_EQ(ShownStrokeIndexes(), QStringList(18, QString())) << "none known yet";
    TypeStrokeIndexes(AlphaStrokeIndexes);
    Type(CourseDialog().FrontRatingField, "34.6");
    Type(CourseDialog().FrontSlopeField, "117");
    w.Confirm();
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("courses.hkc"), Alpha + Zeta) << "the catalogue keeps its bytes";
    EXPECT_EQ(ReadFile("courses.whs"), AlphaWhs);

    // Another course shows none; this one shows its own again.
    w.OpenModify(1);
    EXPECT_EQ(ShownStrokeIndexes(), QStringList(18, QString()));
    EXPECT_EQ(CourseDialog().FrontRatingField->text(), "");
    Click(Dialog(), "CancelButton");
    WaitActive(w.form);
    w.OpenModify(0);
    EXPECT_EQ(ShownStrokeIndexes(), AlphaStrokeIndexes);
    EXPECT_EQ(CourseDialog().FrontSlopeField->text(), "117");

    // Renamed, the course takes them along; deleted, it leaves none behind.
    Type(CourseDialog().CourseName, "ALPHA HILLS");
    w.Confirm();
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("courses.whs"), "ALPHA HILLS" + AlphaWhs.substr(std::string("ALPHA RIDGE").size()));
    w.list->setCurrentRow(0);
    app.boxes.Queue(QMessageBox::Yes);
    Click(w.form, "DeleteButton");
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("courses.whs"), "");
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}

// Another computer's score entry stored Zeta Dunes' stroke indexes while
// this window, open since before, gave Alpha Ridge its own: Save keeps both
// and says so.
TEST(CourseMaintenance, StrokeIndexesSavedOverAFileChangedMeanwhileKeepBoth)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha + Zeta);
    const std::string zetaWhs = "ZETA DUNES~1~2~3~4~5~6~7~8~9~10~11~12~13~14~15~16~17~18~~~~~\r\n";
    WriteFile("courses.whs", "");
    CourseWindow w;
    w.OpenModify(0);
    TypeStrokeIndexes(AlphaStrokeIndexes);
    Type(CourseDialog().FrontRatingField, "34.6");
    Type(CourseDialog().FrontSlopeField, "117");
    w.Confirm();
    WriteFile("courses.whs", zetaWhs);

    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "SaveButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The course list had been changed by another program since this window "
                                        "read it: your changes were saved together with those, and the list "
                                        "shows both.");
    EXPECT_EQ(ReadFile("courses.hkc"), Alpha + Zeta);
    EXPECT_EQ(ReadFile("courses.whs"), zetaWhs + AlphaWhs);

    // Deleted here, a course's entry goes from the file as it is now.
    WriteFile("courses.whs", zetaWhs + AlphaWhs + "OMEGA~~~~~~~~~~~~~~~~~~~35.0~120~~~\r\n");
    w.list->setCurrentRow(0);
    app.boxes.Queue(QMessageBox::Yes);
    Click(w.form, "DeleteButton");
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "SaveButton");
    EXPECT_EQ(ReadFile("courses.whs"), zetaWhs + "OMEGA~~~~~~~~~~~~~~~~~~~35.0~120~~~\r\n");
    EXPECT_EQ(app.boxes.Unexpected(), 0);
}

TEST(CourseDialog, StrokeIndexesAreEachOfOneToEighteenOnceAndANineHasBothFigures)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha);
    CourseWindow w;
    struct {
        std::function<void()> type;
        const char *message, *focus;
    } const cases[] = {
        {[] { TypeStrokeIndexes(QStringList(AlphaStrokeIndexes).replaceInStrings(QStringLiteral("18"), QStringLiteral("1"))); },
         "The stroke indexes must hold each of 1 to 18 once, or be left empty.", "StrokeIndex15"},
        {[] { Type(CourseDialog().StrokeIndex[5], "5"); }, "The stroke indexes must hold each of 1 to 18 once, or be left empty.",
         "StrokeIndex1"},
        {[] { Type(CourseDialog().BackRatingField, "36.1"); }, "A nine needs both its rating and its slope, or neither.",
         "BackSlopeField"},
        {[] {
             Type(CourseDialog().BackRatingField, "36.1");
             Type(CourseDialog().BackSlopeField, "0");
         },
         "A nine's slope must be above 0.", "BackSlopeField"},
    };
    for (const auto &c : cases) {
        w.OpenModify(0);
        c.type();
        app.boxes.ClearSeen();
        app.boxes.Queue(QMessageBox::Ok);
        Click(Dialog(), "OKButton");
        Settle();
        ASSERT_EQ(app.boxes.Seen().size(), 1u) << c.message;
        EXPECT_EQ(app.boxes.Seen()[0].text, c.message);
        EXPECT_TRUE(Dialog()->isVisible()) << "nothing typed is lost";
        EXPECT_EQ(FocusName(), c.focus);
        Click(Dialog(), "CancelButton");
        WaitActive(w.form);
    }
    EXPECT_FALSE(Exists("courses.whs"));
}

TEST(CourseDialog, AFolderThatNeverGaveStrokeIndexesGetsNoFileOfThem)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha);
    CourseWindow w;
    w.OpenModify(0);
    Type(CourseDialog().RatingField, "70.0");
    w.Confirm();
    Click(w.form, "SaveButton");
    EXPECT_FALSE(Exists("courses.whs"));
}
