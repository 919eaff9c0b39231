#include "progress.h"

#include "ui/forms.h"

#include <QProgressDialog>

namespace fl {

TWorkProgress::TWorkProgress(QWidget *parent, const QString &label, int total)
{
    if (total <= Threshold)
        return;
    dialog_ = std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, total, parent);
    dialog_->setObjectName(QStringLiteral("WorkProgress"));
    dialog_->setWindowTitle(AppTitle);
    dialog_->setWindowModality(Qt::WindowModal);
    // Shown at once: the threshold already says the work is long.
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

TWorkProgress::~TWorkProgress() = default;

void TWorkProgress::Step(int done)
{
    if (!dialog_)
        return;
    // A modal progress dialog takes the events here, Cancel's click among them.
    dialog_->setValue(done);
    if (dialog_->wasCanceled())
        throw ECancelled();
}

std::function<void(int)> TWorkProgress::Stepper()
{
    return [this](int done) { Step(done); };
}

} // namespace fl
