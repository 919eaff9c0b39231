/*
 * Carries a confirmed result to the dialog's opener as a callback: Confirmed leaves it there
 * through HandBack, and a later OpenFor withdraws it before the dialog shows again.
 */
#include "handover.h"

#include <utility>

namespace fl {

THandOverForm::THandOverForm(QWidget *parent) : TForm(parent, Qt::Dialog) { SetEscapeCloses(true); }

void THandOverForm::Create()
{
    SetDialogFrame();
    TForm::Create();
}

void THandOverForm::OpenFor(TForm *opener)
{
    // The QPointer reads null once that window is destroyed, so there is nothing to withdraw.
    if (handedTo_)
        handedTo_->WithdrawHandBack(this);
    handedTo_ = nullptr;
    ShowModeless(opener);
}

void THandOverForm::Confirmed(std::function<void()> takeOver)
{
    // Handed before the hide, which may make the opener active at once.
    TForm *opener = Opener();
    if (opener && opener != this && opener->isVisible() && takeOver) {
        opener->HandBack(this, std::move(takeOver));
        handedTo_ = opener;
    }
    HideToOpener();
}

void THandOverForm::Cancelled() { HideToOpener(); }

} // namespace fl
