/*
 * Keeps the state of a hand-over as text in a hidden field: confirming writes "1", while opening,
 * cancelling, closing and taking the result write "0".
 */
#include "handover.h"

#include "widgets.h"

#include <QLineEdit>
#include <QString>

namespace fl {

THandOverForm::THandOverForm(QWidget *parent) : TForm(parent, Qt::Dialog)
{
    okPressed_ = MakeHiddenField(this, QStringLiteral("OkPressed"), QStringLiteral("0"));
    SetEscapeCloses(true);
}

void THandOverForm::Create()
{
    SetDialogFrame();
    TForm::Create();
}

bool THandOverForm::TakeResult(const TForm *who)
{
    if (Opener() != who || okPressed_->text() != QLatin1String("1"))
        return false;
    okPressed_->setText(QStringLiteral("0"));
    return true;
}

void THandOverForm::OpenFor(TForm *opener)
{
    okPressed_->setText(QStringLiteral("0"));
    ShowModeless(opener);
}

void THandOverForm::Confirmed()
{
    // Set before hiding, since the opener may call TakeResult as soon as it becomes active and
    // must find "1" there.
    okPressed_->setText(QStringLiteral("1"));
    HideToOpener();
}

void THandOverForm::Cancelled()
{
    okPressed_->setText(QStringLiteral("0"));
    HideToOpener();
}

bool THandOverForm::FormCloseQuery()
{
    // Closing through the frame is Cancel.
    okPressed_->setText(QStringLiteral("0"));
    return true;
}

} // namespace fl
