#include "cmaint.h"

#include "data/courses.h"
#include "data/text.h"
#include "maintenance/courseform.h"
#include "maintenance/open.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace fl {

TCMaintForm *CMaintForm = nullptr;

namespace {

// Module state, shared by every course maintenance window.
std::unique_ptr<TCourseTable> Courses;
int CurrentIndex = 0;
bool ChangesMade = false;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The dialog's text as the table keeps it: at most limit characters.
std::string Cut(const QLineEdit *edit, int limit)
{
    return std::string(CutChars(edit->text().toStdString(), static_cast<std::size_t>(limit)));
}

TCourseTable &CourseTable()
{
    if (!Courses)
        Courses = std::make_unique<TCourseTable>();
    return *Courses;
}

QString FullText() { return QStringLiteral("The course list is full: it holds at most %1 courses.").arg(MaxCourses); }

} // namespace

void ResetCourseMaintenanceState()
{
    Courses.reset();
    CurrentIndex = 0;
    ChangesMade = false;
}

void OpenCourseMaintenance(TForm *opener)
{
    OpenMaintenanceWindow(CMaintForm, opener);
}

TCMaintForm::TCMaintForm()
    : TMaintenanceForm(QStringLiteral("Course Maintenance"), QStringLiteral("CourseListBox"), QStringLiteral("Course"))
{
    setObjectName(QStringLiteral("CMaintForm"));
    On(ListBox, &QListWidget::itemDoubleClicked, &TCMaintForm::CourseListBoxDblClick);
    On(AddButton, &QPushButton::clicked, &TCMaintForm::AddButtonClick);
    On(AddItem, &QAction::triggered, &TCMaintForm::AddCourse1Click);
    On(ModifyButton, &QPushButton::clicked, &TCMaintForm::ModifyButtonClick);
    On(ModifyItem, &QAction::triggered, &TCMaintForm::ModifyCourse1Click);
    On(DeleteButton, &QPushButton::clicked, &TCMaintForm::DeleteButtonClick);
    On(DeleteItem, &QAction::triggered, &TCMaintForm::DeleteCourse1Click);
    On(SaveButton, &QPushButton::clicked, &TCMaintForm::SaveButtonClick);
    On(Save1, &QAction::triggered, &TCMaintForm::Save1Click);
    On(ExitButton, &QPushButton::clicked, &TCMaintForm::ExitButtonClick);
    On(Exit1, &QAction::triggered, &TCMaintForm::Exit1Click);
    Create();
}

void TCMaintForm::CourseListBoxDblClick() { Modify(); }
void TCMaintForm::AddButtonClick() { Add(); }
void TCMaintForm::AddCourse1Click() { Add(); }
void TCMaintForm::ModifyButtonClick() { Modify(); }
void TCMaintForm::ModifyCourse1Click() { Modify(); }
void TCMaintForm::DeleteButtonClick() { Delete(); }
void TCMaintForm::DeleteCourse1Click() { Delete(); }
void TCMaintForm::SaveButtonClick() { Save(); }
void TCMaintForm::Save1Click() { Save(); }
void TCMaintForm::ExitButtonClick() { Leave(); }
void TCMaintForm::Exit1Click() { Leave(); }

bool TCMaintForm::HasChanges() const { return ChangesMade; }
void TCMaintForm::SaveTable() { Save(); }
QString TCMaintForm::SaveQuestion() const { return QStringLiteral("Save changes made to courses?"); }
void TCMaintForm::ReleaseTable() { Courses.reset(); }

void TCMaintForm::FormCreate()
{
    ChangesMade = false;
    SaveButton->setEnabled(false);
    Courses = std::make_unique<TCourseTable>();
    // A course file that cannot be read must not be saved over: the window
    // only shows what it could read until it is opened again.
    SetEditingEnabled(false);
    const bool installed = LoadCourses(*Courses);
    if (!installed)
        ShowMessage(this, Q(SampleRenameFailedText));
    SortCourses(*Courses);
    SetEditingEnabled(true);
    ShowCourses();
    SelectRow(-1);
}

void TCMaintForm::ShowCourses()
{
    QStringList names;
    const TCourseTable &courses = CourseTable();
    for (int n = 1; n <= courses.Count(); ++n)
        names << Q(TrueText(courses[n].CourseName));
    FillList(names);
}

void TCMaintForm::FormActivate()
{
    if (CourseForm && CourseForm->TakeResult(this))
        TakeOverCourse();
    SortCourses(CourseTable());
    ShowCourses();
    // CurrentIndex is the course's place before the sort: after a change that
    // moves it, the selection stays on that place, not on the course.
    SelectRow(CurrentIndex == 0 ? 0 : CurrentIndex - 1);
}

void TCMaintForm::TakeOverCourse()
{
    TCourseTable &courses = CourseTable();
    // Add refused to open the dialog on a full table, so a new course fits.
    if (CurrentIndex == 0)
        CurrentIndex = courses.Add();
    TCourseRec &rec = courses[CurrentIndex];
    rec.CourseName = Cut(CourseForm->CourseName, CourseNameLimit);
    rec.Rating = Cut(CourseForm->RatingField, RatingLimit);
    rec.Slope = Cut(CourseForm->SlopeField, SlopeLimit);
    for (std::size_t h = 0; h < rec.Par.size(); ++h)
        rec.Par[h] = Cut(CourseForm->Par[h], ParLimit);
    rec.ParTotal = Cut(CourseForm->ParTotal, ParTotalLimit);
    ChangesMade = true;
    SaveButton->setEnabled(true);
}

void TCMaintForm::Add()
{
    if (CourseTable().Full()) {
        ShowMessage(this, FullText());
        return;
    }
    CurrentIndex = 0;
    CourseForm->CourseName->clear();
    CourseForm->RatingField->clear();
    CourseForm->SlopeField->clear();
    for (QLineEdit *edit : CourseForm->Par)
        edit->setText(QStringLiteral("0"));
    for (QLineEdit *edit : {CourseForm->ParOut, CourseForm->ParIn, CourseForm->ParTotal})
        edit->setText(QStringLiteral("0"));
    CourseForm->OpenFor(this);
}

void TCMaintForm::Modify()
{
    const int row = SelectedRow();
    if (row < 0 || row >= CourseTable().Count())
        return;
    CurrentIndex = row + 1;
    const TCourseRec &rec = CourseTable()[CurrentIndex];
    CourseForm->CourseName->setText(Q(TrueText(rec.CourseName)));
    CourseForm->RatingField->setText(Q(TrueText(rec.Rating)));
    CourseForm->SlopeField->setText(Q(TrueText(rec.Slope)));
    for (std::size_t h = 0; h < rec.Par.size(); ++h)
        CourseForm->Par[h]->setText(Q(TrueText(rec.Par[h])));
    // OUT and IN are left to the dialog's activation, which sums the pars.
    CourseForm->ParTotal->setText(Q(TrueText(rec.ParTotal)));
    CourseForm->OpenFor(this);
}

void TCMaintForm::Delete()
{
    const int row = SelectedRow();
    if (row < 0 || row >= CourseTable().Count())
        return;
    if (RefuseDeleteWhileChanging(CourseForm, CurrentIndex, QStringLiteral("course"), QStringLiteral("course")))
        return;
    if (Confirm(this, QStringLiteral("Are you sure you want to delete this course?")) != QMessageBox::Yes)
        return;
    TCourseTable &courses = CourseTable();
    const int k = row + 1;
    courses.Remove(k);
    delete ListBox->takeItem(k - 1);
    ChangesMade = true;
    SaveButton->setEnabled(true);
    SelectRow(std::min(courses.Count(), k) - 1);
}

void TCMaintForm::Save()
{
    SaveCourses(CourseTable());
    ChangesMade = false;
    SaveButton->setEnabled(false);
}

} // namespace fl
