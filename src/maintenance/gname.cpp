/*
 * Lets the user type a golfer's long and short names and hands them to whoever opened the dialog.
 * Both ways of opening store the caller's callback and fill the two fields before the dialog is
 * shown. OK tests the short name alone, since it becomes a file name, and keeps the dialog open
 * with a message while it is unfit. Once it passes, the names are cut to the roster's limits and
 * go with the stored callback to the base class, which also deals with Cancel.
 */
#include "gname.h"

#include "data/roster.h"
#include "data/text.h"
#include "ui/messages.h"
#include "ui/qtext.h"
#include "ui/textfield.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace fl {

TLazyForm<TGNameForm> GNameForm;

TGNameForm::TGNameForm(QWidget *parent) : THandOverForm(parent)
{
    setObjectName(QStringLiteral("GNameForm"));
    setWindowTitle(QStringLiteral("Golfer Name"));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    Label2 = new QLabel(QStringLiteral("Long Name"), Bevel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    LongName = new QLineEdit(Bevel1);
    LongName->setObjectName(QStringLiteral("LongName"));
    LongName->setToolTip(QStringLiteral("Long name for Golfer"));
    ConfigureTextField(LongName, LongNameLimit);
    FitWidthToChars(LongName, LongNameLimit);

    Label1 = new QLabel(QStringLiteral("Short Name"), Bevel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ShortName = new QLineEdit(Bevel1);
    ShortName->setObjectName(QStringLiteral("ShortName"));
    ShortName->setToolTip(QStringLiteral("8 character name used for Golfer file"));
    ConfigureTextField(ShortName, ShortNameLimit, LetterCase::Capitals);

    Label2->setBuddy(LongName);
    Label1->setBuddy(ShortName);

    auto *grid = new QGridLayout(Bevel1);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(LongName, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(ShortName, 1, 1, Qt::AlignLeft);

    const OkCancelRow buttons = MakeOkCancelRow(this);
    OKButton = buttons.ok;
    CancelButton = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons.row);

    setTabOrder(LongName, ShortName);
    setTabOrder(ShortName, OKButton);
    setTabOrder(OKButton, CancelButton);

    On(OKButton, &QPushButton::clicked, &TGNameForm::OKButtonClick);
    On(CancelButton, &QPushButton::clicked, &TGNameForm::CancelButtonClick);
    // Comes last, when the fields and connections exist: FormActivate, for one, uses LongName.
    Create();
}

void TGNameForm::OpenEmpty(TForm *opener, TTakeOver<TGolferRec> takeOver)
{
    // Replaces the callback of the previous opening, so a result cannot reach an earlier caller.
    takeOver_ = std::move(takeOver);
    LongName->clear();
    ShortName->clear();
    OpenFor(opener);
}

void TGNameForm::OpenWith(TForm *opener, const TGolferRec &golfer, TTakeOver<TGolferRec> takeOver)
{
    takeOver_ = std::move(takeOver);
    LongName->setText(Q(TrueText(golfer.LongName)));
    ShortName->setText(Q(TrueText(golfer.ShortName)));
    OpenFor(opener);
}

TGolferRec TGNameForm::ConfirmedGolfer() const
{
    TGolferRec golfer;
    // The std::string is built within this one expression, while the temporary from toStdString
    // still lives.
    golfer.LongName = std::string(CutChars(LongName->text().toStdString(), LongNameLimit));
    golfer.ShortName = std::string(CutChars(ShortName->text().toStdString(), ShortNameLimit));
    return golfer;
}

// Changes only this field; the long name stays as typed.
void TGNameForm::PutBackShortName(const std::string &shortName) { ShortName->setText(Q(TrueText(shortName))); }

void TGNameForm::FormActivate() { LongName->setFocus(Qt::OtherFocusReason); }

void TGNameForm::OKButtonClick()
{
    const QString name = ShortName->text();
    // A score file needs a name before its ".hkp".
    if (name.isEmpty()) {
        ShowMessage(this, QStringLiteral("The short golfer name cannot be empty: it names the golfer's score file."));
        ShortName->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Needs its own test, because a name such as CON consists of plain letters and breaks no rule
    // about characters.
    if (IsDeviceName(name.toStdString())) {
        ShowMessage(this, QStringLiteral("The short golfer name cannot be CON, PRN, AUX, NUL, COM1 - COM9 or "
                                         "LPT1 - LPT9: Windows keeps these names for devices, and a file server "
                                         "refuses a golfer file of that name."));
        ShortName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!IsValidShortName(name.toStdString())) {
        ShowMessage(this, QStringLiteral("The short golfer name can only contain the letters A - Z, numbers, "
                                         "dashes and underlines."));
        ShortName->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reached only when no test above has returned. The long name is not tested, so takeOver_ may
    // get an empty one.
    Confirmed(takeOver_, ConfirmedGolfer());
}

void TGNameForm::CancelButtonClick() { Cancelled(); }

} // namespace fl
