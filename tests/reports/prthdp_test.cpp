/*
 * Drives the Print Handicaps dialog through its real widgets and checks what the user would get:
 * the two lists and their arrows, message boxes, the list file, the CSV export and printed pages
 * read back from a PDF. A test builds an AppFixture first, then writes the club's files, and only
 * then opens a Dialog, because the dialog reads those files when it opens. Answers to message
 * boxes, choices and print dialogs are set up before the click that raises them. The expected
 * output comes either from literal lines or from running the report code itself on the same files.
 */
#include "reports/hdcplist.h"
#include "reports/prthdp.h"
#include "ui/coursepicker.h"
#include "reports/reportout.h"
#include "shell/mainform.h"
#include "support/choice.h"
#include "support/drive.h"
#include "support/gui.h"
#include "ui/method.h"
#include "support/printing.h"
#include "support/csvread.h"
#include "support/saveas.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>

#include <filesystem>
#include <string>
#include <vector>

using namespace fltest;

namespace {

// The courses stand in reverse alphabetical order so that a test can tell sorting from file order.
// Each line holds name, rating, slope and total par, then the 18 hole pars, which add up to the 72
// given. Once sorted, MEADOW CREEK is row 0 and ZETA DUNES row 1, the numbers PickCourse takes.
const std::string Courses = "ZETA DUNES~73.1~140~72~4~5~3~4~4~3~5~4~4~4~4~3~5~4~4~3~4~5~\r\n"
                            "MEADOW CREEK~70.5~121~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n";

// Two digits, as dates are stored.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A score file of gross scores, newest first, at MEADOW CREEK.
std::string ScoreLines(const std::vector<int> &grosses)
{
    std::string text;
    for (std::size_t k = 0; k < grosses.size(); ++k) {
        // Days run from 28 down to 1 before the month drops, so each date exists in any month: k =
        // 0 gives month 12, day 28; k = 27 gives month 12, day 1; k = 28 gives month 11, day 28.
        // Beyond 336 scores the month would fall below 1.
        const int month = 12 - static_cast<int>(k / 28);
        const int day = 28 - static_cast<int>(k % 28);
        // The rating and slope written with each score are those of MEADOW CREEK, so the
        // differentials stay the same whichever course is picked for the report.
        text += "2024" + TwoDigits(month) + TwoDigits(day) + "~MEADOW CREEK~" + std::to_string(grosses[k])
                + "~70.5~121~~\r\n";
    }
    return text;
}

// The long name is what the dialog's lists show; the short name is the stem of the golfer's score
// file, so it has to be unique within one LayOut.
struct Golfer {
    std::string longName, shortName;
    std::vector<int> grosses;
};

// The club on disk: the roster (out of order, as an edited file may be),
// the courses and a score file for each golfer.
void LayOut(const std::vector<Golfer> &golfers, const std::string &courses = Courses)
{
    // The roster keeps the order of the argument, which leaves the sorting to the dialog. A second
    // call writes a new roster but does not remove score files of golfers who are no longer in it.
    std::string roster;
    for (const Golfer &g : golfers) {
        roster += g.longName + "~" + g.shortName + "~\r\n";
        WriteFile(g.shortName + ".hkp", ScoreLines(g.grosses));
    }
    WriteFile("golfers.hkc", roster);
    WriteFile("courses.hkc", courses);
}

// The number of scores matters: five scores use the lowest differential and seven use the two
// lowest. Dana Fox comes first here and last in the sorted list, so a row number in the dialog is
// not an index into this vector.
const std::vector<Golfer> Four = {
    {"Dana Fox", "FOX", {85, 88, 90, 84, 86}},
    {"Ann Bell", "BELL", {80, 82, 79, 81, 84, 83}},
    {"Cy Drew", "DREW", {95, 92}},
    {"Bo Cole", "COLE", {88, 87, 90, 91, 89, 92, 93}},
};

// The dialog as Print Handicaps opens it, over the main window.
struct Dialog {
    Dialog()
    {
        form = fl::OpenPrintHandicaps(fl::MainForm);
        // A constructor cannot use the ASSERT macros, which return from a void function. The
        // exception ends the test as a failure before any widget of a missing dialog is looked up.
        if (!WaitActive(form))
            throw std::runtime_error("the print handicaps dialog did not open");
        golfers = Control<QListWidget>(form, "GolferListBox");
        toPrint = Control<QListWidget>(form, "PrintListBox");
        course = Control<fl::TCoursePicker>(form, "CourseField");
    }

    // The rectangle is in viewport coordinates, which is why the mouse events go to
    // list->viewport() and not to the list. It moves when rows are added or removed, so it is
    // asked for anew before each use.
    QRect RowRect(QListWidget *list, int row) const { return list->visualItemRect(list->item(row)); }

    // Clicks the first row, then Ctrl-clicks the others, as the user does.
    void Select(QListWidget *list, const std::vector<int> &rows) const
    {
        // The plain first click also drops whatever the dialog had selected by itself after an
        // earlier move. Ctrl toggles a row, so a row given twice would end up unselected, and an
        // empty vector leaves the selection as it is.
        for (std::size_t k = 0; k < rows.size(); ++k)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, k == 0 ? Qt::KeyboardModifiers{} : Qt::ControlModifier,
                              RowRect(list, rows[k]).center());
    }

    void PickCourse(int row) const
    {
        // Setting the index from code does not make a combo box emit activated, which Qt keeps for
        // a choice by the user. The signal is therefore sent by hand, so that a handler connected
        // to it runs too.
        course->setCurrentIndex(row);
        emit course->activated(row);
    }

    // What the four arrows allow: >, >>, <, <<.
    std::vector<bool> Arrows() const
    {
        std::vector<bool> allowed;
        for (const char *arrow : {"IncludeBtn", "IncAllBtn", "ExcludeBtn", "ExAllBtn"})
            allowed.push_back(Control<QPushButton>(form, arrow)->isEnabled());
        return allowed;
    }

    // The QPointer turns null when the dialog is destroyed, and that is how a test sees that it
    // has closed. The plain pointers below do not follow, so they must not be used after that.
    QPointer<fl::TPrintHandicapsDlg> form;
    QListWidget *golfers;
    QListWidget *toPrint;
    fl::TCoursePicker *course;
};

QStringList Selected(QListWidget *list)
{
    QStringList names;
    // Walking the rows gives the names in list order whatever the order of the clicks; Qt does not
    // promise an order for its own list of selected items.
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            names << list->item(row)->text();
    }
    return names;
}

std::vector<std::string> FileLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    // Only text that ends in a carriage return and line feed counts as a line; anything after the
    // last pair is dropped. Empty lines are kept, so the line numbers used in the tests include
    // the blank ones.
    for (std::size_t from = 0, to; (to = bytes.find("\r\n", from)) != std::string::npos; from = to + 2)
        lines.push_back(bytes.substr(from, to - from));
    return lines;
}

// Lines as a printed page shows them: without blanks at their ends.
QStringList AsPrinted(const std::vector<std::string> &lines)
{
    QStringList printed;
    for (const std::string &line : lines) {
        QString text = QString::fromStdString(line);
        // Only the right end is trimmed. Blanks in front place the columns and have to match, and
        // a line of nothing but blanks becomes an empty string.
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        printed << text;
    }
    return printed;
}

QString PdfIn(const AppFixture &app, const char *name)
{
    return QString::fromStdString((app.dir.Path() / name).string());
}

} // namespace

TEST(PrintHandicapsDlg, OpensWithTheCoursesAndTheGolfersSortedAndOnlyTheRightArrows)
{
    AppFixture app;
    LayOut(Four);
    Dialog d;
    EXPECT_EQ(d.form->windowTitle(), "Print Handicaps Dialog");
    EXPECT_EQ(Control<QLabel>(d.form, "Label1")->text(), "Select Course:");
    EXPECT_EQ(Control<QLabel>(d.form, "SrcLabel")->text(), "Golfer List:");
    EXPECT_EQ(Control<QLabel>(d.form, "DstLabel")->text(), "Golfers-to-Print List:");
    QStringList courses;
    for (int row = 0; row < d.course->count(); ++row)
        courses << d.course->itemText(row);
    EXPECT_EQ(courses, (QStringList{"MEADOW CREEK", "ZETA DUNES"}));
    // No course is picked in advance; the tests of the missing-course message rely on this.
    EXPECT_EQ(d.course->currentIndex(), -1);
    EXPECT_EQ(Rows(d.golfers), (QStringList{"Ann Bell", "Bo Cole", "Cy Drew", "Dana Fox"}));
    EXPECT_TRUE(Rows(d.toPrint).isEmpty());
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{true, true, false, false}));
    for (const char *button : {"PrintListButton", "PrintCardsButton", "ExitButton"})
        EXPECT_NE(Control<QPushButton>(d.form, button), nullptr);
}

// Three golfers selected and moved at once arrive last first; the golfer
// list then selects the entry where the first of them stood.
TEST(PrintHandicapsDlg, ABlockMovedAtOnceArrivesInReverseOrder)
{
    AppFixture app;
    LayOut(Four);
    Dialog d;
    d.Select(d.golfers, {0, 1, 3});
    EXPECT_EQ(Selected(d.golfers), (QStringList{"Ann Bell", "Bo Cole", "Dana Fox"}));
    Click(d.form, "IncludeBtn");
    EXPECT_EQ(Rows(d.toPrint), (QStringList{"Dana Fox", "Bo Cole", "Ann Bell"}));
    // Ann Bell, the first of the block, stood in row 0. With rows 0, 1 and 3 gone, Cy Drew has
    // moved up from row 2 to row 0 and so gets the selection.
    EXPECT_EQ(Rows(d.golfers), QStringList{"Cy Drew"});
    EXPECT_EQ(Selected(d.golfers), QStringList{"Cy Drew"});
    EXPECT_EQ(QApplication::focusWidget(), d.golfers);
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{true, true, true, true}));

    // Back again, the golfer list sorts what it gets.
    d.Select(d.toPrint, {0, 2});
    // Rows 0 and 2 of the print list are Dana Fox and Ann Bell. Bo Cole slides up into row 0,
    // where the first of the two stood, and is selected in turn.
    Click(d.form, "ExcludeBtn");
    EXPECT_EQ(Rows(d.golfers), (QStringList{"Ann Bell", "Cy Drew", "Dana Fox"}));
    EXPECT_EQ(Rows(d.toPrint), QStringList{"Bo Cole"});
    EXPECT_EQ(Selected(d.toPrint), QStringList{"Bo Cole"});
    EXPECT_EQ(QApplication::focusWidget(), d.toPrint);
}

TEST(PrintHandicapsDlg, AllAtOnceArriveInAlphabeticalOrder)
{
    AppFixture app;
    LayOut(Four);
    Dialog d;
    // Unlike a block moved with the single arrow, which arrives reversed, the double arrow keeps
    // the order of the golfer list.
    Click(d.form, "IncAllBtn");
    EXPECT_EQ(Rows(d.toPrint), (QStringList{"Ann Bell", "Bo Cole", "Cy Drew", "Dana Fox"}));
    EXPECT_TRUE(Rows(d.golfers).isEmpty());
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{false, false, true, true}));

    // In print order they go back, and the golfer list sorts them.
    d.Select(d.toPrint, {3});
    Click(d.form, "ExcludeBtn");
    d.Select(d.toPrint, {0});
    Click(d.form, "IncludeBtn"); // disabled: nothing happens
    Click(d.form, "ExcludeBtn");
    EXPECT_EQ(Rows(d.golfers), (QStringList{"Ann Bell", "Dana Fox"}));
    Click(d.form, "ExAllBtn");
    EXPECT_EQ(Rows(d.golfers), (QStringList{"Ann Bell", "Bo Cole", "Cy Drew", "Dana Fox"}));
    EXPECT_TRUE(Rows(d.toPrint).isEmpty());
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{true, true, false, false}));
}

TEST(PrintHandicapsDlg, AnArrowWithNothingSelectedMovesNothingAndSelectsTheFirstGolfer)
{
    AppFixture app;
    LayOut(Four);
    Dialog d;
    // Clearing first makes sure that the arrow finds no selection, whatever the dialog selected
    // when it opened.
    d.golfers->clearSelection();
    Click(d.form, "IncludeBtn");
    EXPECT_TRUE(Rows(d.toPrint).isEmpty());
    EXPECT_EQ(Rows(d.golfers).size(), 4);
    EXPECT_EQ(Selected(d.golfers), QStringList{"Ann Bell"});
    // SetButtons has run: the print list is empty, so "<" stays off.
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{true, true, false, false}));
}

// Moving the last entry out of a list turns its two arrows off.
TEST(PrintHandicapsDlg, TheLastEntryOutTurnsItsArrowsOff)
{
    AppFixture app;
    // With a single golfer each move empties one list and fills the other, so both pairs of arrows
    // have to change over on each click.
    LayOut({Four[0]});
    Dialog d;
    d.Select(d.golfers, {0});
    Click(d.form, "IncludeBtn");
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{false, false, true, true}));
    d.Select(d.toPrint, {0});
    Click(d.form, "ExcludeBtn");
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Rows(d.golfers), QStringList{"Dana Fox"});
}

// A double click is the arrow of its list; on an empty list it does nothing.
TEST(PrintHandicapsDlg, ADoubleClickMovesTheSelectedGolfers)
{
    AppFixture app;
    LayOut(Four);
    Dialog d;
    // The print list is still empty, so the double click falls on no entry, and the arrows of that
    // list are off.
    QTest::mouseDClick(d.toPrint->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(Rows(d.toPrint).isEmpty());
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{true, true, false, false}));

    const QPoint second = d.RowRect(d.golfers, 1).center();
    // The single click selects the row, so the double click has a golfer to move. Both use the
    // same point, taken while Bo Cole is still in row 1; afterwards Cy Drew is in that row and
    // selected.
    QTest::mouseClick(d.golfers->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(d.golfers->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(Rows(d.toPrint), QStringList{"Bo Cole"});
    EXPECT_EQ(Selected(d.golfers), QStringList{"Cy Drew"});

    const QPoint first = d.RowRect(d.toPrint, 0).center();
    QTest::mouseClick(d.toPrint->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(d.toPrint->viewport(), Qt::LeftButton, {}, first);
    EXPECT_TRUE(Rows(d.toPrint).isEmpty());
    EXPECT_EQ(Rows(d.golfers), (QStringList{"Ann Bell", "Bo Cole", "Cy Drew", "Dana Fox"}));
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{true, true, false, false}));
}

// A dialog over an empty roster: the right arrows are on, and do nothing.
TEST(PrintHandicapsDlg, ArrowsOnAnEmptyRosterDoNothing)
{
    AppFixture app;
    WriteFile("golfers.hkc", "");
    WriteFile("courses.hkc", Courses);
    Dialog d;
    // The opening state does not depend on the number of golfers. The first click works the arrows
    // out from the lists, and with both lists empty all four go off.
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{true, true, false, false}));
    Click(d.form, "IncludeBtn");
    EXPECT_EQ(d.Arrows(), (std::vector<bool>{false, false, false, false}));
    QTest::mouseDClick(d.golfers->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(Rows(d.toPrint).isEmpty());
}

TEST(PrintHandicapsDlg, TypingIntoTheCourseBoxIsRefused)
{
    AppFixture app;
    LayOut(Four);
    Dialog d;
    d.course->setFocus();
    // The answer is queued before the key is sent, since the message box opens while the key is
    // being handled.
    app.boxes.Queue(QMessageBox::Ok);
    // Z is the first letter of ZETA DUNES, and a plain combo box would jump to that entry. The
    // index still being -1 afterwards shows that the key never reached the usual search.
    QTest::keyClick(d.course, Qt::Key_Z);
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Click on arrow to pick a course from the list.");
    EXPECT_EQ(app.boxes.Seen()[0].caption, "Fairlark for Windows");
    EXPECT_EQ(d.course->currentIndex(), -1);
}

// The course is checked first, then the golfers; nothing is asked or printed.
TEST(PrintHandicapsDlg, BothReportsNeedACourseAndAGolfer)
{
    for (const char *button : {"PrintListButton", "PrintCardsButton"}) {
        SCOPED_TRACE(button);
        AppFixture app;
        LayOut(Four);
        Dialog d;
        // This would cancel a print dialog if one opened; the count of 0 at the end proves that
        // the checks come before any question about the printer.
        auto printer = PrintDialogAnswerer::Cancelling();
        app.boxes.Queue(QMessageBox::Ok);
        Click(d.form, button);
        // The three refusals are reached in turn: neither course nor golfers, then golfers without
        // a course, then a course with the print list emptied again. The first case shows the
        // order of the checks, because both are missing and only the course is named.
        app.boxes.Queue(QMessageBox::Ok);
        Click(d.form, "IncAllBtn");
        Click(d.form, button);
        d.PickCourse(0);
        Click(d.form, "ExAllBtn");
        app.boxes.Queue(QMessageBox::Ok);
        Click(d.form, button);
        ASSERT_EQ(app.boxes.Seen().size(), 3u);
        EXPECT_EQ(app.boxes.Seen()[0].text, "You must select a course first.");
        EXPECT_EQ(app.boxes.Seen()[1].text, "You must select a course first.");
        EXPECT_EQ(app.boxes.Seen()[2].text, "You must select at least one golfer.");
        EXPECT_EQ(app.boxes.Seen()[2].icon, QMessageBox::NoIcon);
        EXPECT_EQ(printer.Asked(), 0);
        EXPECT_FALSE(Exists("hdcplist.hko"));
    }
}

// The list in print order at the course picked, replacing an earlier file;
// the printed list carries the same lines.
TEST(PrintHandicapsDlg, TheHandicapListGoesToItsFileAndToThePrinterAlike)
{
    AppFixture app;
    std::vector<Golfer> golfers = Four;
    golfers.push_back({"Alexandra Montgomery-Smythe", "MONTY", {68, 69, 70, 68, 71}});
    LayOut(golfers);
    // The earlier list has its name in capitals. The report has to write to that file and name it
    // so in its message, not create a second one in lower case; the check for hdcplist.hko further
    // down tells the two apart where the file system minds case.
    WriteFile("HDCPLIST.HKO", "an earlier list\r\n");
    Dialog d;
    d.PickCourse(0);
    // Sorted, the five are Alexandra, Ann, Bo, Cy and Dana, so rows 2 and 4 are Bo and Dana, who
    // arrive as Dana, Bo. Alexandra, moved on her own next, goes to the end.
    d.Select(d.golfers, {2, 4});
    Click(d.form, "IncludeBtn");
    d.Select(d.golfers, {0});
    Click(d.form, "IncludeBtn");

    ChoiceAnswerer choices;
    choices.Queue(ChoiceAnswerer::Answer::Second);
    app.boxes.Queue(QMessageBox::Ok);
    Click(d.form, "PrintListButton");
    ASSERT_EQ(choices.Seen().size(), 1u);
    EXPECT_EQ(choices.Seen()[0].caption, "Printer or File");
    EXPECT_EQ(choices.Seen()[0].question, "Output handicap list to the printer or to a file?");
    EXPECT_EQ(choices.Seen()[0].first, "Printer");
    EXPECT_EQ(choices.Seen()[0].second, "File");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Handicap file \"HDCPLIST.HKO\" created.");

    // The lowest differential of five scores, the two lowest of seven.
    const std::string file = ReadFile("HDCPLIST.HKO");
    const std::vector<std::string> lines = FileLines(file);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "FAIRLARK COURSE HANDICAPS AS OF:  " + fl::ReportDate());
    EXPECT_EQ(lines[2], "Course: MEADOW CREEK");
    // Eight heading lines come before the golfers. For Dana Fox the best score, 84, gives (84 -
    // 70.5) * 113 / 121 = 12.6, and 96 percent of that is 12.1; at slope 121 this makes 13
    // strokes, and with par 72 a score of 85. Alexandra's 68 lies below the rating, which checks
    // negative figures, and her long name is cut to 20 characters.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 8, lines.end()),
              (std::vector<std::string>{"Dana Fox                12.1         13          85",
                                        "Bo Cole                 15.2         16          88",
                                        "Alexandra Montgomery    -2.2         -2          70"}));
    EXPECT_FALSE(Exists("hdcplist.hko"));

    const QString pdf = PdfIn(app, "list.pdf");
    auto printer = PrintDialogAnswerer::ToPdf(pdf);
    choices.Queue(ChoiceAnswerer::Answer::First);
    app.boxes.Queue(QMessageBox::Ok);
    Click(d.form, "PrintListButton");
    EXPECT_EQ(app.boxes.Seen().back().text, "Printing completed.");
    const std::vector<QStringList> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    // The whole page is compared, so this also shows that a list of a single page carries no page
    // number, unlike the longer ones tested below.
    EXPECT_EQ(pages[0], AsPrinted(FileLines(file)));
    // The print list stays as it was for the next run.
    EXPECT_EQ(Rows(d.toPrint).size(), 3);
}

// Export CSV: the same rows for a spreadsheet, in a file the user chose.
TEST(PrintHandicapsDlg, ExportCsvWritesTheListsRowsWhereTheUserChose)
{
    AppFixture app;
    LayOut(Four);
    Dialog d;
    EXPECT_EQ(Control<QPushButton>(d.form, "ExportCsvButton")->text(), "E&xport CSV…");
    const QString path = QDir::current().filePath(QStringLiteral("handicaps.csv"));
    SaveAs dialog(path);

    // The course first, then the golfers, as for printing.
    app.boxes.Queue(QMessageBox::Ok);
    Click(d.form, "ExportCsvButton");
    d.PickCourse(0);
    app.boxes.Queue(QMessageBox::Ok);
    Click(d.form, "ExportCsvButton");
    ASSERT_EQ(app.boxes.Seen().size(), 2u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "You must select a course first.");
    EXPECT_EQ(app.boxes.Seen()[1].text, "You must select at least one golfer.");
    // The save dialog must not have opened yet: both checks come before the user is asked for a
    // file name.
    EXPECT_TRUE(dialog.asked.isEmpty());

    // Dana is clicked before Ann and still arrives first. A block is reversed by its rows in the
    // list, not by the order in which they were clicked.
    d.Select(d.golfers, {3, 0});
    Click(d.form, "IncludeBtn");
    app.boxes.Queue(QMessageBox::Ok);
    Click(d.form, "ExportCsvButton");
    // The dialog is offered hdcplist.csv in the current directory, while the user answers
    // handicaps.csv; the message and the file must follow the answer.
    EXPECT_EQ(dialog.asked, (QStringList{"Export Handicap List as CSV", QDir::current().filePath(QStringLiteral("hdcplist.csv"))}));
    EXPECT_EQ(app.boxes.Seen().back().text, "File \"" + path + "\" created.");
    // In print-list order. Ann Bell's lowest of six, 79 at 70.5 / 121, is
    // 7.9: 7.6, at slope 121 8 strokes.
    EXPECT_EQ(ReadCsvWithPython(path.toStdString()),
              (CsvRows{{"Golfer", "Index", "Course Handicap at MEADOW CREEK", "Predicted Score at MEADOW CREEK"},
                       {"Dana Fox", "12.1", "13", "85"},
                       {"Ann Bell", "7.6", "8", "80"}}));
    EXPECT_FALSE(Exists("HDCPLIST.HKO"));
}

// Enough cards to run onto a second page: the two pages hold the cards'
// lines in order, a card split where the first page ends, and each page is
// numbered under its body.
TEST(PrintHandicapsDlg, CardsRunOnAcrossThePageBreak)
{
    AppFixture app;
    std::vector<Golfer> golfers;
    for (int g = 0; g < 6; ++g) {
        std::vector<int> grosses;
        // The golfers get 7, 11, 15, 19, 23 and 27 scores, so the cards draw on histories of
        // different lengths. The gross scores run from 80 to 94, and since 7 and 15 share no
        // factor, any 15 in a row are all different.
        for (int s = 0; s < 7 + 4 * g; ++s)
            grosses.push_back(80 + (s * 7 + g) % 15);
        golfers.push_back({"Golfer " + std::string(1, static_cast<char>('A' + g)), "G" + std::to_string(g), grosses});
    }
    LayOut(golfers);
    Dialog d;
    d.PickCourse(1);
    Click(d.form, "IncAllBtn");
    const QString pdf = PdfIn(app, "cards.pdf");
    auto printer = PrintDialogAnswerer::ToPdf(pdf);
    app.boxes.Queue(QMessageBox::Ok);
    Click(d.form, "PrintCardsButton");
    EXPECT_EQ(printer.Asked(), 1);
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "Printing completed.");

    // The same cards as lines, from the same files.
    fl::TRoster roster;
    fl::LoadRoster(roster);
    fl::TScoreSummaryTable scores;
    fl::TUsedScores used{};
    // Row 1 of the sorted course box is ZETA DUNES, so this record has to repeat the first line of
    // Courses for the two sets of cards to agree.
    const fl::TCourseSummaryRec zeta{"ZETA DUNES", "73.1", "140", "72"};
    struct : fl::TLineSink {
        std::vector<std::string> lines;
        // The line arrives as a view, so it is copied into a string that outlives the call.
        void WriteLine(std::string_view line) override { lines.emplace_back(line); }
    } cards;
    std::vector<std::string> names;
    for (const Golfer &g : golfers)
        names.push_back(g.longName);
    const std::string today = fl::ReportDate();
    fl::WriteHandicapCards(cards, {roster, zeta, today, scores, used}, names);
    // One line comes before the cards and each card takes 13, which makes 1 + 6 * 13 = 79.
    ASSERT_EQ(cards.lines.size(), 1u + 6 * 13);
    QStringList expected = AsPrinted(cards.lines);
    // Empty lines at the top of the first page do not show up in the text read from the PDF, whose
    // first line is the name of Golfer A, so they are taken off here as well.
    while (!expected.isEmpty() && expected.front().isEmpty())
        expected.removeFirst();

    std::vector<QStringList> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The page number is taken off first and the blank lines between it and the body after it,
        // which leaves only lines of the cards to compare.
        const QString number = pages[p].takeLast();
        EXPECT_EQ(number.trimmed(), QStringLiteral("Page %1 of 2").arg(p + 1));
        EXPECT_GT(number.size(), 60) << "at the right edge";
        while (pages[p].back().isEmpty())
            pages[p].removeLast();
    }
    // Without this the rest would be empty and the comparison with the second page would say
    // nothing about the break.
    ASSERT_LT(pages[0].size(), expected.size());
    EXPECT_EQ(expected.mid(0, pages[0].size()), pages[0]);
    // The rest starts exactly where the first page stopped, so a line lost or printed twice at the
    // break makes the comparison fail. Blank lines at the break were trimmed from the end of page
    // one and are skipped here.
    QStringList rest = expected.mid(pages[0].size());
    while (!rest.isEmpty() && rest.front().isEmpty())
        rest.removeFirst();
    EXPECT_EQ(rest, pages[1]);
    EXPECT_EQ(pages[0].front(), "Name:   Golfer A");
    EXPECT_TRUE(pages[1].back().startsWith("    16   ")) << pages[1].back().toStdString();
}

// A failure stops the list where it happens: the stop box and no completion
// message. A file keeps what it held; a printed list keeps what was printed.
TEST(PrintHandicapsDlg, AFailureStopsTheListWithItsMessage)
{
    const std::string meadow = "MEADOW CREEK~70.5~121~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n";
    struct Case {
        const char *name;
        std::string course;
        bool printed;
        bool listFileIsAFolder;
        const char *message;
    };
    // Each course text holds a single course, so row 0 is the right pick in all the cases. The
    // short lines without hole pars are enough, since the list uses only rating, slope and total
    // par.
    const Case cases[] = {
        {"a slope that is no number, to the file", "MEADOW CREEK~70.5~1X1~72~\r\n", false, false,
         "'1X1' is not a valid floating point value"},
        {"a total par that is no whole number, to the file", "MEADOW CREEK~70.5~121~7X~\r\n", false, false,
         "'7X' is not a valid integer value"},
        {"a slope that is no number, printed", "MEADOW CREEK~70.5~1X1~72~\r\n", true, false,
         "'1X1' is not a valid floating point value"},
        {"a file that cannot be written", meadow, false, true, "I/O error 21"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app;
        LayOut(Four, c.course);
        // A folder of the same name stands in the way of the list file, so that opening it for
        // writing fails.
        if (c.listFileIsAFolder)
            std::filesystem::create_directory("hdcplist.hko");
        else
            WriteFile("hdcplist.hko", "an earlier list\r\n");
        Dialog d;
        d.PickCourse(0);
        Click(d.form, "IncAllBtn");
        const QString pdf = PdfIn(app, "list.pdf");
        auto printer = PrintDialogAnswerer::ToPdf(pdf);
        ChoiceAnswerer choices;
        choices.Queue(c.printed ? ChoiceAnswerer::Answer::First : ChoiceAnswerer::Answer::Second);
        app.boxes.Queue(QMessageBox::Ok);
        Click(d.form, "PrintListButton");
        ASSERT_EQ(app.boxes.Seen().size(), 1u);
        EXPECT_EQ(app.boxes.Seen()[0].text, c.message);
        EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
        if (c.listFileIsAFolder) {
            EXPECT_TRUE(std::filesystem::is_directory("hdcplist.hko"));
            // A folder has no contents to compare, and this case prints nothing, so the checks
            // below do not apply.
            continue;
        }
        // This holds for the printed case too: printing the list leaves the list file alone.
        EXPECT_EQ(ReadFile("hdcplist.hko"), "an earlier list\r\n");
        if (c.printed) {
            const std::vector<QStringList> pages = PdfPages(pdf);
            ASSERT_EQ(pages.size(), 1u);
            // The heading down to the column titles was already on the page when the bad slope
            // stopped the report, and no golfer's line follows it.
            EXPECT_EQ(pages[0].size(), 7);
            EXPECT_EQ(pages[0].back(), "Golfer                 Index   Handicap       Score");
        }
    }
}

TEST(PrintHandicapsDlg, CancellingTheChoiceOrThePrintDialogDoesNothing)
{
    AppFixture app;
    LayOut(Four);
    Dialog d;
    d.PickCourse(0);
    Click(d.form, "IncAllBtn");
    auto printer = PrintDialogAnswerer::Cancelling();
    ChoiceAnswerer choices;
    // The first click ends at the choice, the second goes on to the print dialog, and the cards go
    // straight to it without a choice. That makes two choices and two print dialogs for three
    // clicks.
    choices.Queue(ChoiceAnswerer::Answer::Cancel);
    Click(d.form, "PrintListButton");
    choices.Queue(ChoiceAnswerer::Answer::First);
    Click(d.form, "PrintListButton");
    Click(d.form, "PrintCardsButton");
    EXPECT_EQ(choices.Seen().size(), 2u);
    EXPECT_EQ(printer.Asked(), 2);
    EXPECT_TRUE(app.boxes.Seen().empty());
    EXPECT_FALSE(Exists("hdcplist.hko"));
}

// Each use is a new dialog that reads the files anew; Exit or Escape closes it.
TEST(PrintHandicapsDlg, EachUseIsAFreshDialogAndExitOrEscapeClosesIt)
{
    AppFixture app;
    LayOut(Four);
    Dialog first;
    Click(first.form, "IncAllBtn");
    // The roster changes while the first dialog is open. The second one shows the new roster, and
    // the first keeps the four golfers it had read.
    LayOut({Four[0], Four[1]});
    Dialog second;
    EXPECT_NE(first.form, second.form);
    EXPECT_EQ(Rows(second.golfers), (QStringList{"Ann Bell", "Dana Fox"}));
    EXPECT_EQ(Rows(first.toPrint).size(), 4);
    Click(second.form, "ExitButton");
    Settle();
    // The null pointer shows that the dialog was destroyed and not merely hidden; the other dialog
    // must survive it.
    EXPECT_TRUE(second.form.isNull());
    EXPECT_FALSE(first.form.isNull());
    // Escape closes it as well, from its lists as from its course box.
    first.form->activateWindow();
    ASSERT_TRUE(WaitActive(first.form));
    QTest::keyClick(first.toPrint, Qt::Key_Escape);
    // The dialog may go only after the key has been handled, so the test lets events run for up to
    // a second until the pointer is null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.form.isNull(); }, 1000));
}

TEST(PrintHandicapsDlg, WithWhsTheListNamesTheMethodInItsHeader)
{
    AppFixture app;
    LayOut(Four);
    // The method is set before the dialog opens. It changes the title and the index column, while
    // the heading keeps its eight lines and the first golfer stays on the ninth.
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    Dialog d;
    d.PickCourse(0);
    d.Select(d.golfers, {0});
    Click(d.form, "IncludeBtn");
    ChoiceAnswerer choices;
    choices.Queue(ChoiceAnswerer::Answer::Second);
    app.boxes.Queue(QMessageBox::Ok);
    Click(d.form, "PrintListButton");
    const std::vector<std::string> lines = FileLines(ReadFile("hdcplist.hko"));
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "FAIRLARK COURSE HANDICAPS (WORLD HANDICAP SYSTEM) AS OF:  " + fl::ReportDate());
    EXPECT_EQ(lines[6], "Golfer             WHS Index   Handicap       Score");
}

// A list longer than a page: every page names the course and heads its
// columns, and is numbered under its body.
TEST(PrintHandicapsDlg, EveryPageOfALongListIsHeadedAndNumbered)
{
    AppFixture app;
    std::vector<Golfer> golfers;
    // Numbers from 100 to 169 all have three digits, so the alphabetical order of the names is
    // also their numeric order and line g must belong to golfer 100 + g.
    for (int g = 0; g < 70; ++g)
        golfers.push_back({"Golfer " + std::to_string(100 + g), "G" + std::to_string(100 + g), {85, 88, 90, 84, 86}});
    LayOut(golfers);
    Dialog d;
    d.PickCourse(0);
    Click(d.form, "IncAllBtn");
    const QString pdf = PdfIn(app, "list.pdf");
    auto printer = PrintDialogAnswerer::ToPdf(pdf);
    ChoiceAnswerer choices;
    choices.Queue(ChoiceAnswerer::Answer::First);
    app.boxes.Queue(QMessageBox::Ok);
    Click(d.form, "PrintListButton");
    EXPECT_EQ(app.boxes.Seen().back().text, "Printing completed.");

    const std::vector<QStringList> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    QStringList golferLines;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        QStringList page = pages[p];
        ASSERT_GE(page.size(), 9);
        EXPECT_EQ(page.takeLast().trimmed(), QStringLiteral("Page %1 of 2").arg(p + 1));
        while (page.back().isEmpty())
            page.removeLast();
        EXPECT_TRUE(page[0].startsWith("FAIRLARK COURSE HANDICAPS AS OF:")) << page[0].toStdString();
        EXPECT_EQ(page[2], "Course: MEADOW CREEK");
        EXPECT_EQ(page[5], "                                 Course   Predicted");
        EXPECT_EQ(page[6], "Golfer                 Index   Handicap       Score");
        // The eight heading lines repeated on each page are skipped, which joins the golfers of
        // both pages into one run. A total of 70 in the right order shows that the break neither
        // drops nor repeats anyone.
        golferLines += page.mid(8);
    }
    ASSERT_EQ(golferLines.size(), 70);
    for (int g = 0; g < 70; ++g)
        EXPECT_TRUE(golferLines[g].startsWith(QString::fromStdString("Golfer " + std::to_string(100 + g))))
            << golferLines[g].toStdString();
}
