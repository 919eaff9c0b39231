/*
 * Edits the course catalogue together with a second table holding the courses' stroke indexes and
 * nines. ReadTable fills both working copies, RemoveEntry and TakeOver change them, and SaveFile
 * writes them, so edits stay in memory until a save. The course name is the one link between the
 * tables, so each change must use the old name on the second table before the first table's record
 * is overwritten or removed. The click handlers pass on to the inherited Add, Modify and Delete,
 * and the overrides supply what is particular to courses.
 */
#include "cmaint.h"

#include "data/courses.h"
#include "data/files.h"
#include "data/text.h"
#include "data/whsfiles.h"
#include "maintenance/courseform.h"
#include "maintenance/open.h"
#include "ui/messages.h"
#include "ui/open.h"
#include "ui/qtext.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>

namespace fl {

TCMaintForm *CMaintForm = nullptr;

namespace {

// Module state, shared by every course maintenance window.
TMaintenanceModule<TCourseTable, TCMaintForm> Module(CMaintForm);
// Beside it, the courses' stroke indexes and nines, by course name.
TMaintenanceModule<TWhsCourseTable, TCMaintForm> WhsModule(CMaintForm);

} // namespace

QString CourseListFullText()
{
    return QStringLiteral("The course list is full: it holds at most %1 courses.").arg(MaxCourses);
}

void OpenCourseMaintenance(TForm *opener) { OpenOrRaise(CMaintForm, opener); }

TCMaintForm::TCMaintForm()
    : TMaintenanceForm({QStringLiteral("Course Maintenance"), QStringLiteral("CourseListBox"), QStringLiteral("Course"),
                        QStringLiteral("course"), QStringLiteral("course"), QStringLiteral("The course list"),
                        QStringLiteral("Save changes made to courses?"),
                        QStringLiteral("Are you sure you want to delete this course?")},
                       Module.CurrentIndex, Module.Edit)
{
    setObjectName(QStringLiteral("CMaintForm"));
    On(ListBox, &QListWidget::itemDoubleClicked, &TCMaintForm::CourseListBoxDblClick);
    On(AddItem, &QAction::triggered, &TCMaintForm::AddCourse1Click);
    On(ModifyItem, &QAction::triggered, &TCMaintForm::ModifyCourse1Click);
    On(DeleteItem, &QAction::triggered, &TCMaintForm::DeleteCourse1Click);
    // Runs last, with the handlers connected. Called here and not in the base constructor, its
    // virtual calls can reach this class's overrides.
    Create();
}

void TCMaintForm::CourseListBoxDblClick() { Modify(); }
void TCMaintForm::AddCourse1Click() { Add(); }
void TCMaintForm::ModifyCourse1Click() { Modify(); }
void TCMaintForm::DeleteCourse1Click() { Delete(); }

THandOverForm *TCMaintForm::Dialog() const { return CourseForm; }
int TCMaintForm::EntryCount() const { return Module.Entries().Count(); }
bool TCMaintForm::TableFull() const { return Module.Entries().Full(); }
QString TCMaintForm::FullText() const { return CourseListFullText(); }
void TCMaintForm::ReleaseTable()
{
    Module.Release();
    WhsModule.Release();
}
void TCMaintForm::SortTable() { SortCourses(Module.Entries()); }
bool TCMaintForm::SaveFile()
{
    TCourseTable &courses = Module.Entries();
    // The catalogue and the stroke indexes and nines it goes with are saved
    // in one hold of the lock, each merged onto its file as it is now.
    const TDataFolderLock lock;
    // Two records count as the same course when all five parts agree. The name alone does not
    // decide: one name with slopes 113 and 120 makes two different courses.
    const bool merged = SaveFollowingEntry(
        courses, CurrentIndex,
        [](const TCourseRec &a, const TCourseRec &b) {
            return a.CourseName == b.CourseName && a.Rating == b.Rating && a.Slope == b.Slope && a.Par == b.Par
                   && a.ParTotal == b.ParTotal;
        },
        [&] { return SaveCoursesOver(courses, Module.Mark); });
    // Each result goes into its own variable first. Joined directly with ||, a merge of the
    // courses would skip saving the second table.
    const bool whsMerged = SaveWhsCoursesOver(WhsModule.Entries(), WhsModule.Mark);
    return merged || whsMerged;
}
void TCMaintForm::RemoveEntry(int n)
{
    // The name is read from entry n, so this must come before Remove(n) takes that entry out.
    RemoveWhsCourse(WhsModule.Entries(), Module.Entries()[n].CourseName);
    Module.Entries().Remove(n);
}

void TCMaintForm::ReadTable()
{
    TCourseTable &courses = Module.Fresh();
    // A false result is only reported; the table is sorted and used all the same.
    if (!LoadCoursesMarked(courses, Module.Mark))
        ShowMessage(this, Q(SampleRenameFailedText));
    SortCourses(courses);
    LoadWhsCoursesMarked(WhsModule.Fresh(), WhsModule.Mark);
}

QStringList TCMaintForm::EntryNames() const
{
    QStringList names;
    const TCourseTable &courses = Module.Entries();
    // Entries count from 1, which leaves 0 free to mean a new course in CurrentIndex.
    for (int n = 1; n <= courses.Count(); ++n)
        names << Q(TrueText(courses[n].CourseName));
    return names;
}

void TCMaintForm::OpenDialogEmpty()
{
    CourseForm->OpenEmpty(this, [this](const TConfirmedCourse &confirmed) { TakeOver(confirmed); });
}

void TCMaintForm::OpenDialogFor(int n)
{
    const TCourseRec &rec = Module.Entries()[n];
    // OpenWith copies the texts into its fields and keeps neither record, so later changes to the
    // tables cannot leave the dialog with a dangling reference.
    CourseForm->OpenWith(this, rec, FindWhsCourse(WhsModule.Entries(), rec.CourseName),
                         [this](const TConfirmedCourse &confirmed) { TakeOver(confirmed); });
}

void TCMaintForm::TakeOver(const TConfirmedCourse &confirmed)
{
    TCourseTable &courses = Module.Entries();
    // Add refused to open the dialog on a full table, so a new course fits.
    if (CurrentIndex == 0)
        CurrentIndex = courses.Add();
    // Renamed, the course takes its stroke indexes and nines along.
    PutWhsCourse(WhsModule.Entries(), courses[CurrentIndex].CourseName, confirmed.Whs);
    // Only now may the old name go. When OLD becomes NEW, the call above needs OLD from this
    // entry, while confirmed.Whs already carries NEW.
    courses[CurrentIndex] = confirmed.Course;
    TookOver(true);
}

} // namespace fl
