#include "data/scores.h"
#include "history/golferform.h"
#include "engine/differential.h"
#include "reports/hndicp.h"
#include "reports/hdcplist.h"
#include "reports/prthdp.h"
#include "engine/handicapmethod.h"
#include "engine/whscompare.h"
#include "engine/whsrecord.h"
#include "ui/indexexplanation.h"
#include "data/courses.h"
#include "data/roster.h"
#include "club/competitionform.h"
#include "club/gpick.h"
#include "scoring/scoreform.h"
#include "club/sgroup.h"
#include "maintenance/gmaint.h"
#include "shell/mainform.h"
#include "support/dialogs.h"
#include "support/choice.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/sheet.h"
#include "support/whsterms.h"
#include "ui/method.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QWindow>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <tuple>

using namespace fltest;

namespace {

const std::string Roster = "Cal Clark~CLARK~\r\nAnn Adams~ADAMS~\r\nBob Brown~BROWN~\r\n";
const std::string Courses = "MEADOW CREEK~70.3~125~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n"
                            "ALPHA RIDGE~69.4~118~71~4~4~5~3~4~3~4~4~4~5~4~3~4~4~3~4~4~5~\r\n";
enum Row { Ann, Bob, Cal };

// A score entered as a total only, as a file holds it.
std::string TotalLine(const std::string &date, const std::string &course, const std::string &score,
                      const std::string &rating = "70.3", const std::string &slope = "125")
{
    std::string line = date + "~" + course + "~" + score + "~" + rating + "~" + slope + "~~";
    for (int k = 0; k < 36; ++k)
        line += "0~";
    return line + score + "~\r\n";
}

// Five rounds of 80 at 71.1 and 110: an index of 8.7 from differentials to
// the tenth, 8.8 from differentials to the thousandth (the group window's).
std::string FiveEighties()
{
    std::string bytes;
    for (int day = 5; day >= 1; --day)
        bytes += TotalLine("1996080" + std::to_string(day), "OAK", "80", "71.1", "110");
    return bytes;
}

std::string Lines(int n, const std::string &date)
{
    std::string bytes;
    for (int k = 0; k < n; ++k)
        bytes += TotalLine(date, "C" + std::to_string(k), "85");
    return bytes;
}

QString Today() { return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")); }
std::string TodayStored() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString(); }

fl::TScoreTable OnFile(const std::string &shortName)
{
    fl::TScoreTable table;
    fl::LoadScores(table, shortName);
    return table;
}

fl::TScoreRec Only(const std::string &shortName)
{
    const fl::TScoreTable table = OnFile(shortName);
    if (table.Count() != 1)
        throw std::runtime_error(shortName + " holds " + std::to_string(table.Count()) + " scores");
    return table[1];
}

// A golfer list, or a group window, as the user sees it.
struct ListWindow {
    explicit ListWindow(fl::TForm *form) : form(form)
    {
        if (!form || !WaitActive(form))
            throw std::runtime_error("the window did not open");
        list = Control<QListWidget>(form, "GolferListBox");
    }

    void Select(int row) { list->setCurrentRow(row); }
    void DoubleClick(int row)
    {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Add a Score for the golfer of row; true when the score entry opened.
    bool AddScore(int row)
    {
        Select(row);
        Click(form, "AddAScoreButton");
        return Sheet()->isVisible() && WaitActive(Sheet());
    }
    void Activate()
    {
        form->activateWindow();
        WaitActive(form);
    }

    fl::TForm *form;
    QListWidget *list = nullptr;
};

struct Hub : ListWindow {
    Hub() : ListWindow((Click(fl::MainForm, "EnterScoresButton"), fl::GPickForm)) {}

    ListWindow OpenGroup()
    {
        Click(form, "AddGroupButton");
        return ListWindow(fl::GroupOfScoresForm);
    }
};

// The files of a club of three golfers and two courses.
struct Club {
    Club()
    {
        WriteFile("golfers.hkc", Roster);
        WriteFile("courses.hkc", Courses);
        for (const char *name : {"ADAMS.hkp", "BROWN.hkp", "CLARK.hkp"})
            WriteFile(name, "");
    }
    AppFixture app;
};

// ---- On the score entry window, as the user fills it ------------------------

void TypeRound(const QStringList &strokes, const QStringList &putts)
{
    for (int h = 0; h < 18; ++h) {
        Type(Card().Score[static_cast<std::size_t>(h)], strokes[h]);
        Type(Card().Putts[static_cast<std::size_t>(h)], putts[h]);
    }
}

// OK; the window that opened the entry is active again and files the score.
void PressOk(const ListWindow &opener)
{
    Click(Sheet(), "OKButton");
    WaitActive(opener.form);
    Settle();
}

// A course picked and a total typed, then OK.
void PostTotal(const ListWindow &opener, const QString &total, const QString &course = QStringLiteral("MEADOW CREEK"))
{
    PickCourse(course);
    TypeTotal(total);
    PressOk(opener);
}

const QStringList Strokes = {"5", "4", "3", "6", "4", "5", "3", "5", "5", "4", "4", "5", "6", "5", "4", "4", "5", "9"};
const QStringList Putts = {"2", "2", "1", "2", "2", "2", "2", "2", "2", "2", "1", "2", "2", "2", "2", "2", "2", "3"};

} // namespace

// ---- Posting ---------------------------------------------------------------

TEST(GolferList, ListsTheRosterInOrderWithItsCommands)
{
    Club club;
    Hub hub;
    EXPECT_EQ(hub.form->windowTitle(), "Golfer List");
    EXPECT_EQ(Rows(hub.list), (QStringList{"Ann Adams", "Bob Brown", "Cal Clark"}));
    EXPECT_EQ(SelectedRow(hub.list), 0) << "no command yet: the first golfer";
    QStringList items;
    for (QAction *a : Control<QMenu>(hub.form, "Activities1")->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"&Add a Score", "Add a &Group of Scores", "&Edit/View Scores", "-",
                                  "Calculate &Index", "Calculate &Handicap", "-", "Print &Scores",
                                  "Print Pre&view Scores…", "Save Scores as &PDF…", "Print Ha&ndicaps", "-",
                                  "&Competition Results…"}));
}

TEST(GolferList, AScoreEnteredHoleByHoleIsFiledAtOnceInDateOrder)
{
    Club club;
    WriteFile("BROWN.hkp", TotalLine("19960826", "OAK", "90") + TotalLine("20990101", "LATER", "91"));
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Bob));
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Bob Brown");
    EXPECT_EQ(Card().DateField->text(), Today());
    EXPECT_EQ(Card().CourseField->currentText(), "");
    EXPECT_EQ(Card().IndexField->text(), " 0.0") << "two scores: no index";

    PickCourse("MEADOW CREEK");
    TypeRound(Strokes, Putts);
    Type(Card().CommentField, "GOOD DAY");
    const QString adjusted = Card().AdjScore->text();
    EXPECT_EQ(Card().ScoreTotal->text(), "86");
    PressOk(hub);

    std::string line = TodayStored() + "~MEADOW CREEK~86~70.3~125~GOOD DAY~";
    for (const QStringList *row : {&Strokes, &Putts})
        for (const QString &v : *row)
            line += v.toStdString() + "~";
    line += adjusted.toStdString() + "~\r\n";
    EXPECT_EQ(ReadFile("BROWN.hkp"), TotalLine("20990101", "LATER", "91") + line + TotalLine("19960826", "OAK", "90"));
    EXPECT_EQ(adjusted, "83") << "without an index the 9 on the last hole counts as 6";
    EXPECT_EQ(SelectedRow(hub.list), Bob);
    EXPECT_EQ(ReadFile("ADAMS.hkp"), "");

    // Activated again later, the window files nothing more.
    fl::MainForm->activateWindow();
    WaitActive(fl::MainForm);
    hub.Activate();
    const fl::TScoreTable table = OnFile("BROWN");
    EXPECT_EQ(table.Count(), 3);
}

TEST(GolferList, AScoreEnteredAsATotalOnlyKeepsItsHolesEmpty)
{
    Club club;
    WriteFile("ADAMS.hkp", FiveEighties());
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Ann));
    EXPECT_EQ(Card().IndexField->text(), " 8.7");
    PickCourse("ALPHA RIDGE");
    Type(Card().DateField, "08/27/1996");
    TypeTotal("93");
    PressOk(hub);

    const fl::TScoreTable table = OnFile("ADAMS");
    ASSERT_EQ(table.Count(), 6);
    const fl::TScoreRec &rec = table[1];
    EXPECT_EQ(rec.Date, "19960827");
    EXPECT_EQ(rec.CourseName, "ALPHA RIDGE");
    EXPECT_EQ(rec.Score, "93");
    EXPECT_EQ(rec.Rating, "69.4");
    EXPECT_EQ(rec.Slope, "118");
    EXPECT_EQ(rec.Comment, "");
    for (std::size_t h = 0; h < 18; ++h) {
        EXPECT_EQ(rec.HoleScore[h], "0");
        EXPECT_EQ(rec.Putts[h], "0");
    }
    EXPECT_EQ(rec.AdjScore, Card().AdjScore->text().toStdString());
}

TEST(GolferList, CancelTouchesNothing)
{
    Club club;
    const std::string before = TotalLine("19960826", "OAK", "90");
    WriteFile("CLARK.hkp", before);
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Cal));
    PickCourse("MEADOW CREEK");
    TypeTotal("85");
    Click(Sheet(), "CancelButton");
    WaitActive(hub.form);
    Settle();
    EXPECT_EQ(ReadFile("CLARK.hkp"), before);
    EXPECT_EQ(SelectedRow(hub.list), Cal);

    // Closing the entry through its frame is no OK either.
    ASSERT_TRUE(hub.AddScore(Cal));
    PickCourse("MEADOW CREEK");
    TypeTotal("85");
    Sheet()->close();
    hub.Activate();
    Settle();
    EXPECT_EQ(ReadFile("CLARK.hkp"), before);
}

// Print Scores loads another golfer's scores into the list's table and makes
// that golfer the selected one; the entry still goes to the golfer it was
// opened for, with a score filed meanwhile by another window kept.
TEST(GolferList, TheScoreGoesToTheGolferOfTheEntryWhateverCameBetween)
{
    Club club;
    const std::string clark = TotalLine("19960826", "OAK", "90");
    WriteFile("CLARK.hkp", clark);
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Ann));

    hub.Activate();
    hub.Select(Cal);
    ChoiceAnswerer choices;
    choices.Queue(ChoiceAnswerer::Answer::Second); // to a file
    club.app.boxes.Queue(QMessageBox::Ok);
    Click(hub.form, "PrintScoresButton");
    ASSERT_EQ(club.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(club.app.boxes.Seen()[0].text, "Score file \"CLARK.hko\" created.");
    EXPECT_NE(ReadFile("CLARK.hko").find("OAK"), std::string::npos) << "the report of the golfer printed";
    const std::string elsewhere = TotalLine("19960801", "FILED ELSEWHERE", "99");
    WriteFile("ADAMS.hkp", elsewhere);

    Sheet()->BringToFront();
    WaitActive(Sheet());
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Ann Adams");
    PickCourse("MEADOW CREEK");
    Type(Card().DateField, "08/26/1996");
    TypeTotal("85");
    PressOk(hub);

    const fl::TScoreTable adams = OnFile("ADAMS");
    ASSERT_EQ(adams.Count(), 2);
    EXPECT_EQ(adams[1].CourseName, "MEADOW CREEK");
    EXPECT_EQ(adams[1].Score, "85");
    EXPECT_EQ(adams[2].CourseName, "FILED ELSEWHERE");
    EXPECT_EQ(ReadFile("CLARK.hkp"), clark);
    EXPECT_EQ(SelectedRow(hub.list), Cal) << "Print Scores was the last command";
}

TEST(GolferList, AFullScoreFileOpensNoEntryAndIsLeftWhole)
{
    Club club;
    const std::string full = Lines(fl::MaxScores, "19960801");
    WriteFile("BROWN.hkp", full);
    Hub hub;
    club.app.boxes.Queue(QMessageBox::Ok);
    EXPECT_FALSE(hub.AddScore(Bob));
    ASSERT_EQ(club.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(club.app.boxes.Seen()[0].text, "The score file is full: it holds at most 200 scores.");
    EXPECT_EQ(club.app.boxes.Seen()[0].caption, "Fairlark for Windows");

    ListWindow group = hub.OpenGroup();
    club.app.boxes.Queue(QMessageBox::Ok);
    EXPECT_FALSE(group.AddScore(Bob));
    ASSERT_EQ(club.app.boxes.Seen().size(), 2u);
    EXPECT_EQ(club.app.boxes.Seen()[1].text, "The score file is full: it holds at most 200 scores.");
    EXPECT_EQ(ReadFile("BROWN.hkp"), full);

    // One short of full, the score is taken.
    WriteFile("BROWN.hkp", Lines(fl::MaxScores - 1, "19960801"));
    ASSERT_TRUE(group.AddScore(Bob));
    PostTotal(group, "85");
    const fl::TScoreTable table = OnFile("BROWN");
    EXPECT_EQ(table.Count(), fl::MaxScores);
}

TEST(GolferList, CommandsWithoutAGolferDoNothing)
{
    AppFixture app;
    WriteFile("golfers.hkc", "");
    Hub hub;
    EXPECT_EQ(hub.list->count(), 0);
    for (const char *button : {"AddAScoreButton", "EditScoresButton", "IndexButton", "HandicapButton",
                               "PrintScoresButton"})
        Click(hub.form, button);
    QTest::keyClick(hub.list, Qt::Key_Return);
    Settle();
    EXPECT_FALSE(Sheet()->isVisible());
    EXPECT_TRUE(app.boxes.Seen().empty());
    EXPECT_TRUE(hub.form->isActiveWindow());

    ListWindow group = hub.OpenGroup();
    Click(group.form, "AddAScoreButton");
    Choose(group.form, "AddaScore1");
    EXPECT_FALSE(Sheet()->isVisible());
    EXPECT_TRUE(app.boxes.Seen().empty());
}

TEST(GolferList, ARememberedGolferBeyondAShorterRosterSelectsNobody)
{
    Club club;
    {
        Hub hub;
        hub.Select(Cal);
        ChoiceAnswerer choices;
        choices.Queue(ChoiceAnswerer::Answer::Cancel);
        Click(hub.form, "PrintScoresButton");
        Click(hub.form, "ExitButton");
        EXPECT_FALSE(hub.form->isVisible());
    }
    WriteFile("golfers.hkc", "Ann Adams~ADAMS~\r\nBob Brown~BROWN~\r\n");
    Hub hub;
    EXPECT_EQ(Rows(hub.list), (QStringList{"Ann Adams", "Bob Brown"}));
    EXPECT_EQ(SelectedRow(hub.list), -1);
    Click(hub.form, "AddAScoreButton");
    Click(hub.form, "IndexButton");
    EXPECT_FALSE(Sheet()->isVisible());
}

TEST(GolferList, TheSelectionReturnsToTheGolferOfTheLastCommand)
{
    Club club;
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Bob));
    Click(Sheet(), "CancelButton");
    WaitActive(hub.form);

    // Selecting without a command, then away and back.
    hub.Select(Cal);
    fl::MainForm->activateWindow();
    WaitActive(fl::MainForm);
    hub.Activate();
    EXPECT_EQ(SelectedRow(hub.list), Bob);

    // A new golfer list remembers the golfer too.
    Click(hub.form, "ExitButton");
    Hub again;
    EXPECT_NE(again.form, hub.form);
    EXPECT_EQ(SelectedRow(again.list), Bob);
}

// Course Handicap hands the golfer's names and index text to a new course
// handicap window each time.
TEST(GolferList, CourseHandicapOpensAWindowForTheSelectedGolfer)
{
    Club club;
    WriteFile("BROWN.hkp", "19960826~MEADOW CREEK~85~70.5~121~~\r\n");
    Hub hub;
    hub.Select(Bob);
    const auto opened = [] {
        (void)QTest::qWaitFor([] { return qobject_cast<fl::THandicapForm *>(QApplication::activeWindow()); }, 1000);
        return qobject_cast<fl::THandicapForm *>(QApplication::activeWindow());
    };
    Click(hub.form, "HandicapButton");
    auto *first = opened();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->HandedGolfer(), "Bob Brown");
    EXPECT_EQ(first->HandedShortName(), "BROWN");
    EXPECT_EQ(Control<QLineEdit>(first, "IndexField")->text(), " 0.0") << "one score gives no index";
    hub.Activate();
    Choose(hub.form, "CalculateHandicap1");
    auto *second = opened();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    second->close();
    first->close();
}

// Print Handicaps opens a new print handicaps dialog each time, and a score
// entry of the golfer list stays pending through it.
TEST(GolferList, PrintHandicapsOpensAFreshDialogEachTime)
{
    Club club;
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Ann));
    hub.Activate();
    const auto opened = [] {
        (void)QTest::qWaitFor([] { return qobject_cast<fl::TPrintHandicapsDlg *>(QApplication::activeWindow()); },
                              1000);
        return qobject_cast<fl::TPrintHandicapsDlg *>(QApplication::activeWindow());
    };
    Click(hub.form, "PrintHandicapButton");
    auto *first = opened();
    ASSERT_TRUE(first);
    hub.Activate();
    Choose(hub.form, "PrintHandicaps1");
    auto *second = opened();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    second->close();
    first->close();

    Sheet()->BringToFront();
    WaitActive(Sheet());
    PickCourse("MEADOW CREEK");
    TypeTotal("85");
    Click(Sheet(), "OKButton");
    hub.Activate();
    EXPECT_EQ(Only("ADAMS").Score, "85");
}

// A pending entry of the golfer list ends when another command starts; the
// score entry window's result belongs to the window that opened it last.
TEST(GolferList, OnlyTheLastOpenerFilesTheScore)
{
    Club club;
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Ann));
    Click(Sheet(), "CancelButton");
    WaitActive(hub.form);
    ListWindow group = hub.OpenGroup();
    ASSERT_TRUE(group.AddScore(Bob));
    PostTotal(group, "85");
    hub.Activate();
    Settle();
    EXPECT_EQ(ReadFile("ADAMS.hkp"), "");
    EXPECT_EQ(Only("BROWN").Score, "85");
}

// A score confirmed for the history window is that window's: the golfer
// list, active in between with an entry of its own still pending, files
// nothing, and the history window takes the score over when it is active.
TEST(GolferList, AScoreConfirmedForTheHistoryWindowIsNotFiledByTheList)
{
    Club club;
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Ann));
    Click(Sheet(), "CancelButton");
    WaitActive(hub.form);
    fl::TGolferRec bob;
    bob.LongName = "Bob Brown";
    bob.ShortName = "BROWN";
    fl::OpenScoreHistory(hub.form, bob);
    ASSERT_TRUE(WaitActive(fl::GolferForm));
    Click(fl::GolferForm, "AddButton");
    ASSERT_TRUE(WaitActive(Sheet()));
    PickCourse(QStringLiteral("MEADOW CREEK"));
    TypeTotal(QStringLiteral("88"));
    Click(Sheet(), "OKButton");
    hub.Activate();
    Settle();
    EXPECT_EQ(ReadFile("ADAMS.hkp"), "");
    EXPECT_EQ(ReadFile("BROWN.hkp"), "");

    fl::GolferForm->activateWindow();
    ASSERT_TRUE(WaitActive(fl::GolferForm));
    Settle();
    EXPECT_TRUE(Control<QPushButton>(fl::GolferForm, "SaveButton")->isEnabled()) << "taken over, not yet saved";
    hub.Activate();
    Settle();
    EXPECT_EQ(ReadFile("ADAMS.hkp"), "");
    EXPECT_EQ(ReadFile("BROWN.hkp"), "");
}

// The score entry window is not taken from an entry that is open: Add a
// Score elsewhere leaves that entry, its golfer and the golfer list's state.
TEST(GolferList, AddAScoreWhileAnEntryIsOpenLeavesThatEntryAlone)
{
    Club club;
    Hub hub;
    ListWindow group = hub.OpenGroup();
    hub.Activate();
    ASSERT_TRUE(hub.AddScore(Ann));
    hub.Activate();
    club.app.boxes.Queue(QMessageBox::Ok);
    hub.AddScore(Bob);
    group.Activate();
    club.app.boxes.Queue(QMessageBox::Ok);
    group.AddScore(Cal);
    ASSERT_EQ(club.app.boxes.Seen().size(), 2u);
    EXPECT_EQ(club.app.boxes.Seen()[1].text, club.app.boxes.Seen()[0].text);
    EXPECT_TRUE(club.app.boxes.Seen()[0].text.contains("Ann Adams"));

    WaitActive(Sheet());
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Ann Adams");
    PostTotal(hub, "85");
    EXPECT_EQ(Only("ADAMS").Score, "85");
    EXPECT_EQ(ReadFile("BROWN.hkp"), "");
    EXPECT_EQ(ReadFile("CLARK.hkp"), "");
    EXPECT_EQ(SelectedRow(hub.list), Ann);
}

namespace {

// Runs command on window while a score entry it opened for golfer is open:
// it is refused with the message naming the golfer, the entry comes to the
// front and window stays.
void ExpectKeptForEntry(Club &club, ListWindow &window, const std::function<void()> &command, const QString &golfer)
{
    window.Activate();
    club.app.boxes.Queue(QMessageBox::Ok);
    command();
    ASSERT_EQ(club.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(club.app.boxes.Seen()[0].text,
              QStringLiteral("A score is being entered for %1. Finish or cancel it first.").arg(golfer));
    club.app.boxes.ClearSeen();
    EXPECT_TRUE(WaitActive(Sheet())) << "the entry comes to the front";
    EXPECT_TRUE(window.form->isVisible());
}

} // namespace

// While a score entry the golfer list opened is open, what would end it
// unanswered (leaving the window, or starting another activity) is refused
// with a word, and the entry comes to the front; its score is filed after.
TEST(GolferList, WhileItsEntryIsOpenWhatWouldEndItIsRefused)
{
    Club club;
    WriteFile("ADAMS.hkp", FiveEighties());
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Bob));
    const std::vector<std::pair<const char *, std::function<void()>>> commands{
        {"ExitButton", [&] { Click(hub.form, "ExitButton"); }},
        {"Exit1", [&] { Choose(hub.form, "Exit1"); }},
        {"frame", [&] { hub.form->close(); }},
        {"AddGroupButton", [&] { Click(hub.form, "AddGroupButton"); }},
        {"AddaGroupofScores1", [&] { Choose(hub.form, "AddaGroupofScores1"); }},
        {"IndexButton", [&] { Click(hub.form, "IndexButton"); }},
        {"CalculateIndex1", [&] { Choose(hub.form, "CalculateIndex1"); }},
        {"EditScoresButton", [&] { Click(hub.form, "EditScoresButton"); }},
        {"HandicapButton", [&] { Click(hub.form, "HandicapButton"); }},
    };
    for (const auto &[name, command] : commands) {
        SCOPED_TRACE(name);
        hub.Select(Ann);
        ExpectKeptForEntry(club, hub, command, "Bob Brown");
        EXPECT_FALSE(fl::GroupOfScoresForm && fl::GroupOfScoresForm->isVisible());
        EXPECT_FALSE(fl::GolferForm->isVisible());
    }
    PostTotal(hub, "85");
    EXPECT_EQ(Only("BROWN").Score, "85");
    EXPECT_EQ(ReadFile("ADAMS.hkp"), FiveEighties());

    // Once the entry is over the window leaves as asked.
    Click(hub.form, "ExitButton");
    EXPECT_FALSE(hub.form->isVisible());
    EXPECT_TRUE(club.app.boxes.Seen().empty());
}

// The group window keeps its entry the same way.
TEST(GolferList, AGroupWindowStaysWhileItsEntryIsOpen)
{
    Club club;
    Hub hub;
    ListWindow group = hub.OpenGroup();
    ASSERT_TRUE(group.AddScore(Cal));
    for (const auto &leave : std::vector<std::function<void()>>{[&] { Click(group.form, "ExitButton"); },
                                                                [&] { Choose(group.form, "Exit1"); },
                                                                [&] { group.form->close(); }})
        ExpectKeptForEntry(club, group, leave, "Cal Clark");
    PostTotal(group, "88");
    EXPECT_EQ(Only("CLARK").Score, "88");
}

// The windows the golfer list opens do not stay over it and its buttons: the
// list comes to the front when the user goes back to it.
TEST(GolferList, ItComesInFrontOfTheWindowsItOpenedWhenActivated)
{
    Club club;
    Hub hub;
    hub.Select(Ann);
    Click(hub.form, "HandicapButton");
    QWidget *handicap = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        handicap = QApplication::activeWindow();
        return handicap && handicap != hub.form;
    }));
    ASSERT_TRUE(hub.AddScore(Bob));
    for (QWidget *opened : {static_cast<QWidget *>(Sheet()), handicap}) {
        ASSERT_TRUE(opened->windowHandle());
        EXPECT_NE(opened->windowHandle()->transientParent(), hub.form->windowHandle()) << opened->objectName().toStdString();
    }
    hub.Activate();
    EXPECT_TRUE(hub.form->isActiveWindow());
    EXPECT_TRUE(Sheet()->isVisible());
    Sheet()->BringToFront();
    ASSERT_TRUE(WaitActive(Sheet()));
    PostTotal(hub, "85");
    EXPECT_EQ(Only("BROWN").Score, "85");
}

TEST(GolferList, ClosedThroughItsFrameItIsGoneAsByExit)
{
    Club club;
    Hub hub;
    hub.form->close();
    EXPECT_FALSE(hub.form->isVisible());
    Hub again;
    EXPECT_NE(again.form, hub.form);
    EXPECT_EQ(Rows(again.list), (QStringList{"Ann Adams", "Bob Brown", "Cal Clark"}));
}

// What the take-over reads of the score entry window: the date in its stored
// form, the course box's text, and every text no longer than the score file
// keeps it.
TEST(GolferList, TheScoreIsReadOffTheSheetCutToTheFilesLimits)
{
    AppFixture app;
    Card().DateField->setText("08/26/1996");
    Card().CourseField->setEditText(QString(35, 'C'));
    Card().ScoreTotal->setText("10000");
    Card().RatingField->setText("70.55");
    Card().SlopeField->setText("1210");
    Card().CommentField->setText(QString(79, 'c') + QStringLiteral("\u00e9!"));
    for (int h = 0; h < 18; ++h) {
        Card().Score[static_cast<std::size_t>(h)]->setText(QString::number(1000 + h));
        Card().Putts[static_cast<std::size_t>(h)]->setText(QString::number(h));
    }
    Card().AdjScore->setText("99999");
    const fl::TScoreRec rec = Sheet()->ConfirmedScore();
    EXPECT_EQ(rec.Date, "19960826");
    EXPECT_EQ(rec.CourseName, std::string(30, 'C'));
    EXPECT_EQ(rec.Score, "1000");
    EXPECT_EQ(rec.Rating, "70.5");
    EXPECT_EQ(rec.Slope, "121");
    EXPECT_EQ(rec.Comment, std::string(79, 'c') + "\xC3\xA9") << "80 characters, not bytes";
    EXPECT_EQ(rec.HoleScore[0], "100");
    EXPECT_EQ(rec.HoleScore[17], "101");
    EXPECT_EQ(rec.Putts[9], "9");
    EXPECT_EQ(rec.Putts[17], "17");
    EXPECT_EQ(rec.AdjScore, "9999");
}

// ---- A group of scores -----------------------------------------------------

TEST(GroupOfScores, ThreeGolfersOnOneDayAndCourse)
{
    Club club;
    WriteFile("ADAMS.hkp", FiveEighties());
    Hub hub;
    ListWindow group = hub.OpenGroup();
    EXPECT_EQ(group.form->windowTitle(), "Add A Group Of Scores");
    EXPECT_EQ(Rows(group.list), (QStringList{"Ann Adams", "Bob Brown", "Cal Clark"}));

    ASSERT_TRUE(group.AddScore(Ann));
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Ann Adams");
    EXPECT_EQ(Card().DateField->text(), Today());
    EXPECT_EQ(Card().CourseField->currentText(), "");
    EXPECT_TRUE(Sheet()->AddingGroup());
    EXPECT_EQ(Card().IndexField->text(), " 8.8") << "differentials to the thousandth, from the gross score";
    Type(Card().DateField, "08/26/1996");
    PostTotal(group, "85");
    EXPECT_EQ(SelectedRow(group.list), Ann);

    // The next golfer by double click: same day, same course, no picking.
    group.DoubleClick(Bob);
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Bob Brown");
    EXPECT_EQ(Card().DateField->text(), "08/26/1996");
    EXPECT_EQ(Card().CourseField->currentText(), "MEADOW CREEK");
    EXPECT_TRUE(Sheet()->CoursePicked());
    EXPECT_EQ(Card().IndexField->text(), " 0.0");
    TypeTotal("90");
    PressOk(group);

    // And the third by the menu.
    group.Select(Cal);
    Choose(group.form, "AddaScore1");
    ASSERT_TRUE(WaitActive(Sheet()));
    TypeTotal("95");
    PressOk(group);
    EXPECT_EQ(SelectedRow(group.list), Cal);

    for (const auto &[golfer, score] : {std::pair{"ADAMS", "85"}, {"BROWN", "90"}, {"CLARK", "95"}}) {
        const fl::TScoreTable table = OnFile(golfer);
        ASSERT_GE(table.Count(), 1) << golfer;
        EXPECT_EQ(table[1].Date, "19960826") << golfer;
        EXPECT_EQ(table[1].CourseName, "MEADOW CREEK") << golfer;
        EXPECT_EQ(table[1].Rating, "70.3") << golfer;
        EXPECT_EQ(table[1].Slope, "125") << golfer;
        EXPECT_EQ(table[1].Score, score) << golfer;
    }

    // A group window closed through its frame is gone; the next one starts
    // again with today's date and no course.
    group.form->close();
    ListWindow next = hub.OpenGroup();
    EXPECT_NE(next.form, group.form);
    ASSERT_TRUE(next.AddScore(Bob));
    EXPECT_EQ(Card().DateField->text(), Today());
    EXPECT_EQ(Card().CourseField->currentText(), "");
    EXPECT_FALSE(Sheet()->CoursePicked());
    Click(Sheet(), "CancelButton");
}

TEST(GroupOfScores, ACancelledEntryStillCountsAsTheGroupsFirst)
{
    Club club;
    Hub hub;
    ListWindow group = hub.OpenGroup();
    ASSERT_TRUE(group.AddScore(Ann));
    Type(Card().DateField, "08/26/1996");
    PickCourse("ALPHA RIDGE");
    Click(Sheet(), "CancelButton");
    WaitActive(group.form);
    // Enter in the list is the double click: Add a Score.
    group.Select(Bob);
    QTest::keyClick(group.list, Qt::Key_Return);
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Bob Brown");
    EXPECT_EQ(Card().DateField->text(), "08/26/1996");
    EXPECT_EQ(Card().CourseField->currentText(), "ALPHA RIDGE");
    EXPECT_TRUE(Sheet()->CoursePicked());
    Click(Sheet(), "CancelButton");
    WaitActive(group.form);
    EXPECT_EQ(ReadFile("ADAMS.hkp"), "");
    EXPECT_EQ(ReadFile("BROWN.hkp"), "");
}

// ---- The World Handicap System's kind and PCC of a score.

TEST(GolferList, WithWhsTheEntryTakesTheKindAndPccAndFilesThemBesideTheScore)
{
    Club club;
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Ann));
    auto *kind = Control<QComboBox>(Sheet(), "KindField");
    auto *pcc = Control<QComboBox>(Sheet(), "PccField");
    EXPECT_TRUE(kind->isVisible());
    EXPECT_EQ(kind->currentText(), "18 Holes");
    EXPECT_EQ(pcc->currentText(), "0");
    PickCourse("MEADOW CREEK");
    Type(Card().DateField, "08/27/1996");
    // The front nine greys out the back nine's cells.
    kind->setFocus(Qt::TabFocusReason);
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(kind->currentText(), "Front Nine");
    EXPECT_TRUE(Card().Score[8]->isEnabled());
    EXPECT_FALSE(Card().Score[9]->isEnabled());
    EXPECT_FALSE(Card().Putts[17]->isEnabled());
    pcc->setCurrentIndex(pcc->findText("+2"));
    TypeTotal("44");
    PressOk(hub);
    EXPECT_EQ(fltest::TermsWithoutNames("ADAMS.whs"), "19960827~MEADOW CREEK~F~2~\r\n");

    // The next entry starts at 18 holes again, and one of 18 holes with PCC
    // 0 adds no line.
    ASSERT_TRUE(hub.AddScore(Ann));
    EXPECT_EQ(kind->currentText(), "18 Holes");
    EXPECT_TRUE(Card().Score[9]->isEnabled());
    PostTotal(hub, "88");
    EXPECT_EQ(fltest::TermsWithoutNames("ADAMS.whs"), "19960827~MEADOW CREEK~F~2~\r\n");
    EXPECT_EQ(OnFile("ADAMS").Count(), 2);
}

namespace {

// Five rounds of 80 at MEADOW CREEK (70.3, 125): differentials of 8.8, a WHS
// Index of 8.8 and a course handicap there of 8.8 x 125 / 113 - 1.7 = 8.03, 8.
std::string FiveEightiesAtMeadowCreek()
{
    std::string bytes;
    for (int day = 5; day >= 1; --day)
        bytes += TotalLine("1996080" + std::to_string(day), "MEADOW CREEK", "80");
    return bytes;
}

// Chooses text in a box by the keyboard.
void Choose(QComboBox *box, const QString &text)
{
    box->setFocus(Qt::TabFocusReason);
    while (box->currentText() != text)
        QTest::keyClick(box, Qt::Key_Down);
}

// A round at MEADOW CREEK on 08/27/1996 for golfer with method, its card
// filled by fill, then OK; what the window showed of its figures before OK.
QStringList PostRound(Row golfer, fl::HandicapMethod method, const std::function<void()> &fill)
{
    fl::SetHandicapMethod(method);
    Hub hub;
    EXPECT_TRUE(hub.AddScore(golfer));
    PickCourse("MEADOW CREEK");
    Type(Card().DateField, "08/27/1996");
    fill();
    const QStringList shown = {Control<QLabel>(Sheet(), "Label35")->text(), Card().IndexField->text(),
                               Control<QLabel>(Sheet(), "Label29")->text(), Card().AdjScore->text(),
                               Control<QLabel>(Sheet(), "Label31")->text(), Card().ScoreDiff->text()};
    PressOk(hub);
    hub.form->close();
    return shown;
}

} // namespace

// The same round posted for two golfers of the same record, one with Classic
// and one with WHS: the WHS entry shows the WHS figures while typing, and the
// score file gets what Classic gives it.
TEST(GolferList, WithWhsTheEntryShowsTheWhsFiguresAndFilesTheClassicAdjustedScore)
{
    // Hole 18 (a 9 on a par 5) receives a stroke with stroke index 1, none
    // with 18: net double bogey 8 or 7, 85 or 84 for the 86.
    for (const auto &[strokeIndexes, adjusted, differential, withPcc] :
         {std::tuple{"1~2~3~4~5~6~7~8~9~10~11~12~13~14~15~16~17~18", "84", "12.4", "10.6"},
          std::tuple{"18~2~3~4~5~6~7~8~9~10~11~12~13~14~15~16~17~1", "85", "13.3", "11.5"}}) {
        SCOPED_TRACE(strokeIndexes);
        Club club;
        WriteFile("courses.whs", std::string("MEADOW CREEK~") + strokeIndexes + "~35.1~119~35.4~123~\r\n");
        WriteFile("ADAMS.hkp", FiveEightiesAtMeadowCreek());
        WriteFile("BROWN.hkp", FiveEightiesAtMeadowCreek());
        const auto post = [](Row golfer, fl::HandicapMethod method, const QString &pccText) {
            return PostRound(golfer, method, [&] {
                TypeRound(Strokes, Putts);
                if (method == fl::HandicapMethod::Whs)
                    Choose(Control<QComboBox>(Sheet(), "PccField"), pccText);
            });
        };
        const QStringList classic = post(Ann, fl::HandicapMethod::Classic, {});
        EXPECT_EQ(classic[0], "Golfer's Index:");
        EXPECT_EQ(classic[2], "Adjusted Gross Score:");
        EXPECT_NE(classic[3], adjusted) << "classic stroke control differs from net double bogey here";

        EXPECT_EQ(post(Bob, fl::HandicapMethod::Whs, QStringLiteral("0")),
                  (QStringList{"WHS Index:", "8.8", "WHS Adjusted Gross Score:", adjusted, "WHS Score Differential:",
                               differential}));
        // The file as Classic has it: the classic adjusted score, whatever the window showed.
        EXPECT_EQ(ReadFile("BROWN.hkp"), ReadFile("ADAMS.hkp"));
        // The PCC typed goes into the differential: (AGS - 70.3 - 2) x 113 / 125.
        WriteFile("BROWN.hkp", FiveEightiesAtMeadowCreek());
        EXPECT_EQ(post(Bob, fl::HandicapMethod::Whs, QStringLiteral("+2"))[5], withPcc);
        EXPECT_EQ(ReadFile("BROWN.hkp"), ReadFile("ADAMS.hkp"));
    }
}

// A front nine at 35.1 / 119: a course handicap of 4.4 x 119 / 113 - 0.9 =
// 3.73, 4, so holes 1 to 4 receive a stroke; the 8 on the sixth (par 4)
// counts 6: 41. (113 / 119) (41 - 35.1) + 0.52 x 8.8 + 1.2 = 11.38.
TEST(GolferList, WithWhsANineIsAdjustedAndItsDifferentialMadeWithTheNinesRating)
{
    Club club;
    WriteFile("courses.whs", "MEADOW CREEK~1~2~3~4~5~6~7~8~9~10~11~12~13~14~15~16~17~18~35.1~119~35.4~123~\r\n");
    WriteFile("ADAMS.hkp", FiveEightiesAtMeadowCreek());
    WriteFile("BROWN.hkp", FiveEightiesAtMeadowCreek());
    const QStringList front = {"5", "4", "3", "6", "4", "8", "3", "5", "5"};
    const auto typeFront = [&] {
        for (int h = 0; h < 9; ++h) {
            Type(Card().Score[static_cast<std::size_t>(h)], front[h]);
            Type(Card().Putts[static_cast<std::size_t>(h)], Putts[h]);
        }
    };
    PostRound(Ann, fl::HandicapMethod::Classic, typeFront);
    EXPECT_EQ(PostRound(Bob, fl::HandicapMethod::Whs,
                        [&] {
                            Choose(Control<QComboBox>(Sheet(), "KindField"), QStringLiteral("Front Nine"));
                            typeFront();
                        }),
              (QStringList{"WHS Index:", "8.8", "WHS Adjusted Gross Score:", "41", "WHS Score Differential:", "11.4"}));
    EXPECT_EQ(ReadFile("BROWN.hkp"), ReadFile("ADAMS.hkp"));
    EXPECT_EQ(fltest::TermsWithoutNames("BROWN.whs"), "19960827~MEADOW CREEK~F~0~\r\n");
}

TEST(GolferList, WithClassicTheEntryShowsNoKindAndNoFileOfThemAppears)
{
    Club club;
    Hub hub;
    ASSERT_TRUE(hub.AddScore(Ann));
    EXPECT_FALSE(Control<QComboBox>(Sheet(), "KindField")->isVisible());
    PostTotal(hub, "88");
    EXPECT_EQ(OnFile("ADAMS").Count(), 1);
    EXPECT_FALSE(Exists("ADAMS.whs"));
}

namespace {

class TCollected final : public fl::TLineSink {
public:
    void WriteLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

QStringList Texts(const std::vector<std::string> &lines)
{
    QStringList texts;
    for (const std::string &line : lines)
        texts << QString::fromStdString(line);
    return texts;
}

// Every classic figure of Bob Brown as the windows and reports give it,
// leaving out the lines of a nine itself: the history window's index, next
// round line and list, the index window, the handicap list and card, the
// CSV, the course handicap sentences, the trend and the comparison.
QStringList ClassicFiguresOfBob()
{
    EXPECT_EQ(fl::CurrentHandicapMethod(), fl::HandicapMethod::Classic);
    const fl::TGolferRec bob{"Bob Brown", "BROWN"};
    QStringList figures;
    fl::OpenScoreHistory(fl::MainForm, bob);
    EXPECT_TRUE(WaitActive(fl::GolferForm));
    figures << Control<QLineEdit>(fl::GolferForm, "IndexField")->text()
            << Control<QLabel>(fl::GolferForm, "NextRoundLabel")->text();
    const auto *list = Control<QListView>(fl::GolferForm, "ScoresListBox");
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString line = list->model()->index(row, 0).data().toString();
        if (!line.endsWith(QStringLiteral("9 holes")))
            figures << line.mid(6); // the number before the date moves with the nine
    }
    fl::GolferForm->close();

    fl::TScoreTable scores;
    fl::LoadScoresNewestFirst(scores, "BROWN");
    const fl::TWhsScoreTermsList terms = fl::LoadWhsScoreTerms(scores, "BROWN");
    for (const std::string &line : fl::IndexExplanationLines(scores, "BROWN", "Bob Brown"))
        figures << QString::fromStdString(line);

    fl::TRoster roster;
    fl::LoadRoster(roster);
    fl::TCourseSummaryTable courses;
    EXPECT_TRUE(fl::LoadCourseSummaries(courses));
    fl::TScoreSummaryTable summaries;
    fl::TUsedScores used{};
    const fl::THandicapRun run{roster, courses[1], "08/28/1996", summaries, used};
    TCollected list2, cards, csv;
    fl::WriteHandicapList(list2, run, {"Bob Brown"});
    fl::WriteHandicapCards(cards, run, {"Bob Brown"});
    figures << Texts(list2.lines) << Texts(cards.lines);
    const auto classic = fl::ClassicMethod().Figures(scores, terms);
    classic->WriteCsv(csv);
    for (const std::string &row : csv.lines) {
        if (row.rfind("1996-08-27", 0) != 0)
            figures << QString::fromStdString(row);
    }
    const fl::TCourseSentences at =
        fl::ClassicMethod().CourseFiguresOnFile("BROWN")->AtCourse("Bob Brown", figures[0].toStdString(), courses[1]);
    figures << QString::fromStdString(at.Handicap) << QString::fromStdString(at.Second)
            << QString::fromStdString(at.ScoreToBeat);
    const fl::TTrendChart trend = classic->Trend();
    figures << QString::number(trend.Dots.size()) << QString::number(trend.Steps.size());
    for (const fl::TMethodsPoint &p : fl::CompareMethods(scores, terms, fl::WhsRecordWithTerms(scores, terms))) {
        if (terms[static_cast<std::size_t>(p.Position - 1)].Kind == fl::WhsEighteenText)
            figures << (p.Classic ? QString::fromStdString(fl::TenthsText(*p.Classic)) : QStringLiteral("none"));
    }
    return figures;
}

} // namespace

// A front nine posted under WHS leaves every classic figure as it was.
TEST(GolferList, ANinePostedWithWhsChangesNoClassicFigure)
{
    Club club;
    WriteFile("courses.whs", "MEADOW CREEK~1~2~3~4~5~6~7~8~9~10~11~12~13~14~15~16~17~18~35.1~119~35.4~123~\r\n");
    WriteFile("BROWN.hkp", FiveEightiesAtMeadowCreek() + TotalLine("19960806", "MEADOW CREEK", "84"));
    fl::SetHandicapMethod(fl::HandicapMethod::Classic);
    const QStringList before = ClassicFiguresOfBob();

    const QStringList front = {"5", "4", "3", "6", "4", "8", "3", "5", "5"};
    PostRound(Bob, fl::HandicapMethod::Whs, [&] {
        Choose(Control<QComboBox>(Sheet(), "KindField"), QStringLiteral("Front Nine"));
        for (int h = 0; h < 9; ++h) {
            Type(Card().Score[static_cast<std::size_t>(h)], front[h]);
            Type(Card().Putts[static_cast<std::size_t>(h)], Putts[h]);
        }
    });
    ASSERT_NE(ReadFile("BROWN.whs").find("~F~0~"), std::string::npos);

    fl::SetHandicapMethod(fl::HandicapMethod::Classic);
    const QStringList after = ClassicFiguresOfBob();
    ASSERT_EQ(after.size(), before.size()) << after.join(QLatin1Char('\n')).toStdString();
    for (qsizetype k = 0; k < after.size(); ++k)
        EXPECT_EQ(after[k].toStdString(), before[k].toStdString()) << k;
}

// ---- The roster changed elsewhere ------------------------------------------

namespace {

// Golfer maintenance, opened from the main window while the golfer list
// stays open: changes made and saved, then left.
struct Maintenance {
    Maintenance()
    {
        Click(fl::MainForm, "EditGolferButton");
        if (!WaitActive(fl::GMaintForm))
            throw std::runtime_error("golfer maintenance did not open");
        list = Control<QListWidget>(fl::GMaintForm, "GolferListBox");
    }
    void Rename(int row, const QString &shortName)
    {
        list->setCurrentRow(row);
        Click(fl::GMaintForm, "ModifyButton");
        WaitActive(fl::GNameForm);
        Type(NameDialog().ShortName, shortName);
        Click(fl::GNameForm, "OKButton");
        WaitActive(fl::GMaintForm);
    }
    void Add(const QString &longName, const QString &shortName)
    {
        Click(fl::GMaintForm, "AddButton");
        WaitActive(fl::GNameForm);
        Type(NameDialog().LongName, longName);
        Type(NameDialog().ShortName, shortName);
        Click(fl::GNameForm, "OKButton");
        WaitActive(fl::GMaintForm);
    }
    void Delete(fltest::AppFixture &app, int row)
    {
        list->setCurrentRow(row);
        app.boxes.Queue(QMessageBox::Yes);
        Click(fl::GMaintForm, "DeleteButton");
    }
    void SaveAndLeave()
    {
        Click(fl::GMaintForm, "SaveButton");
        Click(fl::GMaintForm, "ExitButton");
    }
    QListWidget *list = nullptr;
};

} // namespace

// A short name changed and a golfer added in golfer maintenance while the
// golfer list is open: back in the list, Add a Score goes by the roster as
// it is now, with the golfer's scores and index, into the renamed file.
TEST(GolferList, FollowsTheRosterChangedInGolferMaintenance)
{
    Club club;
    WriteFile("BROWN.hkp", FiveEighties());
    Hub hub;
    ListWindow group = hub.OpenGroup();
    hub.Activate();
    hub.Select(Bob);
    {
        Maintenance m;
        m.Rename(Bob, QStringLiteral("ROBB"));
        m.Add(QStringLiteral("Dee Dunn"), QStringLiteral("DUNN"));
        m.SaveAndLeave();
    }
    ASSERT_FALSE(Exists("BROWN.hkp"));
    // The group window follows as the list does.
    group.Activate();
    EXPECT_EQ(Rows(group.list), (QStringList{"Ann Adams", "Bob Brown", "Cal Clark", "Dee Dunn"}));
    ASSERT_TRUE(group.AddScore(Bob));
    PostTotal(group, "84");
    EXPECT_FALSE(Exists("BROWN.hkp"));
    EXPECT_EQ(OnFile("ROBB").Count(), 6);
    Click(group.form, "ExitButton");
    hub.Activate();
    EXPECT_EQ(Rows(hub.list), (QStringList{"Ann Adams", "Bob Brown", "Cal Clark", "Dee Dunn"}));
    ASSERT_TRUE(hub.AddScore(Bob));
    EXPECT_EQ(Card().IndexField->text(), " 8.7") << "the golfer's scores, found under the new name";
    PostTotal(hub, "88");
    EXPECT_FALSE(Exists("BROWN.hkp")) << "no file of a golfer nobody is";
    EXPECT_EQ(OnFile("ROBB").Count(), 7);

    ASSERT_TRUE(hub.AddScore(3));
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Dee Dunn");
    PostTotal(hub, "90");
    EXPECT_EQ(OnFile("DUNN").Count(), 1);
}

// The golfer of an open entry renamed or deleted meanwhile: OK says so and
// keeps the entry open, filing nothing; Cancel then ends it.
TEST(GolferList, APostingForAGolferNoLongerOnTheRosterIsRefused)
{
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "renamed");
        Club club;
        Hub hub;
        ASSERT_TRUE(hub.AddScore(Cal));
        PickCourse("MEADOW CREEK");
        TypeTotal("85");
        {
            Maintenance m;
            if (deleted)
                m.Delete(club.app, Cal);
            else
                m.Rename(Cal, QStringLiteral("CCLARK"));
            m.SaveAndLeave();
        }
        Sheet()->activateWindow();
        ASSERT_TRUE(WaitActive(Sheet()));
        club.app.boxes.ClearSeen();
        club.app.boxes.Queue(QMessageBox::Ok);
        Click(Sheet(), "OKButton");
        Settle();
        ASSERT_EQ(club.app.boxes.Seen().size(), 1u);
        EXPECT_EQ(club.app.boxes.Seen()[0].text,
                  "Cal Clark is no longer on the roster under the short name CLARK, so the score cannot be filed. "
                  "Cancel this entry and add the score again from the golfer list.");
        EXPECT_TRUE(Sheet()->isVisible()) << "the entry stays open";
        EXPECT_EQ(Card().ScoreTotal->text(), "85");
        Click(Sheet(), "CancelButton");
        WaitActive(hub.form);
        Settle();
        EXPECT_FALSE(Exists("CLARK.hkp")) << "no orphan file";
        EXPECT_EQ(Rows(hub.list), deleted ? (QStringList{"Ann Adams", "Bob Brown"})
                                          : (QStringList{"Ann Adams", "Bob Brown", "Cal Clark"}));
        if (!deleted) {
            EXPECT_EQ(ReadFile("CCLARK.hkp"), "");
        }
    }
}

// File › Exit of the main window, or its frame, with a score typed in an
// entry of the golfer list: Cancel keeps the program running, No drops the
// score, Yes files it.
TEST(GolferList, AScoreTypedAsksBeforeTheProgramEnds)
{
    Club club;
    Hub hub;
    const auto typeScore = [&] {
        ASSERT_TRUE(hub.AddScore(Ann));
        PickCourse("MEADOW CREEK");
        TypeTotal("85");
    };
    typeScore();
    club.app.boxes.Queue(QMessageBox::Cancel);
    Choose(fl::MainForm, "Exit1");
    ASSERT_EQ(club.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(club.app.boxes.Seen()[0].text, "Save the score entered for Ann Adams?");
    EXPECT_EQ(club.app.boxes.Seen()[0].buttons.size(), 3) << "Yes, No and Cancel";
    EXPECT_EQ(club.app.EndRequests(), 0);
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(Card().ScoreTotal->text(), "85");

    club.app.boxes.Queue(QMessageBox::No);
    fl::MainForm->close();
    Settle();
    EXPECT_EQ(club.app.EndRequests(), 1);
    EXPECT_FALSE(Sheet()->isVisible());
    EXPECT_EQ(ReadFile("ADAMS.hkp"), "");

    typeScore();
    club.app.boxes.Queue(QMessageBox::Yes);
    Choose(fl::MainForm, "Exit1");
    EXPECT_EQ(club.app.EndRequests(), 2);
    const fl::TScoreTable table = OnFile("ADAMS");
    ASSERT_EQ(table.Count(), 1) << "filed before the program ends";
    EXPECT_EQ(table[1].Score, "85");

    // An entry nothing was typed in ends with the program without a word.
    ASSERT_TRUE(hub.AddScore(Bob));
    club.app.boxes.ClearSeen();
    Choose(fl::MainForm, "Exit1");
    EXPECT_EQ(club.app.EndRequests(), 3);
    EXPECT_TRUE(club.app.boxes.Seen().empty());
}

TEST(GolferList, TheGroupOffersTheResultsOfItsDayAfterItsLastEntry)
{
    Club club;
    Hub hub;
    ListWindow group = hub.OpenGroup();
    ASSERT_TRUE(group.AddScore(Ann));
    PostTotal(group, "85");
    ASSERT_TRUE(group.AddScore(Bob));
    PostTotal(group, "90");
    club.app.boxes.Queue(QMessageBox::Yes);
    Click(group.form, "ExitButton");
    Settle();
    ASSERT_EQ(club.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(club.app.boxes.Seen()[0].text, "Show the competition results of " + Today() + " at MEADOW CREEK?");
    EXPECT_EQ(club.app.boxes.Seen()[0].defaultButton, "No");
    fl::TCompetitionForm *results = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<fl::TCompetitionForm *>(w); form && form->isVisible())
            results = form;
    }
    ASSERT_TRUE(results);
    auto *competitions = Control<QListWidget>(results, "CompetitionList");
    ASSERT_EQ(competitions->currentRow(), 0);
    EXPECT_TRUE(competitions->currentItem()->text().startsWith(Today() + "   MEADOW CREEK"));
    EXPECT_EQ(Control<QTableWidget>(results, "ResultsTable")->rowCount(), 2)
        << "both golfers, without an index: gross only";
    results->close();

    // A group of one golfer asks nothing.
    ListWindow again = hub.OpenGroup();
    ASSERT_TRUE(again.AddScore(Cal));
    PostTotal(again, "88");
    Click(again.form, "ExitButton");
    Settle();
    EXPECT_EQ(club.app.boxes.Seen().size(), 1u);
}
