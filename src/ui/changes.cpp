/*
 * Tracks unsaved changes in an editing window and guards the saving of its table. ReadStarts bars
 * saving until TableRead is called, and SetChanged keeps the flag and the Save controls in step.
 * AskBeforeLeaving saves through Save, so the same guards apply.
 */
#include "changes.h"

#include "ui/messages.h"

#include <QAction>
#include <QPushButton>

#include <utility>

namespace fl {

// Only a reference to state is kept, so it must outlive this object.
TUnsavedChanges::TUnsavedChanges(TEditState &state, QString whatName) : state_(state), whatName_(std::move(whatName))
{
}

void TUnsavedChanges::SetSaveControls(QPushButton *button, QAction *item)
{
    button_ = button;
    item_ = item;
    ShowState();
}

void TUnsavedChanges::ReadStarts()
{
    state_.TableRead = false;
    SetChanged(false);
}

void TUnsavedChanges::TableRead() { state_.TableRead = true; }

void TUnsavedChanges::SetChanged(bool changed)
{
    state_.ChangesMade = changed;
    ShowState();
}

void TUnsavedChanges::ShowState()
{
    const bool on = state_.ChangesMade;
    // Either control may be null, as both are before SetSaveControls.
    if (button_)
        button_->setEnabled(on);
    if (item_)
        item_->setEnabled(on);
}

bool TUnsavedChanges::Save(QWidget *window, const std::function<void()> &save)
{
    if (!state_.TableRead) {
        ShowMessage(window, QStringLiteral("%1 could not be read from its file, so nothing is saved over the file.")
                                .arg(whatName_));
        return false;
    }
    if (check_ && !check_())
        return false;
    save(); // a failure throws: the flag stays, nothing is lost
    SetChanged(false);
    return true;
}

bool TUnsavedChanges::AskBeforeLeaving(QWidget *window, const QString &question, const std::function<void()> &save)
{
    if (!state_.ChangesMade)
        return true;
    switch (ConfirmOrCancel(window, question)) {
    case QMessageBox::Yes:
        // A refused save returns false and a failed one throws, so neither lets the window go.
        return Save(window, save);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

} // namespace fl
