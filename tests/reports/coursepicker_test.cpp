/*
 * Drives the course box of three windows with key and wheel events and checks that the same rules
 * hold in each. The parameterized test writes a catalogue of three courses, opens its window
 * through a stored function and then runs one continuous script: input that must choose nothing,
 * keys refused with a message, arrow steps, and opening the list. The steps share the box's
 * current choice and the record of message boxes seen, so their order matters.
 */
#include "reports/hndicp.h"
#include "reports/prthdp.h"
#include "scoring/scoreform.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
#include "ui/coursepicker.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QWheelEvent>

#include <functional>

using namespace fltest;

namespace {

// The three windows that pick a course, each opened as its command opens it.
struct PickerWindow {
    const char *name;
    // Called in the test body, once the fixture exists; the table is built at static
    // initialization, too early to hold windows.
    std::function<QWidget *()> open;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const PickerWindow &w, std::ostream *os) { *os << w.name; }

QWidget *OpenScoreEntry()
{
    fl::ScoreForm->OpenForNewScore(fl::MainForm, QStringLiteral("Pat Doe"), {QStringLiteral("12.3")}, {});
    return fl::ScoreForm;
}

const PickerWindow Windows[] = {
    {"ScoreEntry", OpenScoreEntry},
    {"CourseHandicap", [] { return static_cast<QWidget *>(fl::OpenCourseHandicap(fl::MainForm, "Pat Doe", "PATDOE", "12.3")); }},
    {"PrintHandicaps", [] { return static_cast<QWidget *>(fl::OpenPrintHandicaps(fl::MainForm)); }},
};

class CoursePicker : public ::testing::TestWithParam<PickerWindow> {};

void Wheel(QWidget *w, int delta)
{
    // A delta of 120 is one notch of a common wheel; negative turns it towards the user.
    QWheelEvent wheel(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

} // namespace

// The course box behaves alike in every window: the list chooses, Up and Down
// step the choice as in any list, typing is refused, the wheel and Enter turn
// nothing.
TEST_P(CoursePicker, ChoosesOnlyWhatTheUserSeesChosen)
{
    AppFixture app;
    WriteFile("courses.hkc", "ALPHA RIDGE~69.4~118~71~\r\nMEADOW CREEK~70.3~125~72~\r\nPINE VALLEY~72.0~131~72~\r\n");
    QWidget *window = GetParam().open();
    ASSERT_TRUE(WaitActive(window));
    auto *box = Control<fl::TCoursePicker>(window, "CourseField");
    // Null in a window without such a field, hence the guards below.
    auto *rating = window->findChild<QLineEdit *>(QStringLiteral("RatingField"));
    box->setFocus(Qt::TabFocusReason);

    Wheel(box, -120);
    Wheel(box, 120);
    EXPECT_EQ(box->currentIndex(), -1) << "the wheel over the closed box";
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_PageDown, Qt::Key_End})
        QTest::keyClick(box, key);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_TRUE(window->isVisible()) << "Enter is not the window's default button here";
    EXPECT_TRUE(app.boxes.Seen().empty());

    for (const char key : {'M', ' ', '7'}) {
        // Queued before the key, since a modal box would hold up keyClick until answered.
        app.boxes.Queue(QMessageBox::Ok);
        QTest::keyClick(box, key);
    }
    ASSERT_EQ(app.boxes.Seen().size(), 3u);
    for (const SeenBox &seen : app.boxes.Seen()) {
        EXPECT_EQ(seen.text, "Click on arrow to pick a course from the list.");
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    }
    // Cleared so that the check at the end counts only later boxes.
    app.boxes.ClearSeen();
    ASSERT_TRUE(WaitActive(window));
    EXPECT_EQ(box->currentIndex(), -1);

    // Down and Up choose, and what the window shows of the course follows.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "ALPHA RIDGE");
    if (rating) {
        EXPECT_EQ(rating->text(), "69.4");
    }
    // From row 0, two Downs reach PINE VALLEY at row 2 and Up returns to row 1.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), "MEADOW CREEK");
    if (rating) {
        EXPECT_EQ(rating->text(), "70.3");
    }
    // The middle row has neighbours both ways, so a turn that counted would show.
    Wheel(box, -120);
    EXPECT_EQ(box->currentText(), "MEADOW CREEK");

    // Alt+Down and F4 open the list.
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        QTest::keyClick(box, key, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([box] { return box->view()->isVisible(); }, 1000));
        box->hidePopup();
        // The list must be gone before the next key, which is meant for the closed box.
        ASSERT_TRUE(QTest::qWaitFor([box] { return !box->view()->isVisible(); }, 1000));
        ASSERT_TRUE(WaitActive(window));
    }
    EXPECT_EQ(box->currentText(), "MEADOW CREEK");
    EXPECT_TRUE(app.boxes.Seen().empty());
}

// The names become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Windows, CoursePicker, ::testing::ValuesIn(Windows),
                         [](const auto &info) { return std::string(info.param.name); });
