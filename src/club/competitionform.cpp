/*
 * Finds the days on which golfers met on a course, ranks the day chosen and shows, prints or
 * exports the ranking. Data runs one way: ReadCompetitions fills Days and Method, ReadEntries
 * turns the chosen day into Entries and Course, Rank turns those into CurrentResults, and
 * ShowResults paints the table. A new choice of day enters this chain at ReadEntries, a new format
 * or allowance at Rank. A row of CompetitionList is also the index into Days, so both must keep
 * the same order. Reports and CSV take CurrentResults together with the controls' present values,
 * so a change to a control has to be followed by Rank.
 */
#include "competitionform.h"

#include "reports/competitionreport.h"
#include "reports/preview.h"
#include "reports/reportout.h"
#include "ui/export.h"
#include "ui/filechoice.h"
#include "ui/method.h"
#include "ui/open.h"
#include "ui/qtext.h"
#include "ui/widgets.h"

#include "data/csv.h"
#include "data/golferscores.h"
#include "data/roster.h"
#include "data/text.h"
#include "data/whsfiles.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fl {
namespace {

// The order is that of the header labels in ShowResults; Columns comes last and so equals the
// number of columns, 6.
enum Column { PositionColumn, GolferColumn, GrossColumn, HandicapColumn, FigureColumn, TieBreakColumn, Columns };

QString DayText(const TCompetitionDay &day)
{
    return Q(CompetitionDateText(day.Date)) + QStringLiteral("   ") + Q(day.CourseName) + QStringLiteral("   (")
           + QString::number(day.Golfers) + QStringLiteral(" golfers)");
}

// The flags leave out editing. The item has no parent here: the table owns it once setItem has
// taken it.
QTableWidgetItem *Cell(const QString &text, bool number)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A missing value gives an empty cell, so it can't be mistaken for a score of 0.
QString Number(const std::optional<int> &value) { return value ? QString::number(*value) : QString(); }

} // namespace

// The handlers are connected before the first row is chosen, because that choice is what reads and
// ranks the first day. The day passed in is only compared, and no pointer to it is kept.
TCompetitionForm::TCompetitionForm(const TCompetitionDay *day) : TForm(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("CompetitionForm"));
    setWindowTitle(QStringLiteral("Competition Results"));
    SetEscapeCloses(true);
    CreateControls();
    CreateButtons();
    CreateLayout();
    SetTabOrder();
    ConnectHandlers();
    Create();
    Guarded(this, [&] { ReadCompetitions(); });
    // Without a match the first day is chosen. With three days on file and the wanted one at index
    // 2, row becomes 2; with no days it stays -1.
    int row = Days.empty() ? -1 : 0;
    for (std::size_t d = 0; day && d < Days.size(); ++d) {
        if (Days[d].Date == day->Date && Days[d].CourseName == day->CourseName)
            row = static_cast<int>(d);
    }
    // Moving from no row to a real one signals CompetitionListChange, which fills the table. Row
    // -1 is no change and signals nothing, so ShowResults is then called directly to set the
    // headers, the message and the disabled buttons.
    CompetitionList->setCurrentRow(row);
    if (row < 0)
        ShowResults();
}

TCompetitionForm::~TCompetitionForm() = default;

void TCompetitionForm::CreateControls()
{
    CompetitionList = new QListWidget(this);
    CompetitionList->setObjectName(QStringLiteral("CompetitionList"));
    CompetitionList->setAccessibleName(QStringLiteral("Competitions"));
    FormatBox = new QComboBox(this);
    FormatBox->setObjectName(QStringLiteral("FormatBox"));
    // The order counts: Format() reads index 1 as Stableford.
    FormatBox->addItems({Q(CompetitionFormatName(TCompetitionFormat::Net)),
                         Q(CompetitionFormatName(TCompetitionFormat::Stableford))});
    TurnOnlyWithFocus(FormatBox);
    AllowanceBox = new QSpinBox(this);
    AllowanceBox->setObjectName(QStringLiteral("AllowanceBox"));
    // The spin box clamps to this range, so a default allowance above 100 would show, and be
    // ranked, as 100.
    AllowanceBox->setRange(0, 100);
    AllowanceBox->setSuffix(QStringLiteral(" %"));
    TurnOnlyWithFocus(AllowanceBox);
    ResultsTable = new QTableWidget(0, Columns, this);
    ResultsTable->setObjectName(QStringLiteral("ResultsTable"));
    ResultsTable->setAccessibleName(QStringLiteral("Results"));
    ResultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultsTable->verticalHeader()->hide();
    ResultsTable->horizontalHeader()->setStretchLastSection(true);
    // Otherwise Tab would step from cell to cell and not reach the buttons that follow in
    // SetTabOrder.
    ResultsTable->setTabKeyNavigation(false);
    ShortfallLabel = new QLabel(this);
    ShortfallLabel->setObjectName(QStringLiteral("ShortfallLabel"));
    ShortfallLabel->setWordWrap(true);
}

void TCompetitionForm::CreateButtons()
{
    PrintButton = MakeButton(this, QStringLiteral("PrintButton"), QStringLiteral("&Print"));
    PreviewButton = MakeButton(this, QStringLiteral("PreviewButton"), QStringLiteral("Print Pre&view…"));
    PdfButton = MakeButton(this, QStringLiteral("PdfButton"), QStringLiteral("Save as P&DF…"));
    ExportButton = MakeButton(this, QStringLiteral("ExportButton"), QStringLiteral("&Export CSV…"));
    CloseButton = MakeButton(this, QStringLiteral("CloseButton"), QStringLiteral("&Close"));
}

void TCompetitionForm::CreateLayout()
{
    // A label's underlined letter moves the focus to its buddy. The letters of the three labels
    // and five buttons are all different; a new one should not reuse M, F, A, P, V, D, E or C.
    auto *listLabel = MakeLabel(this, QStringLiteral("CompetitionLabel"), QStringLiteral("Co&mpetitions:"));
    listLabel->setBuddy(CompetitionList);
    auto *formatLabel = MakeLabel(this, QStringLiteral("FormatLabel"), QStringLiteral("&Format:"));
    formatLabel->setBuddy(FormatBox);
    auto *allowanceLabel = MakeLabel(this, QStringLiteral("AllowanceLabel"), QStringLiteral("&Allowance:"));
    allowanceLabel->setBuddy(AllowanceBox);
    auto *settings = new QHBoxLayout;
    settings->addWidget(formatLabel);
    settings->addWidget(FormatBox);
    settings->addSpacing(12);
    settings->addWidget(allowanceLabel);
    settings->addWidget(AllowanceBox);
    settings->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {PrintButton, PreviewButton, PdfButton, ExportButton})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto *column = new QVBoxLayout(this);
    column->addWidget(listLabel);
    // Spare height is shared one to three between this list and the results table.
    column->addWidget(CompetitionList, 1);
    column->addLayout(settings);
    column->addWidget(ResultsTable, 3);
    column->addWidget(ShortfallLabel);
    column->addLayout(buttons);
    resize(760, 560);
}

void TCompetitionForm::SetTabOrder()
{
    QWidget *order[] = {CompetitionList, FormatBox,   AllowanceBox, ResultsTable, PrintButton,
                        PreviewButton,   PdfButton,   ExportButton, CloseButton};
    // Links neighbours, so nine widgets give eight links; k + 1 keeps the second index inside the
    // array.
    for (std::size_t k = 0; k + 1 < std::size(order); ++k)
        setTabOrder(order[k], order[k + 1]);
}

// Must follow CreateControls: filling FormatBox there moves it from no entry to its first, and a
// connected handler would reach ShowResults while ResultsTable is still null.
void TCompetitionForm::ConnectHandlers()
{
    On(CompetitionList, &QListWidget::currentRowChanged, &TCompetitionForm::CompetitionListChange);
    On(FormatBox, &QComboBox::currentIndexChanged, &TCompetitionForm::FormatBoxChange);
    On(AllowanceBox, &QSpinBox::valueChanged, &TCompetitionForm::AllowanceBoxChange);
    On(PrintButton, &QPushButton::clicked, &TCompetitionForm::PrintButtonClick);
    On(PreviewButton, &QPushButton::clicked, &TCompetitionForm::PreviewButtonClick);
    On(PdfButton, &QPushButton::clicked, &TCompetitionForm::PdfButtonClick);
    On(ExportButton, &QPushButton::clicked, &TCompetitionForm::ExportButtonClick);
    On(CloseButton, &QPushButton::clicked, &TCompetitionForm::CloseButtonClick);
}

// Every golfer's file once: the days on which two or more played a course.
void TCompetitionForm::ReadCompetitions()
{
    static_cast<void>(LoadCourses(Courses));
    LoadWhsCourses(WhsCourses);
    // Needs both course tables loaded. The method is kept for the life of the window, so the
    // entries and their ranking go by the same one.
    Method = FolderMethod().CompetitionMethod(Courses, WhsCourses);
    {
        // Setting the default would otherwise run Rank before any day has been read.
        const QSignalBlocker quiet(AllowanceBox);
        AllowanceBox->setValue(Method->DefaultAllowance());
    }
    TRoster roster;
    LoadRoster(roster);
    TCompetitionDays days;
    for (const TGolferRec &golfer : roster.Entries()) {
        // A new table for each golfer, so no scores of the one before are counted again.
        TScoreTable scores;
        LoadScores(scores, TrueText(golfer.ShortName));
        days.Add(scores);
    }
    // Set only after every golfer's file has been read. If one throws, Days and the list both stay
    // empty and the constructor chooses no row.
    Days = days.Days();
    const QSignalBlocker quiet(CompetitionList);
    for (const TCompetitionDay &day : Days)
        CompetitionList->addItem(DayText(day));
}

// The cards of the day chosen, each golfer's file read once more.
void TCompetitionForm::ReadEntries()
{
    // Emptied before the early return, so with no day chosen no cards of an earlier day are left
    // to rank.
    Entries.clear();
    const int row = CompetitionList->currentRow();
    if (row < 0 || !Method)
        return;
    const TCompetitionDay &day = Days[static_cast<std::size_t>(row)];
    // Points into Courses, which must not be reloaded before Course is built. If two records share
    // the name, the last one is taken.
    const TCourseRec *course = nullptr;
    for (const TCourseRec &rec : Courses.Entries()) {
        if (TrueText(rec.CourseName) == day.CourseName)
            course = &rec;
    }
    // Used when the course is no longer in the table: the name is kept, while rating and slope are
    // left empty instead of made up.
    TCourseRec missing;
    missing.CourseName = day.CourseName;
    missing.Rating.clear();
    missing.Slope.clear();
    Course = CompetitionCourseOf(course ? *course : missing, FindWhsCourse(WhsCourses, day.CourseName));
    // Read again so that golfers added or removed since the window opened are followed. The golfer
    // count shown in the list still dates from the opening.
    TRoster roster;
    LoadRoster(roster);
    for (const TGolferRec &golfer : roster.Entries()) {
        // The scores as the files hold them now, with their terms.
        TGolferScores g{std::string(TrueText(golfer.ShortName))};
        g.Load();
        // A golfer who yields no entry for this day is passed over, so Entries can be shorter than
        // the roster.
        if (std::optional<TCompetitionEntry> entry =
                CompetitionEntryOf(golfer.LongName, golfer.ShortName, g.Cards(), g.Terms(), day, *Method))
            Entries.push_back(std::move(*entry));
    }
}

TCompetitionFormat TCompetitionForm::Format() const
{
    // Any index but 1, even -1 for no choice, counts as Net. A third format needs a case here as
    // well as an entry in FormatBox.
    return FormatBox->currentIndex() == 1 ? TCompetitionFormat::Stableford : TCompetitionFormat::Net;
}

void TCompetitionForm::Rank()
{
    // Cleared first, so without a chosen day the table goes empty and doesn't keep the last
    // ranking.
    CurrentResults = {};
    // Works from Entries in memory, which makes it cheap enough for each keystroke: typing 95
    // ranks at 9 and then at 95 without reading a file.
    if (Method && CompetitionList->currentRow() >= 0)
        CurrentResults = CompetitionResults(Entries, Course, *Method, Format(), AllowanceBox->value());
    ShowResults();
}

void TCompetitionForm::ShowResults()
{
    // Chooses both the heading and the figure of one column, so it has to be the format
    // CurrentResults was ranked in.
    const bool net = Format() == TCompetitionFormat::Net;
    ResultsTable->setHorizontalHeaderLabels({QStringLiteral("Position"), QStringLiteral("Golfer"),
                                             QStringLiteral("Gross"), QStringLiteral("Playing handicap"),
                                             net ? QStringLiteral("Net") : QStringLiteral("Points"),
                                             QStringLiteral("Countback")});
    // Shrinking the table deletes the surplus rows with their items; setItem below replaces what
    // the remaining rows held.
    ResultsTable->setRowCount(static_cast<int>(CurrentResults.Rows.size()));
    int r = 0;
    for (const TCompetitionRow &row : CurrentResults.Rows) {
        ResultsTable->setItem(r, PositionColumn, Cell(Q(row.Position), false));
        ResultsTable->setItem(r, GolferColumn, Cell(Q(row.LongName), false));
        ResultsTable->setItem(r, GrossColumn, Cell(QString::number(row.Gross), true));
        ResultsTable->setItem(r, HandicapColumn, Cell(Number(row.PlayingHandicap), true));
        ResultsTable->setItem(r, FigureColumn, Cell(Number(net ? row.Net : row.Points), true));
        ResultsTable->setItem(r, TieBreakColumn, Cell(Q(row.TieBreak), false));
        ++r;
    }
    ResultsTable->resizeColumnsToContents();
    QString shortfall = Q(CurrentResults.Shortfall);
    // With nothing on file, this message takes the place of whatever the ranking reported.
    if (Days.empty())
        shortfall = QStringLiteral("No competitions on file: no date and course on which two or more golfers have "
                                   "a score.");
    ShortfallLabel->setText(shortfall);
    ShortfallLabel->setVisible(!shortfall.isEmpty());
    // WriteReport and ProposedName index Days by the current row without checking it, so their
    // buttons must be disabled while the row is -1. A chosen row also means Method is set, since
    // Days is filled after it.
    const bool any = CompetitionList->currentRow() >= 0;
    for (QPushButton *button : {PrintButton, PreviewButton, PdfButton, ExportButton})
        button->setEnabled(any);
}

void TCompetitionForm::CompetitionListChange()
{
    // The order matters: ranking first would put the previous day's entries under the new choice.
    ReadEntries();
    Rank();
}

void TCompetitionForm::FormatBoxChange() { Rank(); }
void TCompetitionForm::AllowanceBoxChange() { Rank(); }

void TCompetitionForm::WriteReport(TLineSink &sink) const
{
    TCompetitionReport report;
    // The club's name is the last part of the data folder's path: a folder ending in
    // clubs/Riverside gives Riverside.
    report.Club = QDir(DataFolderPath()).dirName().toStdString();
    report.Today = ReportDate();
    report.Day = Days[static_cast<std::size_t>(CompetitionList->currentRow())];
    report.Format = Format();
    report.Allowance = AllowanceBox->value();
    report.MethodName = std::string(Method->MethodName());
    // A pointer, not a copy; it holds because the report is written before this method returns.
    report.Results = &CurrentResults;
    WriteCompetitionReport(sink, report);
}

QString TCompetitionForm::ProposedName(const char *extension) const
{
    // The name carries the date but not the course, so two competitions on one date are offered
    // the same file name.
    return QStringLiteral("results-") + Q(Days[static_cast<std::size_t>(CompetitionList->currentRow())].Date)
           + QStringLiteral(".") + QLatin1String(extension);
}

void TCompetitionForm::PrintButtonClick()
{
    PrintReport(this, 1.0f, [this](TLineSink &sink) { WriteReport(sink); });
}

void TCompetitionForm::PreviewButtonClick()
{
    PreviewReport(this, 1.0f, [this](TLineSink &sink) { WriteReport(sink); });
}

void TCompetitionForm::PdfButtonClick()
{
    SaveReportAsPdf(this, 1.0f, ProposedName("pdf"), [this](TLineSink &sink) { WriteReport(sink); });
}

void TCompetitionForm::ExportButtonClick()
{
    ExportCsv(this, QStringLiteral("Export CSV"), ProposedName("csv"), [this](TLineSink &sink) {
        // Header and fields come from the same columns, so they match in number and order. Only
        // the ranked rows are exported, not the shortfall message.
        const TColumns<TCompetitionRow> columns = CompetitionColumns(Format());
        WriteCsvRecord(sink, CsvHeader(columns));
        for (const TCompetitionRow &row : CurrentResults.Rows)
            WriteCsvRecord(sink, CsvFields(columns, row));
    });
}

void TCompetitionForm::CloseButtonClick() { close(); }

TCompetitionForm *OpenCompetitionResults(TForm *opener, const TCompetitionDay *day)
{
    return OpenFresh<TCompetitionForm>(opener, day);
}

} // namespace fl
