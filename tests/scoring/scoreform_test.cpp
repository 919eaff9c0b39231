#include "data/convert.h"
#include "data/dates.h"
#include "data/errors.h"
#include "engine/differential.h"
#include "engine/number.h"
#include "engine/whsexplain.h"
#include "ui/textfield.h"
#include "data/scores.h"
#include "data/text.h"
#include "maintenance/cmaint.h"
#include "maintenance/courseform.h"
#include "club/golferlist.h"
#include "scoring/scoreform.h"
#include "ui/help.h"
#include "ui/method.h"
#include "shell/aboutbox.h"
#include "shell/mainform.h"
#include "support/dialogs.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/sheet.h"

#include <gtest/gtest.h>

#include <QTextBrowser>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QStyleOptionComboBox>

using namespace fltest;

// Texts print as texts in the failures.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// A catalogue line holds the name, rating, slope, total par and the 18 pars, each closed by a ~.
// The totals have to agree with the holes, since tests read the sums back: Meadow Creek is 36 + 36
// = 72, Alpha Ridge 35 + 36 = 71.
const std::string Alpha = "ALPHA RIDGE~69.4~118~71~4~4~5~3~4~3~4~4~4~5~4~3~4~4~3~4~4~5~\r\n";
const std::string Meadow = "MEADOW CREEK~70.3~125~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n";

// The rounds of the card: the front nine 36, the back nine 36.
const QStringList Level = {"4", "5", "3", "4", "4", "5", "3", "4", "4", "4", "4", "5", "3", "4", "4", "5", "4", "3"};

QLineEdit *Hole(int h) { return Card().Score[static_cast<std::size_t>(h - 1)]; }
QLineEdit *Putt(int h) { return Card().Putts[static_cast<std::size_t>(h - 1)]; }
QLineEdit *ParField(int h) { return Card().Par[static_cast<std::size_t>(h - 1)]; }

// Tab moves the focus on from the widget that holds it, so w should have the focus already. The
// recalculation hangs on this leaving; setText on a field does not set it off.
void Leave(QWidget *w) { QTest::keyClick(w, Qt::Key_Tab); }

// Goes back into a field and leaves it again.
void Revisit(QLineEdit *edit)
{
    edit->setFocus(Qt::MouseFocusReason);
    Leave(edit);
}

// The control of the score entry window that has, or gets back, the keyboard.
QString FocusName()
{
    QWidget *w = fl::ScoreForm->focusWidget();
    return w ? w->objectName() : QString();
}

// The differential the engine gives the score entry window for these texts.
QString EngineDifferential(const char *score, const char *rating, const char *slope)
{
    // The expected text comes from the engine itself, with the score passed through Real48 first.
    // Tests also pin some results as literals, so that both sides cannot drift together: 72 at
    // 70.3 / 125 is 1.7 * 113 / 125 = 1.54, shown as " 1.5" with a leading blank.
    const fl::Real48 kept(fl::StrToFloat(score));
    return QString::fromStdString(
        fl::TenthsText(fl::ScoreDifferential(kept, fl::StrToFloat(rating), fl::StrToFloat(slope), 1)));
}

// Types the strokes of holes first.. in order, leaving each with Tab as the
// user does (Tab from a stroke field goes to its putt field).
void TypeHoles(int first, const QStringList &strokes)
{
    // The last hole, first + strokes.size() - 1, has to stay within 18. A "0" for hole 1 would
    // send Tab to the total instead of the putts, though the next stroke field is still reached
    // because Type goes to it directly.
    for (int k = 0; k < strokes.size(); ++k) {
        Type(Hole(first + k), strokes[k]);
        Leave(Hole(first + k));
    }
}

// Clicks the arrow of the course box and the row in the list that drops down.
void ChooseCourse(int row)
{
    QComboBox *box = Card().CourseField;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView *view = box->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 1000))
        throw std::runtime_error("the course list did not drop down");
    const QRect item = view->visualRect(view->model()->index(row, 0));
    // The list takes no click as quick as a double click on the arrow.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseMove(view->viewport(), item.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    if (!QTest::qWaitFor([view] { return !view->isVisible(); }, 1000))
        throw std::runtime_error("the course list stayed down");
    WaitActive(Sheet());
}

QStringList CourseList()
{
    QStringList names;
    for (int i = 0; i < Card().CourseField->count(); ++i)
        names << Card().CourseField->itemText(i);
    return names;
}

// What an opener files of a confirmed score.
struct Filed {
    // FormActivate fills this struct by position, and the first seven members share one type, so a
    // changed order would still compile and put texts under the wrong names. In holes and putts,
    // index 0 is hole 1.
    QString course, date, score, adjusted, rating, slope, comment;
    QStringList holes, putts;
};

// A window that opens score entries as the golfer list does: it opens the
// score entry window for itself and, when it is active again, takes the
// confirmed score over.
class Opener : public fl::TForm {
public:
    explicit Opener(const QString &name = QStringLiteral("Opener"))
    {
        setObjectName(name);
        resize(240, 120);
        Create();
        show();
        WaitActive(this);
    }

    // A new score of golfer; false when the window refused to be taken over.
    bool AddScore(const QString &golfer, const QString &index = QStringLiteral(" 0.0"),
                  const QString &date = QStringLiteral("08/26/1996"))
    {
        if (Sheet()->RefuseWhileBusy(this))
            return false;
        Sheet()->OpenForNewScore(this, golfer, {index}, TakeOver());
        // The round was played on another day than today.
        Card().DateField->setText(date);
        return WaitActive(Sheet());
    }

    // A score of a group; the next one keeps date, course and the group mark.
    void AddGroupScore(const QString &golfer, fl::TGroupEntry entry = fl::TGroupEntry::Next)
    {
        Sheet()->OpenForGroupScore(this, golfer, {QStringLiteral(" 0.0")}, entry, TakeOver());
        WaitActive(Sheet());
    }

    // A posted score of golfer opened for change.
    void ChangeScore(const QString &golfer, const fl::TScoreRec &score, const QString &index = QStringLiteral(" 0.0"))
    {
        Sheet()->OpenToChange(this, golfer, score, {index}, {}, TakeOver());
        WaitActive(Sheet());
    }

    fl::TTakeOver<fl::TConfirmedScore> TakeOver()
    {
        return [this](const fl::TConfirmedScore &confirmed) {
            const fl::TScoreRec &rec = confirmed.Entry.Card;
            const auto text = [](std::string_view field) { return QString::fromStdString(std::string(fl::TrueText(field))); };
            Filed f{text(rec.CourseName), QString::fromStdString(fl::StoredToDisplayDate(fl::TrueText(rec.Date))),
                    text(rec.Score),      text(rec.AdjScore),
                    text(rec.Rating),     text(rec.Slope),
                    text(rec.Comment),    {},
                    {}};
            for (std::size_t h = 0; h < 18; ++h) {
                f.holes << text(rec.HoleScore[h]);
                f.putts << text(rec.Putts[h]);
            }
            filed.push_back(f);
            golfers.push_back(confirmed.Golfer);
            // The opener is the active window again when it takes the score.
            activeAtTakeOver.push_back(QApplication::activeWindow() == this);
        };
    }

    std::vector<Filed> filed;
    QStringList golfers;
    std::vector<bool> activeAtTakeOver;
};

// A fresh run with the two courses on file and the window opened for a new
// score.
struct Entry {
    explicit Entry(const std::string &courses = Alpha + Meadow, const QString &index = QStringLiteral(" 0.0"))
    {
        WriteFile("courses.hkc", courses);
        // A constructor cannot use the ASSERT macros, which return a value of type void, so a
        // failed opening is thrown. It runs after the catalogue is written, because the window
        // reads the courses as it opens.
        if (!opener.AddScore(QStringLiteral("Jane Q. Golfer"), index))
            throw std::runtime_error("the score entry window did not open");
    }
    void Ok()
    {
        // OK is not checked here. When the sheet refuses, it stays open and filed does not grow,
        // so callers check the size of filed afterwards.
        Click(Sheet(), "OKButton");
        WaitActive(&opener);
    }

    // Members are built in this order and destroyed in reverse, so the opener window lives only
    // while the application fixture does.
    AppFixture app;
    Opener opener;
};

// The texts of the grid's 42 fields but one.
QStringList GridTexts(const QLineEdit *except)
{
    QStringList texts;
    const TCardControls card = Card();
    for (const auto *row : {&card.Score, &card.Putts}) {
        for (const QLineEdit *edit : *row)
            texts << (edit == except ? QString() : edit->text());
    }
    for (const QLineEdit *edit : {Card().ScoreOut, Card().ScoreIn, Card().ScoreTotal, Card().PuttsOut,
                                  Card().PuttsIn, Card().PuttsTotal})
        texts << (edit == except ? QString() : edit->text());
    return texts;
}

QStringList Sums()
{
    return {Card().ScoreOut->text(), Card().ScoreIn->text(), Card().ScoreTotal->text(),
            Card().AdjScore->text(), Card().ScoreDiff->text()};
}

} // namespace

// ---- Opening ---------------------------------------------------------------

TEST(ScoreEntry, OpensForANewScoreWithAClearedSheet)
{
    Entry e;
    // What the last entry left is cleared by the next opening.
    ChooseCourse(1);
    TypeHoles(1, {"5", "6"});
    Type(Card().CommentField, "left over");
    Click(Sheet(), "CancelButton");
    ASSERT_TRUE(WaitActive(&e.opener));
    EXPECT_TRUE(e.opener.filed.empty());

    ASSERT_TRUE(e.opener.AddScore("Pat Smith", " 4.2"));
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Pat Smith");
    EXPECT_EQ(CourseList(), (QStringList{"ALPHA RIDGE", "MEADOW CREEK"}));
    EXPECT_EQ(Card().CourseField->currentText(), "");
    EXPECT_EQ(Card().DateField->text(), "08/26/1996");
    EXPECT_EQ(Card().IndexField->text(), " 4.2");
    EXPECT_EQ(Card().RatingField->text(), "");
    EXPECT_EQ(Card().SlopeField->text(), "");
    for (int h = 1; h <= 18; ++h) {
        EXPECT_EQ(ParField(h)->text(), "") << h;
        EXPECT_EQ(Hole(h)->text(), "0") << h;
        EXPECT_EQ(Putt(h)->text(), "0") << h;
    }
    EXPECT_EQ(Sums(), (QStringList{"0", "0", "", "", " 0.0"}));
    EXPECT_EQ(Card().PuttsOut->text(), "0");
    EXPECT_EQ(Card().PuttsIn->text(), "0");
    EXPECT_EQ(Card().PuttsTotal->text(), "0");
    EXPECT_EQ(Card().CommentField->text(), "");
    EXPECT_FALSE(Sheet()->CoursePicked());
    EXPECT_EQ(FocusName(), "CourseField");
    EXPECT_TRUE(e.app.boxes.Seen().empty());
}

TEST(ScoreEntry, TabWalksTheHolesStrokesThenPutts)
{
    Entry e;
    QStringList expected{"CourseField", "DateField"};
    for (int h = 1; h <= 18; ++h)
        expected << QStringLiteral("Score%1").arg(h) << QStringLiteral("Putts%1").arg(h);
    // The walk goes from the last putt to the adjusted score and passes over the total; the total
    // is reached by the jump from hole 1 at "0". The second CourseField at the end shows that the
    // ring closes.
    expected << "AdjScore" << "OKButton" << "CommentField" << "CancelButton" << "AddCourseButton" << "CourseField";
    // Hole 1 holds a stroke count, so leaving it does not jump to the total.
    Hole(1)->setText("4");
    QStringList order{FocusName()};
    for (int i = 1; i < expected.size(); ++i) {
        // The key goes to whatever has the focus at that moment, so one wrong step shows up in the
        // rest of the list as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << FocusName();
    }
    EXPECT_EQ(order, expected);
}

// With the World Handicap System what was played and the PCC stand beside
// the date, and Tab reaches them there; from the total Tab goes on to the
// adjusted score; Enter in the date moves on as Tab does.
TEST(ScoreEntry, TabReachesPlayedPccAndTotalWhereTheyStand)
{
    Entry e;
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    Click(Sheet(), "CancelButton");
    ASSERT_TRUE(WaitActive(&e.opener));
    ASSERT_TRUE(e.opener.AddScore(QStringLiteral("Jane Q. Golfer")));
    ChooseCourse(1);
    QStringList expected{"CourseField", "DateField", "KindField", "PccField"};
    for (int h = 1; h <= 18; ++h)
        expected << QStringLiteral("Score%1").arg(h) << QStringLiteral("Putts%1").arg(h);
    expected << "AdjScore" << "OKButton" << "CommentField" << "CancelButton" << "AddCourseButton" << "CourseField";
    Hole(1)->setText("4");
    Card().CourseField->setFocus(Qt::TabFocusReason);
    QStringList order{FocusName()};
    for (int i = 1; i < expected.size(); ++i) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << order.join(QLatin1Char(' ')).toStdString();
        QTest::keyClick(focused, Qt::Key_Tab);
        order << FocusName();
    }
    EXPECT_EQ(order, expected);

    // A round of a total only: from hole 1 at 0 to the total, then on.
    Hole(1)->setText("0");
    Hole(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Hole(1), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "ScoreTotal");
    QTest::keyClicks(Card().ScoreTotal, "88");
    QTest::keyClick(Card().ScoreTotal, Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "AdjScore");

    Type(Card().DateField, "8/3/1996");
    QTest::keyClick(Card().DateField, Qt::Key_Return);
    EXPECT_TRUE(Sheet()->isVisible()) << "Enter in the date is no OK";
    EXPECT_EQ(FocusName(), "KindField");
    EXPECT_EQ(Card().DateField->text(), "08/03/1996");
    EXPECT_TRUE(e.opener.filed.empty());
    EXPECT_TRUE(e.app.boxes.Seen().empty());
}

// A date after today asks first, No the default and keeping the entry open
// at the date; Yes posts it.
TEST(ScoreEntry, ADateInTheFutureAsksBeforeItIsPosted)
{
    Entry e;
    ChooseCourse(1);
    TypeTotal("90");
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
    Type(Card().DateField, tomorrow);
    e.app.boxes.Queue(QMessageBox::No);
    e.Ok();
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, "This date is in the future. Post it anyway?");
    EXPECT_EQ(e.app.boxes.Seen()[0].buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(e.app.boxes.Seen()[0].defaultButton, "No");
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(FocusName(), "DateField");
    EXPECT_TRUE(e.opener.filed.empty());

    e.app.boxes.Queue(QMessageBox::Yes);
    e.Ok();
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed[0].date, tomorrow);

    // Today asks nothing.
    ASSERT_TRUE(e.opener.AddScore(QStringLiteral("Jane Q. Golfer"), QStringLiteral(" 0.0"),
                                  QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"))));
    ChooseCourse(1);
    TypeTotal("91");
    e.Ok();
    EXPECT_EQ(e.opener.filed.size(), 2u);
    EXPECT_EQ(e.app.boxes.Seen().size(), 2u);
}

// ---- The grid --------------------------------------------------------------

TEST(ScoreEntry, HoleByHoleTheSumsFollowAndTheEngineGivesTheResults)
{
    Entry e;
    ChooseCourse(1);
    EXPECT_EQ(Card().CourseField->currentText(), "MEADOW CREEK");
    EXPECT_EQ(Card().RatingField->text(), "70.3");
    EXPECT_EQ(Card().SlopeField->text(), "125");
    EXPECT_EQ(Card().ParOut->text(), "36");
    EXPECT_EQ(Card().ParIn->text(), "36");
    EXPECT_EQ(Card().ParTotal->text(), "72");
    EXPECT_TRUE(Sheet()->CoursePicked());
    EXPECT_EQ(Sheet()->ChosenCourseName(), "MEADOW CREEK");

    TypeHoles(1, Level.mid(0, 9));
    EXPECT_EQ(Card().ScoreOut->text(), "36");
    EXPECT_EQ(Card().ScoreTotal->text(), "36");
    EXPECT_EQ(Card().AdjScore->text(), "36");
    TypeHoles(10, Level.mid(9));
    EXPECT_EQ(Sums(), (QStringList{"36", "36", "72", "72", EngineDifferential("72", "70.3", "125")}));
    EXPECT_EQ(Card().ScoreDiff->text(), " 1.5");

    // Putts add up on their own row and touch nothing else.
    for (int h = 1; h <= 18; ++h) {
        Type(Putt(h), h == 7 ? "3" : "2");
        Leave(Putt(h));
    }
    EXPECT_EQ(Card().PuttsOut->text(), "19");
    EXPECT_EQ(Card().PuttsIn->text(), "18");
    EXPECT_EQ(Card().PuttsTotal->text(), "37");
    EXPECT_EQ(Sums(), (QStringList{"36", "36", "72", "72", " 1.5"}));

    Type(Card().CommentField, "windy ~back nine");
    e.Ok();
    EXPECT_FALSE(Sheet()->isVisible());
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.golfers, QStringList{"Jane Q. Golfer"});
    EXPECT_TRUE(e.opener.activeAtTakeOver[0]) << "taken over once the opener is active again";
    const Filed &f = e.opener.filed[0];
    EXPECT_EQ(f.course, "MEADOW CREEK");
    EXPECT_EQ(f.date, "08/26/1996");
    EXPECT_EQ(f.score, "72");
    EXPECT_EQ(f.adjusted, "72");
    EXPECT_EQ(f.rating, "70.3");
    EXPECT_EQ(f.slope, "125");
    EXPECT_EQ(f.comment, "windy back nine") << "a ~ would split the score file's field";
    EXPECT_EQ(f.holes, Level);
    EXPECT_EQ(f.putts[6], "3");
    // Taken once: another activation files nothing more.
    fl::MainForm->activateWindow();
    WaitActive(fl::MainForm);
    e.opener.activateWindow();
    WaitActive(&e.opener);
    EXPECT_EQ(e.opener.filed.size(), 1u);
}

TEST(ScoreEntry, StrokeControlCapsTheHolesByTheGolfersIndex)
{
    Entry e(Alpha + Meadow, "12.0");
    ChooseCourse(1);
    // With an index of 12.0 a hole counts for at most 7: 9, 8 and 7 give an
    // excess of 2 + 1 + 0.
    TypeHoles(1, {"9", "8", "7", "5", "5", "5", "5", "5", "5", "5", "5", "5", "5", "5", "4", "4", "4", "4"});
    EXPECT_EQ(Sums(), (QStringList{"54", "41", "95", "92", EngineDifferential("92", "70.3", "125")}));
    EXPECT_EQ(Card().ScoreDiff->text(), "19.6");

    // Under 10.0 the cap is 6 on every hole.
    Card().IndexField->setText(" 9.9");
    Revisit(Hole(18));
    EXPECT_EQ(Card().AdjScore->text(), "89");
}

TEST(ScoreEntry, WithHoleOneAtZeroOnlyTheTotalIsEntered)
{
    Entry e;
    ChooseCourse(1);
    Hole(1)->setFocus(Qt::TabFocusReason);
    Leave(Hole(1));
    EXPECT_EQ(FocusName(), "ScoreTotal");
    EXPECT_EQ(Sums(), (QStringList{"0", "0", "", "", " 0.0"}));
    QTest::keyClicks(Card().ScoreTotal, "88");
    Leave(Card().ScoreTotal);
    EXPECT_EQ(Sums(), (QStringList{"0", "0", "88", "88", EngineDifferential("88", "70.3", "125")}));
    EXPECT_EQ(Card().ScoreDiff->text(), "16.0");

    // Hole 1 put back to 0 after holes were entered: the jump again, and the
    // sums stay until another stroke field is left.
    TypeHoles(1, {"4", "5", "5"});
    EXPECT_EQ(Sums(), (QStringList{"14", "0", "14", "14", EngineDifferential("14", "70.3", "125")}));
    Type(Hole(1), "0");
    Leave(Hole(1));
    EXPECT_EQ(FocusName(), "ScoreTotal");
    EXPECT_EQ(Card().ScoreOut->text(), "14");
    Type(Card().ScoreTotal, "");
    Leave(Card().ScoreTotal);
    EXPECT_EQ(Sums(), (QStringList{"14", "0", "", "", " 0.0"})) << "no total, no score";
    Revisit(Hole(2));
    EXPECT_EQ(Sums(), (QStringList{"10", "0", "10", "10", EngineDifferential("10", "70.3", "125")}));
}

TEST(ScoreEntry, AnAdjustedScoreTypedByHandLastsUntilTheNextRecalculation)
{
    Entry e;
    ChooseCourse(1);
    TypeHoles(1, Level);
    Type(Card().AdjScore, "70");
    Leave(Card().AdjScore);
    EXPECT_EQ(Sums(), (QStringList{"36", "36", "72", "70", EngineDifferential("70", "70.3", "125")}));

    // Leaving the total recalculates it.
    Card().ScoreTotal->setFocus(Qt::MouseFocusReason);
    Leave(Card().ScoreTotal);
    EXPECT_EQ(Card().AdjScore->text(), "72");

    // So does every activation, after the differential of the typed value.
    Type(Card().AdjScore, "80");
    e.opener.activateWindow();
    ASSERT_TRUE(WaitActive(&e.opener));
    Sheet()->activateWindow();
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(Card().AdjScore->text(), "72");
    EXPECT_EQ(Card().ScoreDiff->text(), EngineDifferential("80", "70.3", "125"));
    EXPECT_EQ(FocusName(), "CourseField");
}

// ---- Step keys -------------------------------------------------------------

struct StepCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char *what;
    const char *field;
    const char *before;
    char key;
    const char *after;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of StepCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const StepCase &c, std::ostream *os) { *os << c.what; }

class ScoreEntrySteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ScoreEntrySteps, StepTheFieldAndAreNeverTyped)
{
    const StepCase &c = GetParam();
    Entry e;
    auto *field = Control<QLineEdit>(Sheet(), c.field);
    Type(field, QString::fromLatin1(c.before));
    // Taken after the text is typed and before the key, so that the comparison covers the key
    // alone.
    const QStringList others = GridTexts(field);
    QTest::keyClick(field, c.key);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
    EXPECT_EQ(GridTexts(field), others) << "a step changes only its own field";
    EXPECT_TRUE(e.app.boxes.Seen().empty());
}

// The cases cover both keys for each direction, + and = up, - and _ down. An empty field counts as
// 0, so + gives 1 and _ gives -1. A date is normalised and stepped in one go, 8/26/96 becoming
// 08/27/1996; a text that is no date is emptied, without a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreEntrySteps,
    ::testing::Values(StepCase{"PlusOnAnEmptyPutt", "Putts4", "", '+', "1"},
                      StepCase{"MinusOnZeroGoesBelow", "Score3", "0", '-', "-1"},
                      StepCase{"EqualsIsPlus", "Score12", "4", '=', "5"},
                      StepCase{"UnderscoreIsMinus", "Putts18", "2", '_', "1"},
                      StepCase{"OnTheTotal", "ScoreTotal", "88", '+', "89"},
                      StepCase{"OnASum", "ScoreOut", "36", '-', "35"},
                      StepCase{"OnThePuttTotal", "PuttsTotal", "", '_', "-1"},
                      StepCase{"OtherKeysAreTyped", "Score5", "", '7', "7"},
                      StepCase{"DateIntoTheNewYear", "DateField", "12/31/1996", '+', "01/01/1997"},
                      StepCase{"DateLeapDay", "DateField", "03/01/1996", '_', "02/29/1996"},
                      StepCase{"DateNormalisedOnTheWay", "DateField", "8/26/96", '=', "08/27/1996"},
                      StepCase{"NoDateStaysEmpty", "DateField", "Aug 26", '+', ""}),
    [](const auto &info) { return std::string(info.param.what); });

TEST(ScoreEntry, AStepOnAFieldThatIsNoNumberIsRefused)
{
    Entry e;
    Type(Hole(4), "4x");
    // The answer is queued ahead of the key because the box opens while keyClick is still running;
    // Seen is read straight after it.
    e.app.boxes.Queue(QMessageBox::Ok);
    QTest::keyClick(Hole(4), '+');
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, "'4x' is not a valid integer value");
    EXPECT_EQ(e.app.boxes.Seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Hole(4)->text(), "4x");
}

// ---- Texts that are not numbers --------------------------------------------

struct BadTextCase {
    const char *what;
    const char *field; // typed into, or set when the user cannot type there
    const char *text;
    const char *left;  // the field left then
    const char *message;
    // In the order of Sums(). These values show how far the recalculation got before the bad text
    // stopped it.
    QStringList sums; // ScoreOut, ScoreIn, ScoreTotal, AdjScore, ScoreDiff afterwards
};

void PrintTo(const BadTextCase &c, std::ostream *os) { *os << c.what; }

class ScoreEntryBadText : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(ScoreEntryBadText, StopsTheRecalculationWithTheConversionMessage)
{
    const BadTextCase &c = GetParam();
    Entry e;
    ChooseCourse(1);
    TypeHoles(1, Level);
    ASSERT_EQ(Sums(), (QStringList{"36", "36", "72", "72", " 1.5"}));
    // Changed unseen: a sum that is written shows them.
    Hole(2)->setText("6");
    Hole(11)->setText("6");

    auto *field = Control<QLineEdit>(Sheet(), c.field);
    if (field->isReadOnly())
        field->setText(QString::fromUtf8(c.text));
    else
        Type(field, QString::fromUtf8(c.text));
    e.app.boxes.Queue(QMessageBox::Ok);
    // Revisit enters and leaves the field named in left, which may be another than the bad one: a
    // bad index or half sum is met while hole 1 is being summed.
    Revisit(Control<QLineEdit>(Sheet(), c.left));
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].caption, "Fairlark for Windows");
    EXPECT_EQ(e.app.boxes.Seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(Sums(), c.sums);
    EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
}

// Hole 2 went from 5 to 6 and hole 11 from 4 to 6, so fresh halves would read 37 and 38. Sums
// still at 36 were not written. Leaving hole 1 sums the front nine only: in the index case the
// total is 37 + 36 = 73, with the back nine still at its old 36. 2147483648 is one more than a
// signed 32-bit number holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreEntryBadText,
    ::testing::Values(
        BadTextCase{"Letters", "Score3", "x", "Score3", "'x' is not a valid integer value",
                    {"36", "36", "72", "72", " 1.5"}},
        BadTextCase{"Emptied", "Score12", "", "Score12", "'' is not a valid integer value",
                    {"36", "36", "72", "72", " 1.5"}},
        BadTextCase{"Blank", "Score18", " ", "Score18", "' ' is not a valid integer value",
                    {"36", "36", "72", "72", " 1.5"}},
        BadTextCase{"BeyondThirtyTwoBits", "ScoreIn", "2147483648", "Score1",
                    "'2147483648' is not a valid integer value", {"37", "2147483648", "72", "72", " 1.5"}},
        // The front nine is summed, then the total fails on the sum typed.
        BadTextCase{"ATypedSum", "ScoreIn", "3x", "Score1", "'3x' is not a valid integer value",
                    {"37", "3x", "72", "72", " 1.5"}},
        // The total is set, the adjusted score is not.
        BadTextCase{"TheIndex", "IndexField", "12,0", "Score1", "'12,0' is not a valid floating point value",
                    {"37", "36", "73", "72", " 1.5"}},
        BadTextCase{"AnAdjustedScore", "AdjScore", "7l", "AdjScore", "'7l' is not a valid floating point value",
                    {"36", "36", "72", "7l", " 1.5"}},
        BadTextCase{"TheTotal", "ScoreTotal", "7 2", "ScoreTotal", "'7 2' is not a valid integer value",
                    {"36", "36", "7 2", "72", " 1.5"}},
        BadTextCase{"APutt", "Putts2", "2a", "Putts2", "'2a' is not a valid integer value",
                    {"36", "36", "72", "72", " 1.5"}}),
    [](const auto &info) { return std::string(info.param.what); });

// ---- The course ------------------------------------------------------------

TEST(ScoreEntry, OkNeedsACourseButSaveExitDoesNot)
{
    Entry e;
    // Gives the card a score, so the missing course is what OK stops at.
    TypeHoles(1, {"5"});
    e.app.boxes.Queue(QMessageBox::Ok);
    Click(Sheet(), "OKButton");
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, "You must pick a course.");
    EXPECT_EQ(e.app.boxes.Seen()[0].caption, "Fairlark for Windows");
    EXPECT_EQ(e.app.boxes.Seen()[0].icon, QMessageBox::NoIcon);
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(FocusName(), "CourseField");
    EXPECT_TRUE(e.opener.filed.empty());

    ChooseCourse(0);
    e.Ok();
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed[0].course, "ALPHA RIDGE");

    ASSERT_TRUE(e.opener.AddScore("Pat Smith"));
    TypeTotal("90");
    Choose(Sheet(), "SaveExit1");
    ASSERT_TRUE(WaitActive(&e.opener));
    ASSERT_EQ(e.opener.filed.size(), 2u);
    // Save/Exit files the score with course, rating and slope empty, where OK refused the same
    // state. An opener has to cope with these empty texts.
    EXPECT_EQ(e.opener.filed[1].course, "");
    EXPECT_EQ(e.opener.filed[1].rating, "");
    EXPECT_EQ(e.opener.filed[1].slope, "");
}

TEST(ScoreEntry, TypingInTheCourseBoxIsRefused)
{
    Entry e;
    ChooseCourse(0);
    QComboBox *box = Card().CourseField;
    box->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_M, Qt::Key_Space, Qt::Key_Backspace}) {
        e.app.boxes.Queue(QMessageBox::Ok);
        QTest::keyClick(box, key);
    }
    ASSERT_EQ(e.app.boxes.Seen().size(), 3u);
    for (const SeenBox &seen : e.app.boxes.Seen()) {
        EXPECT_EQ(seen.text, "Click on arrow to pick a course from the list.");
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    }
    EXPECT_EQ(box->currentText(), "ALPHA RIDGE");
    EXPECT_EQ(Card().RatingField->text(), "69.4");
    // Keys that type nothing still move about the list.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentText(), "MEADOW CREEK");
    EXPECT_EQ(Card().RatingField->text(), "70.3");
}

TEST(ScoreEntry, AddCourseFilesTheCourseAndChoosesIt)
{
    Entry e(Meadow + Alpha);
    CourseDialog().CourseName->setText("LEFT OVER");
    CourseDialog().RatingField->setText("68.0");
    Click(Sheet(), "AddCourseButton");
    ASSERT_TRUE(WaitActive(fl::CourseForm));
    EXPECT_EQ(CourseDialog().CourseName->text(), "");
    EXPECT_EQ(CourseDialog().RatingField->text(), "68.0") << "the dialog's other fields keep what they held";

    // Cancel there changes nothing here.
    Click(fl::CourseForm, "CancelButton");
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(ReadFile("courses.hkc"), Meadow + Alpha);
    EXPECT_EQ(Card().CourseField->currentText(), "");
    EXPECT_FALSE(Sheet()->CoursePicked());

    Choose(Sheet(), "EditCourses1");
    ASSERT_TRUE(WaitActive(fl::CourseForm));
    Type(CourseDialog().CourseName, "birch hollow");
    Type(CourseDialog().RatingField, "71.2");
    Type(CourseDialog().SlopeField, "131");
    for (int h = 1; h <= 18; ++h)
        Type(CourseDialog().Par[static_cast<std::size_t>(h - 1)], h % 3 == 0 ? "5" : "4");
    QTest::keyClick(CourseDialog().Par[17], Qt::Key_Return);
    ASSERT_TRUE(WaitActive(Sheet()));

    // Appended to the catalogue as read and sorted, then read back in order.
    EXPECT_EQ(ReadFile("courses.hkc"),
              Alpha + Meadow + "BIRCH HOLLOW~71.2~131~78~4~4~5~4~4~5~4~4~5~4~4~5~4~4~5~4~4~5~\r\n");
    EXPECT_EQ(CourseList(), (QStringList{"ALPHA RIDGE", "BIRCH HOLLOW", "MEADOW CREEK"}));
    EXPECT_EQ(Card().CourseField->currentText(), "BIRCH HOLLOW");
    EXPECT_EQ(Card().RatingField->text(), "71.2");
    EXPECT_EQ(Card().SlopeField->text(), "131");
    EXPECT_EQ(ParField(3)->text(), "5");
    EXPECT_EQ(Card().ParOut->text(), "39");
    EXPECT_EQ(Card().ParTotal->text(), "78");
    EXPECT_EQ(Sheet()->ChosenCourseName(), "") << "only choosing from the list sets it";
    EXPECT_EQ(FocusName(), "CourseField");
    TypeTotal("88");
    e.Ok();
    ASSERT_EQ(e.opener.filed.size(), 1u) << "the course counts as chosen";
    EXPECT_EQ(e.opener.filed[0].course, "BIRCH HOLLOW");
    EXPECT_TRUE(e.app.boxes.Seen().empty());
}

TEST(ScoreEntry, OfTwoCoursesOfOneNameTheOneJustAddedIsChosen)
{
    Entry e(Alpha + Meadow);
    Click(Sheet(), "AddCourseButton");
    ASSERT_TRUE(WaitActive(fl::CourseForm));
    Type(CourseDialog().CourseName, "ALPHA RIDGE");
    Type(CourseDialog().RatingField, "66.6");
    Click(fl::CourseForm, "OKButton");
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(CourseList(), (QStringList{"ALPHA RIDGE", "ALPHA RIDGE", "MEADOW CREEK"}));
    EXPECT_EQ(Card().RatingField->text(), "66.6");
}

TEST(ScoreEntry, ACourseConfirmedForCourseMaintenanceIsNotTakenHere)
{
    Entry e(Alpha);
    Click(Sheet(), "AddCourseButton");
    ASSERT_TRUE(WaitActive(fl::CourseForm));

    // Course maintenance takes the dialog over for a course of its own.
    Click(fl::MainForm, "EditCoursesButton");
    ASSERT_TRUE(fl::CMaintForm && WaitActive(fl::CMaintForm));
    Click(fl::CMaintForm, "AddButton");
    ASSERT_TRUE(WaitActive(fl::CourseForm));
    Type(CourseDialog().CourseName, "FOR MAINTENANCE");
    Click(fl::CourseForm, "OKButton");
    ASSERT_TRUE(WaitActive(fl::CMaintForm));
    EXPECT_EQ(Rows(Control<QListWidget>(fl::CMaintForm, "CourseListBox")),
              (QStringList{"ALPHA RIDGE", "FOR MAINTENANCE"}));

    Sheet()->activateWindow();
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(ReadFile("courses.hkc"), Alpha);
    EXPECT_EQ(CourseList(), QStringList{"ALPHA RIDGE"});
    EXPECT_EQ(Card().CourseField->currentText(), "");
    EXPECT_FALSE(Sheet()->CoursePicked());

    // A course the maintenance window saved is in the box at the next activation.
    fl::CMaintForm->activateWindow();
    ASSERT_TRUE(WaitActive(fl::CMaintForm));
    Click(fl::CMaintForm, "SaveButton");
    Sheet()->activateWindow();
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(CourseList(), (QStringList{"ALPHA RIDGE", "FOR MAINTENANCE"}));
    EXPECT_TRUE(e.app.boxes.Seen().empty());
}

TEST(ScoreEntry, AddCourseIsRefusedWhenTheCatalogueIsFull)
{
    std::string file;
    for (int n = 100; n < 200; ++n)
        file += "C" + std::to_string(n) + "~70.0~113~72~\r\n";
    Entry e(file);
    ASSERT_EQ(Card().CourseField->count(), 100);
    e.app.boxes.Queue(QMessageBox::Ok);
    Click(Sheet(), "AddCourseButton");
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, fl::CourseListFullText());
    EXPECT_FALSE(fl::CourseForm->isVisible());
}

// ---- What the opener hands over ----------------------------------------------

TEST(ScoreEntry, TheNextScoreOfAGroupKeepsDateAndCourseOnAClearedSheet)
{
    Entry e;
    // The first score of a group.
    Click(Sheet(), "CancelButton");
    ASSERT_TRUE(WaitActive(&e.opener));
    e.opener.AddGroupScore("Jane Q. Golfer", fl::TGroupEntry::First);
    Type(Card().DateField, "9/1/96");
    ChooseCourse(1);
    TypeHoles(1, Level);
    e.Ok();
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed[0].date, "09/01/1996");

    e.opener.AddGroupScore("Pat Smith");
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Pat Smith");
    EXPECT_EQ(Sums(), (QStringList{"0", "0", "", "", " 0.0"}));
    EXPECT_EQ(Card().CourseField->currentText(), "MEADOW CREEK");
    EXPECT_EQ(Card().RatingField->text(), "70.3");
    EXPECT_EQ(Card().ParIn->text(), "36");
    EXPECT_EQ(Card().DateField->text(), "09/01/1996");
    TypeTotal("91");
    e.Ok();
    ASSERT_EQ(e.opener.filed.size(), 2u) << "OK without choosing the course again";

    // The course gone from the catalogue meanwhile: the sheet stays as it was.
    Hole(1)->setText("7");
    WriteFile("courses.hkc", Alpha);
    e.opener.AddGroupScore("Lee Wong");
    EXPECT_EQ(Hole(1)->text(), "7");
    EXPECT_EQ(Card().RatingField->text(), "70.3");
    EXPECT_EQ(CourseList(), QStringList{"ALPHA RIDGE"});
}

TEST(ScoreEntry, AChangedScoreShowsItsCourseAsTheCatalogueHasItNow)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha + Meadow);
    Opener opener;
    // The first opening of the run, for a score filed under another spelling
    // and with a rating the course has since lost.
    fl::TScoreRec posted;
    posted.Date = fl::DisplayToStoredDate("05/04/1996");
    posted.CourseName = "Meadow Creek";
    posted.Rating = "69.0";
    posted.Slope = "120";
    posted.Score = "80";
    posted.AdjScore = "XXX";
    for (std::size_t h = 0; h < 18; ++h) {
        posted.HoleScore[h] = h == 0 ? "9" : "0";
        posted.Putts[h] = "0";
    }
    opener.ChangeScore("Pat Smith", posted, QStringLiteral(" 3.0"));
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(Card().RatingField->text(), "70.3");
    EXPECT_EQ(Card().SlopeField->text(), "125");
    EXPECT_EQ(ParField(4)->text(), "5");
    EXPECT_EQ(Card().ParOut->text(), "36");
    // The score keeps the adjusted score it was posted with, and with none
    // ("XXX") its differential is made from the total.
    EXPECT_EQ(Card().AdjScore->text(), "XXX");
    EXPECT_EQ(Card().ScoreDiff->text(), EngineDifferential("80", "70.3", "125"));
    EXPECT_EQ(Card().CourseField->currentText(), "Meadow Creek");
    // Leaving the box, or Enter in it, chooses nothing: the score keeps the
    // course name it was filed under.
    Leave(Card().CourseField);
    EXPECT_EQ(Card().CourseField->currentText(), "Meadow Creek");
    EXPECT_EQ(Sheet()->ChosenCourseName(), "Meadow Creek");
    Card().CourseField->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card().CourseField, Qt::Key_Return);
    EXPECT_TRUE(Sheet()->isVisible()) << "Enter in the course box does nothing";
    EXPECT_EQ(Card().CourseField->currentText(), "Meadow Creek");
    Click(Sheet(), "OKButton");
    ASSERT_TRUE(WaitActive(&opener));
    ASSERT_EQ(opener.filed.size(), 1u);
    EXPECT_EQ(opener.filed[0].course, "Meadow Creek");
    EXPECT_EQ(opener.filed[0].rating, "70.3");
    EXPECT_TRUE(app.boxes.Seen().empty());

    // Nor does leaving the box choose a course for an entry that has none.
    ASSERT_TRUE(opener.AddScore("Pat Smith"));
    Card().CourseField->setFocus(Qt::TabFocusReason);
    Leave(Card().CourseField);
    EXPECT_FALSE(Sheet()->CoursePicked());

    // A card that is not as posted: the activation's differential finds no
    // adjusted score and takes the total, before stroke control makes the 9
    // count for 6.
    Click(Sheet(), "CancelButton");
    ASSERT_TRUE(WaitActive(&opener));
    ASSERT_TRUE(opener.AddScore("Pat Smith", QStringLiteral(" 3.0")));
    ChooseCourse(1);
    Type(Hole(1), "9");
    Type(Card().ScoreTotal, "80");
    Type(Card().AdjScore, "XXX");
    Card().CommentField->setFocus(Qt::MouseFocusReason);
    opener.activateWindow();
    ASSERT_TRUE(WaitActive(&opener));
    Sheet()->activateWindow();
    ASSERT_TRUE(WaitActive(Sheet()));
    EXPECT_EQ(Card().AdjScore->text(), "77");
    EXPECT_EQ(Card().ScoreDiff->text(), EngineDifferential("80", "70.3", "125"));
    Click(Sheet(), "CancelButton");
}

// A score confirmed while the window that opened its entry has gone (closed
// or hidden) is dropped: it is neither taken when that window comes back nor
// handed to the next entry's opener.
TEST(ScoreEntry, AScoreWhoseOpenerHasGoneIsDropped)
{
    Entry e;
    ChooseCourse(0);
    TypeTotal("90");
    e.opener.hide();
    Click(Sheet(), "OKButton");
    EXPECT_FALSE(Sheet()->isVisible());
    e.opener.show();
    e.opener.activateWindow();
    ASSERT_TRUE(WaitActive(&e.opener));
    EXPECT_TRUE(e.opener.filed.empty());

    Opener other(QStringLiteral("OtherOpener"));
    ASSERT_TRUE(other.AddScore("Pat Smith"));
    Click(Sheet(), "CancelButton");
    ASSERT_TRUE(WaitActive(&other));
    e.opener.activateWindow();
    ASSERT_TRUE(WaitActive(&e.opener));
    EXPECT_TRUE(other.filed.empty());
    EXPECT_TRUE(e.opener.filed.empty());
    EXPECT_TRUE(e.app.boxes.Seen().empty());
}

// A take-over that fails shows the stop box over its opener, and the program
// goes on: the activation still runs, and the next entry hands back as before.
TEST(ScoreEntry, ATakeOverThatFailsShowsTheStopBox)
{
    AppFixture app;
    WriteFile("courses.hkc", Alpha);
    Opener opener;
    Sheet()->OpenForNewScore(&opener, QStringLiteral("Pat Smith"), {QStringLiteral(" 0.0")},
                             [](const fl::TConfirmedScore &) { throw fl::EFailure("The score file is locked."); });
    ASSERT_TRUE(WaitActive(Sheet()));
    ChooseCourse(0);
    TypeTotal("90");
    app.boxes.Queue(QMessageBox::Ok);
    Click(Sheet(), "OKButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.boxes.Seen().empty(); }, 1000));
    EXPECT_EQ(app.boxes.Seen()[0].text, "The score file is locked.");
    EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
    ASSERT_TRUE(WaitActive(&opener));

    ASSERT_TRUE(opener.AddScore("Pat Smith"));
    ChooseCourse(0);
    TypeTotal("91");
    Click(Sheet(), "OKButton");
    ASSERT_TRUE(WaitActive(&opener));
    ASSERT_EQ(opener.filed.size(), 1u);
    EXPECT_EQ(opener.filed[0].score, "91");
}

TEST(ScoreEntry, AnOpenEntryIsNotTakenOverByAnotherOpener)
{
    Entry e;
    ChooseCourse(0);
    TypeHoles(1, {"5", "4"});
    Type(Hole(3), "6"); // typed, not yet left

    Opener other(QStringLiteral("OtherOpener"));
    e.app.boxes.Queue(QMessageBox::Ok);
    EXPECT_FALSE(other.AddScore("Pat Smith"));
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, "A score is being entered for Jane Q. Golfer. Finish or cancel it first.");
    EXPECT_TRUE(WaitActive(Sheet())) << "the open entry comes to the front";
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Jane Q. Golfer");
    EXPECT_EQ(Sheet()->EntryGolfer(), "Jane Q. Golfer");
    EXPECT_EQ(Card().CourseField->currentText(), "ALPHA RIDGE");
    EXPECT_EQ(Hole(1)->text(), "5");
    EXPECT_EQ(Hole(3)->text(), "6");

    e.Ok();
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed[0].holes.mid(0, 3), (QStringList{"5", "4", "6"}));

    // Hidden, the window opens for anyone.
    EXPECT_FALSE(Sheet()->RefuseWhileBusy(&other));
    other.activateWindow();
    ASSERT_TRUE(WaitActive(&other));
    ASSERT_TRUE(other.AddScore("Pat Smith"));
    EXPECT_EQ(Sheet()->windowTitle(), "Enter Score - Pat Smith");
    ChooseCourse(0);
    TypeTotal("92");
    Click(Sheet(), "OKButton");
    ASSERT_TRUE(WaitActive(&other));
    EXPECT_EQ(other.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed.size(), 1u) << "the result is the other opener's";
}

// ---- Date and commands -------------------------------------------------------

TEST(ScoreEntry, TheDateIsNormalisedAndAnInvalidOneRefused)
{
    Entry e;
    ChooseCourse(0);
    Hole(1)->setText("4");
    Card().ScoreTotal->setText("88");
    Type(Card().DateField, "8/26/96");
    Leave(Card().DateField);
    EXPECT_EQ(Card().DateField->text(), "08/26/1996");

    Type(Card().DateField, "Aug 26 96");
    Leave(Card().DateField);
    EXPECT_EQ(Card().DateField->text(), "");
    e.app.boxes.Queue(QMessageBox::Ok);
    Click(Sheet(), "OKButton");
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, "You must enter a valid date.");
    EXPECT_EQ(e.app.boxes.Seen()[0].icon, QMessageBox::NoIcon);
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(FocusName(), "DateField");

    // Enter in the date leaves it for the holes, the date normalised; a
    // date typed and never left goes out by Save/Exit from the menu as
    // leaving the field would have left it.
    QTest::keyClicks(Card().DateField, "090196");
    QTest::keyClick(Card().DateField, Qt::Key_Return);
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(FocusName(), "Score1");
    EXPECT_EQ(Card().DateField->text(), "09/01/1996");
    e.Ok();
    ASSERT_TRUE(WaitActive(&e.opener));
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed[0].date, "09/01/1996");

    ASSERT_TRUE(e.opener.AddScore("Pat Smith"));
    Card().ScoreTotal->setText("90");
    Type(Card().DateField, "1.5.81");
    Choose(Sheet(), "SaveExit1");
    ASSERT_TRUE(WaitActive(&e.opener));
    ASSERT_EQ(e.opener.filed.size(), 2u);
    EXPECT_EQ(e.opener.filed[1].date, "01/05/1981");

    ASSERT_TRUE(e.opener.AddScore("Lee Wong"));
    Type(Card().DateField, "1/5/199");
    e.app.boxes.Queue(QMessageBox::Ok);
    Choose(Sheet(), "SaveExit1");
    ASSERT_EQ(e.app.boxes.Seen().size(), 2u);
    EXPECT_EQ(e.app.boxes.Seen()[1].text, "You must enter a valid date.");
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(e.opener.filed.size(), 2u);
}

// Enter is the habit of moving to the next field: in the 42 fields of the
// card it moves on as Tab does, and a round goes out only by OK.
TEST(ScoreEntry, EnterInTheGridMovesOnAsTabDoes)
{
    Entry e;
    ChooseCourse(1);
    QTest::mouseClick(Hole(1), Qt::LeftButton);
    QTest::keyClicks(Hole(1), "6");
    QTest::keyClick(Hole(1), Qt::Key_Return);
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(FocusName(), "Putts1");
    EXPECT_EQ(Sums().mid(0, 4), (QStringList{"6", "0", "6", "6"}));

    // From every field of the card, Enter goes where Tab goes.
    std::vector<QLineEdit *> grid;
    const TCardControls card = Card();
    for (const auto *row : {&card.Score, &card.Putts})
        grid.insert(grid.end(), row->begin(), row->end());
    grid.insert(grid.end(), {Card().ScoreOut, Card().ScoreIn, Card().ScoreTotal, Card().PuttsOut,
                             Card().PuttsIn, Card().PuttsTotal});
    for (QLineEdit *field : grid) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_Tab);
        const QString byTab = FocusName();
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_Enter);
        EXPECT_EQ(FocusName(), byTab);
        EXPECT_TRUE(Sheet()->isVisible());
    }
    EXPECT_TRUE(e.opener.filed.empty());
    EXPECT_TRUE(e.app.boxes.Seen().empty());

    // Outside the card Enter is OK, and so is Alt+O.
    Type(Card().CommentField, "calm");
    QTest::keyClick(Card().CommentField, Qt::Key_Return);
    ASSERT_TRUE(WaitActive(&e.opener));
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed[0].holes[0], "6");
    ASSERT_TRUE(e.opener.AddScore("Pat Smith"));
    ChooseCourse(1);
    TypeTotal("93");
    QTest::keyClick(Card().CommentField, Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(WaitActive(&e.opener));
    ASSERT_EQ(e.opener.filed.size(), 2u);
    EXPECT_EQ(e.opener.filed[1].score, "93");
}

TEST(ScoreEntry, EnterInTheCourseBoxDoesNothingAndACardWithoutAScoreIsRefused)
{
    Entry e;
    ChooseCourse(1);
    Card().CourseField->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Card().CourseField, Qt::Key_Return);
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(FocusName(), "CourseField");
    EXPECT_TRUE(e.app.boxes.Seen().empty());

    // No total, or a total of 0 with every hole at 0: OK and Save/Exit say so
    // and put the focus on the total.
    const std::vector<std::function<void()>> commands{[] { Click(Sheet(), "OKButton"); },
                                                      [] { Choose(Sheet(), "SaveExit1"); }};
    for (const char *total : {"", "0", "00"}) {
        for (const auto &command : commands) {
            SCOPED_TRACE(total);
            Card().ScoreTotal->setText(QString::fromLatin1(total));
            Card().CommentField->setFocus(Qt::TabFocusReason);
            e.app.boxes.Queue(QMessageBox::Ok);
            command();
            ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
            EXPECT_EQ(e.app.boxes.Seen()[0].text, "You must enter a score.");
            EXPECT_EQ(e.app.boxes.Seen()[0].icon, QMessageBox::NoIcon);
            EXPECT_TRUE(Sheet()->isVisible());
            EXPECT_EQ(FocusName(), "ScoreTotal");
            e.app.boxes.ClearSeen();
        }
    }
    EXPECT_TRUE(e.opener.filed.empty());
    TypeTotal("88");
    e.Ok();
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed[0].score, "88");
}

// However a cell of the card gets the focus, what is typed replaces its text:
// a click into a "0" and a 6 give 6, not 60.
TEST(ScoreEntry, ACellSelectsItsWholeTextHoweverItIsEntered)
{
    Entry e;
    ChooseCourse(1);
    for (QLineEdit *cell : {Hole(1), Hole(2), Putt(9), Hole(18), Card().ScoreTotal, Card().ScoreOut}) {
        SCOPED_TRACE(cell->objectName().toStdString());
        cell->setText("0");
        for (const QPoint at : {QPoint(2, cell->height() / 2), QPoint(cell->width() - 3, cell->height() / 2)}) {
            QTest::mouseClick(cell, Qt::LeftButton, {}, at);
            ASSERT_TRUE(cell->hasFocus());
            QTest::keyClicks(cell, "6");
            EXPECT_EQ(cell->text(), "6");
            Card().DateField->setFocus(Qt::MouseFocusReason);
        }
        // Reached by the window's own move as well.
        cell->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(cell, "7");
        EXPECT_EQ(cell->text(), "7");
        Card().DateField->setFocus(Qt::MouseFocusReason);
    }
}

// What a hole cell, the total or the adjusted score lets through is what the
// score file gives back.
TEST(ScoreEntry, EveryHoleValueACellTakesComesBackFromTheFile)
{
    Entry e;
    ChooseCourse(1);
    QStringList typed;
    for (int width = 1; width <= 5; ++width)
        typed << QString(width, QLatin1Char('9')) << QStringLiteral("-") + QString(width, QLatin1Char('1'));
    typed << QStringLiteral(" 5") << QStringLiteral("05") << QStringLiteral("+7");
    WriteFile("ROUND.hkp", "");
    for (const QString &text : typed) {
        SCOPED_TRACE(text.toStdString());
        Type(Hole(3), text);
        Type(Putt(3), text);
        Type(Card().ScoreTotal, text);
        Type(Card().AdjScore, text);
        ASSERT_LE(Hole(3)->text().size(), fl::HoleValueReadWidth);
        fl::TScoreTable table;
        fl::AppendScore(table, "ROUND", Sheet()->ConfirmedScore());
        fl::TScoreTable back;
        fl::LoadScores(back, "ROUND");
        ASSERT_EQ(back.Count(), 1);
        EXPECT_EQ(QString::fromStdString(std::string(fl::TrueText(back[1].HoleScore[2]))), Hole(3)->text());
        EXPECT_EQ(QString::fromStdString(std::string(fl::TrueText(back[1].Putts[2]))), Putt(3)->text());
        EXPECT_EQ(QString::fromStdString(std::string(fl::TrueText(back[1].Score))), Card().ScoreTotal->text());
        EXPECT_EQ(QString::fromStdString(std::string(fl::TrueText(back[1].AdjScore))), Card().AdjScore->text());
        fl::SaveScores(fl::TScoreTable{}, "ROUND");
    }
    // The step keys stop where the cell does.
    Type(Hole(4), "99");
    QTest::keyClick(Hole(4), '+');
    EXPECT_EQ(Hole(4)->text(), "99");
    Putt(4)->setText("-9");
    QTest::keyClick(Putt(4), '-');
    EXPECT_EQ(Putt(4)->text(), "-9");
    QTest::keyClick(Putt(4), '+');
    EXPECT_EQ(Putt(4)->text(), "-8");
}

// A letter in a hole is told of once for each change of the field; the user
// can always go back and mend it, and it is never handed over.
TEST(ScoreEntry, AFieldThatIsNoNumberIsToldOnceAndNeverHandedOver)
{
    Entry e;
    ChooseCourse(1);
    TypeHoles(1, {"5"});
    Type(Hole(2), "x");
    e.app.boxes.Queue(QMessageBox::Ok);
    Leave(Hole(2));
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, "'x' is not a valid integer value");
    e.app.boxes.ClearSeen();
    ASSERT_TRUE(WaitActive(Sheet()));

    // Moving on about the card says nothing more, and what is typed lands.
    TypeHoles(3, {"4", "3"});
    QTest::mouseClick(Hole(2), Qt::LeftButton);
    EXPECT_TRUE(Hole(2)->hasFocus()) << "the click that mends it goes where it was aimed";
    EXPECT_TRUE(e.app.boxes.Seen().empty());
    EXPECT_EQ(Hole(3)->text(), "4");
    EXPECT_EQ(Hole(4)->text(), "3");

    // A new text that is no number is told of again.
    QTest::keyClicks(Hole(2), "y");
    e.app.boxes.Queue(QMessageBox::Ok);
    Leave(Hole(2));
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, "'y' is not a valid integer value");
    e.app.boxes.ClearSeen();
    ASSERT_TRUE(WaitActive(Sheet()));

    // OK and Save/Exit refuse it with the message and the focus on it.
    TypeTotal("80");
    for (const auto &command : std::vector<std::function<void()>>{[] { Click(Sheet(), "OKButton"); },
                                                                   [] { Choose(Sheet(), "SaveExit1"); }}) {
        Card().CommentField->setFocus(Qt::TabFocusReason);
        e.app.boxes.Queue(QMessageBox::Ok);
        command();
        ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
        EXPECT_EQ(e.app.boxes.Seen()[0].text, "'y' is not a valid integer value");
        EXPECT_TRUE(Sheet()->isVisible());
        EXPECT_EQ(FocusName(), "Score2");
        e.app.boxes.ClearSeen();
        ASSERT_TRUE(WaitActive(Sheet()));
    }
    // So does Enter outside the card, twice over.
    for (int k = 0; k < 2; ++k) {
        Card().CommentField->setFocus(Qt::TabFocusReason);
        e.app.boxes.Queue(QMessageBox::Ok);
        QTest::keyClick(Card().CommentField, Qt::Key_Return);
        ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
        EXPECT_EQ(FocusName(), "Score2");
        e.app.boxes.ClearSeen();
        ASSERT_TRUE(WaitActive(Sheet()));
    }
    EXPECT_TRUE(e.opener.filed.empty());

    QTest::keyClicks(Hole(2), "5");
    Leave(Hole(2));
    EXPECT_EQ(Sums().mid(0, 3), (QStringList{"17", "0", "17"}));
    Choose(Sheet(), "SaveExit1");
    ASSERT_TRUE(WaitActive(&e.opener));
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed[0].holes.mid(0, 4), (QStringList{"5", "5", "4", "3"}));
    EXPECT_TRUE(e.app.boxes.Seen().empty());
}

// The jump from hole 1 at "0" to the total is the forward walk's; a click
// elsewhere goes where the user clicked.
TEST(ScoreEntry, LeavingHoleOneByAClickGoesWhereTheClickWent)
{
    Entry e;
    ChooseCourse(1);
    Hole(1)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(Card().DateField, Qt::LeftButton);
    EXPECT_EQ(FocusName(), "DateField");
    QTest::keyClicks(Card().DateField, "1");
    EXPECT_EQ(Card().ScoreTotal->text(), "");
    Hole(1)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(Putt(1), Qt::LeftButton);
    EXPECT_EQ(FocusName(), "Putts1");
    // Backwards is not the walk to the total either.
    Hole(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Hole(1), Qt::Key_Backtab);
    EXPECT_EQ(FocusName(), "DateField");
    Hole(1)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Hole(1), Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "ScoreTotal");
}

TEST(ScoreEntry, SaveExitSumsTheFieldItFindsTheFocusIn)
{
    Entry e;
    ChooseCourse(1);
    // Hole 12 is typed and not left, so the sheet has no total yet. Save/Exit has to do the
    // summing itself first; otherwise it would refuse the card for want of a score.
    Type(Hole(12), "8");
    Choose(Sheet(), "SaveExit1");
    ASSERT_TRUE(WaitActive(&e.opener));
    ASSERT_EQ(e.opener.filed.size(), 1u);
    EXPECT_EQ(e.opener.filed[0].score, "8");
    EXPECT_EQ(e.opener.filed[0].adjusted, "6") << "the 8 counts for 6";
}

TEST(ScoreEntry, CancelExitAndTheFrameFileNothing)
{
    Entry e;
    ChooseCourse(0);
    TypeHoles(1, Level);
    // Escape asks first, and No is the answer Enter gives.
    e.app.boxes.Queue(QMessageBox::No);
    QTest::keyClick(Hole(5), Qt::Key_Escape);
    ASSERT_EQ(e.app.boxes.Seen().size(), 1u);
    EXPECT_EQ(e.app.boxes.Seen()[0].text, "Discard this score?");
    EXPECT_EQ(e.app.boxes.Seen()[0].caption, "Confirm");
    EXPECT_EQ(e.app.boxes.Seen()[0].buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(e.app.boxes.Seen()[0].defaultButton, "No");
    EXPECT_TRUE(Sheet()->isVisible());
    EXPECT_EQ(Hole(5)->text(), "4") << "No keeps the sheet as it was";
    e.app.boxes.Queue(QMessageBox::Yes);
    QTest::keyClick(Card().CourseField, Qt::Key_Escape);
    ASSERT_TRUE(WaitActive(&e.opener));
    EXPECT_FALSE(Sheet()->isVisible());
    e.app.boxes.ClearSeen();
    EXPECT_TRUE(e.opener.filed.empty());

    ASSERT_TRUE(e.opener.AddScore("Lee Wong"));

    Choose(Sheet(), "Exit1");
    ASSERT_TRUE(WaitActive(&e.opener));
    ASSERT_TRUE(e.opener.AddScore("Pat Smith"));
    ChooseCourse(0);
    Sheet()->close();
    ASSERT_TRUE(WaitActive(&e.opener));
    EXPECT_FALSE(Sheet()->isVisible());
    EXPECT_TRUE(e.opener.filed.empty());
    EXPECT_TRUE(e.app.boxes.Seen().empty());
}

TEST(ScoreEntry, HelpOpensItsPageAndAboutOpensTheAboutBox)
{
    Entry e;
    Choose(Sheet(), "Help2");
    EXPECT_TRUE(e.app.boxes.Seen().empty());
    {
        fl::THelpForm *help = fl::ShowHelpContents();
        Click(help, "BackButton");
        EXPECT_EQ(Control<QTextBrowser>(help, "HelpBrowser")->source().fileName(), "ScoreForm.html");
        help->close();
    }

    for (const auto &open : std::vector<std::function<void()>>{
             [] { Choose(Sheet(), "AboutFairlark1"); },
             [] { QTest::mouseClick(Control<QWidget>(Sheet(), "Image1"), Qt::LeftButton); }}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            seen = QTest::qWaitFor([] { return fl::AboutBox && fl::AboutBox->isActiveWindow(); }, 1000);
            if (seen)
                Click(fl::AboutBox, "OKButton");
        });
        open();
        EXPECT_TRUE(seen);
        EXPECT_TRUE(WaitActive(Sheet()));
    }
}

// ---- The look of the card ----------------------------------------------------

TEST(ScoreEntry, TheCardLinesUpUnderTheHoleNumbersAndNothingIsCutOff)
{
    Entry e;
    ChooseCourse(0);
    const auto centre = [](QWidget *w) { return w->mapTo(Sheet(), w->rect().center()).x(); };
    const QStringList titles{"Label9",  "Label10", "Label11", "Label12", "Label13", "Label14", "Label15",
                             "Label16", "Label17", "Label18", "Label19", "Label20", "Label21", "Label22",
                             "Label23", "Label24", "Label25", "Label26", "Label27", "Label28", "Label34"};
    std::vector<std::array<QLineEdit *, 3>> columns;
    for (std::size_t i = 0; i < 18; ++i)
        columns.push_back({Card().Par[i], Card().Score[i], Card().Putts[i]});
    using Column = std::array<QLineEdit *, 3>;
    columns.insert(columns.begin() + 9, Column{Card().ParOut, Card().ScoreOut, Card().PuttsOut});
    columns.insert(columns.begin() + 19, Column{Card().ParIn, Card().ScoreIn, Card().PuttsIn});
    columns.push_back(Column{Card().ParTotal, Card().ScoreTotal, Card().PuttsTotal});
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(titles.size()));
    int left = -1;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        auto *title = Control<QLabel>(Sheet(), titles[static_cast<int>(c)].toLatin1().constData());
        for (QLineEdit *cell : columns[c]) {
            EXPECT_LE(std::abs(centre(cell) - centre(title)), 1) << cell->objectName().toStdString();
            // Three characters fit inside the frame and margins.
            EXPECT_GE(cell->contentsRect().width() - 4, cell->fontMetrics().horizontalAdvance("188"))
                << cell->objectName().toStdString();
        }
        EXPECT_GT(centre(title), left) << "columns run left to right";
        left = centre(title);
    }
    // Each row of the grid on one line.
    for (int h = 2; h <= 18; ++h) {
        EXPECT_EQ(Hole(h)->mapTo(Sheet(), QPoint()).y(), Hole(1)->mapTo(Sheet(), QPoint()).y());
        EXPECT_EQ(Putt(h)->mapTo(Sheet(), QPoint()).y(), Putt(1)->mapTo(Sheet(), QPoint()).y());
    }
    EXPECT_LT(ParField(1)->y(), Hole(1)->y());
    EXPECT_LT(Hole(1)->y(), Putt(1)->y());

    // Every control shown lies inside the window at its full size.
    const QRect inside = Sheet()->rect();
    for (QWidget *w : Sheet()->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(Sheet()) || w->isWindow())
            continue;
        const QRect r(w->mapTo(Sheet(), QPoint()), w->size());
        EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        }
    }
    EXPECT_EQ(Sheet()->minimumSize(), Sheet()->maximumSize()) << "the frame is fixed";
    // The comment holds one line and is drawn one line tall, as the date is.
    EXPECT_EQ(Card().CommentField->height(), Card().DateField->height());
    EXPECT_FALSE(Control<QLabel>(Sheet(), "Image1")->pixmap().isNull());
}

// The differential box holds every word a WHS round without a differential
// shows in its place ("pending", not "ending"), and the widest figure.
TEST(ScoreEntry, TheDifferentialBoxShowsEachWordWhole)
{
    Entry e;
    QLineEdit *box = Card().ScoreDiff;
    for (const fl::WhsStatus status : {fl::WhsStatus::Short, fl::WhsStatus::Pending, fl::WhsStatus::Unusable}) {
        fl::TWhsLine line;
        line.Status = status;
        box->setText(QString::fromStdString(fl::WhsDifferentialText(line)));
        EXPECT_TRUE(fl::ShowsWhole(box)) << box->text().toStdString();
    }
    box->setText(QStringLiteral("-99.9"));
    EXPECT_TRUE(fl::ShowsWhole(box));
}
