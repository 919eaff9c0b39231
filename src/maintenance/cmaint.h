#pragma once

#include "maintenance/courseform.h"
#include "maintenance/maintform.h"

namespace fl {

// Adds, changes and deletes courses of the catalogue through the course
// dialog. The course file changes only on Save (or Yes when leaving).
class TCMaintForm : public TMaintenanceForm {
    Q_OBJECT

public:
    TCMaintForm();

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

private:
    void CourseListBoxDblClick();
    void AddCourse1Click();
    void ModifyCourse1Click();
    void DeleteCourse1Click();

    // The course confirmed in the dialog into entry CurrentIndex, or a new
    // entry when it is 0.
    void TakeOver(const TConfirmedCourse &confirmed);
};

extern TCMaintForm *CMaintForm;

// The course list's message when it holds MaxCourses courses; the score entry
// window refuses Add Course with it too.
QString CourseListFullText();

} // namespace fl
