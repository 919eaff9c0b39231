#include "reports/hndicp.h"
#include "ui/help.h"
#include "reports/sheetlines.h"
#include "shell/aboutbox.h"
#include "shell/mainform.h"
#include "support/choice.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/printing.h"
#include "ui/method.h"
#include "ui/textfield.h"

#include "data/roster.h"

#include <gtest/gtest.h>

#include <QTextBrowser>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPageLayout>
#include <QPrinter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <filesystem>
#include <string>

using namespace fltest;

// Texts print as texts in the failures.
void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

using Answer = ChoiceAnswerer::Answer;

namespace {

// Sorted by name: EAGLE BEND, PINE VALLEY, SHORT HILLS.
const std::string Catalogue = "PINE VALLEY~71.2~130~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n"
                              "SHORT HILLS~62.0~95~60~\r\n"
                              "EAGLE BEND~69.8~113~71~\r\n";
constexpr int EagleBend = 0;
constexpr int PineValley = 1;
constexpr int ShortHills = 2;

const fl::CalendarDate SheetDay{2024, 3, 7};

// The sheets are dated SheetDay while the test runs.
struct FixedSheetDate {
    FixedSheetDate() { fl::SetSheetDate([] { return SheetDay; }); }
    ~FixedSheetDate() { fl::SetSheetDate({}); }
};

// The date of line 1 as the system writes it.
std::string SheetDayText()
{
    const std::string sep = fl::DateSeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    return "03" + sep + "07" + sep + "2024";
}

// The window of a test, opened by the main window for a golfer on the
// catalogue the test has laid out.
struct HandicapWindow {
    explicit HandicapWindow(const QString &index = QStringLiteral("12.3"),
                            const QString &name = QStringLiteral("Pat Doe"),
                            const QString &shortName = QStringLiteral("PATDOE"))
    {
        form = fl::OpenCourseHandicap(fl::MainForm, name, shortName, index);
        if (!WaitActive(form))
            throw std::runtime_error("the course handicap window did not open");
        courses = Control<QComboBox>(form, "CourseField");
    }

    QString Text(const char *field) const { return Control<QLineEdit>(form, field)->text(); }
    QStringList Figures() const
    {
        return {Text("RatingField"), Text("SlopeField"), Text("ParField"), Text("IndexField")};
    }

    // Opens the list and clicks the course in it, as the user picks one.
    void Pick(int row)
    {
        courses->showPopup();
        QAbstractItemView *list = courses->view();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, 1000))
            throw std::runtime_error("the course list did not open");
        const QModelIndex item = list->model()->index(row, 0);
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
        (void)QTest::qWaitFor([list] { return !list->isVisible(); }, 1000);
        WaitActive(form);
    }

    QPointer<fl::THandicapForm> form;
    QComboBox *courses = nullptr;
};

QStringList Rows(const QComboBox *box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

// The boxes with their texts, in order.
QStringList Texts(const std::vector<SeenBox> &boxes)
{
    QStringList texts;
    for (const SeenBox &box : boxes)
        texts << box.text;
    return texts;
}

std::string Joined(const std::vector<std::string> &lines)
{
    std::string bytes;
    for (const std::string &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

} // namespace

TEST(HandicapWindow, OpensForTheGolferWithTheCataloguesCoursesAndNonePicked)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    HandicapWindow w;
    EXPECT_EQ(w.form->windowTitle(), "Course Handicap - Pat Doe");
    EXPECT_EQ(Rows(w.courses), (QStringList{"EAGLE BEND", "PINE VALLEY", "SHORT HILLS"})) << "sorted by name";
    EXPECT_EQ(w.courses->currentText(), "");
    EXPECT_EQ(w.Text("Hdcp1"), "Please select a course.");
    EXPECT_EQ(w.Text("Hdcp2"), "");
    EXPECT_EQ(w.Figures(), (QStringList{"", "", "", "12.3"}));
    EXPECT_EQ(w.form->HandedGolfer(), "Pat Doe");
    EXPECT_EQ(w.form->HandedShortName(), "PATDOE");
    for (const char *field : {"RatingField", "SlopeField", "ParField", "IndexField", "Hdcp1", "Hdcp2"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(Control<QLineEdit>(w.form, field)->isReadOnly());
        EXPECT_FALSE(Control<QLineEdit>(w.form, field)->focusPolicy() & Qt::TabFocus) << "outside the tab order";
    }

    // A fixed dialog frame.
    const Qt::WindowFlags flags = w.form->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.form->minimumSize(), w.form->maximumSize());

    // The course box shows a name of 30 capitals whole.
    QStyleOptionComboBox option;
    option.initFrom(w.courses);
    const QRect text =
        w.courses->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w.courses);
    EXPECT_GE(text.width(), w.courses->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('W'))));

    // Each command opens a window of its own.
    HandicapWindow second(QStringLiteral(" 5.0"), QStringLiteral("Al Bo"), QStringLiteral("ALBO"));
    EXPECT_NE(second.form, w.form);
    EXPECT_EQ(second.form->windowTitle(), "Course Handicap - Al Bo");
    EXPECT_EQ(w.form->windowTitle(), "Course Handicap - Pat Doe");
}

// Each pick shows the course's figures and works the golfer's handicap and
// predicted score out afresh.
TEST(HandicapWindow, APickShowsTheCourseAndTheTwoSentences)
{
    struct Case {
        const char *index;
        int row;
        QStringList figures;
        const char *handicap;
        const char *predicted;
    };
    const Case cases[] = {
        {"12.3", PineValley, {"71.2", "130", "72", "12.3"}, "14", "86"},
        {"12.3", ShortHills, {"62.0", "95", "60", "12.3"}, "10", "70"},
        {"-1.2", PineValley, {"71.2", "130", "72", "-1.2"}, "-1", "71"},
        {" 5.0", EagleBend, {"69.8", "113", "71", " 5.0"}, "5", "76"},
        {"12.5", EagleBend, {"69.8", "113", "71", "12.5"}, "12", "83"},
        {"13.5", EagleBend, {"69.8", "113", "71", "13.5"}, "14", "85"},
    };
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        SCOPED_TRACE(c.row);
        HandicapWindow w(QString::fromLatin1(c.index));
        w.Pick(c.row);
        EXPECT_EQ(w.Figures(), c.figures);
        EXPECT_EQ(w.Text("Hdcp1"), QStringLiteral("Handicap for Pat Doe at this course is: ") + c.handicap);
        EXPECT_EQ(w.Text("Hdcp2"), QStringLiteral("Predicted score for Pat Doe is: ") + c.predicted);
        w.form->close();
    }
}

// Beside the sentences, the score to beat at the course picked, worked out
// from the golfer's scores on file as the golfer list's index is.
TEST(HandicapWindow, APickShowsTheScoreToBeatThere)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue + "ZED RATING~7x.1~120~72~\r\n");
    // Totals at EAGLE BEND, 69.8 and 113: differentials 10.2 to 18.2, the
    // index 10.2 * 0.96 = 9.8. A sixth keeps one used: 10.1 * 0.96 = 9.696
    // lowers it, 10.2 does not.
    std::string scores;
    for (const char *score : {"80", "82", "84", "86", "88"}) {
        scores += std::string("20240301~EAGLE BEND~") + score + "~69.8~113~~";
        for (int k = 0; k < 36; ++k)
            scores += "0~";
        scores += std::string(score) + "~\r\n";
    }
    WriteFile("PATDOE.hkp", scores);
    HandicapWindow w(QStringLiteral(" 9.8"));
    auto *line = Control<QLabel>(w.form, "NextRoundLabel");
    EXPECT_EQ(line->text(), "");
    // 79 at EAGLE BEND is 9.2 (80 is 10.2); 82 at PINE VALLEY is 9.4 (83,
    // 10.3); 70 at SHORT HILLS is 9.5 (71, 10.7).
    for (const auto &[row, text] : {std::pair{EagleBend, "Shoot 79 or better at EAGLE BEND to lower the index."},
                                    std::pair{PineValley, "Shoot 82 or better at PINE VALLEY to lower the index."},
                                    std::pair{ShortHills, "Shoot 70 or better at SHORT HILLS to lower the index."}}) {
        w.Pick(row);
        EXPECT_EQ(line->text(), text);
    }
    EXPECT_EQ(w.Text("Hdcp1"), "Handicap for Pat Doe at this course is: 8");
    EXPECT_EQ(w.Text("Hdcp2"), "Predicted score for Pat Doe is: 68");
    // A rating that is no number takes no part in the sentences: they stand,
    // and the line says nothing.
    w.Pick(3);
    EXPECT_EQ(w.Text("Hdcp1"), "Handicap for Pat Doe at this course is: 10");
    EXPECT_EQ(line->text(), "");
    w.form->close();

    // Too few scores; no score file at all.
    WriteFile("FEW.hkp", scores.substr(0, scores.size() / 5 * 2));
    HandicapWindow few(QStringLiteral(" 0.0"), QStringLiteral("Lee Few"), QStringLiteral("FEW"));
    few.Pick(EagleBend);
    EXPECT_EQ(Control<QLabel>(few.form, "NextRoundLabel")->text(), "3 more usable scores give an index.");
    few.form->close();
    HandicapWindow none(QStringLiteral(" 0.0"), QStringLiteral("Nobody"), QStringLiteral("NOBODY"));
    none.Pick(EagleBend);
    // A golfer without a file has no scores yet.
    EXPECT_EQ(Control<QLabel>(none.form, "NextRoundLabel")->text(), "5 more usable scores give an index.");
    EXPECT_EQ(none.Text("Hdcp1"), "Handicap for Nobody at this course is: 0");
}

TEST(HandicapWindow, ComingBackKeepsTheSentencesAndSetsTheCaptionAgain)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    HandicapWindow w;
    w.Pick(PineValley);
    w.form->setWindowTitle(QStringLiteral("Course Handicap"));
    fl::MainForm->activateWindow();
    ASSERT_TRUE(WaitActive(fl::MainForm));
    w.form->activateWindow();
    ASSERT_TRUE(WaitActive(w.form));
    EXPECT_EQ(w.form->windowTitle(), "Course Handicap - Pat Doe");
    EXPECT_EQ(w.Text("Hdcp1"), "Handicap for Pat Doe at this course is: 14");
    EXPECT_EQ(w.Text("Hdcp2"), "Predicted score for Pat Doe is: 86");

    // A later pick replaces them.
    w.Pick(ShortHills);
    EXPECT_EQ(w.Text("Hdcp1"), "Handicap for Pat Doe at this course is: 10");
}

// A course comes only from the list: a typed key is refused with a message,
// and the keys and the wheel that would step the box along do nothing.
TEST(HandicapWindow, TypingIntoTheCourseBoxIsRefused)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    HandicapWindow w;
    w.courses->setFocus();
    for (const char key : {'P', 's', '1', ' '}) {
        SCOPED_TRACE(key);
        app.boxes.Queue(QMessageBox::Ok);
        QTest::keyClick(w.courses, key);
        ASSERT_EQ(app.boxes.Seen().size(), 1u);
        EXPECT_EQ(app.boxes.Seen()[0].text, "Click on arrow to pick a course from the list.");
        EXPECT_EQ(app.boxes.Seen()[0].caption, "Fairlark for Windows");
        EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::NoIcon);
        app.boxes.ClearSeen();
        EXPECT_EQ(w.courses->currentIndex(), -1);
    }
    EXPECT_EQ(w.Text("Hdcp1"), "Please select a course.");
    EXPECT_TRUE(app.boxes.Seen().empty());

    // After a pick the course stays as picked.
    w.Pick(ShortHills);
    app.boxes.Queue(QMessageBox::Ok);
    QTest::keyClick(w.courses, 'E');
    EXPECT_EQ(w.courses->currentText(), "SHORT HILLS");
    EXPECT_EQ(w.Text("Hdcp1"), "Handicap for Pat Doe at this course is: 10");
}

// A text that is no number stops the pick where it is: the figures filled so
// far stay, the sentences keep what they said, and no course counts as picked.
TEST(HandicapWindow, ATextThatIsNoNumberStopsThePick)
{
    struct Case {
        const char *index;
        const char *course;
        const char *failure;
    };
    const Case cases[] = {
        {"12.3", "BAD SLOPE~70.1~1x3~72~\r\n", "'1x3' is not a valid floating point value"},
        {"12.3", "BAD PAR~70.1~120~7a~\r\n", "'7a' is not a valid integer value"},
        {"", "GOOD~70.1~120~72~\r\n", "'' is not a valid floating point value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.course);
        AppFixture app;
        WriteFile("courses.hkc", c.course);
        HandicapWindow w(QString::fromLatin1(c.index));
        app.boxes.Queue(QMessageBox::Ok);
        w.Pick(0);
        ASSERT_EQ(app.boxes.Seen().size(), 1u);
        EXPECT_EQ(app.boxes.Seen()[0].text, c.failure);
        EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
        EXPECT_FALSE(w.Text("RatingField").isEmpty()) << "filled before the failure";
        EXPECT_EQ(w.Text("Hdcp1"), "Please select a course.");
        EXPECT_EQ(w.Text("Hdcp2"), "");

        // Not picked: nothing can be printed.
        app.boxes.ClearSeen();
        app.boxes.Queue(QMessageBox::Ok);
        Click(w.form, "PrintButton");
        EXPECT_EQ(Texts(app.boxes.Seen()), QStringList{"You must select a course first."});
    }
}

// After a good pick, a pick that fails leaves no course picked: the sheet
// would otherwise print the second course with the first one's sentences.
TEST(HandicapWindow, AFailedPickAfterAGoodOneLeavesNothingToPrint)
{
    AppFixture app;
    WriteFile("courses.hkc", "GOOD~70.1~120~72~\r\nBAD SLOPE~70.1~1x3~72~\r\n");
    HandicapWindow w;
    ASSERT_EQ(Rows(w.courses), (QStringList{"BAD SLOPE", "GOOD"}));
    w.Pick(1);
    app.boxes.Queue(QMessageBox::Ok);
    w.Pick(0);
    ASSERT_EQ(Texts(app.boxes.Seen()), QStringList{"'1x3' is not a valid floating point value"});
    app.boxes.ClearSeen();
    ChoiceAnswerer choices; // none expected
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "PrintButton");
    EXPECT_EQ(Texts(app.boxes.Seen()), QStringList{"You must select a course first."});
    EXPECT_FALSE(Exists("PATDOE.hkh"));
}

TEST(HandicapWindow, PrintBeforeAnyPickAsksForACourse)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    HandicapWindow w;
    ChoiceAnswerer choices; // none expected
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "PrintButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].text, "You must select a course first.");
    EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(w.Text("Hdcp1"), "Please select a course.");
    EXPECT_FALSE(Exists("PATDOE.hkh"));
}

// The sheet in its file, byte for byte, for a handicap above and below
// scratch and a course with a two-digit slope.
TEST(HandicapWindow, TheFileHoldsTheElevenLines)
{
    struct Case {
        const char *index;
        int row;
        std::string bytes;
    };
    const std::string head = "FAIRLARK COURSE HANDICAP AS OF:  " + SheetDayText() + "\r\nFOR:  Pat Doe\r\n";
    const Case cases[] = {
        {"12.3", PineValley,
         head + "AT:   PINE VALLEY\r\n\r\nCourse Rating: 71.2\r\nSlope Rating:  130\r\nPar:           72\r\n"
                "Index:         12.3\r\n\r\nHandicap for Pat Doe at this course is: 14\r\n"
                "Predicted score for Pat Doe is: 86\r\n"},
        {"-1.2", PineValley,
         head + "AT:   PINE VALLEY\r\n\r\nCourse Rating: 71.2\r\nSlope Rating:  130\r\nPar:           72\r\n"
                "Index:         -1.2\r\n\r\nHandicap for Pat Doe at this course is: -1\r\n"
                "Predicted score for Pat Doe is: 71\r\n"},
        {"12.3", ShortHills,
         head + "AT:   SHORT HILLS\r\n\r\nCourse Rating: 62.0\r\nSlope Rating:  95\r\nPar:           60\r\n"
                "Index:         12.3\r\n\r\nHandicap for Pat Doe at this course is: 10\r\n"
                "Predicted score for Pat Doe is: 70\r\n"},
    };
    FixedSheetDate date;
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    WriteFile("PATDOE.hkh", "an older sheet\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        SCOPED_TRACE(c.row);
        HandicapWindow w(QString::fromLatin1(c.index));
        w.Pick(c.row);
        ChoiceAnswerer choices;
        choices.Queue(Answer::Second);
        app.boxes.Queue(QMessageBox::Ok);
        Click(w.form, "PrintButton");
        ASSERT_EQ(choices.Seen().size(), 1u);
        EXPECT_EQ(choices.Seen()[0].caption, "Printer or File");
        EXPECT_EQ(choices.Seen()[0].question, "Output handicap list to the printer or to a file?");
        EXPECT_EQ(choices.Seen()[0].first, "Printer");
        EXPECT_EQ(choices.Seen()[0].second, "File");
        EXPECT_EQ(Texts(app.boxes.Seen()), QStringList{"Handicap file \"PATDOE.hkh\" created."});
        EXPECT_EQ(ReadFile("PATDOE.hkh"), c.bytes);
        app.boxes.ClearSeen();
        w.form->close();
    }
}

// Printed through the print dialog, the sheet's page carries the same lines as
// the file; a file has no page structure.
TEST(HandicapWindow, ThePrintedSheetCarriesTheLinesOfTheFile)
{
    FixedSheetDate date;
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    const QString pdf = QString::fromStdString((app.dir.Path() / "sheet.pdf").string());
    auto dialog = PrintDialogAnswerer::ToPdf(pdf);
    HandicapWindow w(QStringLiteral("-1.2"));
    w.Pick(PineValley);

    ChoiceAnswerer choices;
    choices.Queue(Answer::First);
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "PrintButton");
    EXPECT_EQ(dialog.Asked(), 1);
    EXPECT_EQ(Texts(app.boxes.Seen()), QStringList{"Printing completed."});

    const std::vector<QStringList> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList expected{
        QString::fromStdString("FAIRLARK COURSE HANDICAP AS OF:  " + SheetDayText()),
        "FOR:  Pat Doe",
        "AT:   PINE VALLEY",
        "",
        "Course Rating: 71.2",
        "Slope Rating:  130",
        "Par:           72",
        "Index:         -1.2",
        "",
        "Handicap for Pat Doe at this course is: -1",
        "Predicted score for Pat Doe is: 71",
    };
    EXPECT_EQ(pages[0], expected);

    choices.Queue(Answer::Second);
    app.boxes.ClearSeen();
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "PrintButton");
    std::vector<std::string> lines;
    for (const QString &line : expected)
        lines.push_back(line.toStdString());
    EXPECT_EQ(ReadFile("PATDOE.hkh"), Joined(lines));
}

// Cancelling the question or the print dialog does nothing and says nothing.
TEST(HandicapWindow, ACancelledQuestionOrPrintDialogDoesNothing)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    const QString pdf = QString::fromStdString((app.dir.Path() / "sheet.pdf").string());
    auto dialog = PrintDialogAnswerer::Cancelling();
    HandicapWindow w;
    w.Pick(PineValley);
    ChoiceAnswerer choices;
    for (const Answer answer : {Answer::Cancel, Answer::CloseFrame, Answer::Escape}) {
        choices.Queue(answer);
        Click(w.form, "PrintButton");
    }
    EXPECT_EQ(dialog.Asked(), 0);
    choices.Queue(Answer::First);
    Click(w.form, "PrintButton");
    EXPECT_EQ(dialog.Asked(), 1);
    EXPECT_EQ(choices.Seen().size(), 4u);
    EXPECT_TRUE(app.boxes.Seen().empty());
    EXPECT_FALSE(Exists("PATDOE.hkh"));
    EXPECT_FALSE(Exists("sheet.pdf"));
}

// A sheet that cannot be written is not written at all: the stop box tells
// the failure, what stood under the name stays, and nothing is reported done.
TEST(HandicapWindow, ASheetThatCannotBeWrittenLeavesWhatWasThere)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    std::filesystem::create_directory("PATDOE.hkh");
    WriteFile("PATDOE.hkh/kept", "kept");
    HandicapWindow w;
    w.Pick(PineValley);
    ChoiceAnswerer choices;
    choices.Queue(Answer::Second);
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "PrintButton");
    ASSERT_EQ(app.boxes.Seen().size(), 1u);
    EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(app.boxes.Seen()[0].caption, "Fairlark for Windows");
    EXPECT_TRUE(app.boxes.Seen()[0].text.startsWith("I/O error")) << app.boxes.Seen()[0].text.toStdString();
    EXPECT_TRUE(std::filesystem::is_directory("PATDOE.hkh"));
    EXPECT_EQ(ReadFile("PATDOE.hkh/kept"), "kept");
    for (const auto &entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_TRUE(w.form->isVisible()) << "the window goes on";
}

TEST(HandicapWindow, OKAndExitCloseTheWindowAndFreeIt)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    {
        HandicapWindow w;
        Click(w.form, "OKButton");
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.form.isNull(); }, 1000));
        EXPECT_TRUE(WaitActive(fl::MainForm)) << "the opener has the keyboard again";
    }
    {
        HandicapWindow w;
        w.Pick(PineValley);
        Choose(w.form, "Exit1");
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.form.isNull(); }, 1000));
    }
    {
        HandicapWindow w;
        w.Pick(PineValley);
        QTest::keyClick(w.courses, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.form.isNull(); }, 1000)) << "Escape closes it too";
        EXPECT_TRUE(WaitActive(fl::MainForm));
    }
    EXPECT_TRUE(app.boxes.Seen().empty());
}

TEST(HandicapWindow, TheMenusAndTheirCaptions)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    HandicapWindow w;
    QStringList captions;
    for (const QAction *menu : Control<QMenuBar>(w.form, "MainMenu1")->actions()) {
        captions << menu->text();
        for (const QAction *item : menu->menu()->actions())
            captions << item->text();
    }
    EXPECT_EQ(captions, (QStringList{"&File", "Print Pre&view…", "Save as &PDF…", "E&xit", "&Help", "&Contents", "&Help",
                                     "&About Fairlark", "", "About &Qt"}));

    // Help opens the window's own page of the guide.
    Choose(w.form, "Help2");
    fl::THelpForm *help = fl::ShowHelpContents();
    EXPECT_TRUE(app.boxes.Seen().empty());
    Click(help, "BackButton");
    EXPECT_EQ(Control<QTextBrowser>(help, "HelpBrowser")->source().fileName(), "HandicapForm.html");
    help->close();

    QString version;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return fl::AboutBox && fl::AboutBox->isVisible() && fl::AboutBox->isActiveWindow(); });
        version = Control<QLineEdit>(fl::AboutBox, "VersionField")->text();
        EXPECT_EQ(fl::AboutBox->windowModality(), Qt::ApplicationModal);
        QTest::keyClick(Control<QPushButton>(fl::AboutBox, "OKButton"), Qt::Key_Space);
    });
    Choose(w.form, "AboutFairlark1");
    EXPECT_EQ(version, "2.1 - 08/26/96");
    EXPECT_TRUE(WaitActive(w.form));
}

// Without a catalogue and its sample the window says so and lists nothing.
TEST(HandicapWindow, NoCatalogueGivesAnEmptyList)
{
    AppFixture app;
    app.boxes.Queue(QMessageBox::Ok);
    HandicapWindow w;
    EXPECT_EQ(Texts(app.boxes.Seen()), QStringList{"Error renaming sample courses file!"});
    EXPECT_EQ(w.courses->count(), 0);
    EXPECT_EQ(w.Text("Hdcp1"), "Please select a course.");
}

// ---- With the World Handicap System.

namespace {

std::string TotalLine(const std::string &date, const std::string &score)
{
    std::string line = date + "~EAGLE BEND~" + score + "~69.8~113~~";
    for (int k = 0; k < 36; ++k)
        line += "0~";
    return line + score + "~\r\n";
}

} // namespace

TEST(HandicapWindow, WithWhsTheWindowAndTheSheetGiveTheWhsIndexAndItsHandicaps)
{
    FixedSheetDate date;
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    // Three differentials of 20.2: a WHS Index of 18.2.
    WriteFile("PATDOE.hkp", TotalLine("20240303", "90") + TotalLine("20240302", "90") + TotalLine("20240301", "90"));
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    HandicapWindow w; // handed the classic text 12.3, which the window does not use
    EXPECT_EQ(Control<QLabel>(w.form, "Label4")->text(), "WHS Index:");
    EXPECT_EQ(w.Text("IndexField"), "18.2");
    // 18.2 x 130 / 113 + (71.2 - 72) = 20.14: 20; at 95 %, 19.13: 19.
    w.Pick(PineValley);
    EXPECT_EQ(w.Text("Hdcp1"), "WHS course handicap for Pat Doe at this course is: 20");
    EXPECT_EQ(w.Text("Hdcp2"), "Playing handicap for Pat Doe: 19 at 95%, 20 at 100%");
    // A fourth score goes by its lowest less 1.0: a differential of 19.1 or
    // less lowers 18.2, and 93 on 71.2 / 130 is 18.9, 94 is 19.8.
    EXPECT_EQ(Control<QLabel>(w.form, "NextRoundLabel")->text(), "Shoot 93 or better at PINE VALLEY to lower the WHS Index.");

    ChoiceAnswerer choices;
    choices.Queue(Answer::Second);
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "PrintButton");
    EXPECT_EQ(ReadFile("PATDOE.hkh"),
              "FAIRLARK COURSE HANDICAP (WORLD HANDICAP SYSTEM) AS OF:  " + SheetDayText()
                  + "\r\nFOR:  Pat Doe\r\nAT:   PINE VALLEY\r\n\r\nCourse Rating: 71.2\r\nSlope Rating:  130\r\n"
                    "Par:           72\r\nWHS Index:     18.2\r\n\r\n"
                    "WHS course handicap for Pat Doe at this course is: 20\r\n"
                    "Playing handicap for Pat Doe: 19 at 95%, 20 at 100%\r\n");
    w.form->close();
}

TEST(HandicapWindow, WithWhsAGolferWithoutAWhsIndexIsToldSo)
{
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    WriteFile("PATDOE.hkp", TotalLine("20240301", "90"));
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    HandicapWindow w;
    EXPECT_EQ(w.Text("IndexField"), "");
    w.Pick(EagleBend);
    EXPECT_EQ(w.Text("Hdcp1"), "Pat Doe has no WHS Index yet: it takes 3 scores with a differential.");
    EXPECT_EQ(w.Text("Hdcp2"), "");
    EXPECT_EQ(Control<QLabel>(w.form, "NextRoundLabel")->text(), "2 more scores with a differential give a WHS Index.");
    w.form->close();
}

// The longest name the roster allows: both sentences show whole from their
// start, under either method and without a WHS Index, and the printed sheet
// wraps a sentence too long for the page at a word.
TEST(HandicapWindow, TheSentencesOfTheLongestNameShowWholeAndPrintWithinTheMargin)
{
    FixedSheetDate date;
    AppFixture app;
    WriteFile("courses.hkc", Catalogue);
    WriteFile("MAXW.hkp", TotalLine("20240301", "90"));
    const QString name = QStringLiteral("Maximiliane Wolfeschlegelsteinhausen-Bos");
    ASSERT_EQ(name.size(), fl::LongNameLimit);
    const auto shownWhole = [](const QLineEdit *edit) {
        QTest::qWait(10); // the window takes the width its fields ask for
        EXPECT_TRUE(fl::ShowsWhole(edit)) << edit->text().toStdString();
        EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
    };
    {
        HandicapWindow w(QStringLiteral("-9.9"), name, QStringLiteral("MAXW"));
        w.Pick(PineValley);
        shownWhole(Control<QLineEdit>(w.form, "Hdcp1"));
        shownWhole(Control<QLineEdit>(w.form, "Hdcp2"));
        w.form->close();
    }
    fl::SetHandicapMethod(fl::HandicapMethod::Whs);
    HandicapWindow w(QStringLiteral("12.3"), name, QStringLiteral("MAXW"));
    w.Pick(EagleBend);
    const QString sentence = name + " has no WHS Index yet: it takes 3 scores with a differential.";
    EXPECT_EQ(w.Text("Hdcp1"), sentence);
    shownWhole(Control<QLineEdit>(w.form, "Hdcp1"));

    const QString pdf = QString::fromStdString((app.dir.Path() / "sheet.pdf").string());
    auto dialog = PrintDialogAnswerer::ToPdf(pdf);
    ChoiceAnswerer choices;
    choices.Queue(Answer::First);
    app.boxes.Queue(QMessageBox::Ok);
    Click(w.form, "PrintButton");
    const std::vector<QStringList> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    QPrinter sheet(QPrinter::HighResolution);
    // Courier 12 prints ten characters an inch between half-inch margins.
    const auto lineChars = static_cast<qsizetype>(sheet.pageLayout().fullRect(QPageLayout::Inch).width() * 10 - 10 + 0.01);
    for (const QString &line : pages[0])
        EXPECT_LE(line.size(), lineChars) << line.toStdString();
    const auto at = pages[0].indexOf(QStringLiteral("WHS Index:"));
    ASSERT_GE(at, 0) << pages[0].join('\n').toStdString();
    const QStringList wrapped = pages[0].mid(at + 2);
    ASSERT_EQ(wrapped.size(), 2);
    EXPECT_TRUE(sentence.startsWith(wrapped[0] + " ")) << wrapped[0].toStdString();
    EXPECT_TRUE(sentence.endsWith(" " + wrapped[1])) << wrapped[1].toStdString();
    w.form->close();
}
