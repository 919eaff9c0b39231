/*
 * A dialog that shows one golfer's course handicap at a course the user picks, and prints it as a
 * sheet. OpenCourseHandicap obtains the figures, opens the form and hands them over through
 * UseFigures, which must happen before a course is picked. CourseFieldClick then sends the index
 * and the course to the figures and shows the sentences that come back. Print, preview and PDF all
 * go through Sheet, which refuses until CoursePicked is set and otherwise builds the lines from
 * the fields on show. The rows of the course box and the records in Courses share one order.
 */
#include "hndicp.h"

#include "data/convert.h"
#include "data/errors.h"
#include "data/scores.h"
#include "data/text.h"
#include "engine/coursehcp.h"
#include "reports/preview.h"
#include "reports/reportout.h"
#include "reports/sheetlines.h"
#include "ui/about.h"
#include "ui/coursepicker.h"
#include "ui/help.h"
#include "ui/messages.h"
#include "ui/method.h"
#include "ui/open.h"
#include "ui/qtext.h"
#include "ui/textfield.h"
#include "ui/today.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cassert>

namespace fl {
namespace {

// Holds the replacement for today's date, empty until SetSheetDate fills it. It is handed out by
// reference so that the setter can assign to it.
std::function<CalendarDate()> &SheetDateSource()
{
    static std::function<CalendarDate()> today;
    return today;
}

// The date the sheet is dated: today, or the day a test set.
CalendarDate SheetDate()
{
    // An empty function tests false, so handing SetSheetDate an empty one brings back the real
    // date.
    if (const auto &today = SheetDateSource())
        return today();
    return Today();
}

std::string SystemDateSeparator()
{
    // Reads the separator out of the system's short date pattern, not out of a formatted date, so
    // no particular day plays a part.
    return DateSeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
}

// A field that only shows: read-only, and reached by clicking, not by Tab.
QLineEdit *MakeShowField(QWidget *parent, const QString &name, int widthChars, QChar widest)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    FitWidthToChars(edit, widthChars, widest);
    // With the maximum equal to the minimum, the layout cannot stretch the field.
    edit->setMaximumWidth(edit->minimumWidth());
    return edit;
}

// A sentence without a frame, on the face colour of the window.
QLineEdit *MakeSentenceField(QWidget *parent, const QString &name)
{
    // "Handicap for " + a long name of 40 characters + " at this course is: -99".
    constexpr int longestSentence = 13 + 40 + 20 + 3;
    // 13 + 40 + 20 + 3 makes 76 characters, measured in the width of "n".
    QLineEdit *edit = MakeShowField(parent, name, longestSentence, QLatin1Char('n'));
    // Lifts the maximum that MakeShowField has just set, so the sentence can grow with the window
    // while its minimum width stays.
    edit->setMaximumWidth(QWIDGETSIZE_MAX);
    edit->setFrame(false);
    QPalette face = edit->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edit->setPalette(face);
    return edit;
}

} // namespace

THandicapForm::THandicapForm(const QString &golferName, const QString &golferShortName, const QString &indexText)
    : TForm(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("HandicapForm"));
    setWindowTitle(QStringLiteral("Course Handicap"));
    // Escape closes it as it closes the other windows of figures.
    SetEscapeCloses(true);
    // The widgets come first, because the layout, the tab order and the handlers all use their
    // pointers.
    CreateMenus();
    CreateFigures();
    CreateSentences();
    CreateButtons();
    CreateLayout();
    SetTabOrder();
    ConnectHandlers();
    // The golfer's names and HandedIndex are still empty during this call, so code that runs
    // within it cannot rely on them.
    Create();

    GolferName = golferName;
    GolferShortName = golferShortName;
    // Kept apart from IndexField, whose text UseFigures replaces: each change of method starts
    // again from the index as it was handed over.
    HandedIndex = indexText;
    IndexField->setText(indexText);
}

void THandicapForm::CreateMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file1 = MainMenu1->addMenu(QStringLiteral("&File"));
    file1->setObjectName(QStringLiteral("File1"));
    PrintPreview1 = MakeMenuItem(file1, QStringLiteral("PrintPreview1"), QStringLiteral("Print Pre&view…"));
    SaveAsPdf1 = MakeMenuItem(file1, QStringLiteral("SaveAsPdf1"), QStringLiteral("Save as &PDF…"));
    Exit1 = MakeMenuItem(file1, QStringLiteral("Exit1"), QStringLiteral("E&xit"));
    Exit1->setShortcuts(QKeySequence::Close);
    QMenu *help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    help1->setObjectName(QStringLiteral("Help1"));
    Help2 = MakeMenuItem(help1, QStringLiteral("Help2"), QStringLiteral("&Help"));
    AboutFairlark1 = MakeMenuItem(help1, QStringLiteral("AboutFairlark1"), QStringLiteral("&About Fairlark"));
    AddHelpItems(help1, Help2);
}

void THandicapForm::CreateFigures()
{
    CourseField = new TCoursePicker(this);
    RatingField = MakeShowField(this, QStringLiteral("RatingField"), RatingLimit, QLatin1Char('0'));
    SlopeField = MakeShowField(this, QStringLiteral("SlopeField"), SlopeLimit, QLatin1Char('0'));
    ParField = MakeShowField(this, QStringLiteral("ParField"), ParTotalLimit, QLatin1Char('0'));
    // The score history window hands the index over in five characters.
    IndexField = MakeShowField(this, QStringLiteral("IndexField"), 5, QLatin1Char('0'));
}

void THandicapForm::CreateSentences()
{
    HandicapSentenceField = MakeSentenceField(this, QStringLiteral("Hdcp1"));
    SecondSentenceField = MakeSentenceField(this, QStringLiteral("Hdcp2"));
    NextRoundLabel = MakeLabel(this, QStringLiteral("NextRoundLabel"), QString());
    // Its text starts where the sentences' do, inside their fields' margin.
    NextRoundLabel->setIndent(2);
}

void THandicapForm::CreateButtons()
{
    OKButton = MakeButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"));
    PrintButton = MakeButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print"));
}

void THandicapForm::CreateLayout()
{
    auto *figures = new QGridLayout;
    const auto place = [&](int row, const QString &labelName, const QString &caption, QWidget *field) {
        QLabel *label = MakeLabel(this, labelName, caption);
        figures->addWidget(label, row, 0);
        figures->addWidget(field, row, 1, Qt::AlignLeft);
        return label;
    };
    place(0, QStringLiteral("CourseLabel"), QStringLiteral("Course:"), CourseField);
    place(1, QStringLiteral("Label2"), QStringLiteral("Course Rating:"), RatingField);
    place(2, QStringLiteral("Label3"), QStringLiteral("Slope Rating:"), SlopeField);
    place(3, QStringLiteral("Label1"), QStringLiteral("Par:"), ParField);
    // The one label that is kept, since UseFigures changes its caption to suit the method.
    IndexLabel = place(4, QStringLiteral("Label4"), QStringLiteral("Index:"), IndexField);
    // The empty third column takes up the spare width, which keeps the fields close to their
    // labels.
    figures->setColumnStretch(2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(PrintButton);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addLayout(figures);
    layout->addSpacing(8);
    layout->addWidget(HandicapSentenceField);
    layout->addWidget(SecondSentenceField);
    layout->addWidget(NextRoundLabel);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    SetDialogFrame();
}

void THandicapForm::SetTabOrder()
{
    // The fields that only show take focus by click alone, so Tab has just the course box and the
    // two buttons to visit.
    setTabOrder(CourseField, OKButton);
    setTabOrder(OKButton, PrintButton);
}

void THandicapForm::ConnectHandlers()
{
    // This signal comes only from the user's choice, also when the same course is chosen again.
    // Setting the index from code does not raise it, so FormCreate can clear the box quietly and
    // FolderMethodChanged has to call the handler itself.
    On(CourseField, &QComboBox::activated, &THandicapForm::CourseFieldClick);
    On(OKButton, &QPushButton::clicked, &THandicapForm::OKButtonClick);
    On(PrintButton, &QPushButton::clicked, &THandicapForm::PrintButtonClick);
    On(PrintPreview1, &QAction::triggered, &THandicapForm::PrintPreview1Click);
    On(SaveAsPdf1, &QAction::triggered, &THandicapForm::SaveAsPdf1Click);
    On(Exit1, &QAction::triggered, &THandicapForm::Exit1Click);
    On(Help2, &QAction::triggered, &THandicapForm::Help2Click);
    On(AboutFairlark1, &QAction::triggered, &THandicapForm::AboutFairlark1Click);
}

THandicapForm::~THandicapForm() = default;

void THandicapForm::FormCreate()
{
    CoursePicked = false;
    Courses = std::make_unique<TCourseSummaryTable>();
    // A false result brings a message but does not stop the form: the box is filled with whatever
    // the table holds.
    if (!LoadCourseSummaries(*Courses))
        ShowMessage(this, Q(SampleRenameFailedText));
    // Sort before filling the box: row 0 must stand for record 1, row 1 for record 2, and so on.
    // Sorting either one later would match names with the wrong course numbers.
    SortCourses(*Courses);
    for (int n = 1; n <= Courses->Count(); ++n)
        CourseField->addItem(Q(TrueText((*Courses)[n].CourseName)));
    // Nothing shows until the user picks a course.
    CourseField->setCurrentIndex(-1);
}

void THandicapForm::FormActivate()
{
    setWindowTitle(QStringLiteral("Course Handicap - ") + GolferName);
    // The prompt is for an empty box only; coming back to the window after a pick leaves the
    // computed sentence in place.
    if (CourseField->currentText().isEmpty())
        ShowWhole(HandicapSentenceField, QStringLiteral("Please select a course."));
}

void THandicapForm::CourseFieldClick()
{
    // Row is -1 while nothing is chosen, and Courses is null once OK has released it.
    const int row = CourseField->currentIndex();
    if (!Courses || row < 0 || row >= Courses->Count())
        return;
    const TCourseSummaryRec &course = (*Courses)[row + 1];
    // The course in the box is picked only once its numbers have gone
    // through: an earlier pick does not count for this one.
    CoursePicked = false;
    RatingField->setText(Q(TrueText(course.Rating)));
    SlopeField->setText(Q(TrueText(course.Slope)));
    ParField->setText(Q(TrueText(course.ParTotal)));
    // All the numbers first: a text that is no number leaves the sentences as they were.
    const TCourseSentences sentences =
        Figures->AtCourse(GolferName.toStdString(), IndexField->text().toStdString(), course);
    ShowWhole(HandicapSentenceField, Q(sentences.Handicap));
    ShowWhole(SecondSentenceField, Q(sentences.Second));
    NextRoundLabel->setText(Q(sentences.ScoreToBeat));
    // Reached only when AtCourse returns; if it throws, the pick stays false. Picked can also come
    // back false, and then the sentences show but Sheet still refuses to print them.
    CoursePicked = sentences.Picked;
}

void THandicapForm::UseFigures(const THandicapMethod &method, std::unique_ptr<TCourseFigures> figures)
{
    // Only the address is kept, so the method object must outlive the form.
    Method = &method;
    Figures = std::move(figures);
    // CourseFieldClick reads the index back from this field, so the text has to be in place before
    // a course is worked out.
    IndexField->setText(Q(Figures->IndexText(HandedIndex.toStdString())));
    IndexLabel->setText(Q(method.Labels().IndexCaption));
}

void THandicapForm::FolderMethodChanged()
{
    // The golfer's figures as filed, by the method now chosen; the course
    // picked is worked out again.
    const THandicapMethod &method = FolderMethod();
    // The new figures are made before UseFigures is entered: if making them fails, the form keeps
    // its old method and figures together.
    UseFigures(method, method.CourseFiguresOnFile(GolferShortName.toStdString()));
    if (CourseField->currentIndex() >= 0)
        CourseFieldClick();
}

void THandicapForm::OKButtonClick()
{
    // From here on CourseFieldClick returns at once, as it checks for the table first.
    Courses.reset();
    close();
}

void THandicapForm::Exit1Click() { OKButtonClick(); }

void THandicapForm::Help2Click() { ShowHelpFor(this); }

void THandicapForm::AboutFairlark1Click() { ShowAbout(this); }

std::optional<TReportWriter> THandicapForm::Sheet()
{
    if (!CoursePicked) {
        ShowMessage(this, QStringLiteral("You must select a course first."));
        return std::nullopt;
    }
    // The lines are made now and held by value, so the writer gives the same sheet each time it
    // runs, whatever the fields show by then.
    return [lines = SheetLines()](TLineSink &sink) {
        for (const std::string &line : lines)
            sink.WriteLine(line);
    };
}

void THandicapForm::PrintButtonClick()
{
    const auto sheet = Sheet();
    if (!sheet)
        return;
    // A short name "smith" gives "smith.hkh", which also appears in the message that the file was
    // created.
    const std::string name = GolferShortName.toStdString() + ".hkh";
    // The file is written whole or not at all: a failure leaves any earlier
    // sheet as it was. Printed, the sheet starts an inch from the top.
    PrintOrWriteReport(this, QStringLiteral("Output handicap list to the printer or to a file?"), name,
                       QStringLiteral("Handicap file \"") + Q(name) + QStringLiteral("\" created."), *sheet);
}

void THandicapForm::PrintPreview1Click()
{
    if (const auto sheet = Sheet())
        PreviewReport(this, 1.0f, *sheet);
}

void THandicapForm::SaveAsPdf1Click()
{
    // Beside the golfer's score history "<short name>.pdf".
    if (const auto sheet = Sheet())
        SaveReportAsPdf(this, 1.0f, GolferShortName + QStringLiteral("-handicap.pdf"), *sheet);
}

std::vector<std::string> THandicapForm::SheetLines() const
{
    const int row = CourseField->currentIndex();
    // Sheet's check of CoursePicked is what upholds this: the flag is set only after a valid row
    // has been worked out.
    assert(Courses && row >= 0 && row < Courses->Count());
    // Index and sentences are taken from the fields, not computed again, so the sheet repeats what
    // the user sees. The values are matched by position, so their order must follow the struct.
    const TCourseHandicapSheet sheet{GolferName.toStdString(), IndexField->text().toStdString(),
                                     (*Courses)[row + 1], HandicapSentenceField->text().toStdString(),
                                     SecondSentenceField->text().toStdString(), Method->Labels().SheetTitle,
                                     Method->Labels().IndexCaption};
    return CourseHandicapSheetLines(sheet, SheetDate(), SystemDateSeparator());
}

THandicapForm *OpenCourseHandicap(TForm *opener, const QString &longName, const QString &shortName,
                                  const QString &indexText, std::unique_ptr<TCourseFigures> figures)
{
    // The figures come before the window opens: a score that cannot be
    // computed opens none.
    const THandicapMethod &method = FolderMethod();
    // Figures passed in are paired with the folder's current method below, so the caller must have
    // made them by that method.
    if (!figures)
        figures = method.CourseFiguresOnFile(shortName.toStdString());
    THandicapForm *form = OpenFresh<THandicapForm>(opener, longName, shortName, indexText);
    // Until this call the form has no figures, and picking a course would reach through a null
    // pointer.
    form->UseFigures(method, std::move(figures));
    return form;
}

// Holds for every sheet made afterwards in this process, until it is set again.
void SetSheetDate(std::function<CalendarDate()> today) { SheetDateSource() = std::move(today); }

} // namespace fl
