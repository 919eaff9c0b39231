/*
 * Drives the score history window through its widgets and checks what the user sees, what the
 * message boxes ask and what lands in the score file. A test builds History, which writes the data
 * files and opens the window from a probe, or Club, which comes in through the golfer list; it
 * then selects, edits or deletes and compares rows, index and file bytes. Answers to message boxes
 * are queued before the click that raises them, and a window is waited for before it is read. Many
 * expected figures rest on Seven, so changing that table shifts indexes, marks and next-round
 * figures throughout. The later tests switch the folder to the WHS method and follow the same
 * scores into the index, trend, handicap, comparison and score entry windows.
 */
#include "data/files.h"
#include "data/golferscores.h"
#include "history/compareform.h"
#include "history/golferform.h"
#include "history/statisticsform.h"
#include "history/indexform.h"
#include "history/trendform.h"
#include "reports/hndicp.h"
#include "club/gpick.h"
#include "maintenance/gmaint.h"
#include "scoring/scoreform.h"
#include "shell/mainform.h"
#include "support/charts.h"
#include "support/dialogs.h"
#include "support/csvread.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/newest.h"
#include "support/saveas.h"
#include "support/sheet.h"
#include "support/whsterms.h"
#include "ui/method.h"

#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QComboBox>
#include <QChartView>
#include <QDate>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QScatterSeries>
#include <QTableWidget>
#include <QWindow>

#include <filesystem>
#include <functional>

using namespace fltest;

// Texts print as texts in the failures.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// OAK's slope of 110 keeps its differentials from being simply score less rating: 81 there gives
// (81 - 71.1) x 113 / 110 = 10.2. The handicap tests also count on the order, MEADOW CREEK as row
// 0 of the course field and OAK as row 1.
const std::string Courses = "MEADOW CREEK~70.3~113~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n"
                            "OAK~71.1~110~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n";

// A score entered as a total only, as the file holds it.
std::string TotalLine(const std::string &date, const std::string &score, const std::string &adjusted = "",
                      const std::string &course = "MEADOW CREEK", const std::string &rating = "70.3",
                      const std::string &slope = "113")
{
    // The order is the file's: date as yyyymmdd, course, gross score, rating, slope, then an empty
    // field. That empty field has to stay, or the hole figures after it would move up by one.
    std::string line = date + "~" + course + "~" + score + "~" + rating + "~" + slope + "~~";
    // Zeros in the 36 hole figures make this a round without holes; the statistics test further
    // down counts six such lines as TotalsOnly.
    for (int k = 0; k < 36; ++k)
        line += "0~";
    // With no adjusted score given the gross score is repeated, which is what the window itself
    // files for a total typed in. Expected files can therefore be put together from TotalLine and
    // compared byte for byte with what Save writes.
    return line + (adjusted.empty() ? score : adjusted) + "~\r\n";
}

// Seven rounds at 70.3 and 113, so each differential is the score less 70.3:
// 9.7, 14.7, 19.7, 11.7, 17.7, 24.7, 13.7. Of seven the lowest two count,
// 9.7 and 11.7: an index of 10.3.
const std::string Seven = TotalLine("19960807", "80") + TotalLine("19960806", "85") + TotalLine("19960805", "90")
                          + TotalLine("19960804", "82") + TotalLine("19960803", "88") + TotalLine("19960802", "95")
                          + TotalLine("19960801", "84");
// Tests edit copies of these rows by position: the mark is character 0, the number character 2 and
// the date characters 6 to 15, so left(16) takes a row up to the end of its date. The blanks after
// the course name are part of the expected text.
const QStringList SevenRows = {
    "* 1   08/07/1996   80  70.3   113    9.7   MEADOW CREEK                  ",
    "  2   08/06/1996   85  70.3   113   14.7   MEADOW CREEK                  ",
    "  3   08/05/1996   90  70.3   113   19.7   MEADOW CREEK                  ",
    "* 4   08/04/1996   82  70.3   113   11.7   MEADOW CREEK                  ",
    "  5   08/03/1996   88  70.3   113   17.7   MEADOW CREEK                  ",
    "  6   08/02/1996   95  70.3   113   24.7   MEADOW CREEK                  ",
    "  7   08/01/1996   84  70.3   113   13.7   MEADOW CREEK                  ",
};

fl::TGolferRec Golfer(const char *longName, const char *shortName)
{
    // The short name decides the score file, SMITH giving SMITH.hkp; the long name is what titles
    // and messages show. The remaining fields keep their defaults.
    fl::TGolferRec golfer;
    golfer.LongName = longName;
    golfer.ShortName = shortName;
    return golfer;
}
const fl::TGolferRec Smith = Golfer("Pat Smith", "SMITH");
const fl::TGolferRec Jones = Golfer("Lee Jones", "JONES");

// The same day in two spellings: the score entry shows MM/dd/yyyy, the score file holds yyyyMMdd.
// An entry whose date is left alone carries the current day, so its expected text has to be worked
// out at run time.
QString Today() { return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")); }
std::string TodayStored() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString(); }

// The lines of the list as it shows them.
int Count(const QListView *list) { return list->model()->rowCount(); }
QString Line(const QListView *list, int row) { return list->model()->index(row, 0).data().toString(); }
QStringList Rows(const QListView *list)
{
    QStringList rows;
    for (int i = 0; i < Count(list); ++i)
        rows << Line(list, i);
    return rows;
}
int SelectedRow(const QListView *list)
{
    // Reads the selection rather than the current index, since a list can have a current row with
    // nothing selected. Minus one stands for no selection, which is what deleting the last row is
    // expected to leave.
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}
QRect RowRect(const QListView *list, int row) { return list->visualRect(list->model()->index(row, 0)); }

// A window that opens the history window as the golfer list does.
class Probe : public fl::TForm {
public:
    Probe()
    {
        setObjectName(QStringLiteral("Probe"));
        resize(240, 120);
        Create();
        show();
        // The probe has to be the active window before a test starts, so that opening the history
        // window is a true change of activation and Reactivate has another window to go to.
        WaitActive(this);
    }
};

// The history window as the user sees it, opened for a golfer by the probe.
struct History {
    explicit History(const std::string &smithScores = Seven)
    {
        // The files are in place before Open is called, so the first reading finds them. Jones
        // gets a single score from another year, which makes a mix-up of the two golfers show in
        // the rows at once.
        WriteFile("courses.hkc", Courses);
        WriteFile("SMITH.hkp", smithScores);
        WriteFile("JONES.hkp", TotalLine("20010101", "99"));
        form = fl::GolferForm;
        list = Control<QListView>(form, "ScoresListBox");
    }

    bool Open(const fl::TGolferRec &golfer = Smith)
    {
        fl::OpenScoreHistory(&probe, golfer);
        // The comma expression runs Settle only once the window is active and then yields true, so
        // the caller gets one result to assert on and reads the list after pending events are
        // handled.
        return WaitActive(form) && (Settle(), true);
    }
    // Another window first, then this one again.
    void Reactivate()
    {
        // A window that is already active gets no activation event from activateWindow, so the
        // probe has to take the activation first. What the history window does on activation, such
        // as reading a changed file again, depends on this round trip.
        probe.activateWindow();
        WaitActive(&probe);
        form->activateWindow();
        WaitActive(form);
        Settle();
    }
    // Setting the current index also selects the row, the state a click would leave. Delete Score
    // and Modify Score act on that row.
    void Select(int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
    // Delete Score, with the answer to its question.
    void Delete(QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        // The question comes up during the click, so its answer must already be waiting. The score
        // deleted is the selected one, which is row 0 right after Open.
        app.boxes.Queue(answer);
        Click(form, "DeleteButton");
    }
    bool SaveEnabled() const { return Control<QPushButton>(form, "SaveButton")->isEnabled(); }
    QString Index() const { return Control<QLineEdit>(form, "IndexField")->text(); }

    // Add A Score or Modify Score: true when the score entry window opened.
    bool Press(const char *button)
    {
        Click(form, button);
        // Visibility is looked at first, so an entry that was refused gives false at once instead
        // of waiting for a window that will not become active. Callers assert on the result before
        // they touch the sheet.
        return Sheet()->isVisible() && WaitActive(Sheet());
    }
    // OK in the score entry window; this window takes the score over.
    void Ok()
    {
        Click(Sheet(), "OKButton");
        WaitActive(form);
        Settle();
    }

    // Members are built in this order and destroyed in reverse, so the fixture is up before the
    // probe creates its window and is still there when that window goes. The constructor body,
    // which picks up fl::GolferForm and writes the files, runs after both.
    AppFixture app;
    Probe probe;
    fl::TGolferForm *form = nullptr;
    QListView *list = nullptr;
};

// The columns where a row of the list, or the title, has ink.
int FirstInk(const QImage &image, const QRect &band)
{
    // Columns are scanned from the left and each from top to bottom, so the first hit is the
    // leftmost dark pixel of the band. The result is in image pixels; a band without ink gives -1.
    for (int x = band.left(); x <= band.right(); ++x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 128)
                return x;
        }
    }
    return -1;
}

} // namespace

// ---- What the window shows ----------------------------------------------------

TEST(ScoreHistory, ShowsTheGolfersScoresWithTheUsedOnesMarkedAndTheIndex)
{
    History h;
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.form->windowTitle(), "Golfer - Pat Smith");
    EXPECT_EQ(h.form->ScoreFileName(), "SMITH.hkp");
    EXPECT_EQ(Control<QLineEdit>(h.form, "GolferName2")->text(), "Pat Smith");
    // The lowest two average (9.7 + 11.7) / 2 = 10.7, and 10.7 x 0.96 = 10.27, shown as 10.3. The
    // leading blank pads the text to its full width and is part of the comparison.
    EXPECT_EQ(h.Index(), " 10.3") << "five characters";
    EXPECT_EQ(Rows(h.list), SevenRows);
    EXPECT_EQ(SelectedRow(h.list), 0);
    EXPECT_FALSE(h.SaveEnabled()) << "nothing changed yet";

    EXPECT_EQ(Control<QLabel>(h.form, "Label1")->text(), "Scores for ");
    EXPECT_EQ(Control<QLabel>(h.form, "Label2")->text(), "Index:");
    EXPECT_EQ(Control<QLabel>(h.form, "Label3")->text(), "Date       Score Rating Slope Diff   Course");
    EXPECT_EQ(Control<QLabel>(h.form, "Label4")->text(), "* = Used to calculate index");
    // The title and the rows are plain strings lined up with blanks, so their columns meet only in
    // a font where every character has the same width.
    for (const char *name : {"Label3", "ScoresListBox", "Label4"})
        EXPECT_TRUE(QFontInfo(Control<QWidget>(h.form, name)->font()).fixedPitch()) << name;
    QStringList buttons;
    for (const char *name : {"AddButton", "ModifyButton", "DeleteButton", "SaveButton", "ExitButton"})
        buttons << Control<QPushButton>(h.form, name)->text();
    EXPECT_EQ(buttons, (QStringList{"Add A Score", "Modify Score", "Delete Score", "Save", "Exit"}));
    QStringList menus;
    for (const char *name : {"File1", "Calculate1"}) {
        auto *menu = Control<QMenu>(h.form, name);
        menus << menu->title();
        for (QAction *a : menu->actions())
            menus << a->text();
    }
    // The empty text between Import and Exit is the menu's separator, which is an action without a
    // text of its own.
    EXPECT_EQ(menus, (QStringList{"&File", "&Export Scores as CSV…", "&Import Scores from CSV…", "", "E&xit",
                                  "&Calculate", "&Index", "&Handicap", "&Trend", "&Statistics", "Compare &Methods"}));
}

TEST(ScoreHistory, TheTitleStandsOverTheColumnsOfTheList)
{
    History h;
    ASSERT_TRUE(h.Open());
    // A selected row is painted on a highlight and the focused list may draw a frame; either could
    // count as ink and move the measured column. Selection and focus are therefore taken away
    // before the grab.
    h.list->selectionModel()->clear();
    h.form->setFocus();
    Settle();
    const QImage image = h.form->grab().toImage();
    const double dpr = image.devicePixelRatio();
    // Carries a rectangle from a child widget's coordinates to the form's, then to pixels of the
    // grabbed image, which has devicePixelRatio times as many pixels in each direction as the form
    // has units.
    const auto band = [&](QWidget *w, QRect r) {
        r.moveTopLeft(w->mapTo(h.form, r.topLeft()));
        return QRect((r.topLeft() * dpr), (r.bottomRight() * dpr));
    };
    auto *title = Control<QLabel>(h.form, "Label3");
    QListView *list = h.list;
    // Row 2 reads "  2   08/06/1996 ...": its first ink is the "2", four
    // characters before the date's "0".
    const int titleInk = FirstInk(image, band(title, title->rect()));
    const int rowInk = FirstInk(image, band(list->viewport(), RowRect(list, 1)));
    ASSERT_GE(titleInk, 0);
    ASSERT_GE(rowInk, 0);
    const QFontMetrics m(list->font());
    const int cell = m.horizontalAdvance(QLatin1Char(' '));
    const int titleCell = titleInk - m.leftBearing(QLatin1Char('D'));
    const int dateCell = rowInk - m.leftBearing(QLatin1Char('2')) + 4 * cell;
    EXPECT_NEAR(titleCell, dateCell, 1.5 * dpr);
}

// Both rounds have a gross 85 on slope 121. The first falls back on it: (85 - 70.5) x 113 / 121 =
// 13.5. The second goes by its adjusted 84: (84 - 70.5) x 113 / 121 = 12.6, so the two rows tell
// the cases apart.
TEST(ScoreHistory, AnAdjustedScoreOfXXXTakesTheGrossScore)
{
    History h(TotalLine("19960826", "85", "XXX", "MEADOW CREEK", "70.5", "121")
              + TotalLine("19960825", "85", "84", "MEADOW CREEK", "70.5", "121"));
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(Rows(h.list), (QStringList{"  1   08/26/1996   85  70.5   121   13.5   MEADOW CREEK                  ",
                                         "  2   08/25/1996   85  70.5   121   12.6   MEADOW CREEK                  "}));
    EXPECT_EQ(h.Index(), "  0.0") << "no index from two scores";
}

// A rostered golfer whose file is missing (lost with a killed roster save)
// has no scores yet: the list is empty, and opening it makes no file.
TEST(ScoreHistory, AGolferWithoutAScoreFileGetsAnEmptyList)
{
    History h;
    ASSERT_TRUE(h.Open(Golfer("Nobody Here", "NOBODY")));
    EXPECT_TRUE(h.app.boxes.Seen().empty());
    EXPECT_EQ(Count(h.list), 0);
    EXPECT_EQ(h.Index(), "  0.0");
    EXPECT_TRUE(Control<QPushButton>(h.form, "AddButton")->isEnabled());
    EXPECT_FALSE(Exists("NOBODY.hkp"));
}

// The index counts the newest 20 scores; a rating that is no number in an
// older one still stops the list, which shows nothing rather than lines of
// scores it could not make sure of.
TEST(ScoreHistory, AScoreThatIsNoNumberStopsTheListWhereverItStands)
{
    // Builds 24 rounds, newest first, from 08/28 down to 08/05. The bad rating, with the letter O
    // in place of a zero, is on 08/06, the 23rd newest and so outside the 20 that count. The
    // leading zero for days under 10 keeps the date eight characters long.
    std::string scores;
    for (int day = 28; day >= 5; --day) {
        const std::string date = (day < 10 ? "1996080" : "199608") + std::to_string(day);
        scores += TotalLine(date, "85", "", "MEADOW CREEK", day == 6 ? "7O.3" : "70.3");
    }
    History h(scores);
    // The message comes up while the window is opening, so its answer is queued before Open and
    // not before a click.
    h.app.boxes.Queue(QMessageBox::Ok);
    ASSERT_TRUE(h.Open());
    ASSERT_EQ(h.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(h.app.boxes.Seen()[0].text, "'7O.3' is not a valid floating point value");
    EXPECT_EQ(Count(h.list), 0);
}

// ---- Adding and changing through the score entry window --------------------------

TEST(ScoreHistory, AnAddedScoreIsListedInDateOrderButFiledOnlyOnSave)
{
    History h;
    ASSERT_TRUE(h.Open());
    // Another row than the first is selected on purpose: when row 0 is selected after the entry is
    // confirmed, that comes from adding the score and is not left over from opening.
    h.Select(3);
    ASSERT_TRUE(h.Press("AddButton"));
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Pat Smith");
    EXPECT_EQ(Card().DateField->text(), Today());
    EXPECT_EQ(Card().CourseField->currentText(), "");
    EXPECT_FALSE(Sheet()->CoursePicked());
    EXPECT_EQ(Card().IndexField->text(), " 10.3");

    // Dated before every score on file: it sorts to the end.
    PickCourse("OAK");
    Type(Card().DateField, "07/04/1996");
    TypeTotal("81");
    h.Ok();
    ASSERT_EQ(Count(h.list), 8);
    // At OAK (81 - 71.1) x 113 / 110 = 10.17, listed as 10.2. That is below the 11.7 used so far,
    // so the new score is marked although it is the oldest.
    EXPECT_EQ(Line(h.list, 7), "* 8   07/04/1996   81  71.1   110   10.2   OAK                           ");
    EXPECT_EQ(SelectedRow(h.list), 0) << "after an added score the first entry";
    EXPECT_TRUE(h.SaveEnabled());
    EXPECT_EQ(ReadFile("SMITH.hkp"), Seven) << "the file changes on Save only";
    // Of eight the lowest two count, now 9.7 and 10.2.
    EXPECT_EQ(h.Index(), "  9.6");
    // Row 3 is the 11.7 of 08/04, one of the two used before; the 10.2 has pushed it out, so its
    // mark has to go.
    EXPECT_EQ(Line(h.list, 3).left(1), " ");

    Click(h.form, "SaveButton");
    EXPECT_FALSE(h.SaveEnabled());
    // The file runs newest first like the list, so the oldest score is appended and the text after
    // the length of Seven is the new line. The 32 characters compared reach from the date to the
    // third hole figure.
    const std::string added = ReadFile("SMITH.hkp").substr(Seven.size());
    EXPECT_EQ(added.substr(0, 32), "19960704~OAK~81~71.1~110~~0~0~0~");
}

// The selection follows the place in the list and not the score: the round opened as entry 3 moves
// to the end, and the row that moves up into place 3 is the one left selected.
TEST(ScoreHistory, AChangedScoreThatSortsElsewhereLeavesTheSelectionOnItsPlace)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(2);
    ASSERT_TRUE(h.Press("ModifyButton"));
    // The sheet holds score 3.
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Pat Smith");
    EXPECT_EQ(Card().DateField->text(), "08/05/1996");
    EXPECT_EQ(Card().CourseField->currentText(), "MEADOW CREEK");
    EXPECT_TRUE(Sheet()->CoursePicked());
    EXPECT_EQ(Card().ScoreTotal->text(), "90");
    EXPECT_EQ(Card().RatingField->text(), "70.3");
    EXPECT_EQ(Card().SlopeField->text(), "113");
    EXPECT_EQ(Card().IndexField->text(), " 10.3");

    // Moved before every other score: score 3 becomes score 7.
    Type(Card().DateField, "07/31/1996");
    h.Ok();
    QStringList expected = SevenRows;
    // Taking row 2 out moves the later rows up by one, so rows 2 to 5 are renumbered 3 to 6 at
    // character 2. No mark changes, because the score keeps its differential of 19.7 and the index
    // goes by the same two.
    expected.removeAt(2);
    for (int i = 2; i < 6; ++i)
        expected[i].replace(2, 1, QString::number(i + 1));
    expected << "  7   07/31/1996   90  70.3   113   19.7   MEADOW CREEK                  ";
    EXPECT_EQ(Rows(h.list), expected);
    EXPECT_EQ(SelectedRow(h.list), 2) << "entry 3 stays selected";
    EXPECT_TRUE(h.SaveEnabled());
    EXPECT_EQ(ReadFile("SMITH.hkp"), Seven);
}

// A score opened for change keeps the adjusted gross score it was posted with
// (stroke control by today's index would rewrite it) until the user changes
// a hole, the total or the adjusted score.
TEST(ScoreHistory, AChangedScoreKeepsItsPostedAdjustedScoreUntilItsStrokesChange)
{
    // 9 on hole 1, 7 on hole 18, 5 elsewhere: 96, posted with 95 adjusted.
    std::string posted = "19960810~MEADOW CREEK~96~70.3~113~~9~";
    // Holes 2 to 17 take 16 x 5 = 80 strokes, and with the 9 and the 7 that makes 96. Eighteen
    // further figures follow the strokes before the adjusted score closes the line.
    for (int h = 2; h <= 17; ++h)
        posted += "5~";
    posted += "7~";
    for (int h = 1; h <= 18; ++h)
        posted += "2~";
    posted += "95~\r\n";
    // Dated 08/10, the posted round is newer than the seven others and stands in row 0. Moving it
    // to 08/11 leaves the order alone, so the saved file can be compared as a whole.
    History h(posted + Seven);
    ASSERT_TRUE(h.Open());
    h.Select(0);
    ASSERT_TRUE(h.Press("ModifyButton"));
    EXPECT_EQ(Card().AdjScore->text(), "95");
    EXPECT_EQ(Card().ScoreDiff->text(), "24.7");
    // The date changed, the card walked through without a change.
    Type(Card().DateField, "08/11/1996");
    QTest::keyClick(Card().DateField, Qt::Key_Tab);
    // Leaving a field is the moment its content is taken in. Walking through fields without typing
    // shows that leaving alone does not count as a change of strokes and so does not bring stroke
    // control in.
    for (int k = 0; k < 6; ++k)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Card().ScoreTotal->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Card().ScoreTotal, Qt::Key_Tab);
    EXPECT_EQ(Card().ScoreTotal->text(), "96");
    EXPECT_EQ(Card().AdjScore->text(), "95");
    EXPECT_EQ(Card().ScoreDiff->text(), "24.7");
    h.Ok();
    Click(h.form, "SaveButton");
    // The expected file differs from the first one in the eight characters of the date; the
    // strokes and the adjusted 95 behind them are carried over byte for byte.
    EXPECT_EQ(ReadFile("SMITH.hkp"), "19960811" + posted.substr(8) + Seven);

    // A hole changed: stroke control by the index shown now.
    h.Select(0);
    ASSERT_TRUE(h.Press("ModifyButton"));
    Type(Card().Score[1], "6");
    QTest::keyClick(Card().Score[1], Qt::Key_Tab);
    // Score is counted from 0, so Score[1] is hole 2. Its 5 becomes a 6 and the total goes from 96
    // to 97.
    EXPECT_EQ(Card().ScoreTotal->text(), "97");
    // The expected value follows the index shown, so it holds on either side of 10. With 10.3 the
    // cap is 7: the 9 loses two strokes and the 7 none, 97 - 2 - 0 = 95. With a cap of 6 it would
    // be 97 - 3 - 1 = 93.
    const int cap = h.Index().trimmed().toDouble() >= 10.0 ? 7 : 6;
    EXPECT_EQ(Card().AdjScore->text(), QString::number(97 - (9 - cap) - (7 - cap)));
    Click(Sheet(), "CancelButton");
    WaitActive(h.form);
}

// A total of 70 would be a differential of -0.3 and would change marks and index alike, so
// anything leaking out of the cancelled entry would show in the rows. The second half checks that
// activation goes back to the place last opened, not to the row selected since.
TEST(ScoreHistory, ACancelledChangeLeavesTheTableAndItsPlaceSelected)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(4);
    ASSERT_TRUE(h.Press("ModifyButton"));
    TypeTotal("70");
    Click(Sheet(), "CancelButton");
    WaitActive(h.form);
    Settle();
    EXPECT_EQ(Rows(h.list), SevenRows);
    EXPECT_EQ(SelectedRow(h.list), 4);
    EXPECT_FALSE(h.SaveEnabled());

    // The entry's place stays remembered until another one is opened.
    h.Select(0);
    h.Reactivate();
    EXPECT_EQ(SelectedRow(h.list), 4);
}

// The two shortcuts must open the row they are aimed at, which is why different rows are used and
// the entry's date is compared: row 6 by Enter, then row 1 by the mouse.
TEST(ScoreHistory, EnterInTheListChangesTheSelectedScoreAndDoubleClickDoesToo)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(6);
    h.list->setFocus();
    QTest::keyClick(h.list, Qt::Key_Return);
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(Card().DateField->text(), "08/01/1996");
    Click(Sheet(), "CancelButton");
    WaitActive(h.form);

    const QPoint at = RowRect(h.list, 1).center();
    // A real double click reaches a widget as a plain click followed by the double click event.
    // The plain click is therefore sent first, and it also moves the selection to the row.
    QTest::mouseClick(h.list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(h.list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(Card().DateField->text(), "08/06/1996");
    Click(Sheet(), "CancelButton");
    WaitActive(h.form);
}

// The score entry window is shared, and a confirmed score belongs to whoever opened the entry.
// Here the probe opens it while the history window is showing, so becoming active again must not
// make the history window take the score.
TEST(ScoreHistory, AResultThisWindowDidNotAskForIsLeftForItsOpener)
{
    History h;
    ASSERT_TRUE(h.Open());
    // The probe opens an entry of its own, and it is confirmed.
    QStringList taken;
    // The callback handed over here is how the opener gets its confirmed score. It notes the
    // golfer's name, so a second delivery would show up as a second entry in the list compared at
    // the end.
    Sheet()->OpenForNewScore(&h.probe, QStringLiteral("Lee Jones"), {QStringLiteral(" 0.0")},
                             [&](const fl::TConfirmedScore &score) { taken << score.Golfer; });
    ASSERT_TRUE(WaitActive(Sheet()));
    PickCourse("OAK");
    TypeTotal("90");
    Click(Sheet(), "OKButton");
    h.form->activateWindow();
    WaitActive(h.form);
    Settle();
    EXPECT_EQ(Rows(h.list), SevenRows);
    EXPECT_FALSE(h.SaveEnabled());
    // Activated once more, in case a result is still waiting and would be taken on a later
    // activation.
    h.Reactivate();
    EXPECT_EQ(Rows(h.list), SevenRows);
    EXPECT_EQ(taken, QStringList{"Lee Jones"}) << "the probe's, taken once";
}

// ---- Deleting ------------------------------------------------------------------------

TEST(ScoreHistory, DeletingAsksAndKeepsThePlaceSelected)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(0);
    h.Delete(QMessageBox::No);
    EXPECT_EQ(Count(h.list), 7) << "No deletes nothing";
    EXPECT_FALSE(h.SaveEnabled());

    // Score 1 held the lowest differential; of six scores the lowest one
    // counts, 11.7, for an index of 11.2.
    h.Delete();
    // The boxes seen add up over the test: entry 0 is the question answered No, entry 1 the one
    // answered Yes. The question names date, course and score, so the user can tell what is about
    // to go.
    ASSERT_EQ(h.app.boxes.Seen().size(), 2u);
    EXPECT_EQ(h.app.boxes.Seen()[1].caption, "Confirm");
    EXPECT_EQ(h.app.boxes.Seen()[1].text, "Delete the score of 08/07/1996 at MEADOW CREEK, 80?");
    EXPECT_EQ(h.app.boxes.Seen()[1].buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(h.app.boxes.Seen()[1].defaultButton, "No") << "Enter alone deletes nothing";
    EXPECT_EQ(Count(h.list), 6);
    EXPECT_EQ(Line(h.list, 0).left(16), "  1   08/06/1996");
    QStringList marks;
    for (const QString &row : Rows(h.list))
        marks << row.left(1);
    EXPECT_EQ(marks, (QStringList{" ", " ", "*", " ", " ", " "}));
    EXPECT_EQ(h.Index(), " 11.2");
    EXPECT_EQ(SelectedRow(h.list), 0);
    EXPECT_TRUE(h.SaveEnabled());
    EXPECT_EQ(ReadFile("SMITH.hkp"), Seven);
}

// After a deletion the selection stays on the same place, and behind the last row there is no such
// place. No row is then selected, and a further Delete Score must do nothing and raise no
// question.
TEST(ScoreHistory, DeletingTheLastOfSeveralLeavesNoSelection)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(6);
    h.app.boxes.Queue(QMessageBox::Yes);
    h.list->setFocus();
    QTest::keyClick(h.list, Qt::Key_Delete);
    EXPECT_EQ(Count(h.list), 6);
    EXPECT_EQ(SelectedRow(h.list), -1);
    EXPECT_EQ(h.app.boxes.Seen().size(), 1u) << "the Delete key asks as the button does";

    // Nothing selected: nothing to delete, nothing asked.
    Click(h.form, "DeleteButton");
    EXPECT_EQ(Count(h.list), 6);
}

// An empty table is still a change that has to be saved. Save leaves SMITH.hkp with no content, so
// the golfer has no scores on the next reading either.
TEST(ScoreHistory, DeletingTheOnlyScoreLeavesAnEmptyFileOnSave)
{
    History h(TotalLine("19960826", "85"));
    ASSERT_TRUE(h.Open());
    h.Delete();
    EXPECT_EQ(Count(h.list), 0);
    EXPECT_EQ(h.Index(), "  0.0");
    EXPECT_EQ(SelectedRow(h.list), -1);
    EXPECT_TRUE(h.SaveEnabled());
    Click(h.form, "SaveButton");
    EXPECT_EQ(ReadFile("SMITH.hkp"), "");
    EXPECT_FALSE(h.SaveEnabled());
}

// The entry refers to a score of this table, and deleting a row would shift the places behind it.
// The deletion is refused until the entry is finished, and score 3 then takes its new date and
// moves to the end.
TEST(ScoreHistory, AScoreOpenForChangeCannotBeDeletedUnderIt)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(2);
    ASSERT_TRUE(h.Press("ModifyButton"));
    h.form->activateWindow();
    WaitActive(h.form);
    h.Select(0);
    h.app.boxes.Queue(QMessageBox::Ok);
    Click(h.form, "DeleteButton");
    ASSERT_EQ(h.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(h.app.boxes.Seen()[0].text, "Please finish changing the score in the score entry window (OK or Cancel) "
                                           "before deleting a score.");
    EXPECT_EQ(Count(h.list), 7);
    // Nothing here activates the entry window: after the message it is expected to come forward by
    // itself, ready to be finished.
    ASSERT_TRUE(WaitActive(Sheet()));
    Type(Card().DateField, "07/31/1996");
    h.Ok();
    EXPECT_EQ(Line(h.list, 6).left(16), "  7   07/31/1996") << "the score changed is the one opened";
}

// ---- Saving and leaving ---------------------------------------------------------------

TEST(ScoreHistory, ExitWithNoDropsTheChangesAndTheFilesScoresComeBack)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Delete();

    h.app.boxes.Queue(QMessageBox::Cancel);
    Click(h.form, "ExitButton");
    EXPECT_TRUE(h.form->isVisible()) << "Cancel stays";
    EXPECT_EQ(Count(h.list), 6);
    EXPECT_TRUE(h.SaveEnabled());

    h.app.boxes.Queue(QMessageBox::No);
    Click(h.form, "ExitButton");
    // Three boxes by now: the question for the deletion, the exit answered Cancel and the exit
    // answered No. The buttons are sorted before they are compared, as their order can differ with
    // the platform's style.
    ASSERT_EQ(h.app.boxes.Seen().size(), 3u);
    EXPECT_EQ(h.app.boxes.Seen()[2].text, "Save changes made to scores?");
    QStringList buttons = h.app.boxes.Seen()[2].buttons;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "No", "Yes"}));
    EXPECT_FALSE(h.form->isVisible());
    EXPECT_FALSE(h.SaveEnabled());
    EXPECT_EQ(ReadFile("SMITH.hkp"), Seven);

    ASSERT_TRUE(h.Open());
    EXPECT_EQ(Rows(h.list), SevenRows);
}

TEST(ScoreHistory, ExitWithYesSavesAndFileExitAsksNothing)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(6);
    h.Delete();
    h.app.boxes.Queue(QMessageBox::Yes);
    Click(h.form, "ExitButton");
    EXPECT_FALSE(h.form->isVisible());
    // The round of 08/01 is the oldest and so the last line of the file; cutting its length off
    // the end leaves the six expected lines.
    const std::string six = Seven.substr(0, Seven.size() - TotalLine("19960801", "84").size());
    EXPECT_EQ(ReadFile("SMITH.hkp"), six);

    ASSERT_TRUE(h.Open());
    h.Delete();
    // File > Exit leaves without a question, even with a deletion pending, and drops it. No answer
    // is queued, and the file still holds the six scores saved before.
    Choose(h.form, "Exit1");
    EXPECT_FALSE(h.form->isVisible());
    EXPECT_FALSE(h.SaveEnabled());
    EXPECT_EQ(ReadFile("SMITH.hkp"), six);
}

// The close button of the frame takes another path than the Exit button: the question has to be
// able to refuse the closing, so Cancel keeps the window visible and No lets it go without saving.
TEST(ScoreHistory, ClosingTheFrameAsksAsExitDoes)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Delete();
    h.app.boxes.Queue(QMessageBox::Cancel);
    h.form->close();
    EXPECT_TRUE(h.form->isVisible());
    h.app.boxes.Queue(QMessageBox::No);
    h.form->close();
    EXPECT_FALSE(h.form->isVisible());
    EXPECT_EQ(ReadFile("SMITH.hkp"), Seven);
}

// ---- Other windows writing the same files ------------------------------------------------

// Save over a file another window wrote meanwhile: the window's own changes
// go onto the file as it is now, nothing typed in either window is lost, and
// the result waits, unsaved, for the user to look at it and Save.
TEST(ScoreHistory, SaveOverAFileChangedMeanwhileKeepsTheChangesOfBoth)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Delete(); // 08/07/1996, 80
    // Changed here: score 3 of what is left (08/04/1996) becomes 83.
    h.Select(2);
    ASSERT_TRUE(h.Press("ModifyButton"));
    TypeTotal("83");
    h.Ok();
    // Added here.
    ASSERT_TRUE(h.Press("AddButton"));
    PickCourse("OAK");
    Type(Card().DateField, "01/01/2001");
    TypeTotal("77");
    h.Ok();
    // The golfer list files a score for the same golfer meanwhile.
    const std::string filed = TotalLine("20020202", "79") + Seven;
    WriteFile("SMITH.hkp", filed);

    h.app.boxes.Queue(QMessageBox::Ok);
    Click(h.form, "SaveButton");
    // Entry 0 is the question for the deletion, entry 1 the message of Save. Entries confirmed in
    // the sheet raise no box.
    ASSERT_EQ(h.app.boxes.Seen().size(), 2u);
    EXPECT_EQ(h.app.boxes.Seen()[1].caption, "Fairlark for Windows");
    EXPECT_EQ(h.app.boxes.Seen()[1].text,
              "The scores of Pat Smith were changed in another window since they were opened here. Your changes have "
              "been applied to the scores on file as they are now; they are not saved yet: check them and Save.");
    EXPECT_EQ(ReadFile("SMITH.hkp"), filed) << "nothing written yet";
    EXPECT_TRUE(h.SaveEnabled());
    // Newest first: the score filed elsewhere, the one added here, then Seven without its first
    // line and with 83 in place of 82. That is 7 - 1 + 1 + 1 = 8 lines.
    const std::string merged = TotalLine("20020202", "79") + TotalLine("20010101", "77", "77", "OAK", "71.1", "110")
                               + TotalLine("19960806", "85") + TotalLine("19960805", "90") + TotalLine("19960804", "83")
                               + TotalLine("19960803", "88") + TotalLine("19960802", "95") + TotalLine("19960801", "84");
    EXPECT_EQ(Count(h.list), 8);
    // The lowest two of eight are now 6.1, the 77 at OAK, and 8.7, the 79 filed elsewhere, so the
    // first row has to carry a mark.
    EXPECT_EQ(Line(h.list, 0).left(16), "* 1   02/02/2002");
    Click(h.form, "SaveButton");
    EXPECT_EQ(ReadFile("SMITH.hkp"), merged);
    EXPECT_FALSE(h.SaveEnabled());
    // The second Save meets the file the changes were merged with, so it writes without another
    // message.
    EXPECT_EQ(h.app.boxes.Seen().size(), 2u);
}

// Where both windows changed the same score, this window's version wins and
// the message names the score; a score deleted there and changed here stays
// as changed here.
TEST(ScoreHistory, AScoreChangedInBothWindowsKeepsThisWindowsVersion)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(1); // 08/06/1996, 85
    ASSERT_TRUE(h.Press("ModifyButton"));
    TypeTotal("86");
    h.Ok();
    h.Select(3); // 08/04/1996, 82
    ASSERT_TRUE(h.Press("ModifyButton"));
    TypeTotal("81");
    h.Ok();
    // Elsewhere: 08/06/1996 changed to 87, 08/04/1996 deleted.
    std::string elsewhere = Seven;
    // The other window's file is made by exchanging or removing whole lines, which leaves every
    // other byte as it was. A difference found on Save can then come from these two scores alone.
    elsewhere.replace(elsewhere.find(TotalLine("19960806", "85")), TotalLine("19960806", "85").size(),
                      TotalLine("19960806", "87"));
    elsewhere.erase(elsewhere.find(TotalLine("19960804", "82")), TotalLine("19960804", "82").size());
    WriteFile("SMITH.hkp", elsewhere);

    h.app.boxes.Queue(QMessageBox::Ok);
    Click(h.form, "SaveButton");
    ASSERT_EQ(h.app.boxes.Seen().size(), 1u);
    const QString text = h.app.boxes.Seen()[0].text;
    EXPECT_TRUE(text.contains("Both windows changed the score of 08/06/1996 at MEADOW CREEK: the one from this window "
                              "was kept."))
        << text.toStdString();
    EXPECT_TRUE(text.contains("the score of 08/04/1996 at MEADOW CREEK")) << text.toStdString();
    Click(h.form, "SaveButton");
    // The score deleted elsewhere is expected back on its old place between its neighbours,
    // because the file is kept in date order, and with the 81 typed here.
    std::string expected = Seven;
    expected.replace(expected.find(TotalLine("19960806", "85")), TotalLine("19960806", "85").size(),
                     TotalLine("19960806", "86"));
    expected.replace(expected.find(TotalLine("19960804", "82")), TotalLine("19960804", "82").size(),
                     TotalLine("19960804", "81"));
    EXPECT_EQ(ReadFile("SMITH.hkp"), expected);
}

// One click raises two boxes in turn: the question, answered Yes, then the message that the file
// has changed. Since the save turned into a merge, leaving would lose it. The list holds 7 - 1 + 1
// = 7 scores.
TEST(ScoreHistory, ExitWithYesOverAChangedFileKeepsTheWindowOpen)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Delete();
    WriteFile("SMITH.hkp", Seven + TotalLine("19900101", "100"));
    h.app.boxes.Queue(QMessageBox::Yes);
    h.app.boxes.Queue(QMessageBox::Ok);
    Click(h.form, "ExitButton");
    EXPECT_TRUE(h.form->isVisible()) << "nothing was saved: the window stays with both windows' changes";
    EXPECT_EQ(Count(h.list), 7);
    EXPECT_TRUE(h.SaveEnabled());
    EXPECT_EQ(ReadFile("SMITH.hkp"), Seven + TotalLine("19900101", "100"));
}

TEST(ScoreHistory, AScoreFiledElsewhereShowsOnTheNextActivationWhenNothingIsPendingHere)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(3);
    // Written behind the window's back with nothing pending here, so the window may take the file
    // as it is and Save stays disabled.
    WriteFile("SMITH.hkp", TotalLine("20020202", "79") + Seven);
    h.Reactivate();
    EXPECT_EQ(Count(h.list), 8);
    EXPECT_EQ(Line(h.list, 0).left(16), "* 1   02/02/2002");
    EXPECT_FALSE(h.SaveEnabled());

    // With a change of its own the window keeps its table; Save then refuses.
    h.Delete();
    WriteFile("SMITH.hkp", Seven);
    h.Reactivate();
    // Eight scores less the one deleted here. The file holds seven too, so it is the Save button,
    // still enabled, that shows the window did not read the file again.
    EXPECT_EQ(Count(h.list), 7);
    EXPECT_TRUE(h.SaveEnabled());
}

// Takes the three answers in turn. They matter because the window is about to change its file:
// pending changes must end up in the file of the golfer they were made for, or nowhere.
TEST(ScoreHistory, ReopenedForAnotherGolferItAsksAboutUnsavedChangesFirst)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Delete();

    // Cancel: the window stays on its golfer with its changes.
    h.app.boxes.Queue(QMessageBox::Cancel);
    h.probe.activateWindow();
    WaitActive(&h.probe);
    fl::OpenScoreHistory(&h.probe, Jones);
    WaitActive(h.form);
    Settle();
    EXPECT_EQ(h.app.boxes.Seen().back().text, "Save changes made to scores?");
    EXPECT_EQ(h.form->windowTitle(), "Golfer - Pat Smith");
    EXPECT_EQ(h.form->ScoreFileName(), "SMITH.hkp");
    EXPECT_EQ(Count(h.list), 6);
    EXPECT_TRUE(h.SaveEnabled());

    // Yes: Smith's changes go to Smith's file, and Jones's scores are shown.
    h.app.boxes.Queue(QMessageBox::Yes);
    ASSERT_TRUE(h.Open(Jones));
    EXPECT_EQ(h.form->windowTitle(), "Golfer - Lee Jones");
    EXPECT_EQ(h.form->ScoreFileName(), "JONES.hkp");
    EXPECT_EQ(Rows(h.list), (QStringList{"  1   01/01/2001   99  70.3   113   28.7   MEADOW CREEK                  "}));
    EXPECT_FALSE(h.SaveEnabled());
    // The deleted 08/07 score is the first line, so the expected file is Seven from the end of
    // that line on.
    EXPECT_EQ(ReadFile("SMITH.hkp"), Seven.substr(TotalLine("19960807", "80").size()));
    EXPECT_EQ(ReadFile("JONES.hkp"), TotalLine("20010101", "99"));

    // No: the changes are dropped.
    h.Delete();
    h.app.boxes.Queue(QMessageBox::No);
    ASSERT_TRUE(h.Open(Smith));
    EXPECT_EQ(Count(h.list), 6);
    EXPECT_EQ(ReadFile("JONES.hkp"), TotalLine("20010101", "99"));
    // Saving now writes Smith's file only.
    h.Delete();
    Click(h.form, "SaveButton");
    EXPECT_EQ(ReadFile("JONES.hkp"), TotalLine("20010101", "99"));
    EXPECT_EQ(Count(h.list), 5);
}

// The user's size and place for the window stay from one golfer to the next.
TEST(ScoreHistory, ItKeepsItsSizeAndPlaceFromOneGolferToTheNext)
{
    History h;
    ASSERT_TRUE(h.Open());
    // Dragged and stretched by the user, through the window system.
    QWindow *window = h.form->windowHandle();
    window->setGeometry(QRect(window->position() + QPoint(37, 23), window->size() + QSize(120, 80)));
    Settle();
    // Read back after settling, because the window system may adjust the size and place it was
    // asked for. The later openings are compared with what the window really got.
    const QRect placed = h.form->geometry();
    Click(h.form, "ExitButton");
    ASSERT_FALSE(h.form->isVisible());
    ASSERT_TRUE(h.Open(Jones));
    EXPECT_EQ(h.form->geometry(), placed);
    // Opened for another golfer while it is open, as well.
    window->setPosition(window->position() - QPoint(11, 7));
    Settle();
    const QRect moved = h.form->geometry();
    ASSERT_TRUE(h.Open(Smith));
    EXPECT_EQ(h.form->geometry(), moved);
}

// No answer is queued for a question: asked for the golfer it already shows, the window merely
// comes forward and neither reads the file again nor drops the deletion.
TEST(ScoreHistory, ReopenedForTheSameGolferItKeepsItsChanges)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Delete();
    h.probe.activateWindow();
    WaitActive(&h.probe);
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(Count(h.list), 6);
    EXPECT_TRUE(h.SaveEnabled());
}

// Switching golfers would leave the open entry without the table it belongs to. The request is
// refused with a message, the entry comes forward again, and its OK still reaches Smith's scores
// while Jones's file stays untouched.
TEST(ScoreHistory, AnotherGolferWaitsWhileAScoreEntryOpenedHereIsOpen)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(2);
    ASSERT_TRUE(h.Press("ModifyButton"));
    h.app.boxes.Queue(QMessageBox::Ok);
    fl::OpenScoreHistory(&h.probe, Jones);
    Settle();
    ASSERT_EQ(h.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(h.app.boxes.Seen()[0].text, "A score is being entered for Pat Smith. Finish or cancel it first.");
    EXPECT_EQ(h.form->ScoreFileName(), "SMITH.hkp");

    // The entry is still this window's, for Smith's score 3.
    ASSERT_TRUE(WaitActive(Sheet()));
    Type(Card().DateField, "07/31/1996");
    h.Ok();
    EXPECT_EQ(Line(h.list, 6).left(16), "  7   07/31/1996");
    EXPECT_EQ(ReadFile("JONES.hkp"), TotalLine("20010101", "99"));
}

// Leaving while a score entry opened here is open would drop its OK: the
// window says so and stays, whichever way the user leaves.
TEST(ScoreHistory, ItStaysOpenWhileAScoreEntryOpenedHereIsOpen)
{
    History h;
    ASSERT_TRUE(h.Open());
    ASSERT_TRUE(h.Press("AddButton"));
    // The three ways out: the button, File > Exit, which elsewhere asks nothing, and the frame.
    // Each runs against the same open entry, so none of them may end it.
    const std::function<void()> leaves[] = {
        [&] { Click(h.form, "ExitButton"); },
        [&] { Choose(h.form, "Exit1"); },
        [&] { h.form->close(); },
    };
    for (const auto &leave : leaves) {
        h.app.boxes.Queue(QMessageBox::Ok);
        leave();
        Settle();
        ASSERT_EQ(h.app.boxes.Seen().size(), 1u);
        EXPECT_EQ(h.app.boxes.Seen()[0].text, "A score is being entered for Pat Smith. Finish or cancel it first.");
        // Cleared after each round, so that the next way of leaving has to bring exactly one
        // message of its own.
        h.app.boxes.ClearSeen();
        EXPECT_TRUE(h.form->isVisible());
    }
    ASSERT_TRUE(WaitActive(Sheet()));
    Type(Card().DateField, "07/31/1996");
    PickCourse("OAK");
    TypeTotal("90");
    h.Ok();
    EXPECT_EQ(Count(h.list), 8) << "the score was taken over";
    EXPECT_TRUE(h.SaveEnabled());
}

// ---- The other windows -------------------------------------------------------------------

TEST(ScoreHistory, CalculateHandicapHandsTheGolferAndTheIndexOver)
{
    History h;
    ASSERT_TRUE(h.Open());
    Choose(h.form, "Handicap1");
    fl::THandicapForm *handicap = Newest<fl::THandicapForm>();
    ASSERT_NE(handicap, nullptr);
    ASSERT_TRUE(WaitActive(handicap));
    EXPECT_EQ(handicap->HandedGolfer(), "Pat Smith");
    EXPECT_EQ(handicap->HandedShortName(), "SMITH");
    EXPECT_EQ(Control<QLineEdit>(handicap, "IndexField")->text(), " 10.3");
    handicap->close();
}

// With the unsaved deletion six scores remain and the lowest one counts: 11.7 x 0.96 = 11.23,
// shown as 11.2. Had the window gone to the file instead, it would show seven scores and 10.3.
TEST(ScoreHistory, CalculateIndexExplainsTheScoresAsTheyStandHere)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(0);
    h.Delete();
    Choose(h.form, "Index1");
    fl::TIndexForm *index = nullptr;
    // The window is found by becoming active: the cast gives null as long as another kind of
    // window has the activation, and the wait ends after one second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (index = qobject_cast<fl::TIndexForm *>(QApplication::activeWindow())); },
                                1000));
    EXPECT_EQ(Control<QLineEdit>(index, "Field1")->text(), "6 scores on file for Pat Smith.") << "not saved, counted";
    EXPECT_EQ(Control<QLineEdit>(index, "Field2")->text(), "Calculated index using best 1 out of 6 differentials.");
    EXPECT_EQ(Control<QLineEdit>(index, "Field5")->text(), "The current index for Pat Smith is 11.2");
    index->close();
}

// ---- The trend, the next round and the export ------------------------------------------

namespace {

QString NextRoundLine(fl::TGolferForm *form) { return Control<QLabel>(form, "NextRoundLabel")->text(); }

} // namespace

// The line is worked out from the table on screen, so an unsaved deletion moves it. Jones shows
// the other wording: with one score on file and five needed for an index, four more are missing.
TEST(ScoreHistory, TheNextRoundLineUnderTheListFollowsTheTable)
{
    History h;
    ASSERT_TRUE(h.Open());
    // The lowest two of seven, 9.7 and 11.7, stay the two used of eight:
    // (9.7 + 11.6) / 2 * 0.96 = 10.22, while 11.7 keeps 10.3.
    EXPECT_EQ(NextRoundLine(h.form), "Next round: it joins the 7 counted; a differential under 11.7 lowers the index.");
    // Unsaved, the 9.7 deleted: 11.7 alone of six is used, 11.2; of seven
    // two are: (11.5 + 11.7) / 2 * 0.96 = 11.136, 11.6 gives 11.184.
    h.Select(0);
    h.Delete();
    EXPECT_EQ(NextRoundLine(h.form), "Next round: it joins the 6 counted; a differential under 11.6 lowers the index.");

    h.app.boxes.Queue(QMessageBox::No);
    ASSERT_TRUE(h.Open(Jones));
    EXPECT_EQ(NextRoundLine(h.form), "Next round: 4 more usable scores give an index.");
}

TEST(ScoreHistory, CalculateHandicapGivesTheScoreToBeatAtTheCoursePicked)
{
    History h;
    ASSERT_TRUE(h.Open());
    // Unsaved: the 9.7 deleted leaves 11.7 alone of six used, 11.2; under
    // 11.6 lowers it, so 81 (10.7) at MEADOW CREEK, 82 (11.2) at OAK.
    h.Select(0);
    h.Delete();
    Choose(h.form, "Handicap1");
    fl::THandicapForm *handicap = Newest<fl::THandicapForm>();
    ASSERT_NE(handicap, nullptr);
    ASSERT_TRUE(WaitActive(handicap));
    auto *courses = Control<QComboBox>(handicap, "CourseField");
    auto *label = Control<QLabel>(handicap, "NextRoundLabel");
    EXPECT_EQ(label->text(), "") << "no course picked yet";
    for (const auto &[row, line] : {std::pair{0, "Shoot 81 or better at MEADOW CREEK to lower the index."},
                                    std::pair{1, "Shoot 82 or better at OAK to lower the index."}}) {
        // Setting the index from code does not emit activated, the signal for a choice made by the
        // user, so it is sent by hand to make the window work out its line.
        courses->setCurrentIndex(row);
        emit courses->activated(row);
        EXPECT_EQ(label->text(), line);
    }
    // The loop leaves OAK picked: 11.2 x 110 / 113 = 10.9, shown as 11.
    EXPECT_EQ(Control<QLineEdit>(handicap, "Hdcp1")->text(), "Handicap for Pat Smith at this course is: 11");
    handicap->close();
}

TEST(ScoreHistory, CalculateTrendChartsTheScoresAsTheyStandHere)
{
    History h;
    ASSERT_TRUE(h.Open());
    Choose(h.form, "Trend1");
    fl::TTrendForm *trend = Newest<fl::TTrendForm>();
    ASSERT_NE(trend, nullptr);
    ASSERT_TRUE(WaitActive(trend));
    EXPECT_EQ(trend->windowTitle(), "Trend - Pat Smith");
    ASSERT_NE(FindSeries<QScatterSeries>(trend, "UsedDots"), nullptr);
    // The two series split the scores between them: the two used for the index and the five others
    // make up the seven.
    EXPECT_EQ(Series<QScatterSeries>(trend, "UsedDots")->count(), 2);
    EXPECT_EQ(Series<QScatterSeries>(trend, "OtherDots")->count(), 5);
    trend->close();

    // Unsaved deletions: four usable scores are too few.
    for (int k = 0; k < 3; ++k) {
        h.Select(0);
        h.Delete();
    }
    Choose(h.form, "Trend1");
    trend = Newest<fl::TTrendForm>();
    ASSERT_TRUE(WaitActive(trend));
    EXPECT_TRUE(Control<QLabel>(trend, "ShortfallLabel")->isVisible());
    EXPECT_FALSE(Control<QChartView>(trend, "ChartView")->isVisible());
    EXPECT_EQ(Control<QLabel>(trend, "ShortfallLabel")->text(),
              "4 usable scores on file: the chart starts with 5, the fewest that give an index.");
    trend->close();
}

// The export takes the table as shown, with the unsaved deletion, and leaves the score file alone.
// The file name with a blank and the folder below check that the path chosen is used as given.
TEST(ScoreHistory, ExportScoresAsCsvWritesEveryScoreWhereTheUserChose)
{
    History h;
    ASSERT_TRUE(h.Open());
    std::filesystem::create_directory("exports");
    const QString path = QDir::current().filePath(QStringLiteral("exports/smith scores.csv"));
    SaveAs dialog(path);
    // Unsaved: the first score deleted.
    h.Select(0);
    h.Delete();
    h.app.boxes.Queue(QMessageBox::Ok);
    Choose(h.form, "ExportCsv1");
    // Two things were handed to the dialog: its caption and the path it proposes, the short name
    // with .csv in the current folder.
    EXPECT_EQ(dialog.asked, (QStringList{"Export Scores as CSV", QDir::current().filePath(QStringLiteral("SMITH.csv"))}));
    ASSERT_EQ(h.app.boxes.Seen().size(), 2u);
    EXPECT_EQ(h.app.boxes.Seen().back().text, "File \"" + path + "\" created.");

    const CsvRows rows = ReadCsvWithPython(path.toStdString());
    ASSERT_EQ(rows.size(), 7u) << "the header and six scores";
    EXPECT_EQ(rows[0][0], "Date");
    // Takes the first three columns and the last two, the differential and the mark of a used
    // score, so the columns between may change without touching this check. With six scores only
    // the 11.7 carries the mark.
    const auto cells = [](const std::vector<std::string> &row) {
        return std::vector<std::string>{row[0], row[1], row[2], row[row.size() - 2], row.back()};
    };
    EXPECT_EQ(cells(rows[1]), (std::vector<std::string>{"1996-08-06", "MEADOW CREEK", "85", "14.7", ""}));
    EXPECT_EQ(cells(rows[3]), (std::vector<std::string>{"1996-08-04", "MEADOW CREEK", "82", "11.7", "*"}));
    EXPECT_EQ(ReadFile("SMITH.hkp"), Seven) << "the score file is not touched";
}

TEST(ScoreHistory, ExportCancelledInTheDialogWritesNothing)
{
    History h;
    ASSERT_TRUE(h.Open());
    // A null path is what a file dialog gives when it is cancelled. The dialog must have been
    // shown, but no file and no message may follow.
    SaveAs dialog{QString()};
    Choose(h.form, "ExportCsv1");
    EXPECT_EQ(dialog.asked.size(), 2);
    EXPECT_FALSE(Exists("SMITH.csv"));
    EXPECT_TRUE(h.app.boxes.Seen().empty());
}

// ---- Opened by the golfer list ----------------------------------------------------------

namespace {

// The golfer list of a club of two golfers, opened from the main window.
struct Club {
    Club()
    {
        WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\nLee Jones~JONES~\r\n");
        WriteFile("courses.hkc", Courses);
        WriteFile("SMITH.hkp", Seven);
        WriteFile("JONES.hkp", TotalLine("20010101", "99"));
        Click(fl::MainForm, "EnterScoresButton");
        hub = fl::GPickForm;
        // The fatal assertions of the test library cannot be used in a constructor, so a missing
        // window is reported by an exception. It ends the test before the pointers below are used.
        if (!hub || !WaitActive(hub))
            throw std::runtime_error("the golfer list did not open");
        golfers = Control<QListWidget>(hub, "GolferListBox");
        list = Control<QListView>(fl::GolferForm, "ScoresListBox");
    }
    // The rows of the golfer list, which stand in another order than the file written above: Jones
    // comes first although Smith is the first line.
    enum Row { JonesRow, SmithRow };

    void Select(int row) { golfers->setCurrentRow(row); }
    void ToHub()
    {
        hub->activateWindow();
        WaitActive(hub);
    }
    void ToHistory()
    {
        fl::GolferForm->activateWindow();
        WaitActive(fl::GolferForm);
        Settle();
    }
    // Add a Score in the golfer list for the golfer of row, a total at OAK.
    void PostFromHub(int row, const QString &date, const QString &total)
    {
        Select(row);
        Click(hub, "AddAScoreButton");
        // Throws rather than asserts, because a failed assertion would end just this helper and
        // let the calling test carry on without a score entry.
        if (!WaitActive(Sheet()))
            throw std::runtime_error("the score entry window did not open");
        PickCourse("OAK");
        Type(Card().DateField, date);
        TypeTotal(total);
        Click(Sheet(), "OKButton");
        WaitActive(hub);
        Settle();
    }

    // The fixture comes first for the same reason as in History: it has to exist before the main
    // window is clicked. The pointers start as null and are filled by the constructor.
    AppFixture app;
    fl::TForm *hub = nullptr;
    QListWidget *golfers = nullptr;
    QListView *list = nullptr;
};

} // namespace

TEST(ScoreHistory, EditViewScoresOfTheGolferListOpensItForTheSelectedGolfer)
{
    Club club;
    // Button, menu, double click and Enter key are expected to do the same. Each round leaves
    // through File > Exit, so the next one has to open the window again.
    const std::function<void()> commands[] = {
        [&] { Click(club.hub, "EditScoresButton"); },
        [&] { Choose(club.hub, "EditViewScores1"); },
        [&] {
            const QPoint at = club.golfers->visualItemRect(club.golfers->item(Club::SmithRow)).center();
            QTest::mouseClick(club.golfers->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(club.golfers->viewport(), Qt::LeftButton, {}, at);
        },
        [&] { QTest::keyClick(club.golfers, Qt::Key_Return); },
    };
    for (const auto &command : commands) {
        SCOPED_TRACE(&command - commands);
        club.Select(Club::SmithRow);
        command();
        ASSERT_TRUE(WaitActive(fl::GolferForm));
        Settle();
        EXPECT_EQ(fl::GolferForm->ScoreFileName(), "SMITH.hkp");
        EXPECT_EQ(Control<QLineEdit>(fl::GolferForm, "GolferName2")->text(), "Pat Smith");
        EXPECT_EQ(Rows(club.list), SevenRows);
        Choose(fl::GolferForm, "Exit1");
        WaitActive(club.hub);
    }
    EXPECT_TRUE(club.app.boxes.Seen().empty()) << "no placeholder warning any more";
}

// However the window was left and opened again, the list has the keyboard
// with its first score current and selected: Down goes to the second, and
// Delete names the score it deletes.
TEST(ScoreHistory, OpenedAgainTheListHasTheKeyboardAndDeleteNamesTheScore)
{
    Club club;
    const std::function<void()> leave[] = {
        [] { Choose(fl::GolferForm, "Exit1"); },
        [] { Click(fl::GolferForm, "ExitButton"); },
        [] { fl::GolferForm->close(); },
    };
    const std::function<void()> open[] = {
        [&] { Click(club.hub, "EditScoresButton"); },
        [&] {
            club.golfers->setFocus(Qt::TabFocusReason);
            QTest::keyClick(club.golfers, Qt::Key_Return);
        },
    };
    club.Select(Club::SmithRow);
    Click(club.hub, "EditScoresButton");
    ASSERT_TRUE(WaitActive(fl::GolferForm));
    for (const auto &how : leave) {
        for (const auto &again : open) {
            // Three ways of leaving and two of opening make six rounds, and the trace names the
            // pair that failed.
            SCOPED_TRACE(std::to_string(&how - leave) + "/" + std::to_string(&again - open));
            // Left with another score current, and the keyboard elsewhere.
            QTest::mouseClick(club.list->viewport(), Qt::LeftButton, {}, RowRect(club.list, 4).center());
            // Row 4 is current and a button has the focus before the window is left, so that state
            // carried over into the next opening would be noticed.
            Control<QPushButton>(fl::GolferForm, "ModifyButton")->setFocus(Qt::TabFocusReason);
            how();
            ASSERT_TRUE(WaitActive(club.hub));
            club.Select(Club::SmithRow);
            again();
            ASSERT_TRUE(WaitActive(fl::GolferForm));
            Settle();
            EXPECT_EQ(QApplication::focusWidget(), club.list);
            EXPECT_EQ(club.list->currentIndex().row(), 0);
            EXPECT_EQ(SelectedRow(club.list), 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(SelectedRow(club.list), 1);
            EXPECT_EQ(club.list->currentIndex().row(), 1);
        }
    }
    // Down, Delete, and the question names the second score; No is the default.
    club.app.boxes.Queue(QMessageBox::Yes);
    // The key goes to whatever widget has the focus, not to the list by name, so this works only
    // if the list really has the keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_EQ(club.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(club.app.boxes.Seen()[0].text, "Delete the score of 08/06/1996 at MEADOW CREEK, 85?");
    EXPECT_EQ(club.app.boxes.Seen()[0].defaultButton, "No");
    ASSERT_EQ(Count(club.list), 6);
    EXPECT_EQ(Line(club.list, 0).left(16), "* 1   08/07/1996");
    EXPECT_EQ(Line(club.list, 1).left(16), "  2   08/05/1996");
}

TEST(ScoreHistory, AScoreFiledInTheGolferListShowsHereOnTheNextActivation)
{
    Club club;
    club.Select(Club::SmithRow);
    Click(club.hub, "EditScoresButton");
    ASSERT_TRUE(WaitActive(fl::GolferForm));
    club.ToHub();
    club.PostFromHub(Club::SmithRow, QStringLiteral("02/02/2002"), QStringLiteral("79"));
    club.ToHistory();
    ASSERT_EQ(Count(club.list), 8);
    EXPECT_EQ(Line(club.list, 0).left(16), "* 1   02/02/2002");

    // With a change of its own here, Save refuses and shows the file again.
    club.app.boxes.Queue(QMessageBox::Yes);
    Click(fl::GolferForm, "DeleteButton");
    club.ToHub();
    club.PostFromHub(Club::SmithRow, QStringLiteral("03/03/2003"), QStringLiteral("80"));
    club.ToHistory();
    EXPECT_EQ(Count(club.list), 7) << "the deletion here is kept until Save";
    club.app.boxes.Queue(QMessageBox::Ok);
    Click(fl::GolferForm, "SaveButton");
    EXPECT_EQ(club.app.boxes.Seen().back().text.left(40), "The scores of Pat Smith were changed in ");
    // The file holds nine scores by then, two of them posted from the golfer list; less the one
    // deleted here that makes eight. The deleted one is the score of 02/02/2002, so the saved file
    // is Seven behind the newest score.
    EXPECT_EQ(Count(club.list), 8) << "the score filed there, without the one deleted here";
    EXPECT_EQ(Line(club.list, 0).left(16), "* 1   03/03/2003");
    Click(fl::GolferForm, "SaveButton");
    EXPECT_EQ(ReadFile("SMITH.hkp"), TotalLine("20030303", "80", "80", "OAK", "71.1", "110") + Seven);
}

// A score added here goes into the golfer's file on Save only while the
// roster still names that file: renamed on another PC, or deleted in golfer
// maintenance and not yet saved there, Save says why and writes nothing.
TEST(ScoreHistory, ScoresAddedHereAreNotSavedForAGolferOffTheRoster)
{
    // The change strikes between adding the score and saving it: the score is already in the table
    // when the roster stops naming SMITH. The two cases differ in the text, since only the second
    // can be put right by saving the golfers.
    const struct {
        const char *name;
        std::function<void(Club &)> change;
        QString text;
    } cases[] = {
        {"renamed on another PC",
         [](Club &) {
             WriteFile("golfers.hkc", "Pat Smith~SMITHP~\r\nLee Jones~JONES~\r\n");
             std::filesystem::rename("SMITH.hkp", "SMITHP.hkp");
         },
         QStringLiteral("Pat Smith is no longer on the roster under the short name SMITH, so the score cannot be "
                        "filed. Leave this window without saving and add the scores again from the golfer list.")},
        {"deleted in golfer maintenance, not saved",
         [](Club &club) {
             Click(fl::MainForm, "EditGolferButton");
             ASSERT_TRUE(WaitActive(fl::GMaintForm));
             // Row 1 is Smith, as in the golfer list of the club. The deletion takes effect on the
             // score file at once, while the roster on disk still names him until the golfers are
             // saved.
             Control<QListWidget>(fl::GMaintForm, "GolferListBox")->setCurrentRow(1);
             club.app.boxes.Queue(QMessageBox::Yes);
             Click(fl::GMaintForm, "DeleteButton");
             Settle();
         },
         QStringLiteral("The score file of Pat Smith (SMITH) has been renamed or deleted in Golfer Maintenance and "
                        "the roster is not saved yet, so the score cannot be filed now. Save the golfers or leave "
                        "Golfer Maintenance, then try again.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Club club;
        club.Select(Club::SmithRow);
        Click(club.hub, "EditScoresButton");
        ASSERT_TRUE(WaitActive(fl::GolferForm));
        Click(fl::GolferForm, "AddButton");
        ASSERT_TRUE(WaitActive(Sheet()));
        PickCourse("OAK");
        TypeTotal("79");
        Click(Sheet(), "OKButton");
        ASSERT_TRUE(WaitActive(fl::GolferForm));
        c.change(club);
        club.ToHistory();
        // Boxes raised while the roster was changed are cleared away, so that the single one
        // counted below is the one Save brings.
        club.app.boxes.ClearSeen();
        club.app.boxes.Queue(QMessageBox::Ok);
        Click(fl::GolferForm, "SaveButton");
        ASSERT_EQ(club.app.boxes.Seen().size(), 1u);
        EXPECT_EQ(club.app.boxes.Seen()[0].text, c.text);
        EXPECT_FALSE(Exists("SMITH.hkp")) << "no file of a golfer the roster does not name";
        EXPECT_TRUE(Control<QPushButton>(fl::GolferForm, "SaveButton")->isEnabled()) << "the score is not lost yet";
        EXPECT_EQ(Count(club.list), 8);
    }
}

// The sheet can hold a single entry, here for Jones, and opening Smith's history must not take it
// over. The request is refused, the history window stays hidden, and the entry's OK still files
// the score for Jones.
TEST(ScoreHistory, EditViewScoresWaitsWhileAScoreEntryOfTheGolferListIsOpen)
{
    Club club;
    club.Select(Club::JonesRow);
    Click(club.hub, "AddAScoreButton");
    ASSERT_TRUE(WaitActive(Sheet()));
    PickCourse("OAK");
    TypeTotal("90");
    club.ToHub();
    club.Select(Club::SmithRow);
    club.app.boxes.Queue(QMessageBox::Ok);
    Click(club.hub, "EditScoresButton");
    ASSERT_EQ(club.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(club.app.boxes.Seen()[0].text, "A score is being entered for Lee Jones. Finish or cancel it first.");
    EXPECT_FALSE(fl::GolferForm->isVisible());
    ASSERT_TRUE(WaitActive(Sheet()));
    Click(Sheet(), "OKButton");
    club.ToHub();
    Settle();
    // The date was not typed, so the score carries the current day and stands before the one from
    // 2001.
    EXPECT_EQ(ReadFile("JONES.hkp"), TotalLine(TodayStored(), "90", "90", "OAK", "71.1", "110") + TotalLine("20010101", "99"))
        << "the golfer list's entry is filed";
    EXPECT_EQ(ReadFile("SMITH.hkp"), Seven);
}

// ---- The World Handicap System here: Calculate Index by the folder's
// method, and Compare Methods.

namespace {

QStringList Fields(fl::TIndexForm *form)
{
    QStringList fields;
    // Reads the 14 lines of the index window by their names, Field1 to Field14; in the result
    // Field1 is entry 0, so the second line is [1].
    for (int n = 1; n <= 14; ++n)
        fields << Control<QLineEdit>(form, QStringLiteral("Field%1").arg(n).toLatin1().constData())->text();
    return fields;
}

QStringList Row(const QTableWidget *table, int row)
{
    QStringList texts;
    // Each cell needs an item for this to work, the blank ones as well; where a method gives no
    // index yet the text is expected to be empty.
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->item(row, c)->text();
    return texts;
}

} // namespace

// The same seven scores under both methods. Classic takes the lowest two times 0.96, WHS their
// plain average: (9.7 + 11.7) / 2 = 10.7. The choice applies to windows opened after it, so the
// command is given twice.
TEST(WhsHistory, CalculateIndexExplainsTheWhsIndexOnceTheFolderUsesIt)
{
    History h;
    ASSERT_TRUE(h.Open());
    Choose(fl::GolferForm, "Index1");
    fl::TIndexForm *classic = Newest<fl::TIndexForm>();
    ASSERT_TRUE(classic && WaitActive(classic));
    EXPECT_EQ(Fields(classic)[1], "Calculated index using best 2 out of 7 differentials.");
    classic->close();

    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    Choose(fl::GolferForm, "Index1");
    fl::TIndexForm *whs = Newest<fl::TIndexForm>();
    ASSERT_TRUE(whs && whs != classic && WaitActive(whs));
    EXPECT_EQ(Fields(whs), (QStringList{"7 scores on file for Pat Smith.",
                                        "WHS Index using the lowest 2 of 7 differentials.",
                                        "Differential 1   = 9.7  08/07/1996  MEADOW CREEK",
                                        "Differential 2   = 11.7  08/04/1996  MEADOW CREEK",
                                        "Average of the lowest 2 = 10.70", "",
                                        "The current WHS Index for Pat Smith is 10.7", "", "", "", "", "", "", ""}));
    whs->close();
}

TEST(WhsHistory, CompareMethodsShowsBothIndexesAfterEachScore)
{
    History h;
    ASSERT_TRUE(h.Open());
    Choose(fl::GolferForm, "CompareMethods1");
    fl::TCompareForm *form = Newest<fl::TCompareForm>();
    ASSERT_TRUE(form && WaitActive(form));
    EXPECT_EQ(form->windowTitle(), "Compare Methods - Pat Smith");
    const QTableWidget *table = Control<QTableWidget>(form, "MethodsTable");
    ASSERT_EQ(table->rowCount(), 7);
    // Classic: five scores for an index, the lowest two of seven x 0.96.
    // WHS: three for one (13.7 - 2.0 after 08/03), the lowest two of seven.
    EXPECT_EQ(Row(table, 0), (QStringList{"08/07/1996", "MEADOW CREEK", "10.3", "10.7"}));
    // After 08/05 there are five scores and the lowest, 11.7, counts alone: 11.7 x 0.96 = 11.2 for
    // classic, 11.7 for WHS. Four scores give classic nothing, which is why the 08/03 row has a
    // WHS figure only.
    EXPECT_EQ(Row(table, 2), (QStringList{"08/05/1996", "MEADOW CREEK", "11.2", "11.7"}));
    EXPECT_EQ(Row(table, 4), (QStringList{"08/03/1996", "MEADOW CREEK", "", "11.7"}));
    EXPECT_EQ(Row(table, 6), (QStringList{"08/01/1996", "MEADOW CREEK", "", ""}));
    // Steps: the first point, then two for each later change of day.
    EXPECT_EQ(Series<QLineSeries>(form, "ClassicSteps")->count(), 1 + 2 * 2);
    // Classic has an index on the last three dates, so two changes follow its first point; WHS has
    // one on the last five dates, so four do.
    EXPECT_EQ(Series<QLineSeries>(form, "WhsSteps")->count(), 1 + 2 * 4);
    form->close();
}

// Another program posts a nine, then changes a score's PCC alone, while this
// window changes other scores' PCCs: each Save over the changed files keeps
// the terms of both.
TEST(WhsHistory, ASaveOverFilesChangedMeanwhileKeepsTheTermsOfBoth)
{
    History h;
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    ASSERT_TRUE(h.Open());
    // Changes the PCC alone and leaves the strokes, so the only difference that reaches the table
    // lies in the terms kept beside the score file. The method has to be WHS for this, as the
    // sheet hides such fields in classic.
    const auto changePcc = [&](int row, const char *pcc) {
        h.Select(row);
        ASSERT_TRUE(h.Press("ModifyButton"));
        auto *field = Control<QComboBox>(Sheet(), "PccField");
        field->setCurrentIndex(field->findText(pcc));
        h.Ok();
    };
    // Loads everything anew from disk, so that what is compared is what was saved. The map goes by
    // date, which works because no two scores here share one; the cards are counted from 1 and the
    // terms from 0.
    const auto termsOnFile = [] {
        fl::TGolferScores golfer("SMITH");
        golfer.Load();
        std::map<std::string, fl::TWhsScoreTerms> terms;
        for (int p = 1; p <= golfer.Count(); ++p)
            terms[std::string(fl::TrueText(golfer.Cards()[p].Date))] = golfer.Terms()[p - 1];
        return terms;
    };
    changePcc(3, "+3"); // 08/04/1996
    fl::TScoreTable theirs;
    fl::LoadScores(theirs, "SMITH");
    // A copy of their first score with a new date, filed through the data layer as another program
    // would do it, together with its terms of a front nine and a PCC of 2.
    fl::TScoreRec nine = theirs[1];
    nine.Date = "20020202";
    fl::AppendScoreWithTerms(theirs, "SMITH", nine, {"F", "2"});

    h.app.boxes.Queue(QMessageBox::Ok);
    Click(h.form, "SaveButton");
    ASSERT_EQ(h.app.boxes.Seen().size(), 1u);
    Click(h.form, "SaveButton");
    auto terms = termsOnFile();
    EXPECT_EQ(terms["20020202"], (fl::TWhsScoreTerms{"F", "2"}));
    EXPECT_EQ(terms["19960804"], (fl::TWhsScoreTerms{"18", "3"}));
    EXPECT_EQ(terms.size(), 8u);

    // Only the other's terms change: the score file stays as it was.
    changePcc(5, "+1"); // 08/03/1996
    fl::TGolferScores other("SMITH");
    other.Load();
    for (int p = 1; p <= other.Count(); ++p) {
        if (fl::TrueText(other.Cards()[p].Date) == "19960805")
            other.Change(p, {other.Cards()[p], {"18", "-1"}});
    }
    // This save must go through before the one in the window, or there would be no change to
    // merge. The scores themselves stay the same, so Save has to notice that the terms differ.
    ASSERT_TRUE(other.SaveOver());
    h.app.boxes.Queue(QMessageBox::Ok);
    Click(h.form, "SaveButton");
    ASSERT_EQ(h.app.boxes.Seen().size(), 2u);
    Click(h.form, "SaveButton");
    terms = termsOnFile();
    EXPECT_EQ(terms["19960805"], (fl::TWhsScoreTerms{"18", "-1"}));
    EXPECT_EQ(terms["19960803"], (fl::TWhsScoreTerms{"18", "1"}));
    EXPECT_EQ(terms["20020202"], (fl::TWhsScoreTerms{"F", "2"}));
    EXPECT_EQ(terms["19960804"], (fl::TWhsScoreTerms{"18", "3"}));
    EXPECT_EQ(h.app.boxes.Unexpected(), 0);
}

// Kind and PCC are stored in SMITH.whs, apart from the scores, and find their score again by what
// the line says of it. They therefore have to survive another score being deleted, and change on
// Save together with the table.
TEST(WhsHistory, AChangedScoreKeepsOrChangesItsKindAndPccAndSaveWritesThemBesideTheFile)
{
    History h;
    WriteFile("SMITH.whs", "19960804~MEADOW CREEK~1~B~1~\r\n");
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    ASSERT_TRUE(h.Open());
    h.Select(3); // 08/04/1996
    ASSERT_TRUE(h.Press("ModifyButton"));
    auto *kind = Control<QComboBox>(Sheet(), "KindField");
    auto *pcc = Control<QComboBox>(Sheet(), "PccField");
    EXPECT_EQ(kind->currentText(), "Back Nine");
    EXPECT_EQ(pcc->currentText(), "+1");
    pcc->setCurrentIndex(pcc->findText("+3"));
    h.Ok();
    EXPECT_EQ(fltest::TermsWithoutNames("SMITH.whs"), "19960804~MEADOW CREEK~B~1~\r\n") << "only Save writes";

    // Another score deleted too: the kept one keeps its terms under its key.
    h.Select(0);
    h.Delete();
    Click(h.form, "SaveButton");
    EXPECT_EQ(fltest::TermsWithoutNames("SMITH.whs"), "19960804~MEADOW CREEK~B~3~\r\n");
    h.Select(2); // 08/04/1996 once the first has gone
    ASSERT_TRUE(h.Press("ModifyButton"));
    EXPECT_EQ(pcc->currentText(), "+3");
    Click(Sheet(), "CancelButton");
}

TEST(WhsHistory, TheListShowsTheWhsDifferentialsMarksAndIndexOnceTheFolderUsesIt)
{
    History h;
    // The oldest score a front nine: no index in effect on its day.
    WriteFile("SMITH.whs", "19960801~MEADOW CREEK~1~F~0~\r\n");
    ASSERT_TRUE(h.Open());
    // The classic index has no nines: six scores, the lowest one used.
    QStringList classic = SevenRows;
    // Without the nine six scores remain, of which classic uses the lowest one. The 9.7 keeps its
    // mark and the 11.7 in row 3 loses it.
    classic[3].replace(0, 1, QStringLiteral(" "));
    classic[6] = QStringLiteral("  7   08/01/1996   84  70.3   113     --   MEADOW CREEK                    9 holes");
    EXPECT_EQ(Rows(h.list), classic) << "the classic list while the folder is classic";
    EXPECT_TRUE(Control<QLineEdit>(h.form, "IndexField")->isVisible());
    Click(h.form, "ExitButton");

    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    ASSERT_TRUE(h.Open());
    const QStringList rows = Rows(h.list);
    ASSERT_EQ(rows.size(), 7);
    // Six counted: the lowest two, 9.7 and 11.7, less 1.0.
    EXPECT_EQ(rows[0], SevenRows[0]);
    EXPECT_EQ(rows[3], SevenRows[3]);
    EXPECT_EQ(rows[6], "  7   08/01/1996   84  70.3   113     --   MEADOW CREEK                    front nine, pending");
    // Each method has an index field of its own, and the one not in use is hidden. The WHS figure
    // is (9.7 + 11.7) / 2 - 1.0 = 9.7.
    EXPECT_FALSE(Control<QLineEdit>(h.form, "IndexField")->isVisible());
    EXPECT_EQ(Control<QLineEdit>(h.form, "WhsIndexField")->text(), "9.7");
    EXPECT_EQ(Control<QLabel>(h.form, "LowIndexLabel")->text(), "");
    // A seventh: the lowest two of seven, no adjustment: (d + 9.7) / 2 below 9.7 for d up to 9.5.
    EXPECT_EQ(Control<QLabel>(h.form, "NextRoundLabel")->text(),
              "Next round: a differential of 9.5 or less lowers the WHS Index.");
}

TEST(WhsHistory, AScoreWithAPccOutsideTheRangeIsUnusableAndTheListSaysWhy)
{
    History h;
    // One line has a PCC far outside its range, the other a kind that does not exist. Each takes
    // its score out of the count, shows no differential and gives its own reason behind the
    // course.
    WriteFile("SMITH.whs", "19960804~MEADOW CREEK~1~18~18~\r\n19960806~MEADOW CREEK~1~H~0~\r\n");
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    ASSERT_TRUE(h.Open());
    const QStringList rows = Rows(h.list);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[1], "  2   08/06/1996   85  70.3   113     --   MEADOW CREEK                    unusable: kind 'H' "
                       "is not 18, F or B");
    EXPECT_EQ(rows[3], QString::fromUtf8("  4   08/04/1996   82  70.3   113     --   MEADOW CREEK                    "
                                         "unusable: PCC 18 is outside \u2212" "1 to +3"));
    // Five left: the lowest one, 9.7, no adjustment; the 11.7 never became -6.3.
    EXPECT_EQ(Control<QLineEdit>(h.form, "WhsIndexField")->text(), "9.7");
}

namespace {

// With WHS, unsaved, the 9.7 deleted: the lowest two of six, 11.7 and 13.7,
// less 1.0 is 11.7 (the file's seven give 10.7).
bool OpenWithTheLowestDeleted(History &h)
{
    // The method is set before the window opens, and the deletion stays unsaved on purpose: a
    // window that read the file instead of the table would show 10.7, not 11.7.
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    if (!h.Open())
        return false;
    h.Select(0);
    h.Delete();
    return true;
}

} // namespace

TEST(WhsHistory, CalculateHandicapTakesTheWhsIndexAndTheScoreToBeatOfTheTableAsItStandsHere)
{
    History h;
    // A seventh goes by the lowest two: 11.5 or less lowers 11.7, so 81
    // (10.7) at MEADOW CREEK, 82 (11.2) at OAK, whose 83 is 12.2.
    ASSERT_TRUE(OpenWithTheLowestDeleted(h));
    Choose(h.form, "Handicap1");
    fl::THandicapForm *handicap = Newest<fl::THandicapForm>();
    ASSERT_TRUE(handicap && WaitActive(handicap));
    EXPECT_EQ(Control<QLineEdit>(handicap, "IndexField")->text(), "11.7");
    auto *courses = Control<QComboBox>(handicap, "CourseField");
    auto *label = Control<QLabel>(handicap, "NextRoundLabel");
    for (const auto &[row, line] : {std::pair{0, "Shoot 81 or better at MEADOW CREEK to lower the WHS Index."},
                                    std::pair{1, "Shoot 82 or better at OAK to lower the WHS Index."}}) {
        courses->setCurrentIndex(row);
        emit courses->activated(row);
        EXPECT_EQ(label->text(), line);
    }
    // 11.7 x 113 / 113 + (70.3 - 72) = 10.0.
    courses->setCurrentIndex(0);
    emit courses->activated(0);
    EXPECT_EQ(Control<QLineEdit>(handicap, "Hdcp1")->text(), "WHS course handicap for Pat Smith at this course is: 10");
    handicap->close();
}

// The score entry opened here shows the WHS Index of the table as it stands.
TEST(WhsHistory, AddAScoreHandsTheWhsIndexOver)
{
    History h;
    ASSERT_TRUE(OpenWithTheLowestDeleted(h));
    ASSERT_TRUE(h.Press("AddButton"));
    EXPECT_EQ(Card().IndexField->text(), "11.7");
    Click(Sheet(), "CancelButton");
}

// WHS gives an index from three scores on, so the line starts earlier than the classic one would.
// Its first value is that of 08/03: the lowest of 13.7, 24.7 and 17.7 less 2.0 is 11.7.
TEST(WhsHistory, CalculateTrendChartsTheWhsIndexOnceTheFolderUsesIt)
{
    History h;
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    ASSERT_TRUE(h.Open());
    Choose(h.form, "Trend1");
    fl::TTrendForm *trend = Newest<fl::TTrendForm>();
    ASSERT_TRUE(trend && WaitActive(trend));
    ASSERT_NE(FindSeries<QLineSeries>(trend, "IndexSteps"), nullptr);
    EXPECT_EQ(Series<QLineSeries>(trend, "IndexSteps")->name(), "WHS Index");
    EXPECT_EQ(Series<QScatterSeries>(trend, "UsedDots")->count(), 2);
    EXPECT_EQ(Series<QScatterSeries>(trend, "OtherDots")->count(), 5);
    // A WHS Index from the third score on: five corners, two points for each after the first.
    EXPECT_EQ(Series<QLineSeries>(trend, "IndexSteps")->count(), 1 + 2 * 4);
    EXPECT_NEAR(Series<QLineSeries>(trend, "IndexSteps")->at(0).y(), 11.7, 1e-9);
    trend->close();
}

// With the World Handicap System a new entry goes by the index in effect on
// its date: today's for today, none before three scores were on file.
TEST(WhsHistory, TheScoreEntryTakesTheIndexInEffectOnTheRoundsDate)
{
    History h;
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    ASSERT_TRUE(h.Open());
    ASSERT_TRUE(h.Press("AddButton"));
    EXPECT_EQ(Card().IndexField->text(), "10.7");
    Type(Card().DateField, QStringLiteral("08/03/1996"));
    // The typed date takes effect when its field is left, so the focus is moved on before the
    // index is read. A round counts for later dates and not for its own day.
    Card().CommentField->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Card().IndexField->text(), "") << "two scores before 08/03/1996: no index";
    // Six before 08/07/1996: (11.7 + 13.7) / 2 - 1.0; four before 08/05/1996: 11.7 - 1.0.
    Type(Card().DateField, QStringLiteral("08/07/1996"));
    Card().CommentField->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Card().IndexField->text(), "11.7") << "the six scores before 08/07/1996";
    Type(Card().DateField, QStringLiteral("08/05/1996"));
    Card().CommentField->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Card().IndexField->text(), "10.7") << "the four scores before 08/05/1996";
    Click(Sheet(), "CancelButton");
}

// Options > Classic while the history window, its index, trend and course
// handicap windows and a score entry are open: each shows the classic
// figures at once.
TEST(WhsHistory, SwitchingTheMethodShowsTheNewMethodsFiguresInEveryOpenWindow)
{
    History h;
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    ASSERT_TRUE(h.Open());
    // The windows are opened one after the other and stay open. The history window is brought back
    // to the front before the score entry, which is opened last and is still on screen when the
    // method changes.
    Choose(fl::GolferForm, "Index1");
    fl::TIndexForm *index = Newest<fl::TIndexForm>();
    ASSERT_TRUE(index && WaitActive(index));
    EXPECT_EQ(Fields(index)[1], "WHS Index using the lowest 2 of 7 differentials.");
    Choose(fl::GolferForm, "Trend1");
    fl::TTrendForm *trend = Newest<fl::TTrendForm>();
    ASSERT_TRUE(trend && WaitActive(trend));
    EXPECT_EQ(Series<QLineSeries>(trend, "IndexSteps")->name(), "WHS Index");
    Choose(fl::GolferForm, "Handicap1");
    fl::THandicapForm *handicap = Newest<fl::THandicapForm>();
    ASSERT_TRUE(handicap && WaitActive(handicap));
    EXPECT_EQ(Control<QLabel>(handicap, "Label4")->text(), "WHS Index:");
    fl::GolferForm->activateWindow();
    WaitActive(fl::GolferForm);
    ASSERT_TRUE(h.Press("AddButton"));
    EXPECT_EQ(Control<QLabel>(Sheet(), "Label35")->text(), "WHS Index:");
    EXPECT_EQ(Card().IndexField->text(), "10.7");

    // The switch goes through the menu of the main window and not through the data layer, since it
    // is the open windows that have to hear of it. None of them is activated or opened again
    // before its figures are read.
    Choose(fl::MainForm, "Classic1");
    EXPECT_EQ(Control<QLabel>(Sheet(), "Label35")->text(), "Golfer's Index:");
    // The classic index is padded to five characters, the WHS Index is not, so the leading blank
    // belongs to the comparison.
    EXPECT_EQ(Card().IndexField->text(), " 10.3");
    EXPECT_FALSE(Control<QComboBox>(Sheet(), "KindField")->isVisible());
    EXPECT_EQ(Rows(h.list), SevenRows);
    EXPECT_FALSE(Control<QLineEdit>(h.form, "WhsIndexField")->isVisible());
    EXPECT_EQ(Control<QLineEdit>(h.form, "IndexField")->text(), " 10.3");
    EXPECT_EQ(Fields(index)[1], "Calculated index using best 2 out of 7 differentials.");
    EXPECT_EQ(Series<QLineSeries>(trend, "IndexSteps")->name(), "Index");
    EXPECT_EQ(Control<QLabel>(handicap, "Label4")->text(), "Index:");
    EXPECT_EQ(Control<QLineEdit>(handicap, "IndexField")->text(), " 10.3");
    Click(Sheet(), "CancelButton");
    for (fl::TForm *form : std::initializer_list<fl::TForm *>{index, trend, handicap})
        form->close();
}

// Nines and a PCC other than 0 are marked in the list; with Front Nine
// chosen the score entry shows the nine's rating, slope and par.
TEST(WhsHistory, NinesAndThePccAreMarkedAndTheEntryShowsTheNinesFigures)
{
    History h;
    // Eighteen stroke indexes, then rating and slope of the front nine and of the back nine. The
    // pars are not here; they come from courses.hkc, where both nines of MEADOW CREEK add up to
    // 36.
    WriteFile("courses.whs", "MEADOW CREEK~1~2~3~4~5~6~7~8~9~10~11~12~13~14~15~16~17~18~35.1~119~35.4~123~\r\n");
    WriteFile("SMITH.whs", "19960804~MEADOW CREEK~1~B~1~\r\n19960806~MEADOW CREEK~1~18~2~\r\n");
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    ASSERT_TRUE(h.Open());
    const QStringList rows = Rows(h.list);
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("MEADOW CREEK                    PCC +2"))) << rows[1].toStdString();
    // Looked for inside the row and not at its end, because the text may go on after the PCC for a
    // nine.
    EXPECT_NE(rows[3].indexOf(QStringLiteral("MEADOW CREEK                    back nine, PCC +1")), -1)
        << rows[3].toStdString();

    ASSERT_TRUE(h.Press("AddButton"));
    PickCourse("MEADOW CREEK");
    auto *nine = Control<QLabel>(Sheet(), "NineFiguresLabel");
    EXPECT_FALSE(nine->isVisible()) << "18 holes: the course's own figures";
    auto *kind = Control<QComboBox>(Sheet(), "KindField");
    kind->setFocus(Qt::TabFocusReason);
    // The key is used instead of setting the index from code, so that the choice arrives as the
    // user's own and the label follows.
    QTest::keyClick(kind, Qt::Key_Down);
    ASSERT_EQ(kind->currentText(), "Front Nine");
    EXPECT_TRUE(nine->isVisible());
    EXPECT_EQ(nine->text(), "Front nine: rating 35.1, slope 119, par 36");
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(nine->text(), "Back nine: rating 35.4, slope 123, par 36");
    Click(Sheet(), "CancelButton");
}

// Each opening takes the catalogue as its files are then, however another
// program wrote them: a nine's rating changed in place, and put back by a
// save as the program makes it.
TEST(WhsHistory, EachOpeningTakesTheCatalogueAsItsFilesAreNow)
{
    History h;
    const std::string nines = "MEADOW CREEK~1~2~3~4~5~6~7~8~9~10~11~12~13~14~15~16~17~18~35.1~119~35.4~123~\r\n";
    std::string otherBack = nines;
    // The replacement has as many characters as the original, so the size of the file gives no
    // hint of the change.
    otherBack.replace(otherBack.find("35.4"), 4, "37.4");
    WriteFile("courses.whs", nines);
    WriteFile("SMITH.whs", "19960804~MEADOW CREEK~1~B~1~\r\n");
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    ASSERT_TRUE(h.Open());
    // Row 3 is the back nine of 08/04. Its differential depends on the back nine's rating, and
    // three earlier scores give an index for that day, so a changed rating shows in the row's
    // text.
    const QString before = Rows(h.list)[3];
    Choose(h.form, "Exit1");

    WriteFileInPlaceLater("courses.whs", otherBack);
    ASSERT_TRUE(h.Open());
    const QString changed = Rows(h.list)[3];
    EXPECT_NE(changed.toStdString(), before.toStdString());
    Choose(h.form, "Exit1");

    // Written through the program's own function this time, the other way the file can change. The
    // row must return to its first text, which shows that the figures of the opening before are
    // not kept.
    fl::WriteDataFile("courses.whs", nines);
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(Rows(h.list)[3], before);
}

// The rounds are totals without hole scores, so TotalsOnly is the figure that counts them: six
// with the unsaved deletion, where the file would give seven.
TEST(ScoreHistory, CalculateStatisticsShowsTheScoresAsTheyStandHere)
{
    History h;
    ASSERT_TRUE(h.Open());
    h.Select(0);
    h.Delete();
    Choose(h.form, "Statistics1");
    fl::TStatisticsForm *stats = Newest<fl::TStatisticsForm>();
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(WaitActive(stats));
    EXPECT_EQ(stats->windowTitle(), "Statistics - Pat Smith");
    EXPECT_EQ(stats->Statistics().TotalsOnly, 6) << "seven on file, one deleted here";
    stats->close();
}
