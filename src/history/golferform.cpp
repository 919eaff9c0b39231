#include "golferform.h"

#include "data/dateentry.h"
#include "data/dates.h"
#include "data/errors.h"
#include "data/golferscores.h"
#include "data/text.h"
#include "engine/number.h"
#include "engine/scorecsv.h"
#include "history/chartwindows.h"
#include "history/indexform.h"
#include "history/scoreimportform.h"
#include "scoring/whsterms.h"
#include "history/scorelist.h"
#include "engine/whs.h"
#include "engine/whschart.h"
#include "engine/whscompare.h"
#include "engine/whsnextround.h"
#include "engine/whsrecord.h"
#include "reports/hndicp.h"
#include "scoring/scoreform.h"
#include "ui/appearance.h"
#include "ui/coursepicker.h"
#include "ui/export.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/method.h"
#include "ui/qtext.h"
#include "ui/textfield.h"
#include "ui/today.h"
#include "ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace fl {

TLazyForm<TGolferForm> GolferForm;

namespace {

const QString SaveQuestion = QStringLiteral("Save changes made to scores?");

// The widest list line: mark, number, date, score, rating, slope,
// differential and course with the blanks between them.
constexpr int ListLineChars = 73;

// A field the window shows as text on its background.
QLineEdit *MakeShownText(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAutoFillBackground(false);
    QPalette clear = edit->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    edit->setPalette(clear);
    return edit;
}

// A field's text, set only when it is another: setting a line edit's text
// lays it out again even when nothing changes, as when a golfer's window is
// opened again on the same scores.
void ShowText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

void OpenScoreHistory(TForm *opener, const TGolferRec &golfer)
{
    GolferForm->OpenFor(opener, Q(ScoreFileName(TrueText(golfer.ShortName))), Q(TrueText(golfer.LongName)));
}

TGolferForm::TGolferForm() : TForm(nullptr), Changes(Edit, QStringLiteral("The score list"))
{
    setObjectName(QStringLiteral("GolferForm"));
    setWindowTitle(QStringLiteral("Golfer - "));
    SetWhiteBackground(this);
    CreateMenus();
    QLayout *head = CreateHeader();
    QLayout *list = CreateList();
    QLayout *buttons = CreateButtons();
    CreateLayout(head, list, buttons);
    ConnectHandlers();
    Create();
}

void TGolferForm::CreateMenus()
{
    GolferMenu = new QMenuBar(this);
    GolferMenu->setObjectName(QStringLiteral("GolferMenu"));
    QMenu *file1 = GolferMenu->addMenu(QStringLiteral("&File"));
    file1->setObjectName(QStringLiteral("File1"));
    ExportCsv1 = MakeMenuItem(file1, QStringLiteral("ExportCsv1"), QStringLiteral("&Export Scores as CSV…"));
    ImportCsv1 = MakeMenuItem(file1, QStringLiteral("ImportCsv1"), QStringLiteral("&Import Scores from CSV…"));
    file1->addSeparator();
    Exit1 = MakeMenuItem(file1, QStringLiteral("Exit1"), QStringLiteral("E&xit"));
    Exit1->setShortcuts(QKeySequence::Close);
    QMenu *calculate1 = GolferMenu->addMenu(QStringLiteral("&Calculate"));
    calculate1->setObjectName(QStringLiteral("Calculate1"));
    Index1 = MakeMenuItem(calculate1, QStringLiteral("Index1"), QStringLiteral("&Index"));
    Handicap1 = MakeMenuItem(calculate1, QStringLiteral("Handicap1"), QStringLiteral("&Handicap"));
    Trend1 = MakeMenuItem(calculate1, QStringLiteral("Trend1"), QStringLiteral("&Trend"));
    Statistics1 = MakeMenuItem(calculate1, QStringLiteral("Statistics1"), QStringLiteral("&Statistics"));
    CompareMethods1 = MakeMenuItem(calculate1, QStringLiteral("CompareMethods1"), QStringLiteral("Compare &Methods"));
}

// The golfer's name and index over the list.
QLayout *TGolferForm::CreateHeader()
{
    QLabel *label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Scores for "));
    LongNameField = MakeShownText(this, QStringLiteral("GolferName2"));
    LongNameField->setMinimumWidth(LongNameField->fontMetrics().horizontalAdvance(QString(LongNameLimit, QLatin1Char('M'))));
    IndexLabel = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Index:"));
    IndexField = MakeShownText(this, QStringLiteral("IndexField"));
    FitWidthToChars(IndexField, WideTenthsWidth, QLatin1Char('0'));
    IndexField->setMaximumWidth(IndexField->minimumWidth());
    IndexField->setAlignment(Qt::AlignRight);
    // With the World Handicap System its index, and its Low Handicap Index,
    // take the classic index's place (which the entry windows are still handed).
    WhsIndexLabel = MakeLabel(this, QStringLiteral("WhsIndexLabel"), QStringLiteral("WHS Index:"));
    WhsIndexField = MakeShownText(this, QStringLiteral("WhsIndexField"));
    FitWidthToChars(WhsIndexField, WideTenthsWidth, QLatin1Char('0'));
    WhsIndexField->setMaximumWidth(WhsIndexField->minimumWidth());
    WhsIndexField->setAlignment(Qt::AlignRight);
    LowIndexLabel = MakeLabel(this, QStringLiteral("LowIndexLabel"), QString());

    auto *head = new QHBoxLayout;
    head->addWidget(label1);
    head->addWidget(LongNameField, 1);
    head->addSpacing(20);
    head->addWidget(IndexLabel);
    head->addWidget(IndexField);
    head->addWidget(WhsIndexLabel);
    head->addWidget(WhsIndexField);
    head->addWidget(LowIndexLabel);
    return head;
}

// The list with its title over the columns, the legend of its marks and the
// line on the next round under it.
QLayout *TGolferForm::CreateList()
{
    // The columns of the list and its title line up only in a font whose
    // characters are all of one width.
    const QFont fixed = FixedPitchFont();
    ListTitleLabel = MakeLabel(this, QStringLiteral("Label3"), Q(ListTitle));
    ScoresListBox = new QListView(this);
    ScoresListBox->setAccessibleName(QStringLiteral("Scores"));
    ScoresListBox->setObjectName(QStringLiteral("ScoresListBox"));
    Lines = new TScoreLines(this);
    ScoresListBox->setModel(Lines);
    ScoresListBox->setItemDelegate(new TLineDelegate(ScoresListBox));
    ScoresListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScoresListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line has the height of one line of the font: the list need not
    // lay each one out to know where the others go.
    ScoresListBox->setUniformItemSizes(true);
    QLabel *label4 = MakeLabel(this, QStringLiteral("Label4"), Q(UsedLegend));
    NextRoundLabel = MakeLabel(this, QStringLiteral("NextRoundLabel"), QString());
    for (QWidget *w : std::initializer_list<QWidget *>{ListTitleLabel, ScoresListBox, label4})
        w->setFont(fixed);

    // The title stands over the columns: its first word starts where a line's
    // date does, six characters into the text of the list's items.
    const int charWidth = ScoresListBox->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const int textLeft = ScoresListBox->frameWidth()
                         + ScoresListBox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ScoresListBox) + 1;
    ListTitleLabel->setContentsMargins(0, 0, 0, 0);
    ListTitleLabel->setIndent(0);
    auto *title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->addSpacing(textLeft + ListTitleIndent * charWidth);
    title->addWidget(ListTitleLabel);
    title->addStretch();
    // Wide enough for a whole line beside the scroll bar, tall enough for 20.
    ScoresListBox->setMinimumSize(
        2 * textLeft + (ListLineChars + 1) * charWidth + ScoresListBox->verticalScrollBar()->sizeHint().width(),
        20 * ScoresListBox->fontMetrics().lineSpacing());

    auto *list = new QVBoxLayout;
    list->setSpacing(2);
    list->addLayout(title);
    list->addWidget(ScoresListBox, 1);
    list->addWidget(label4);
    list->addWidget(NextRoundLabel);
    return list;
}

QLayout *TGolferForm::CreateButtons()
{
    AddButton = MakeButton(this, QStringLiteral("AddButton"), QStringLiteral("Add A Score"));
    ModifyButton = MakeButton(this, QStringLiteral("ModifyButton"), QStringLiteral("Modify Score"));
    DeleteButton = MakeButton(this, QStringLiteral("DeleteButton"), QStringLiteral("Delete Score"));
    SaveButton = MakeButton(this, QStringLiteral("SaveButton"), QStringLiteral("Save"));
    ExitButton = MakeButton(this, QStringLiteral("ExitButton"), QStringLiteral("Exit"));

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {AddButton, ModifyButton, DeleteButton, SaveButton, ExitButton}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    return buttons;
}

void TGolferForm::CreateLayout(QLayout *head, QLayout *list, QLayout *buttons)
{
    auto *body = new QHBoxLayout;
    body->addLayout(list, 1);
    body->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(GolferMenu);
    layout->addLayout(head);
    layout->addLayout(body, 1);
}

void TGolferForm::ConnectHandlers()
{
    Changes.SetSaveControls(SaveButton, nullptr);
    Changes.SetSaveCheck([this] { return NewScoresMayBeFiled() && FileAsRead(); });

    On(AddButton, &QPushButton::clicked, &TGolferForm::AddButtonClick);
    On(ModifyButton, &QPushButton::clicked, &TGolferForm::ModifyButtonClick);
    On(ScoresListBox, &QListView::doubleClicked, &TGolferForm::ScoresListBoxDblClick);
    On(DeleteButton, &QPushButton::clicked, &TGolferForm::DeleteButtonClick);
    On(SaveButton, &QPushButton::clicked, &TGolferForm::SaveButtonClick);
    On(ExitButton, &QPushButton::clicked, &TGolferForm::ExitButtonClick);
    On(ExportCsv1, &QAction::triggered, &TGolferForm::ExportCsv1Click);
    On(ImportCsv1, &QAction::triggered, &TGolferForm::ImportCsv1Click);
    On(Exit1, &QAction::triggered, &TGolferForm::Exit1Click);
    On(Index1, &QAction::triggered, &TGolferForm::Index1Click);
    On(Handicap1, &QAction::triggered, &TGolferForm::Handicap1Click);
    On(Trend1, &QAction::triggered, &TGolferForm::Trend1Click);
    On(Statistics1, &QAction::triggered, &TGolferForm::Statistics1Click);
    On(CompareMethods1, &QAction::triggered, &TGolferForm::CompareMethods1Click);
    // In the list, as in the maintenance lists: Enter changes the selected
    // score and Delete deletes it.
    OnKey(ScoresListBox, Qt::Key_Return, &TGolferForm::ModifyButtonClick);
    OnKey(ScoresListBox, Qt::Key_Delete, &TGolferForm::DeleteButtonClick);
}

void TGolferForm::AddButtonClick() { AddScore(); }
void TGolferForm::ModifyButtonClick() { ModifyScore(); }
void TGolferForm::ScoresListBoxDblClick() { ModifyScore(); }
void TGolferForm::DeleteButtonClick() { DeleteScore(); }
void TGolferForm::SaveButtonClick() { Changes.Save(this, [this] { SaveFile(); }); }

// ---- The life of the window ---------------------------------------------------

void TGolferForm::FormCreate()
{
    Changes.ReadStarts();
}

void TGolferForm::FormShow()
{
    ListTakesKeyboard = true;
    ShowGolfer();
}

void TGolferForm::OpenFor(TForm *opener, const QString &fileName, const QString &longName)
{
    if (isVisible() && fileName.compare(ScoreFile, Qt::CaseInsensitive) == 0) {
        ShowModeless(opener);
        return;
    }
    // A score open in the entry window belongs to the table shown here.
    if (EntryOpenHere()) {
        ScoreForm->RefuseWhileBusy(opener);
        return;
    }
    if (isVisible() && !AskBeforeLeaving()) {
        BringToFront();
        return;
    }
    ScoreFile = fileName;
    ScoreFileShortName = fileName.left(fileName.indexOf(QLatin1Char('.'))).toStdString();
    LongNameField->setText(longName);
    if (!isVisible()) {
        if (Placed.isValid())
            setGeometry(Placed);
        ShowModeless(opener);
        return;
    }
    // Shown already: the show step does not come by itself, and the window
    // may be the active one already (the question above made it so), so the
    // activation is not certain to follow either.
    ListTakesKeyboard = true;
    Guarded(this, [this] { ShowGolfer(); });
    Guarded(this, [this] { FormActivate(); });
    ShowModeless(opener);
}

void TGolferForm::ShowGolfer()
{
    setWindowTitle(QStringLiteral("Golfer - ") + LongNameField->text());
    Pending = TPending::None;
    PendingPosition = 0;
    ReadScores();
}

void TGolferForm::ReadScores()
{
    // A table that could not be read is shown (empty) but neither changed
    // nor saved over the file: its buttons are turned off when the read
    // fails, and stay on from one table read to the next.
    Changes.ReadStarts();
    // The lines keep their places for the table read now, which the
    // activation that follows shows.
    Lines->Detach();
    ScoresListBox->viewport()->update();
    ListShowsTable = false;
    NewScores = false;
    try {
        Golfer = TGolferScores(ShortName());
        Golfer.Load();
    } catch (...) {
        SetEditingEnabled(false);
        Lines->Clear();
        throw;
    }
    FreshFromFile = true;
    Changes.TableRead();
    SetEditingEnabled(true);
}

void TGolferForm::FormActivate()
{
    int remembered = 0;
    if (const std::optional<int> taken = std::exchange(TakenOver, std::nullopt)) {
        remembered = *taken;
    } else {
        remembered = Pending == TPending::Changing ? PendingPosition : 0;
        // A file that cannot be read again is told of; the list shows the table.
        GuardedStep(this, [this] { ReloadIfChangedElsewhere(); });
    }
    FreshFromFile = false;
    // The list is laid out and painted once, when it has its lines and its
    // selection, not for each of the changes on the way.
    ScoresListBox->setUpdatesEnabled(false);
    const auto updatesBack = qScopeGuard([this] { ScoresListBox->setUpdatesEnabled(true); });
    // The index, the marks and the lines describe the table; they are made
    // again only when it has changed since they were.
    const bool shownNow = !ListShowsTable;
    if (shownNow)
        ShowScores();
    SelectRow(remembered > 0 ? remembered - 1 : 0);
    // Lines shown again in their places may leave the selection where it
    // was: it is brought into view all the same.
    if (shownNow && ScoresListBox->currentIndex().isValid())
        ScoresListBox->scrollTo(ScoresListBox->currentIndex());
    // Whichever control had the keyboard when the window was left, the
    // keys of a window opened again go to its list: Down and Delete act
    // on the scores from the first key on.
    if (ListTakesKeyboard) {
        ListTakesKeyboard = false;
        ScoresListBox->setFocus(Qt::OtherFocusReason);
    }
}

TTakeOver<TConfirmedScore> TGolferForm::ScoreTakeOver()
{
    return [this](const TConfirmedScore &confirmed) {
        if (Pending != TPending::None)
            TakenOver = TakeOverScore(confirmed);
    };
}

int TGolferForm::TakeOverScore(const TConfirmedScore &confirmed)
{
    Q_ASSERT(confirmed.Golfer == LongNameField->text());
    const TScoreEntry &entry = confirmed.Entry;
    int remembered = 0;
    // Sorted newest first as it goes in.
    if (Pending == TPending::Adding) {
        Q_ASSERT(!Scores().Full());
        Golfer.Add(entry);
        NewScores = true;
    } else {
        Q_ASSERT(PendingPosition >= 1 && PendingPosition <= Scores().Count());
        Golfer.Change(PendingPosition, entry);
        // The place the score was changed at, wherever the sort takes it.
        remembered = PendingPosition;
    }
    Pending = TPending::None;
    ListShowsTable = false;
    Changes.SetChanged(true);
    return remembered;
}

void TGolferForm::ReloadIfChangedElsewhere()
{
    // A score filed for this golfer in the golfer list or a group window is
    // shown, as long as nothing here would be lost by reading the file again.
    if (!Edit.TableRead || FreshFromFile || Changes.Changed() || EntryOpenHere() || Golfer.FilesUnchanged())
        return;
    ReadScores();
}

void TGolferForm::ShowScores()
{
    // When a score cannot be computed the list shows nothing rather than
    // lines of the table as it was.
    Lines->Detach();
    Figures.reset();
    HandedIndexMade = false;
    std::optional<TShownIndex> own;
    const THandicapMethod &method = FolderMethod();
    try {
        Figures = method.Figures(Scores(), Golfer.Terms());
        own = Figures->OwnIndex();
        // A method with an index of its own shows it in place of the classic
        // one, which is then worked out only for a window it is handed to.
        if (own)
            ShowText(IndexField, QString());
        else
            MakeHandedIndex();
        Lines->Show(Scores(), *Figures);
        ScoresListBox->viewport()->update();
    } catch (...) {
        Lines->Clear();
        Figures.reset();
        IndexField->clear();
        HandedIndexMade = false;
        NextRoundLabel->clear();
        throw;
    }
    NextRoundLabel->setText(Q(Figures->NextRoundLine()));
    for (QWidget *w : std::initializer_list<QWidget *>{WhsIndexLabel, WhsIndexField, LowIndexLabel})
        w->setVisible(own.has_value());
    IndexLabel->setVisible(!own);
    IndexField->setVisible(!own);
    if (own) {
        WhsIndexLabel->setText(Q(method.Labels().IndexCaption));
        ShowText(WhsIndexField, Q(own->Text));
        LowIndexLabel->setText(Q(own->Low));
    }
    ListShowsTable = true;
}

void TGolferForm::MakeHandedIndex()
{
    if (HandedIndexMade || !Figures)
        return;
    ShowText(IndexField, Q(TenthsText(Figures->HandedIndex(Scores(), Golfer.Terms()), WideTenthsWidth)));
    HandedIndexMade = true;
}

QString TGolferForm::HandedIndex()
{
    MakeHandedIndex();
    return IndexField->text();
}

std::unique_ptr<TGolferFigures> TGolferForm::FiguresOfTable() const
{
    return FolderMethod().Figures(Scores(), Golfer.Terms());
}

void TGolferForm::FolderMethodChanged()
{
    if (!isVisible())
        return;
    ShowScores();
}

void TGolferForm::SelectRow(int row)
{
    QItemSelectionModel *selection = ScoresListBox->selectionModel();
    if (row >= 0 && row < Lines->rowCount()) {
        // The row already current and alone selected (the window opened
        // again on the same lines) stays as it is.
        const QModelIndex index = Lines->index(row);
        if (selection->currentIndex() == index && selection->isSelected(index)
            && selection->selectedIndexes().size() == 1)
            return;
        ScoresListBox->setCurrentIndex(index);
    } else {
        selection->clearSelection();
        selection->setCurrentIndex({}, QItemSelectionModel::Clear);
    }
}

int TGolferForm::SelectedRow() const
{
    const QModelIndexList selected = ScoresListBox->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return -1;
    const int row = selected.first().row();
    return row < Scores().Count() ? row : -1;
}

bool TGolferForm::EntryOpenHere() const
{
    return Pending != TPending::None && ScoreForm->isVisible() && ScoreForm->Opener() == this;
}

void TGolferForm::SetEditingEnabled(bool on)
{
    for (QPushButton *b : {AddButton, ModifyButton, DeleteButton})
        b->setEnabled(on);
}

const std::string &TGolferForm::ShortName() const { return ScoreFileShortName; }

// ---- Adding, changing and deleting ---------------------------------------------

void TGolferForm::AddScore()
{
    if (!AddButton->isEnabled() || ScoreForm->RefuseWhileBusy(this))
        return;
    if (Scores().Full()) {
        ShowMessage(this, Q(ScoreFileFullText));
        return;
    }
    Pending = TPending::Adding;
    PendingPosition = 0;
    ScoreForm->OpenForNewScore(this, LongNameField->text(), {HandedIndex(), Scores(), Golfer.Terms()},
                               ScoreTakeOver());
}

void TGolferForm::ModifyScore()
{
    const int row = SelectedRow();
    if (!ModifyButton->isEnabled() || row < 0 || ScoreForm->RefuseWhileBusy(this))
        return;
    const int p = row + 1;
    Pending = TPending::Changing;
    PendingPosition = p;
    ScoreForm->OpenToChange(this, LongNameField->text(), Scores()[p], {HandedIndex(), Scores(), Golfer.Terms()},
                            Golfer.Terms()[static_cast<std::size_t>(p - 1)], ScoreTakeOver());
}

void TGolferForm::DeleteScore()
{
    // The score is the one selected when Delete was chosen, whatever the
    // confirmation box does to the window meanwhile.
    const int row = SelectedRow();
    if (!DeleteButton->isEnabled() || row < 0)
        return;
    // While a score is open for change, a deletion would move another score
    // (or none) under its number before OK writes it back.
    if (Pending == TPending::Changing && EntryOpenHere()) {
        ShowMessage(this, QStringLiteral("Please finish changing the score in the score entry window (OK or Cancel) "
                                         "before deleting a score."));
        ScoreForm->BringToFront();
        return;
    }
    // The question names the score, so that a wrong row is seen before it goes.
    const TScoreRec &doomed = Scores()[row + 1];
    const QString question = QStringLiteral("Delete the score of %1 at %2, %3?")
                                 .arg(Q(StoredToDisplayDate(TrueText(doomed.Date))), Q(TrueText(doomed.CourseName)),
                                      Q(TrueText(doomed.Score)));
    if (Confirm(this, question) != QMessageBox::Yes)
        return;
    Golfer.Remove(row + 1);
    ListShowsTable = false;
    Changes.SetChanged(true);
    ShowScores();
    // The same place again; after the last score there is none.
    SelectRow(row);
}

// ---- Saving and leaving -------------------------------------------------------------

bool TGolferForm::NewScoresMayBeFiled()
{
    // Renamed or deleted meanwhile, here or on another PC: saved, the new
    // scores would start a file of no golfer.
    return !NewScores
           || MayFileUnder(this, LongNameField->text(), ShortName(),
                           QStringLiteral("Leave this window without saving and add the scores again from the "
                                          "golfer list."));
}

bool TGolferForm::FileAsRead()
{
    if (Golfer.FilesUnchanged())
        return true;
    // A score open in the entry window belongs to the table as it is now.
    if (EntryOpenHere()) {
        ScoreForm->RefuseWhileBusy(this);
        return false;
    }
    MergeWithFile();
    return false;
}

// Another window wrote the file since it was read here (the golfer list filed
// a score, say): this window's own changes go onto the file as it is now, and
// the result is shown, not yet saved.
void TGolferForm::MergeWithFile()
{
    const std::vector<TScoreRec> contested = Golfer.MergeOntoFiles();
    Pending = TPending::None;
    PendingPosition = 0;
    ListShowsTable = false;
    Changes.SetChanged(true);
    QString text = QStringLiteral("The scores of %1 were changed in another window since they were opened here. "
                                  "Your changes have been applied to the scores on file as they are now; they are not "
                                  "saved yet: check them and Save.")
                       .arg(LongNameField->text());
    for (const TScoreRec &score : contested) {
        text += QStringLiteral("\n\nBoth windows changed the score of %1 at %2: the one from this window was kept.")
                    .arg(Q(StoredToDisplayDate(TrueText(score.Date))), Q(TrueText(score.CourseName)));
    }
    // The list first, so that the message stands over what it tells of.
    Guarded(this, [this] { ShowScores(); });
    SelectRow(0);
    ShowMessage(this, text);
}

void TGolferForm::SaveFile()
{
    // Checked just before by FileAsRead: nothing can write the files between.
    if (!Golfer.SaveOver())
        throw EFailure("The score file changed while it was being saved; nothing was written.");
    NewScores = false;
}

bool TGolferForm::AskBeforeLeaving()
{
    return Changes.AskBeforeLeaving(this, SaveQuestion, [this] { SaveFile(); });
}

void TGolferForm::Close()
{
    Changes.SetChanged(false);
    HideToOpener();
}

// A score opened for entry here comes back to this window's table: the
// window stays until the entry is finished or cancelled.
bool TGolferForm::EntryKeepsWindowOpen() { return EntryOpenHere() && ScoreForm->RefuseWhileBusy(this); }

void TGolferForm::ExitButtonClick()
{
    if (!EntryKeepsWindowOpen() && AskBeforeLeaving())
        Close();
}

// Leaves at once: what was not saved is dropped.
void TGolferForm::Exit1Click()
{
    if (!EntryKeepsWindowOpen())
        Close();
}

bool TGolferForm::FormCloseQuery()
{
    if (EntryKeepsWindowOpen() || !AskBeforeLeaving())
        return false;
    Changes.SetChanged(false);
    return true;
}

void TGolferForm::hideEvent(QHideEvent *event)
{
    Placed = geometry();
    TForm::hideEvent(event);
}

bool TGolferForm::QueryEndProgram()
{
    bool leave = false;
    Guarded(this, [&] { leave = AskBeforeLeaving(); });
    return leave;
}

// ---- The other windows ------------------------------------------------------------------

void TGolferForm::Index1Click()
{
    // The scores as they stand here, saved or not.
    OpenIndexForm(this, [scores = Scores(), terms = Golfer.Terms(), name = LongNameField->text().toStdString()] {
        return FolderMethod().Figures(scores, terms)->ScreenLines(name);
    });
}

void TGolferForm::Handicap1Click()
{
    // The short name is what the file's name holds before its ".", looked
    // for among its first 13 characters.
    const QString file = ScoreFile.left(13);
    OpenCourseHandicap(this, LongNameField->text(), file.left(file.indexOf(QLatin1Char('.'))), HandedIndex(),
                       FiguresOfTable()->CourseFigures());
}

void TGolferForm::Trend1Click()
{
    // The scores as they stand here, saved or not.
    const auto chart = [scores = Scores(), terms = Golfer.Terms()] {
        const THandicapMethod &method = FolderMethod();
        return std::pair{method.Figures(scores, terms)->Trend(), Q(method.Labels().IndexName)};
    };
    const auto [trend, indexName] = chart();
    ChartWindows().OpenTrend(this, LongNameField->text(), trend, indexName, chart);
}

void TGolferForm::Statistics1Click()
{
    // The scores as they stand here, saved or not.
    ChartWindows().OpenStatistics(this, LongNameField->text(), Scores(), Golfer.Terms());
}

void TGolferForm::CompareMethods1Click()
{
    // The scores as they stand here, saved or not.
    ChartWindows().OpenCompare(this, LongNameField->text(), Scores(), Golfer.Terms(),
                               WhsRecordWithTerms(Scores(), Golfer.Terms()));
}

void TGolferForm::ExportCsv1Click()
{
    ExportCsv(this, QStringLiteral("Export Scores as CSV"), Q(ShortName() + ".csv"),
              [this](TLineSink &sink) { FiguresOfTable()->WriteCsv(sink); });
}

void TGolferForm::ImportCsv1Click()
{
    if (!AddButton->isEnabled())
        return;
    // Scores taken in while one is open for change would move it under
    // another number before OK writes it back.
    if (EntryOpenHere()) {
        ShowMessage(this, QStringLiteral("Please finish the score in the score entry window (OK or Cancel) "
                                         "before importing scores."));
        ScoreForm->BringToFront();
        return;
    }
    ImportScoresFromCsv(this, Scores(), Golfer.Terms(), [this](const std::vector<TScoreEntry> &entries) {
        if (entries.empty())
            return;
        // Unsaved changes like any other, written by Save, each score with its terms.
        Golfer.AddAll(entries);
        NewScores = true;
        ListShowsTable = false;
        Changes.SetChanged(true);
        ShowScores();
        SelectRow(0);
    });
}

} // namespace fl
