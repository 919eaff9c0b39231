#pragma once

#include "maintenance/maintform.h"

namespace fl {

// Adds, changes and deletes courses of the catalogue through the course
// dialog. The course file changes only on Save (or Yes when leaving).
class TCMaintForm : public TMaintenanceForm {
    Q_OBJECT

public:
    TCMaintForm();

    // Handlers.
    void CourseListBoxDblClick();
    void AddButtonClick();
    void AddCourse1Click();
    void ModifyButtonClick();
    void ModifyCourse1Click();
    void DeleteButtonClick();
    void DeleteCourse1Click();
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
    void TakeOverCourse();
    void ShowCourses();
};

extern TCMaintForm *CMaintForm;

// The module's state as at program start: no table, CurrentIndex 0, no changes.
void ResetCourseMaintenanceState();

} // namespace fl
