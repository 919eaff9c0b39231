// The score entry window and a course catalogue that is missing, full or
// changed by another program while a course is being added.

#include "data/courses.h"
#include "maintenance/courseform.h"
#include "scoring/scoreform.h"
#include "shell/mainform.h"
#include "support/dialogs.h"
#include "support/drive.h"
#include "support/faults.h"
#include "support/gui.h"
#include "support/sheet.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <string>

using namespace fltest;

namespace {

std::string CourseLine(const std::string &name)
{
    return name + "~70.3~113~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n";
}

// count courses, COURSE 001 and on.
std::string Catalogue(int count)
{
    std::string bytes;
    for (int k = 1; k <= count; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "COURSE %03d", k);
        bytes += CourseLine(name);
    }
    return bytes;
}

// The score entry window opened for a golfer, the main window its opener.
void OpenSheet()
{
    Sheet()->OpenForNewScore(fl::MainForm, QStringLiteral("Pat Smith"), {QStringLiteral(" 0.0")}, {});
    WaitActive(Sheet());
    Settle();
}

// Add Course, the name typed in the course dialog, OK; the score entry
// window takes the course over when it is active again.
void AddCourse(const QString &name)
{
    Click(Sheet(), "AddCourseButton");
    ASSERT_TRUE(WaitActive(fl::CourseForm));
    Type(CourseDialog().CourseName, name);
    Click(fl::CourseForm, "OKButton");
    WaitActive(Sheet());
    Settle();
}

} // namespace

TEST(ScoreEntryCatalogue, AMissingCatalogueIsToldOnActivation)
{
    AppFixture app;
    app.boxes.Queue(QMessageBox::Ok);
    OpenSheet();
    ASSERT_TRUE(Sheet()->isVisible());
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Error renaming sample courses file!");
    EXPECT_EQ(Card().CourseField->count(), 0);
    Click(Sheet(), "CancelButton");
}

// The window read 99 courses; another window or program filled the
// catalogue meanwhile: the course added here is refused, and nothing is
// written over the 100.
TEST(ScoreEntryCatalogue, ACourseAddedToACatalogueFilledMeanwhileIsRefused)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue(99));
    OpenSheet();
    ASSERT_EQ(Card().CourseField->count(), 99);
    const std::string full = Catalogue(100);
    WriteFile("courses.hkc", full);

    app.boxes.Queue(QMessageBox::Ok);
    AddCourse(QStringLiteral("NEW COURSE"));
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The course list is full: it holds at most 100 courses.");
    EXPECT_EQ(ReadFile("courses.hkc"), full);
    EXPECT_EQ(Card().CourseField->count(), 100) << "the list as the file holds it";
    EXPECT_EQ(Card().CourseField->findText(QStringLiteral("NEW COURSE")), -1);
    Click(Sheet(), "CancelButton");
}

// Another program writes its older catalogue just after this window filed
// the new course: the course is not in the list read back, and the window
// says so rather than picking another.
TEST(ScoreEntryCatalogue, ACourseGoneFromTheListReadBackIsTold)
{
    AppFixture app;
    const std::string older = CourseLine("MEADOW CREEK");
    WriteFile("courses.hkc", older);
    OpenSheet();
    bool renamed = false;
    {
        const FaultScope between([&](fl::TFileStep step, std::string_view path) {
            if (step == fl::TFileStep::Rename && path == "courses.hkc")
                renamed = true;
            else if (renamed && step == fl::TFileStep::Sync && path == ".") {
                renamed = false;
                WriteFile("courses.hkc", older);
            }
            return 0;
        });
        app.boxes.Queue(QMessageBox::Ok);
        AddCourse(QStringLiteral("NEW COURSE"));
    }
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "ERROR: Course not found in list??");
    EXPECT_FALSE(Sheet()->CoursePicked());
    EXPECT_EQ(Card().CourseField->currentIndex(), -1);
    Click(Sheet(), "CancelButton");
}
