#pragma once

#include <QString>

#include <functional>
#include <utility>

class QAction;
class QPushButton;
class QWidget;

namespace fl {

// What a window's module knows of the table it edits: whether the table holds
// what its file holds (a file that could not be read leaves it short, and it
// must never be saved over the file then), and whether it has changes that are
// not saved yet.
struct TEditState {
    bool TableRead = false;
    bool ChangesMade = false;
};

// The unsaved-changes life of an editing window: the changed flag and the
// Save controls move together, Save refuses while the table is not the
// file's content, and leaving with changes asks Yes/No/Cancel.
class TUnsavedChanges {
public:
    // whatName names the table in the refusal ("The roster").
    TUnsavedChanges(TEditState &state, QString whatName);

    // The button and menu item that save; they are enabled exactly while
    // there is something to save.
    void SetSaveControls(QPushButton *button, QAction *item);

    // Starting to read the table: nothing to save, and nothing may be saved
    // until TableRead() says the table is whole.
    void ReadStarts();
    void TableRead();

    bool Changed() const { return state_.ChangesMade; }
    void SetChanged(bool changed);

    // Asked before each save once the table is known to be whole: false
    // refuses the save (check has told the user why) and nothing is saved.
    // A window whose file other windows may write meanwhile checks it here.
    void SetSaveCheck(std::function<bool()> check) { check_ = std::move(check); }

    // Runs save, then clears the flag; when the table is not the file's
    // content, or the save check refuses, shows why nothing is saved and
    // returns false.
    bool Save(QWidget *window, const std::function<void()> &save);

    // Before leaving: with changes, asks question; Yes saves (false when the
    // save failed or was refused: the window stays and nothing is lost), No
    // discards, Cancel returns false.
    bool AskBeforeLeaving(QWidget *window, const QString &question, const std::function<void()> &save);

private:
    void ShowState();

    TEditState &state_;
    QString whatName_;
    QPushButton *button_ = nullptr;
    QAction *item_ = nullptr;
    std::function<bool()> check_;
};

} // namespace fl
