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
    void AddGolfer1Click();
    void ModifyGolfer1Click();
    void DeleteGolfer1Click();
    void ImportGolfers1Click();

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
    bool TakeOver() override;
    void RemoveEntry(int n) override;
    bool SaveFile() override;
    void ReleaseTable() override;
};

extern TGMaintForm *GMaintForm;

} // namespace fl
