#include "scoreform.h"

#include "data/convert.h"
#include "data/dateentry.h"
#include "data/dates.h"
#include "data/errors.h"
#include "data/roster.h"
#include "data/scores.h"
#include "data/text.h"
#include "data/whsfiles.h"
#include "engine/card.h"
#include "engine/differential.h"
#include "engine/number.h"
#include "engine/whs.h"
#include "engine/whsexplain.h"
#include "engine/whsrecord.h"
#include "maintenance/cmaint.h"
#include "maintenance/courseform.h"
#include "scoring/whsterms.h"
#include "ui/about.h"
#include "ui/appearance.h"
#include "ui/coursepicker.h"
#include "ui/guard.h"
#include "ui/help.h"
#include "ui/image.h"
#include "ui/messages.h"
#include "ui/method.h"
#include "ui/qtext.h"
#include "ui/textfield.h"
#include "ui/today.h"
#include "ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <span>
#include <optional>
#include <tuple>
#include <utility>

namespace fl {

TLazyForm<TScoreForm> ScoreForm;

namespace {

// The grid takes any text but a "~" (which would split a field of the score
// file); a text that is not a whole number is caught where it is converted.
constexpr int Unlimited = 16383;

// Every cell of the card holds three characters: a hole's strokes or putts,
// a nine's sum, a round's total.
constexpr int CellChars = 3;

const QColor Silver(0xC0, 0xC0, 0xC0);

std::string Text(const QLineEdit *edit) { return edit->text().toStdString(); }
void SetNumber(QLineEdit *edit, long long value) { edit->setText(Q(IntToStr(value))); }


std::span<QLineEdit *const> FrontNine(const std::array<QLineEdit *, HolesPerRound> &row)
{
    return std::span(row).first(9);
}

std::span<QLineEdit *const> BackNine(const std::array<QLineEdit *, HolesPerRound> &row)
{
    return std::span(row).last(9);
}

// A field's whole number one up or down; an empty field counts as 0, and
// there is no bound either way.
std::string StepNumber(const std::string &text, int direction)
{
    const long long value = text.empty() ? 0 : StrToInt(text);
    return IntToStr(value + direction);
}

void SetFixedChars(QLineEdit *edit, int chars)
{
    FitWidthToChars(edit, chars, QLatin1Char('0'));
    edit->setFixedWidth(edit->minimumWidth());
}

// What the window shows but the user does not type: grey, read-only, passed
// over by Tab.
QLineEdit *MakeShownField(QWidget *parent, const QString &name, int chars)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette grey = edit->palette();
    grey.setColor(QPalette::Base, Silver);
    edit->setPalette(grey);
    SetFixedChars(edit, chars);
    return edit;
}

// A cell of the card the user types in. However it gets the focus (Tab, a
// click, the window's own moves) it selects its whole text, so what is typed
// replaces the "0" that stands for a hole not entered. Enter moves on as Tab
// does: a round is handed over by OK, not by the key that ends a hole.
class TGridCell final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        // Coming back from a box or a menu the cell goes on as it was left.
        if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
            return;
        selectAll();
        // The press that gave the focus puts the caret where it landed: the
        // selection is made again after it.
        selectOnPress_ = event->reason() == Qt::MouseFocusReason;
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        QLineEdit::mousePressEvent(event);
        if (selectOnPress_)
            selectAll();
        selectOnPress_ = false;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            focusNextPrevChild(true);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    bool selectOnPress_ = false;
};

QLineEdit *MakeCell(QWidget *parent, const QString &name, int maxChars = Unlimited)
{
    auto *edit = new TGridCell(parent);
    edit->setObjectName(name);
    ConfigureTextField(edit, maxChars);
    SetFixedChars(edit, CellChars);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

QLineEdit *MakeShownCell(QWidget *parent, const QString &name)
{
    QLineEdit *edit = MakeShownField(parent, name, CellChars);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

} // namespace

TScoreForm::TScoreForm()
{
    setObjectName(QStringLiteral("ScoreForm"));
    setWindowTitle(QStringLiteral("Enter Score"));
    // A sheet of 42 fields is not thrown away by a stray Escape.
    SetEscapeCloses(false);
    SetLightBackground(this, Silver);

    CreateMenus();
    QGridLayout *const head = CreateHeader();
    QFrame *const cardFrame = CreateCard();
    QGridLayout *const foot = CreateFooter();
    QHBoxLayout *const bottom = CreateButtons();
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addLayout(head);
    layout->addSpacing(6);
    layout->addWidget(cardFrame);
    layout->addSpacing(6);
    layout->addLayout(foot);
    layout->addSpacing(6);
    layout->addLayout(bottom);

    SetTabOrder();
    ClearScoreSheet();
    ConnectHandlers();
    Create();
}

void TScoreForm::CreateMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file1 = MainMenu1->addMenu(QStringLiteral("&File"));
    file1->setObjectName(QStringLiteral("File1"));
    SaveExit1 = MakeMenuItem(file1, QStringLiteral("SaveExit1"), QStringLiteral("&Save/Exit"));
    SaveExit1->setShortcuts(QKeySequence::Save);
    Exit1 = MakeMenuItem(file1, QStringLiteral("Exit1"), QStringLiteral("E&xit"));
    Exit1->setShortcuts(QKeySequence::Close);
    QMenu *edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    edit1->setObjectName(QStringLiteral("Edit1"));
    EditCourses1 = MakeMenuItem(edit1, QStringLiteral("EditCourses1"), QStringLiteral("&Add A Course"));
    QMenu *help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    help1->setObjectName(QStringLiteral("Help1"));
    Help2 = MakeMenuItem(help1, QStringLiteral("Help2"), QStringLiteral("&Help"));
    AboutFairlark1 = MakeMenuItem(help1, QStringLiteral("AboutFairlark1"), QStringLiteral("&About Fairlark"));
    AddHelpItems(help1, Help2);
}

QGridLayout *TScoreForm::CreateHeader()
{
    // Above the card: course, date and index; the ratings on the right.
    // The box shows any course an opener hands over, but only the list chooses.
    CourseField = new TCoursePicker(this, TCoursePicker::TShown::AnyText);
    DateField = new QLineEdit(this);
    DateField->setObjectName(QStringLiteral("DateField"));
    SetFixedChars(DateField, 10);
    IndexField = MakeShownField(this, QStringLiteral("IndexField"), WideTenthsWidth);
    RatingField = MakeShownField(this, QStringLiteral("RatingField"), RatingLimit);
    SlopeField = MakeShownField(this, QStringLiteral("SlopeField"), SlopeLimit);
    for (QLineEdit *edit : {IndexField, RatingField, SlopeField})
        edit->setAlignment(Qt::AlignRight);
    IndexField->setAccessibleName(QStringLiteral("Golfer's index"));
    RatingField->setAccessibleName(QStringLiteral("Course rating"));
    SlopeField->setAccessibleName(QStringLiteral("Slope rating"));

    QLabel *courseLabel = MakeLabel(this, QStringLiteral("CourseLabel"), QStringLiteral("Course:"));
    QLabel *label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Date:"));
    QLabel *label35 = MakeLabel(this, QStringLiteral("Label35"), QStringLiteral("Golfer's Index:"));
    QLabel *label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Course Rating:"));
    QLabel *label3 = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Slope Rating:"));
    courseLabel->setBuddy(CourseField);
    label1->setBuddy(DateField);

    auto *head = new QGridLayout;
    head->addWidget(courseLabel, 0, 0);
    head->addWidget(CourseField, 0, 1, Qt::AlignLeft);
    head->addWidget(label1, 1, 0);
    head->addWidget(DateField, 1, 1, Qt::AlignLeft);
    head->addWidget(label35, 2, 0);
    head->addWidget(IndexField, 2, 1, Qt::AlignLeft);
    head->setColumnStretch(2, 1);
    head->addWidget(label2, 0, 3);
    head->addWidget(RatingField, 0, 4, Qt::AlignLeft);
    head->addWidget(label3, 1, 3);
    head->addWidget(SlopeField, 1, 4, Qt::AlignLeft);
    TermsRow = new TWhsTermsRow(this);
    head->addWidget(TermsRow, 2, 3, 1, 2, Qt::AlignLeft);
    NineFiguresLabel = MakeLabel(this, QStringLiteral("NineFiguresLabel"), QString());
    NineFiguresLabel->setVisible(false);
    head->addWidget(NineFiguresLabel, 3, 3, 1, 2, Qt::AlignLeft);
    return head;
}

QFrame *TScoreForm::CreateCard()
{
    // The card: the hole numbers, and under them par, strokes and putts;
    // nine holes, OUT, nine holes, IN, Total. Column 0 holds the row titles.
    auto *cardFrame = new QFrame(this);
    cardFrame->setObjectName(QStringLiteral("Card"));
    cardFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *card = new QGridLayout(cardFrame);
    card->setHorizontalSpacing(3);
    card->setVerticalSpacing(4);
    const QStringList rowTitles{QStringLiteral("Hole:"), QStringLiteral("Par:"), QStringLiteral("Score:"),
                                QStringLiteral("Putts:")};
    for (int row = 0; row < rowTitles.size(); ++row)
        card->addWidget(MakeLabel(cardFrame, QStringLiteral("Label%1").arg(5 + row), rowTitles[row]), row, 0);
    QFont bold = font();
    bold.setBold(true);
    const auto placeColumn = [&](int column, const QString &labelName, const QString &caption, QLineEdit *par,
                                 QLineEdit *score, QLineEdit *putts) {
        QLabel *title = MakeLabel(cardFrame, labelName, caption);
        title->setFont(bold);
        NameCardCell(par, caption, QStringLiteral("par"));
        NameCardCell(score, caption, QStringLiteral("strokes"));
        NameCardCell(putts, caption, QStringLiteral("putts"));
        card->addWidget(title, 0, column, Qt::AlignCenter);
        card->addWidget(par, 1, column, Qt::AlignCenter);
        card->addWidget(score, 2, column, Qt::AlignCenter);
        card->addWidget(putts, 3, column, Qt::AlignCenter);
    };
    for (int h = 1; h <= HolesPerRound; ++h) {
        const auto i = static_cast<std::size_t>(h - 1);
        Par[i] = MakeShownCell(cardFrame, QStringLiteral("Par%1").arg(h));
        // A hole takes no more characters than the score file gives back.
        Score[i] = MakeCell(cardFrame, QStringLiteral("Score%1").arg(h), HoleValueReadWidth);
        Putts[i] = MakeCell(cardFrame, QStringLiteral("Putts%1").arg(h), HoleValueReadWidth);
        // Holes 1-9 are Label9-Label17 in columns 1-9; OUT takes column 10,
        // so holes 10-18 are Label19-Label27 in columns 11-19.
        const int column = h <= 9 ? h : h + 1;
        placeColumn(column, QStringLiteral("Label%1").arg(h <= 9 ? h + 8 : h + 9), QString::number(h), Par[i],
                    Score[i], Putts[i]);
    }
    ParOut = MakeShownCell(cardFrame, QStringLiteral("ParOut"));
    ParIn = MakeShownCell(cardFrame, QStringLiteral("ParIn"));
    ParTotal = MakeShownCell(cardFrame, QStringLiteral("ParTotal"));
    ScoreOut = MakeCell(cardFrame, QStringLiteral("ScoreOut"));
    ScoreIn = MakeCell(cardFrame, QStringLiteral("ScoreIn"));
    ScoreTotal = MakeCell(cardFrame, QStringLiteral("ScoreTotal"), ScoreReadWidth);
    PuttsOut = MakeCell(cardFrame, QStringLiteral("PuttsOut"));
    PuttsIn = MakeCell(cardFrame, QStringLiteral("PuttsIn"));
    PuttsTotal = MakeCell(cardFrame, QStringLiteral("PuttsTotal"));
    placeColumn(10, QStringLiteral("Label18"), QStringLiteral("OUT"), ParOut, ScoreOut, PuttsOut);
    placeColumn(20, QStringLiteral("Label28"), QStringLiteral("IN"), ParIn, ScoreIn, PuttsIn);
    placeColumn(21, QStringLiteral("Label34"), QStringLiteral("Total"), ParTotal, ScoreTotal, PuttsTotal);
    // The sums and totals are reached by clicking; Tab walks the holes.
    for (QLineEdit *edit : {ScoreOut, ScoreIn, ScoreTotal, PuttsOut, PuttsIn, PuttsTotal})
        edit->setFocusPolicy(Qt::ClickFocus);
    // A little air before each sum column, as on a printed card.
    card->setColumnMinimumWidth(10, Par[0]->width() + 8);
    card->setColumnMinimumWidth(20, Par[0]->width() + 8);
    return cardFrame;
}

QGridLayout *TScoreForm::CreateFooter()
{
    // Below the card: the comment on the left, the results on the right.
    CommentField = MakeEdit(this, QStringLiteral("CommentField"), CommentLimit);
    CommentField->setMinimumWidth(CommentField->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    // One line it holds, one line it shows.
    CommentField->setFixedHeight(CommentField->sizeHint().height());
    // Typed no wider than the score file gives them back.
    AdjScore = MakeEdit(this, QStringLiteral("AdjScore"), AdjScoreReadWidth);
    SetFixedChars(AdjScore, AdjScoreLimit);
    AdjScore->setAlignment(Qt::AlignRight);
    ScoreDiff = MakeShownField(this, QStringLiteral("ScoreDiff"), WideTenthsWidth);
    ScoreDiff->setAlignment(Qt::AlignRight);
    // Wide enough for a differential and for each word a WHS round without
    // one shows in its place.
    QStringList shown{QString(WideTenthsWidth, QLatin1Char('0'))};
    for (const WhsStatus status : {WhsStatus::Short, WhsStatus::Pending, WhsStatus::Unusable}) {
        TWhsLine line;
        line.Status = status;
        shown << Q(WhsDifferentialText(line));
    }
    FitWidthToTexts(ScoreDiff, shown);
    QLabel *label30 = MakeLabel(this, QStringLiteral("Label30"), QStringLiteral("Comments:"));
    QLabel *label29 = MakeLabel(this, QStringLiteral("Label29"), QStringLiteral("Adjusted Gross Score:"));
    QLabel *label31 = MakeLabel(this, QStringLiteral("Label31"), QStringLiteral("Score Differential:"));
    label30->setBuddy(CommentField);
    label29->setBuddy(AdjScore);

    auto *foot = new QGridLayout;
    foot->addWidget(label30, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    foot->addWidget(CommentField, 1, 0, Qt::AlignLeft);
    foot->setColumnStretch(1, 1);
    foot->addWidget(label29, 1, 2, Qt::AlignRight);
    foot->addWidget(AdjScore, 1, 3, Qt::AlignLeft);
    foot->addWidget(label31, 2, 2, Qt::AlignRight);
    foot->addWidget(ScoreDiff, 2, 3, Qt::AlignLeft);
    return foot;
}

QHBoxLayout *TScoreForm::CreateButtons()
{
    // The buttons and the emblem at the bottom.
    const OkCancelRow okCancel = MakeOkCancelRow(this);
    OKButton = okCancel.ok;
    // Alt+O is OK from any field: in the card Enter only moves on.
    OKButton->setText(QStringLiteral("&OK"));
    CancelButton = okCancel.cancel;
    AddCourseButton = MakeButton(this, QStringLiteral("AddCourseButton"), QStringLiteral("Add Course"));
    // Beside OK and Cancel it takes Enter as they do when it has the focus.
    AddCourseButton->setAutoDefault(true);
    for (QPushButton *b : {OKButton, CancelButton, AddCourseButton})
        b->setMinimumWidth(100);
    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->SetDrawing(QStringLiteral(":/emblem.svg"), QSize(48, 48));
    Image1->setCursor(Qt::PointingHandCursor);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Image1);
    bottom->addLayout(okCancel.row, 1);
    bottom->addWidget(AddCourseButton);
    return bottom;
}

void TScoreForm::SetTabOrder()
{
    // Tab: course, date, what was played and the PCC beside them (shown
    // with the World Handicap System), hole by hole its strokes then its
    // putts, the total (reached from a first hole left at 0), the adjusted
    // score, then OK, the comment, Cancel and Add Course.
    QWidget *previous = CourseField;
    const auto chain = [&](QWidget *next) {
        setTabOrder(previous, next);
        previous = next;
    };
    chain(DateField);
    previous = TermsRow->ChainTabOrder(previous);
    for (std::size_t i = 0; i < Score.size(); ++i) {
        chain(Score[i]);
        chain(Putts[i]);
    }
    for (QWidget *next :
         std::initializer_list<QWidget *>{ScoreTotal, AdjScore, OKButton, CommentField, CancelButton, AddCourseButton})
        chain(next);
}

void TScoreForm::ConnectHandlers()
{
    On(CourseField, &QComboBox::activated, &TScoreForm::CourseFieldClick);
    On(TermsRow, &TWhsTermsRow::kindChanged, &TScoreForm::KindFieldChange);
    On(TermsRow, &TWhsTermsRow::pccChosen, &TScoreForm::PccFieldChange);
    OnExit(DateField, &TScoreForm::DateFieldExit);
    OnKeyPress(DateField, &TScoreForm::DateFieldKeyPress);
    OnExit(Score[0], &TScoreForm::Score1Exit);
    for (std::size_t i = 1; i < 9; ++i)
        OnExit(Score[i], &TScoreForm::FrontScoreExit);
    for (std::size_t i = 9; i < Score.size(); ++i)
        OnExit(Score[i], &TScoreForm::BackScoreExit);
    for (std::size_t i = 0; i < 9; ++i)
        OnExit(Putts[i], &TScoreForm::FrontPuttsExit);
    for (std::size_t i = 9; i < Putts.size(); ++i)
        OnExit(Putts[i], &TScoreForm::BackPuttsExit);
    OnExit(ScoreTotal, &TScoreForm::ScoreTotalExit);
    OnExit(AdjScore, &TScoreForm::AdjScoreExit);
    for (const auto *row : {&Score, &Putts}) {
        for (QLineEdit *edit : *row)
            OnKeyPress(edit, &TScoreForm::GridKeyPress);
    }
    for (QLineEdit *edit : {ScoreOut, ScoreIn, ScoreTotal, PuttsOut, PuttsIn, PuttsTotal})
        OnKeyPress(edit, &TScoreForm::GridKeyPress);
    // A field's text told of as no number may be told of again once it changes.
    for (const auto *row : {&Score, &Putts, &Par}) {
        for (QLineEdit *edit : *row)
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { told_.remove(edit); });
    }
    for (QLineEdit *edit : {ScoreOut, ScoreIn, ScoreTotal, PuttsOut, PuttsIn, PuttsTotal, AdjScore, IndexField,
                            RatingField, SlopeField})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { told_.remove(edit); });
    // A posted score's results stand until the user changes what they come from.
    for (QLineEdit *edit : Score)
        connect(edit, &QLineEdit::textEdited, this, [this] { keepPosted_ = false; });
    for (QLineEdit *edit : {ScoreTotal, AdjScore})
        connect(edit, &QLineEdit::textEdited, this, [this] { keepPosted_ = false; });
    connect(AdjScore, &QLineEdit::textEdited, this, [this] { adjustedFromSteps_ = false; });
    // What the user has done to the entry since it was opened.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    connect(CourseField, &QComboBox::activated, this, [this] { typed_ = true; });
    connect(TermsRow, &TWhsTermsRow::kindChosen, this, [this] { typed_ = true; });
    connect(TermsRow, &TWhsTermsRow::pccChosen, this, [this] { typed_ = true; });
    On(OKButton, &QPushButton::clicked, &TScoreForm::OKButtonClick);
    On(CancelButton, &QPushButton::clicked, &TScoreForm::CancelButtonClick);
    On(AddCourseButton, &QPushButton::clicked, &TScoreForm::AddCourseButtonClick);
    On(Image1, &TImage::clicked, &TScoreForm::Image1Click);
    On(SaveExit1, &QAction::triggered, &TScoreForm::SaveExit1Click);
    On(Exit1, &QAction::triggered, &TScoreForm::Exit1Click);
    On(EditCourses1, &QAction::triggered, &TScoreForm::EditCourses1Click);
    On(Help2, &QAction::triggered, &TScoreForm::Help2Click);
    On(AboutFairlark1, &QAction::triggered, &TScoreForm::AboutFairlark1Click);
}

// ---- The life of the window --------------------------------------------------

void TScoreForm::FormCreate()
{
    courses_.Reserve(MaxCourses);
    DateField->setText(TodayText());
}

void TScoreForm::FormShow()
{
    setWindowTitle(QStringLiteral("Enter Score - ") + handedGolfer_);
    entryGolfer_ = handedGolfer_;
    ShowMethod();
    if (courseName2_.isEmpty()) {
        ClearScoreSheet();
        TermsRow->SetTerms({});
        coursePicked_ = false;
        return;
    }
    // The course handed over is looked up in the catalogue as it is now, not
    // as the last activation read it: a course changed since then, or a first
    // opening of the run, would show stale or no values. A missing catalogue
    // is told by the activation that follows.
    TCourseTable fresh;
    static_cast<void>(LoadCourses(fresh));
    SortCourses(fresh);
    courses_ = std::move(fresh);
    for (int n = 1; n <= courses_.Count(); ++n) {
        if (Q(TrueText(courses_[n].CourseName)).compare(courseName2_, Qt::CaseInsensitive) != 0)
            continue;
        if (addingGroup_) {
            ClearScoreSheet();
            Score[0]->setFocus(Qt::OtherFocusReason);
        } else {
            CourseField->setFocus(Qt::OtherFocusReason);
        }
        ShowCourse(n);
        return;
    }
}

void TScoreForm::FormActivate()
{
    // A course the course dialog added for this entry is chosen in the box.
    const std::optional<QString> confirmed = std::exchange(addedCourse_, std::nullopt);
    const int added = ReloadCourses(confirmed ? *confirmed : QString());
    if (confirmed) {
        if (added > 0) {
            ShowCourse(added);
            coursePicked_ = true;
            CourseField->setCurrentIndex(added - 1);
        } else {
            ShowMessage(this, QStringLiteral("ERROR: Course not found in list??"));
        }
    }
    SumScoresOut();
    SumScoresIn();
    SumPuttsOut();
    SumPuttsIn();
    SumPuttsTotal();
    DifferentialStep();
    AdjustedScoreStep();
    CourseField->setFocus(Qt::OtherFocusReason);
}

bool TScoreForm::FormCloseQuery() { return true; }

void TScoreForm::hideEvent(QHideEvent *event)
{
    // The entry is over: the next one is a new score unless said otherwise.
    keepPosted_ = false;
    adjustedFromSteps_ = false;
    told_.clear();
    THandOverForm::hideEvent(event);
}

void TScoreForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Guarded(this, [this] { AskToDiscard(); });
        return;
    }
    // Enter in a field outside the card is OK: a field that is no number is
    // said again and stops it, even when leaving the field said it already.
    // In the date it moves on, as the habit of typing a date and Enter wants.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == DateField && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // The date is normalised as Tab leaves it, also while the window
        // waits to be active again and the move sends no focus events.
        if (LeaveFocusedField())
            focusNextPrevChild(true);
        return;
    }
    if (enter && qobject_cast<QLineEdit *>(focusWidget()) && !FieldsConvert()) {
        event->accept();
        return;
    }
    THandOverForm::keyPressEvent(event);
}

void TScoreForm::AskToDiscard()
{
    if (Confirm(this, QStringLiteral("Discard this score?")) == QMessageBox::Yes)
        Cancelled();
}

bool TScoreForm::RefuseWhileBusy(TForm *)
{
    if (!isVisible())
        return false;
    // The entry that is open stays as the user left it.
    BringToFront();
    ShowMessage(this, QStringLiteral("A score is being entered for %1. Finish or cancel it first.").arg(entryGolfer_));
    return true;
}

// ---- The hand-over ---------------------------------------------------------

void TScoreForm::OpenForNewScore(TForm *opener, const QString &golfer, const TEntryIndex &index,
                                 TTakeOver<TConfirmedScore> takeOver)
{
    FillEntry(golfer, index);
    FillNewEntry();
    addingGroup_ = false;
    Hand(opener, std::move(takeOver));
}

void TScoreForm::OpenForGroupScore(TForm *opener, const QString &golfer, const TEntryIndex &index,
                                   TGroupEntry entry, TTakeOver<TConfirmedScore> takeOver)
{
    FillEntry(golfer, index);
    if (entry == TGroupEntry::First) {
        FillNewEntry();
        addingGroup_ = true;
        ScoreTotal->setText(QStringLiteral("0"));
        AdjScore->clear();
        ScoreDiff->clear();
    } else {
        // The date, the course and the group marker stay as the last entry
        // left them; the course needs no picking again.
        coursePicked_ = true;
    }
    Hand(opener, std::move(takeOver));
}

void TScoreForm::OpenToChange(TForm *opener, const QString &golfer, const TScoreRec &score,
                              const TEntryIndex &index, const TWhsScoreTerms &terms,
                              TTakeOver<TConfirmedScore> takeOver)
{
    FillEntry(golfer, index);
    addingGroup_ = false;
    ShowPosted(score);
    TermsRow->SetTerms(terms);
    keepPosted_ = true;
    Hand(opener, std::move(takeOver));
}

void TScoreForm::FillEntry(const QString &golfer, const TEntryIndex &index)
{
    typed_ = false;
    fileUnder_.clear();
    handedGolfer_ = golfer;
    HandOverIndex(index);
}

// Today's date, no course.
void TScoreForm::FillNewEntry()
{
    DateField->setText(TodayText());
    CourseField->ShowText(QString());
    courseName2_.clear();
    coursePicked_ = false;
}

void TScoreForm::ShowPosted(const TScoreRec &score)
{
    const QString course = Q(TrueText(score.CourseName));
    DateField->setText(Q(StoredToDisplayDate(TrueText(score.Date))));
    CourseField->ShowText(course);
    courseName2_ = course;
    coursePicked_ = !course.isEmpty();
    ScoreTotal->setText(Q(TrueText(score.Score)));
    RatingField->setText(Q(TrueText(score.Rating)));
    SlopeField->setText(Q(TrueText(score.Slope)));
    CommentField->setText(Q(TrueText(score.Comment)));
    for (std::size_t h = 0; h < HolesPerRound; ++h) {
        Score[h]->setText(Q(TrueText(score.HoleScore[h])));
        Putts[h]->setText(Q(TrueText(score.Putts[h])));
    }
    // The nines are summed again when the window is active.
    for (QLineEdit *sum : {ScoreOut, ScoreIn, PuttsOut, PuttsIn, PuttsTotal})
        sum->setText(QStringLiteral("0"));
    AdjScore->setText(Q(TrueText(score.AdjScore)));
}

TScoreRec TScoreForm::ConfirmedScore() const
{
    TScoreRec rec;
    rec.Date = std::string(CutChars(DisplayToStoredDate(Text(DateField)), DateLimit));
    rec.CourseName = Cut(CourseField->currentText(), CourseNameLimit);
    rec.Score = Cut(ScoreTotal->text(), ScoreLimit);
    rec.Rating = Cut(RatingField->text(), RatingLimit);
    rec.Slope = Cut(SlopeField->text(), SlopeLimit);
    rec.Comment = Cut(CommentField->text(), CommentLimit);
    for (std::size_t h = 0; h < HolesPerRound; ++h) {
        rec.HoleScore[h] = Cut(Score[h]->text(), HoleValueLimit);
        rec.Putts[h] = Cut(Putts[h]->text(), HoleValueLimit);
    }
    rec.AdjScore = Cut(AdjScore->text(), AdjScoreLimit);
    return rec;
}

void TScoreForm::Hand(TForm *opener, TTakeOver<TConfirmedScore> takeOver)
{
    takeOver_ = std::move(takeOver);
    OpenFor(opener);
}

void TScoreForm::HandOver()
{
    FileClassicAdjusted();
    // What goes back is the card as it stands now, under the golfer the
    // entry was opened for.
    Confirmed(takeOver_, TConfirmedScore{{ConfirmedScore(), TermsRow->Terms()}, handedGolfer_});
}

void TScoreForm::FileUnder(const std::string &shortName) { fileUnder_ = shortName; }

bool TScoreForm::GolferOnRoster()
{
    if (fileUnder_.empty())
        return true;
    TRoster roster;
    LoadRoster(roster);
    for (int n = 1; n <= roster.Count(); ++n) {
        if (TrueText(roster[n].ShortName) == fileUnder_)
            return true;
    }
    // Renamed or deleted in golfer maintenance since the entry was opened:
    // filed under the old name the score would start a file of no golfer.
    ShowMessage(this, QStringLiteral("%1 is no longer on the roster under the short name %2, so the score cannot "
                                     "be filed. Cancel this entry and add the score again from the golfer list.")
                          .arg(entryGolfer_, Q(fileUnder_)));
    return false;
}

bool TScoreForm::QueryEndProgram()
{
    // An entry the user has done nothing to is dropped without a word.
    if (!isVisible() || !typed_)
        return true;
    bool end = false;
    Guarded(this, [&] {
        BringToFront();
        switch (ConfirmOrCancel(this, QStringLiteral("Save the score entered for %1?").arg(entryGolfer_))) {
        case QMessageBox::Yes:
            // As OK: a refusal keeps the program running with the entry open.
            OKButtonClick();
            if (isVisible())
                return;
            // The window that opened the entry files it now: it will not be
            // active again.
            if (TForm *opener = Opener())
                opener->ActivateNow();
            end = true;
            break;
        case QMessageBox::No:
            Cancelled();
            end = true;
            break;
        default:
            break;
        }
    });
    return end;
}

// ---- The sheet -----------------------------------------------------------------

void TScoreForm::ClearScoreSheet()
{
    for (QLineEdit *edit : {RatingField, SlopeField, ParOut, ParIn, ParTotal})
        edit->clear();
    for (QLineEdit *edit : Par)
        edit->clear();
    for (const auto *row : {&Score, &Putts}) {
        for (QLineEdit *edit : *row)
            edit->setText(QStringLiteral("0"));
    }
    for (QLineEdit *edit : {ScoreOut, ScoreIn, PuttsOut, PuttsIn})
        edit->setText(QStringLiteral("0"));
    for (QLineEdit *edit : {ScoreTotal, PuttsTotal, AdjScore, ScoreDiff, CommentField})
        edit->clear();
}

// A nine greys out the cells of the other nine; it keeps its holes in their
// own places.
void TScoreForm::KindFieldChange()
{
    const std::string kind = TermsRow->Terms().Kind;
    for (std::size_t h = 0; h < HolesPerRound; ++h) {
        const bool played = kind == WhsEighteenText || (kind == WhsFrontText) == (h < 9);
        Score[h]->setEnabled(played);
        Putts[h]->setEnabled(played);
    }
    ShowNineFigures();
    PccFieldChange();
}

// A nine is played over its own rating, slope and par: the window shows
// them under what was played (the score file keeps the course's 18-hole ones).
void TScoreForm::ShowNineFigures()
{
    const std::string kind = TermsRow->Terms().Kind;
    const bool nine = FolderMethod().Labels().AsksTerms && kind != WhsEighteenText;
    NineFiguresLabel->setVisible(nine);
    if (!nine) {
        NineFiguresLabel->clear();
        return;
    }
    const bool front = kind == WhsFrontText;
    TWhsCourseTable courses;
    LoadWhsCourses(courses);
    QString rating, slope;
    const QString course = CourseField->currentText();
    for (int n = 1; n <= courses.Count(); ++n) {
        if (Q(courses[n].CourseName) != course)
            continue;
        rating = Q(front ? courses[n].FrontRating : courses[n].BackRating);
        slope = Q(front ? courses[n].FrontSlope : courses[n].BackSlope);
    }
    const QString none = QStringLiteral("none");
    NineFiguresLabel->setText(QStringLiteral("%1: rating %2, slope %3, par %4")
                                  .arg(front ? QStringLiteral("Front nine") : QStringLiteral("Back nine"),
                                       rating.isEmpty() ? none : rating, slope.isEmpty() ? none : slope,
                                       (front ? ParOut : ParIn)->text()));
}

// What was played and the PCC change the WHS figures of the card.
void TScoreForm::PccFieldChange()
{
    if (!FolderMethod().Labels().AsksTerms || IsNoTotal(Text(ScoreTotal)))
        return;
    AdjustedScoreStep();
    DifferentialStep();
}

void TScoreForm::ShowCourse(int n)
{
    Q_ASSERT(n >= 1 && n <= courses_.Count());
    const TCourseRec &course = courses_[n];
    RatingField->setText(Q(TrueText(course.Rating)));
    SlopeField->setText(Q(TrueText(course.Slope)));
    for (std::size_t h = 0; h < Par.size(); ++h)
        Par[h]->setText(Q(TrueText(course.Par[h])));
    ParTotal->setText(Q(TrueText(course.ParTotal)));
    SumPars();
    ShowNineFigures();
}

void TScoreForm::SumPars()
{
    for (QLineEdit *edit : Par) {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    }
    // The course's own total stands as the catalogue gives it.
    SetSum(ParOut, FrontNine(Par));
    SetSum(ParIn, BackNine(Par));
}

// A nine's sum; the field keeps its text when one of the holes is not a
// number.
void TScoreForm::SetSum(QLineEdit *sum, std::span<QLineEdit *const> holes)
{
    std::vector<std::string> texts;
    for (const QLineEdit *hole : holes)
        texts.push_back(Text(hole));
    try {
        SetNumber(sum, CardSum(texts));
    } catch (const ECardFieldError &error) {
        ToldOf(holes[error.Entry]);
        throw;
    }
}

void TScoreForm::ToldOf(const QLineEdit *field)
{
    if (told_.contains(field))
        throw EAlreadyTold();
    told_.insert(field);
}

const QLineEdit *TScoreForm::FieldOf(const ECardFieldError &error, const QLineEdit *index) const
{
    switch (error.Field) {
    case TCardField::Entry:
        return Score[error.Entry];
    case TCardField::Total:
        return ScoreTotal;
    case TCardField::Adjusted:
        return AdjScore;
    case TCardField::Index:
        return index;
    case TCardField::Rating:
        return RatingField;
    case TCardField::Slope:
        return SlopeField;
    }
    return nullptr;
}

THoleRow TScoreForm::HoleTexts() const
{
    THoleRow holes;
    for (std::size_t h = 0; h < holes.size(); ++h)
        holes[h] = Text(Score[h]);
    return holes;
}

void TScoreForm::SumScoresOut() { SetSum(ScoreOut, FrontNine(Score)); }
void TScoreForm::SumScoresIn() { SetSum(ScoreIn, BackNine(Score)); }
void TScoreForm::SumPuttsOut() { SetSum(PuttsOut, FrontNine(Putts)); }
void TScoreForm::SumPuttsIn() { SetSum(PuttsIn, BackNine(Putts)); }
void TScoreForm::SumPuttsTotal() { SetSum(PuttsTotal, std::array{PuttsOut, PuttsIn}); }

void TScoreForm::UpdateTotal()
{
    // A posted score's total and results stand while its holes are as posted.
    if (keepPosted_)
        return;
    SetSum(ScoreTotal, std::array{ScoreOut, ScoreIn});
    AdjustedScoreStep();
    DifferentialStep();
}

void TScoreForm::AdjustedScoreStep()
{
    // A posted score keeps the adjusted score it was posted with: stroke
    // control by today's index would rewrite an old round.
    if (keepPosted_)
        return;
    // The golfer's handicap index as the opener handed it over. The score
    // file keeps the classic adjusted score whichever method the window shows.
    // A classic index handed over that is no number is told of once for the
    // entry: it has no field of its own (null here).
    const QLineEdit *index = ownIndex_ ? nullptr : IndexField;
    std::optional<std::int64_t> classic;
    try {
        classic = CardAdjustedScore(Text(ScoreTotal), HoleTexts(),
                                    index ? Text(index) : classicIndex_.toStdString());
    } catch (const ECardFieldError &error) {
        ToldOf(FieldOf(error, index));
        throw;
    }
    if (!classic) {
        AdjScore->clear();
        return;
    }
    // A method of its own adjusts the card by its rule (the World Handicap
    // System: net double bogey; the gross of a card of totals only).
    const std::optional<TCardFigures> own = OwnCardFigures(false);
    if (!own) {
        SetNumber(AdjScore, *classic);
        return;
    }
    classicAdjusted_ = Q(IntToStr(*classic));
    AdjScore->setText(own->Adjusted ? Q(IntToStr(*own->Adjusted)) : QString());
    adjustedFromSteps_ = true;
}

std::optional<TCardFigures> TScoreForm::OwnCardFigures(bool typedAdjusted) const
{
    if (!entryFigures_)
        return std::nullopt;
    TScoreRec card = ConfirmedScore();
    if (!typedAdjusted)
        card.AdjScore = TAdjScoreText();
    return entryFigures_->Card(card, TermsRow->Terms());
}

void TScoreForm::FileClassicAdjusted()
{
    if (adjustedFromSteps_)
        AdjScore->setText(classicAdjusted_);
}

void TScoreForm::HandOverIndex(const TEntryIndex &index)
{
    classicIndex_ = index.Classic;
    entryIndex_ = index;
    entryFigures_ = FolderMethod().EntryFigures(entryIndex_.Scores, entryIndex_.Terms);
    IndexField->setText(index.Classic);
    ownIndex_ = false;
    ShowEntryIndex();
}

void TScoreForm::ShowEntryIndex()
{
    const std::optional<std::string> own = entryFigures_ ? entryFigures_->IndexFor(ConfirmedScore()) : std::nullopt;
    if (own)
        IndexField->setText(Q(*own));
    else if (ownIndex_)
        IndexField->setText(classicIndex_);
    ownIndex_ = own.has_value();
}

void TScoreForm::ShowMethod()
{
    ShowEntryIndex();
    const TMethodLabels &labels = FolderMethod().Labels();
    TermsRow->setVisible(labels.AsksTerms);
    ShowNineFigures();
    // The figures the window works out say which method they come from.
    findChild<QLabel *>(QStringLiteral("Label35"))->setText(Q(labels.EntryIndexCaption));
    findChild<QLabel *>(QStringLiteral("Label29"))->setText(Q(labels.EntryAdjustedCaption));
    findChild<QLabel *>(QStringLiteral("Label31"))->setText(Q(labels.EntryDifferentialCaption));
}

void TScoreForm::FolderMethodChanged()
{
    entryFigures_ = FolderMethod().EntryFigures(entryIndex_.Scores, entryIndex_.Terms);
    ShowMethod();
    // The classic adjusted score goes back before the new method's steps.
    FileClassicAdjusted();
    adjustedFromSteps_ = false;
    if (!keepPosted_ && !IsNoTotal(Text(ScoreTotal)))
        AdjustedScoreStep();
    DifferentialStep();
}

void TScoreForm::DifferentialStep()
{
    // The rating and slope of what was played and the PCC chosen, where the
    // method has figures of its own.
    if (const std::optional<TCardFigures> own = OwnCardFigures(true)) {
        ScoreDiff->setText(IsNoTotal(Text(ScoreTotal)) ? QString() : Q(own->Differential));
        return;
    }
    try {
        ScoreDiff->setText(
            Q(CardDifferentialText(Text(AdjScore), Text(ScoreTotal), Text(RatingField), Text(SlopeField))));
    } catch (const ECardFieldError &error) {
        ToldOf(FieldOf(error, IndexField));
        throw;
    }
}

// ---- The course --------------------------------------------------------------------

int TScoreForm::ReloadCourses(const QString &added)
{
    TCourseTable fresh;
    if (!LoadCourses(fresh))
        ShowMessage(this, Q(SampleRenameFailedText));
    SortCourses(fresh);
    courses_ = std::move(fresh);

    QStringList names;
    int found = 0;
    for (int n = 1; n <= courses_.Count(); ++n) {
        names << Q(TrueText(courses_[n].CourseName));
        // Of two courses of that name, the one just added is the later.
        if (!added.isNull() && names.back() == added)
            found = n;
    }
    // The box keeps the text it shows; only its list is new.
    const QString shown = CourseField->currentText();
    CourseField->clear();
    CourseField->addItems(names);
    CourseField->setCurrentIndex(-1);
    CourseField->setEditText(shown);
    return found;
}

void TScoreForm::FileConfirmedCourse(const TConfirmedCourse &confirmed)
{
    // Appended to the catalogue as the file holds it now, so that what the
    // course maintenance window saved meanwhile is not written over. A
    // missing catalogue is told when it is read again right after, by the
    // activation that follows, which chooses the course.
    if (!AppendCourse(confirmed.Course)) {
        ShowMessage(this, CourseListFullText());
        return;
    }
    StoreWhsCourse(confirmed.Whs);
    addedCourse_ = Q(TrueText(confirmed.Course.CourseName));
}

void TScoreForm::CourseFieldClick()
{
    const int n = CourseField->currentIndex() + 1;
    if (n < 1 || n > courses_.Count())
        return;
    ShowCourse(n);
    coursePicked_ = true;
    courseName2_ = Q(TrueText(courses_[n].CourseName));
}

void TScoreForm::AddCourseButtonClick() { AddCourse(); }
void TScoreForm::EditCourses1Click() { AddCourse(); }

void TScoreForm::AddCourse()
{
    if (courses_.Full()) {
        ShowMessage(this, CourseListFullText());
        return;
    }
    CourseForm->OpenForNewName(this, [this](const TConfirmedCourse &course) { FileConfirmedCourse(course); });
}

// ---- The date ------------------------------------------------------------------------

void TScoreForm::DateFieldExit()
{
    DateField->setText(Q(NormaliseDate(Text(DateField))));
    DateChanged();
}

// The index in effect on the round's date, and the figures made with it.
void TScoreForm::DateChanged()
{
    const QString shown = IndexField->text();
    ShowEntryIndex();
    if (!ownIndex_ || IndexField->text() == shown || IsNoTotal(Text(ScoreTotal)))
        return;
    AdjustedScoreStep();
    DifferentialStep();
}

bool TScoreForm::DateFieldKeyPress(QLineEdit *field, QChar key)
{
    const std::optional<DateStep> step = DateStepOfKey(QString(key).toStdString());
    if (!step)
        return false;
    field->setText(Q(StepDate(Text(field), *step)));
    DateChanged();
    typed_ = true;
    return true;
}

bool TScoreForm::DateReady()
{
    DateFieldExit();
    if (!DateField->text().isEmpty())
        return true;
    ShowMessage(this, QStringLiteral("You must enter a valid date."));
    DateField->setFocus(Qt::OtherFocusReason);
    return false;
}

// ---- The grid ------------------------------------------------------------------------

void TScoreForm::Score1Exit()
{
    // Only a total was kept: the walk forward goes straight on to it, nothing
    // summed yet. A click elsewhere goes where the user clicked.
    if (Score[0]->text() == QLatin1String("0")) {
        if (LeaveReason() == Qt::TabFocusReason)
            ScoreTotal->setFocus(Qt::TabFocusReason);
        return;
    }
    SumScoresOut();
    UpdateTotal();
}

void TScoreForm::FrontScoreExit()
{
    SumScoresOut();
    UpdateTotal();
}

void TScoreForm::BackScoreExit()
{
    SumScoresIn();
    UpdateTotal();
}

void TScoreForm::FrontPuttsExit()
{
    SumPuttsOut();
    SumPuttsTotal();
}

void TScoreForm::BackPuttsExit()
{
    SumPuttsIn();
    SumPuttsTotal();
}

void TScoreForm::ScoreTotalExit()
{
    AdjustedScoreStep();
    DifferentialStep();
}

void TScoreForm::AdjScoreExit() { DifferentialStep(); }

bool TScoreForm::GridKeyPress(QLineEdit *field, QChar key)
{
    // The grid steps by the same keys as the date.
    const std::optional<DateStep> step = DateStepOfKey(QString(key).toStdString());
    if (!step)
        return false;
    const QString stepped = Q(StepNumber(Text(field), static_cast<int>(*step)));
    // A hole never holds more than the score file gives back.
    const bool hole = std::ranges::find(Score, field) != Score.end() || std::ranges::find(Putts, field) != Putts.end();
    if (hole && stepped.size() > HoleValueReadWidth)
        return true;
    if (field == ScoreTotal || std::ranges::find(Score, field) != Score.end())
        keepPosted_ = false;
    field->setText(stepped);
    typed_ = true;
    return true;
}

// ---- Commands ------------------------------------------------------------------------

void TScoreForm::OKButtonClick()
{
    if (!coursePicked_) {
        ShowMessage(this, QStringLiteral("You must pick a course."));
        CourseField->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ReadyToHandOver())
        HandOver();
}

void TScoreForm::SaveExit1Click()
{
    // A menu command leaves no field: what leaving the focused one does runs
    // first, so the score goes out with its sums and its normalised date.
    if (FieldsConvert() && LeaveFocusedField() && ReadyToHandOver())
        HandOver();
}

bool TScoreForm::ReadyToHandOver()
{
    return DateReady() && FieldsConvert() && TotalReady() && FutureDateAccepted() && GolferOnRoster();
}

bool TScoreForm::FutureDateAccepted()
{
    const std::optional<CalendarDate> date = StoredCalendarDate(DisplayToStoredDate(Text(DateField)));
    const CalendarDate today = Today();
    if (!date || std::tie(date->Year, date->Month, date->Day) <= std::tie(today.Year, today.Month, today.Day))
        return true;
    if (Confirm(this, QStringLiteral("This date is in the future. Post it anyway?")) == QMessageBox::Yes)
        return true;
    DateField->setFocus(Qt::OtherFocusReason);
    DateField->selectAll();
    return false;
}

bool TScoreForm::FieldsConvert()
{
    // Tab's order, then the sums and totals, then the adjusted score.
    std::vector<QLineEdit *> whole;
    for (std::size_t h = 0; h < Score.size(); ++h) {
        whole.push_back(Score[h]);
        whole.push_back(Putts[h]);
    }
    whole.insert(whole.end(), {ScoreOut, ScoreIn, ScoreTotal, PuttsOut, PuttsIn, PuttsTotal});
    QLineEdit *failed = nullptr;
    const bool converts = GuardedStep(this, [&] {
        for (QLineEdit *field : whole) {
            // No total yet is a card without a score, said by TotalReady.
            if ((field == ScoreTotal || field == PuttsTotal) && field->text().isEmpty())
                continue;
            failed = field;
            static_cast<void>(StrToInt(Text(field)));
        }
        const QString adjusted = AdjScore->text();
        if (!adjusted.isEmpty() && adjusted != QLatin1String("XXX")) {
            failed = AdjScore;
            static_cast<void>(StrToFloat(Text(AdjScore)));
        }
    });
    if (!converts && failed) {
        failed->setFocus(Qt::OtherFocusReason);
        failed->selectAll();
    }
    return converts;
}

bool TScoreForm::TotalReady()
{
    // Neither a total nor a stroke on any hole: there is no round to post.
    // The fields are known to convert.
    if (!CardHasNoScore(Text(ScoreTotal), HoleTexts()))
        return true;
    ShowMessage(this, QStringLiteral("You must enter a score."));
    ScoreTotal->setFocus(Qt::OtherFocusReason);
    ScoreTotal->selectAll();
    return false;
}

void TScoreForm::CancelButtonClick() { Cancelled(); }
void TScoreForm::Exit1Click() { Cancelled(); }

void TScoreForm::Help2Click() { ShowHelpFor(this); }

void TScoreForm::AboutFairlark1Click() { OpenAbout(); }
void TScoreForm::Image1Click() { OpenAbout(); }
void TScoreForm::OpenAbout() { ShowAbout(this); }

} // namespace fl
