// The score history window at the program's end and at its table's limit.

#include "data/roster.h"
#include "data/scores.h"
#include "history/golferform.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/sheet.h"

#include <gtest/gtest.h>

#include <QListView>

#include <cstdio>
#include <string>

using namespace fltest;

namespace {

const std::string Catalogue = "MEADOW CREEK~70.3~113~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n";

// A score entered as a total only, as the file holds it, on a day of its own.
std::string Total(int day)
{
    char date[32];
    std::snprintf(date, sizeof date, "%04d%02d%02d", 1990 + day / (28 * 12), 1 + day / 28 % 12, 1 + day % 28);
    std::string line = std::string(date) + "~MEADOW CREEK~85~70.3~113~~";
    for (int k = 0; k < 36; ++k)
        line += "0~";
    return line + "85~\r\n";
}

std::string Scores(int count)
{
    std::string bytes;
    for (int day = count; day > 0; --day)
        bytes += Total(day);
    return bytes;
}

// The history window of Pat Smith, opened from the main window.
fl::TGolferForm *OpenSmith()
{
    fl::TGolferRec smith;
    smith.LongName = "Pat Smith";
    smith.ShortName = "SMITH";
    fl::OpenScoreHistory(fl::MainForm, smith);
    WaitActive(fl::GolferForm);
    Settle();
    return fl::GolferForm;
}

int Rows(fl::TGolferForm *form) { return Control<QListView>(form, "ScoresListBox")->model()->rowCount(); }

} // namespace

// Ending the program (File > Exit in the main window) while the history
// window holds an unsaved deletion asks as leaving the window does: Cancel
// keeps the program and the change, No ends it without saving, Yes saves.
TEST(ScoreHistoryAtTheEnd, UnsavedEditsAreAskedForWhenTheProgramEnds)
{
    struct Case {
        QMessageBox::StandardButton answer;
        bool ends;
        bool saved;
    };
    const Case cases[] = {{QMessageBox::Cancel, false, false}, {QMessageBox::No, true, false},
                          {QMessageBox::Yes, true, true}};
    const std::string three = Scores(3);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        AppFixture app;
        WriteFile("courses.hkc", Catalogue);
        WriteFile("SMITH.hkp", three);
        fl::TGolferForm *form = OpenSmith();
        ASSERT_TRUE(form->isVisible());
        auto *list = Control<QListView>(form, "ScoresListBox");
        list->setCurrentIndex(list->model()->index(0, 0));
        app.boxes.Queue(QMessageBox::Yes);
        Click(form, "DeleteButton");
        ASSERT_EQ(Rows(form), 2);
        ASSERT_TRUE(Control<QPushButton>(form, "SaveButton")->isEnabled());

        app.boxes.Queue(c.answer);
        Choose(fl::MainForm, "Exit1");
        ASSERT_EQ(app.boxes.Seen().size(), 2u);
        const SeenBox &asked = app.boxes.Seen()[1];
        EXPECT_EQ(asked.caption, "Confirm");
        EXPECT_EQ(asked.text, "Save changes made to scores?");
        QStringList buttons = asked.buttons;
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Cancel", "No", "Yes"}));
        EXPECT_EQ(app.EndRequests(), c.ends ? 1 : 0);
        fl::TScoreTable back;
        fl::LoadScores(back, "SMITH");
        EXPECT_EQ(back.Count(), c.saved ? 2 : 3);
        if (!c.ends) {
            EXPECT_TRUE(form->isVisible());
            EXPECT_TRUE(Control<QPushButton>(form, "SaveButton")->isEnabled()) << "the change is kept";
            EXPECT_EQ(Rows(form), 2);
        }
    }
}

// A golfer with 200 scores on file: Add A Score says the file is full and
// opens no score entry.
TEST(ScoreHistoryAtTheEnd, AddAScoreWithAFullFileIsRefused)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    const std::string full = Scores(fl::MaxScores);
    WriteFile("SMITH.hkp", full);
    fl::TGolferForm *form = OpenSmith();
    ASSERT_EQ(Rows(form), 200);
    app.boxes.Queue(QMessageBox::Ok);
    Click(form, "AddButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "The score file is full: it holds at most 200 scores.");
    EXPECT_FALSE(Sheet()->isVisible());
    EXPECT_EQ(Rows(form), 200);
    EXPECT_FALSE(Control<QPushButton>(form, "SaveButton")->isEnabled());
    EXPECT_EQ(ReadFile("SMITH.hkp"), full);
}
