/*
 * Builds the course dialog, fills it for one of three kinds of opening and hands the confirmed
 * course to the callback which that opening supplied. Each opening stores its callback and sets
 * the fields before it calls OpenFor, because the activation reads them to sum the pars. Leaving a
 * par field refreshes OUT, IN and the total. OK checks the stroke indexes and nines, then gathers
 * the fields into a pair of records; Cancel and Escape pass no course on. The same dialog serves
 * one opening after another, so texts stay in the fields between them, which OpenForNewName relies
 * on.
 */
#include "courseform.h"

#include "data/convert.h"
#include "data/text.h"
#include "engine/whsscores.h"
#include "ui/messages.h"
#include "ui/qtext.h"
#include "ui/textfield.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace fl {

TLazyForm<TCourseForm> CourseForm;

namespace {

// The par fields have no limit of their own (the table keeps two characters
// when OK hands them over); they only keep "~" out.
constexpr int Unlimited = 16383;

// Text that is no number makes StrToInt throw, which ends the caller's work at that field.
long long ParValue(const QLineEdit *edit) { return StrToInt(edit->text().toStdString()); }

} // namespace

TCourseForm::TCourseForm(QWidget *parent) : THandOverForm(parent)
{
    setObjectName(QStringLiteral("CourseForm"));
    setWindowTitle(QStringLiteral("Course Maintenance"));

    // The four Create steps come first because SetTabOrder and ConnectHandlers use the widgets
    // they make. Their order does not set the layout: the nines are made after the card but placed
    // above it.
    QGridLayout *const head = CreateHeader();
    QGridLayout *const card = CreateCard();
    QHBoxLayout *const nines = CreateNines();
    QLayout *const buttonRow = CreateButtons();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(nines);
    layout->addSpacing(8);
    layout->addLayout(card);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);

    SetTabOrder();
    ConnectHandlers();
    Create();
}

QGridLayout *TCourseForm::CreateHeader()
{
    QLabel *label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Course Name:"));
    CourseName = MakeEdit(this, QStringLiteral("CourseName"), CourseNameLimit, 0, LetterCase::Capitals);
    // Sized for a full name of the letter W, a wide capital, as the field takes capitals.
    FitWidthToChars(CourseName, CourseNameLimit, QLatin1Char('W'));
    QLabel *label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Rating:"));
    RatingField = MakeEdit(this, QStringLiteral("RatingField"), RatingLimit, 5);
    QLabel *label3 = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Slope:"));
    SlopeField = MakeEdit(this, QStringLiteral("SlopeField"), SlopeLimit, 4);
    label1->setBuddy(CourseName);
    label2->setBuddy(RatingField);
    label3->setBuddy(SlopeField);

    auto *head = new QGridLayout;
    head->addWidget(label1, 0, 0);
    head->addWidget(CourseName, 0, 1, 1, 3, Qt::AlignLeft);
    head->addWidget(label2, 1, 0);
    head->addWidget(RatingField, 1, 1, Qt::AlignLeft);
    head->addWidget(label3, 1, 2);
    head->addWidget(SlopeField, 1, 3, Qt::AlignLeft);
    // The empty fifth column takes the spare width, so the fields stay together at the left.
    head->setColumnStretch(4, 1);
    return head;
}

QGridLayout *TCourseForm::CreateCard()
{
    // The hole row and the par row beneath it: nine holes, OUT, nine holes,
    // IN, Total. Columns: 0 the row titles, then one per entry.
    auto *card = new QGridLayout;
    card->setHorizontalSpacing(3);
    card->addWidget(MakeLabel(this, QStringLiteral("Label5"), QStringLiteral("Hole:")), 0, 0);
    card->addWidget(MakeLabel(this, QStringLiteral("Label6"), QStringLiteral("Par:")), 1, 0);
    const auto place = [&](int column, const QString &labelName, const QString &caption, QLineEdit *edit) {
        NameCardCell(edit, caption, QStringLiteral("par"));
        card->addWidget(MakeLabel(this, labelName, caption), 0, column, Qt::AlignCenter);
        card->addWidget(edit, 1, column, Qt::AlignCenter);
    };
    for (int h = 1; h <= HolesPerRound; ++h) {
        QLineEdit *edit = MakeEdit(this, QStringLiteral("Par%1").arg(h), Unlimited, 2);
        // Hole h sits at index h - 1, here and in StrokeIndex.
        Par[static_cast<std::size_t>(h - 1)] = edit;
        // Holes 1-9 are Label9-Label17 in columns 1-9; OUT takes column 10, so
        // holes 10-18 are Label19-Label27 in columns 11-19.
        const int column = h <= 9 ? h : h + 1;
        place(column, QStringLiteral("Label%1").arg(h <= 9 ? h + 8 : h + 9), QString::number(h), edit);
    }
    ParOut = MakeEdit(this, QStringLiteral("ParOut"), Unlimited, 3);
    ParIn = MakeEdit(this, QStringLiteral("ParIn"), Unlimited, 3);
    // Unlike OUT and IN, the total stays in the Tab order, since a course may be given by its
    // total alone.
    ParTotal = MakeEdit(this, QStringLiteral("ParTotal"), Unlimited, 3);
    place(10, QStringLiteral("Label18"), QStringLiteral("OUT"), ParOut);
    place(20, QStringLiteral("Label28"), QStringLiteral("IN"), ParIn);
    place(21, QStringLiteral("Label34"), QStringLiteral("Total"), ParTotal);
    // The sums are reached by clicking only; Tab runs along the pars.
    ParOut->setFocusPolicy(Qt::ClickFocus);
    ParIn->setFocusPolicy(Qt::ClickFocus);
    // OpenForNewName sets no pars, so if it is the first opening these zeros are what the user
    // sees.
    for (QLineEdit *edit : Par)
        edit->setText(QStringLiteral("0"));
    for (QLineEdit *edit : {ParOut, ParIn, ParTotal})
        edit->setText(QStringLiteral("0"));
    card->addWidget(MakeLabel(this, QStringLiteral("StrokeIndexLabel"), QStringLiteral("S.I.:")), 2, 0);
    for (int h = 1; h <= HolesPerRound; ++h) {
        QLineEdit *edit = MakeEdit(this, QStringLiteral("StrokeIndex%1").arg(h), 2, 2);
        StrokeIndex[static_cast<std::size_t>(h - 1)] = edit;
        NameCardCell(edit, QString::number(h), QStringLiteral("stroke index"));
        // The same column rule as for the pars, so each index stands under its hole: hole 10 goes
        // to column 11, and column 10 under OUT stays empty.
        card->addWidget(edit, 2, h <= 9 ? h : h + 1, Qt::AlignCenter);
    }
    return card;
}

QHBoxLayout *TCourseForm::CreateNines()
{
    // Each nine's rating and slope, for nine-hole scores.
    auto *nines = new QHBoxLayout;
    // The two fields come in as references to the member pointers, so that the assignments below
    // set the members. Passed by value, the members would stay null and SetTabOrder would work on
    // null widgets.
    const auto nine = [&](const QString &name, const QString &caption, QLineEdit *&rating, QLineEdit *&slope) {
        QLabel *label = MakeLabel(this, name + QStringLiteral("Label"), caption);
        rating = MakeEdit(this, name + QStringLiteral("RatingField"), RatingLimit, 5);
        slope = MakeEdit(this, name + QStringLiteral("SlopeField"), SlopeLimit, 4);
        label->setBuddy(rating);
        nines->addWidget(label);
        nines->addWidget(rating);
        QLabel *slopeLabel = MakeLabel(this, name + QStringLiteral("SlopeLabel"), QStringLiteral("Slope:"));
        // Two nines, two "Slope:" labels: the name tells which nine.
        slope->setAccessibleName(name + QStringLiteral(" nine slope"));
        nines->addWidget(slopeLabel);
        nines->addWidget(slope);
        nines->addSpacing(16);
    };
    nine(QStringLiteral("Front"), QStringLiteral("Front Nine Rating:"), FrontRatingField, FrontSlopeField);
    nine(QStringLiteral("Back"), QStringLiteral("Back Nine Rating:"), BackRatingField, BackSlopeField);
    nines->addStretch();
    return nines;
}

QLayout *TCourseForm::CreateButtons()
{
    const OkCancelRow buttons = MakeOkCancelRow(this);
    OKButton = buttons.ok;
    CancelButton = buttons.cancel;
    return buttons.row;
}

void TCourseForm::SetTabOrder()
{
    QWidget *previous = CourseName;
    // Qt's setTabOrder links two widgets at a time, so each link has to start where the last one
    // ended; previous carries that widget along.
    const auto chain = [&](QWidget *next) {
        setTabOrder(previous, next);
        previous = next;
    };
    // As the dialog reads: the name, rating and slope, the nines under them,
    // then the pars, their total and the stroke indexes beneath.
    chain(RatingField);
    chain(SlopeField);
    for (QLineEdit *edit : {FrontRatingField, FrontSlopeField, BackRatingField, BackSlopeField})
        chain(edit);
    for (QLineEdit *edit : Par)
        chain(edit);
    chain(ParTotal);
    for (QLineEdit *edit : StrokeIndex)
        chain(edit);
    chain(OKButton);
    chain(CancelButton);
}

void TCourseForm::ConnectHandlers()
{
    // The first par has its own handler because leaving it can send the focus on to the total.
    OnExit(Par[0], &TCourseForm::Par1Exit);
    for (std::size_t h = 1; h < Par.size(); ++h)
        OnExit(Par[h], &TCourseForm::ParExit);
    On(OKButton, &QPushButton::clicked, &TCourseForm::OKButtonClick);
    On(CancelButton, &QPushButton::clicked, &TCourseForm::CancelButtonClick);
    // The signal textEdited comes from the user's editing and not from setText, so filling the
    // fields or writing the sums leaves Typed false. The search finds only fields that exist by
    // now, so a field created later would not be watched.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, [this] { Typed = true; });
}

void TCourseForm::keyPressEvent(QKeyEvent *event)
{
    // A course typed is not thrown away by a stray Escape.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && Typed) {
        event->accept();
        Guarded(this, [this] {
            if (Confirm(this, QStringLiteral("Discard this course?")) == QMessageBox::Yes)
                Cancelled();
        });
        return;
    }
    THandOverForm::keyPressEvent(event);
}

void TCourseForm::FormActivate()
{
    // Without the total: a course stored with pars of 0 and a total of 72 would otherwise have its
    // 72 replaced by 0 on opening. An empty name marks a new course, whose sums are left as the
    // opening set them.
    if (!CourseName->text().isEmpty())
        RecomputeSums(false);
    CourseName->setFocus(Qt::OtherFocusReason);
}

void TCourseForm::Par1Exit()
{
    // Must run before the test below, as it turns an empty par into "0", so that an empty first
    // par leads to the total as well. It also writes the total, so a total typed afterwards lasts
    // until a par field is left again.
    RecomputeSums(true);
    // A par of 0 on the first hole: the course is given by its total alone.
    if (Par[0]->text() == QLatin1String("0"))
        ParTotal->setFocus(Qt::TabFocusReason);
}

void TCourseForm::ParExit() { RecomputeSums(true); }

void TCourseForm::RecomputeSums(bool withTotal)
{
    // An empty par counts as 0 and is shown so, since an empty text is no number to convert.
    for (QLineEdit *edit : Par) {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    }
    // Each nine is converted from its last hole back to its first, so the
    // first failing field met that way is the one the stop box names, and a
    // failure leaves the sums not yet written as they were.
    long long out = 0;
    // Should holes 12 and 15 both hold letters, the front nine is summed and OUT written, then
    // hole 15 fails first; IN and the total keep their old values.
    for (int h = 9; h >= 1; --h)
        out += ParValue(Par[static_cast<std::size_t>(h - 1)]);
    ParOut->setText(QString::fromStdString(IntToStr(out)));
    long long in = 0;
    for (int h = 18; h >= 10; --h)
        in += ParValue(Par[static_cast<std::size_t>(h - 1)]);
    ParIn->setText(QString::fromStdString(IntToStr(in)));
    if (withTotal) {
        // Adds the two sums as just written: eighteen pars of 4 give 36 and 36, so 72.
        const long long total = ParValue(ParIn);
        ParTotal->setText(QString::fromStdString(IntToStr(total + ParValue(ParOut))));
    }
}

void TCourseForm::OpenEmpty(TForm *opener, TTakeOver<TConfirmedCourse> takeOver)
{
    Typed = false;
    // Replaces the callback of the opening before, so a confirmed course goes to the latest
    // opener.
    takeOver_ = std::move(takeOver);
    CourseName->clear();
    RatingField->clear();
    SlopeField->clear();
    for (QLineEdit *edit : Par)
        edit->setText(QStringLiteral("0"));
    for (QLineEdit *edit : {ParOut, ParIn, ParTotal})
        edit->setText(QStringLiteral("0"));
    ShowWhsCourse(nullptr);
    // Comes last, so that the activation finds this opening's fields and not those of the one
    // before.
    OpenFor(opener);
}

void TCourseForm::OpenWith(TForm *opener, const TCourseRec &rec, const TWhsCourseRec *whs,
                           TTakeOver<TConfirmedCourse> takeOver)
{
    Typed = false;
    takeOver_ = std::move(takeOver);
    CourseName->setText(Q(TrueText(rec.CourseName)));
    RatingField->setText(Q(TrueText(rec.Rating)));
    SlopeField->setText(Q(TrueText(rec.Slope)));
    for (std::size_t h = 0; h < rec.Par.size(); ++h)
        Par[h]->setText(Q(TrueText(rec.Par[h])));
    // OUT and IN are left to the activation, which sums the pars.
    ParTotal->setText(Q(TrueText(rec.ParTotal)));
    ShowWhsCourse(whs);
    OpenFor(opener);
}

void TCourseForm::OpenForNewName(TForm *opener, TTakeOver<TConfirmedCourse> takeOver)
{
    // Starts false although the other fields are still filled, so Escape asks only after something
    // new is typed.
    Typed = false;
    takeOver_ = std::move(takeOver);
    CourseName->clear();
    OpenFor(opener);
}

TConfirmedCourse TCourseForm::ConfirmedCourse() const
{
    TCourseRec rec;
    // OUT and IN are not gathered, as the record has no place for them; they are summed again from
    // the pars at the next opening.
    rec.CourseName = Cut(CourseName->text(), CourseNameLimit);
    rec.Rating = Cut(RatingField->text(), RatingLimit);
    rec.Slope = Cut(SlopeField->text(), SlopeLimit);
    for (std::size_t h = 0; h < rec.Par.size(); ++h)
        rec.Par[h] = Cut(Par[h]->text(), ParLimit);
    rec.ParTotal = Cut(ParTotal->text(), ParTotalLimit);
    TWhsCourseRec whs;
    // Takes the cut name, not the field's text, so that both records carry the same name and can
    // be matched by it.
    whs.CourseName = rec.CourseName;
    for (std::size_t h = 0; h < whs.StrokeIndex.size(); ++h)
        whs.StrokeIndex[h] = Cut(StrokeIndex[h]->text(), ParLimit);
    whs.FrontRating = Cut(FrontRatingField->text(), RatingLimit);
    whs.FrontSlope = Cut(FrontSlopeField->text(), SlopeLimit);
    whs.BackRating = Cut(BackRatingField->text(), RatingLimit);
    whs.BackSlope = Cut(BackSlopeField->text(), SlopeLimit);
    return {rec, whs};
}

void TCourseForm::ShowWhsCourse(const TWhsCourseRec *rec)
{
    // A null text empties the field. The callers take a member's address only when rec is not
    // null, so a missing record is never read.
    const auto show = [](QLineEdit *edit, const std::string *text) {
        edit->setText(text ? QString::fromStdString(std::string(TrueText(*text))) : QString());
    };
    for (std::size_t h = 0; h < StrokeIndex.size(); ++h)
        show(StrokeIndex[h], rec ? &rec->StrokeIndex[h] : nullptr);
    show(FrontRatingField, rec ? &rec->FrontRating : nullptr);
    show(FrontSlopeField, rec ? &rec->FrontSlope : nullptr);
    show(BackRatingField, rec ? &rec->BackRating : nullptr);
    show(BackSlopeField, rec ? &rec->BackSlope : nullptr);
}

bool TCourseForm::WhsFieldsAccepted()
{
    // Returns false so a check can report, move to the field and leave in one statement. The text
    // is selected so that typing replaces it.
    const auto refuse = [this](QLineEdit *field, const QString &text) {
        ShowMessage(this, text);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    };
    // None given, or each of 1 to 18 once.
    bool anyGiven = false;
    for (const QLineEdit *edit : StrokeIndex)
        anyGiven = anyGiven || !edit->text().trimmed().isEmpty();
    if (anyGiven) {
        // Slot 0 is unused, so an index serves as its own position, 1 to 18.
        std::array<bool, HolesPerRound + 1> seen{};
        for (QLineEdit *edit : StrokeIndex) {
            bool number = false;
            // An empty field among filled ones fails here too. The range is tested before seen is
            // read, as a typed 99 would lie outside the array. Eighteen fields within 1 to 18 and
            // no repeat means that each number is there once, so no count is needed afterwards.
            const int si = edit->text().trimmed().toInt(&number);
            if (!number || si < 1 || si > HolesPerRound || seen[static_cast<std::size_t>(si)])
                return refuse(edit, QStringLiteral("The stroke indexes must hold each of 1 to 18 once, or be left empty."));
            seen[static_cast<std::size_t>(si)] = true;
        }
    }
    // A nine has both its rating and its slope, or neither; they are read as
    // the course's are.
    for (const auto &[rating, slope] : {std::pair{FrontRatingField, FrontSlopeField}, std::pair{BackRatingField, BackSlopeField}}) {
        const bool hasRating = !rating->text().trimmed().isEmpty();
        const bool hasSlope = !slope->text().trimmed().isEmpty();
        // The focus goes to the empty one of the two, the field that still needs filling.
        if (hasRating != hasSlope)
            return refuse(hasRating ? slope : rating, QStringLiteral("A nine needs both its rating and its slope, or neither."));
        if (!hasRating)
            continue;
        // Called just for its exception when the rating is no number; the value itself is not
        // needed here.
        static_cast<void>(WhsHundredths(rating->text().toStdString()));
        if (StrToInt(slope->text().toStdString()) <= 0)
            return refuse(slope, QStringLiteral("A nine's slope must be above 0."));
    }
    return true;
}

void TCourseForm::OKButtonClick()
{
    // A refusal leaves the dialog open with its texts. A conversion that throws inside the check
    // also leaves before Confirmed, so the callback gets no course whose nines failed.
    if (WhsFieldsAccepted())
        Confirmed(takeOver_, ConfirmedCourse());
}
void TCourseForm::CancelButtonClick() { Cancelled(); }

} // namespace fl
