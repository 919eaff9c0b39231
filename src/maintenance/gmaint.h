#pragma once

#include "data/roster.h"
#include "maintenance/maintform.h"

namespace fl {

// Adds, changes and deletes golfers of the roster. The roster file changes
// only on Save (or Yes when leaving); a golfer's score file follows a changed
// short name or a deletion at once.
class TGMaintForm : public TMaintenanceForm {
    Q_OBJECT

public:
    TGMaintForm();

protected:
    THandOverForm *Dialog() const override;
    int EntryCount() const override;
    bool TableFull() const override;
    QString FullText() const override;
    void ReadTable() override;
    void SortTable() override;
    QStringList EntryNames() const override;
    void OpenDialogEmpty() override;
    void OpenDialogFor(int n) override;
    void RemoveEntry(int n) override;
    bool SaveFile() override;
    void ReleaseTable() override;
    void ChangesLeftUnsaved() override;

private:
    void GolferListBoxDblClick();
    void AddGolfer1Click();
    void ModifyGolfer1Click();
    void DeleteGolfer1Click();
    void ImportGolfers1Click();

    // The name confirmed in the dialog into entry CurrentIndex, or a new
    // entry when it is 0; false when nothing was taken.
    bool TakeOver(const TGolferRec &confirmed);
};

extern TGMaintForm *GMaintForm;

// Whether golfer maintenance has renamed or deleted the score file of the
// golfer of shortName without the roster being saved yet: the file is gone
// from under that name while the roster file still names it, so nothing may
// be filed under it until the roster is saved or the window left.
bool GolferFileChangeUnsaved(const std::string &shortName);

} // namespace fl
