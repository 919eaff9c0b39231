#pragma once

#include "maintenance/maintform.h"

namespace fl {

// Adds, changes and deletes golfers of the roster. The roster file changes
// only on Save (or Yes when leaving); a golfer's score file follows a changed
// short name or a deletion at once.
class TGMaintForm : public TMaintenanceForm {
    Q_OBJECT

public:
    TGMaintForm();

    void GolferListBoxDblClick();
    void AddButtonClick();
    void AddGolfer1Click();
    void ModifyButtonClick();
    void ModifyGolfer1Click();
    void DeleteButtonClick();
    void DeleteGolfer1Click();
    void SaveButtonClick();
    void Save1Click();
    void ExitButtonClick();
    void Exit1Click();

protected:
    void FormCreate() override;
    void FormActivate() override;

    bool HasChanges() const override;
    void SaveTable() override;
    QString SaveQuestion() const override;
    void ReleaseTable() override;

private:
    void Add();
    void Modify();
    void Delete();
    void Save();
    void TakeOverNames();
    void ShowRoster();
};

extern TGMaintForm *GMaintForm;

// The module's state as at program start: no table, CurrentIndex 0, no changes.
void ResetGolferMaintenanceState();

} // namespace fl
