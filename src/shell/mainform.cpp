/*
 * Builds the program's main window and sends its menu items, buttons and emblem to the windows and
 * actions they open. The constructor creates the controls first, then lays them out and connects
 * them, since both later steps use the pointers the earlier ones set. Most handlers only pass on
 * to a function elsewhere, with this form as the opener. Opening another data folder and restoring
 * a backup go through RefuseWhileWindowsOpen first, so that no visible window keeps data from
 * before the change. The version shown here is also the source of the text in the About box.
 */
#include "mainform.h"

#include "shell/restoreform.h"

#include "maintenance/open.h"
#include "club/gpick.h"
#include "shell/aboutbox.h"
#include "shell/datafolder.h"
#include "ui/about.h"
#include "ui/appearance.h"
#include "ui/endprogram.h"
#include "ui/filechoice.h"
#include "ui/help.h"
#include "ui/image.h"
#include "ui/messages.h"
#include "ui/method.h"
#include "ui/widgets.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace fl {

TMainForm *MainForm = nullptr;

TMainForm::TMainForm(QWidget *parent) : TForm(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(AppTitle);
    SetWhiteBackground(this);
    CreateMenus();
    CreateEmblem();
    CreateButtons();
    CreateLayout();
    ConnectHandlers();
    Create();
}

void TMainForm::CreateMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file1 = MainMenu1->addMenu(QStringLiteral("&File"));
    file1->setObjectName(QStringLiteral("File1"));
    OpenDataFolder1 =
        MakeMenuItem(file1, QStringLiteral("OpenDataFolder1"), QStringLiteral("&Open Data Folder\u2026"));
    // Takes the platform's standard keys for Open, of which there may be several.
    OpenDataFolder1->setShortcuts(QKeySequence::Open);
    BackUpDataFolder1 =
        MakeMenuItem(file1, QStringLiteral("BackUpDataFolder1"), QStringLiteral("&Back Up Data Folder\u2026"));
    RestoreFromBackup1 =
        MakeMenuItem(file1, QStringLiteral("RestoreFromBackup1"), QStringLiteral("&Restore from Backup\u2026"));
    file1->addSeparator();
    Exit1 = MakeMenuItem(file1, QStringLiteral("Exit1"), QStringLiteral("E&xit"));
    Exit1->setShortcuts(QKeySequence::Quit);
    QMenu *edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    edit1->setObjectName(QStringLiteral("Edit1"));
    EditGolfers1 = MakeMenuItem(edit1, QStringLiteral("EditGolfers1"), QStringLiteral("Edit &Golfers"));
    EditCourses1 = MakeMenuItem(edit1, QStringLiteral("EditCourses1"), QStringLiteral("Edit &Courses"));
    edit1->addSeparator()->setObjectName(QStringLiteral("N1"));
    EnterScores1 = MakeMenuItem(edit1, QStringLiteral("EnterScores1"), QStringLiteral("Enter &Scores"));
    QMenu *options1 = MainMenu1->addMenu(QStringLiteral("&Options"));
    options1->setObjectName(QStringLiteral("Options1"));
    // The submenu is kept in a field because ConnectHandlers needs its aboutToShow signal to set
    // the check marks.
    HandicapMethod1 = options1->addMenu(QStringLiteral("Handicap &Method"));
    HandicapMethod1->setObjectName(QStringLiteral("HandicapMethod1"));
    Classic1 = MakeMenuItem(HandicapMethod1, QStringLiteral("Classic1"), QStringLiteral("&Classic"));
    WorldHandicapSystem1 =
        MakeMenuItem(HandicapMethod1, QStringLiteral("WorldHandicapSystem1"), QStringLiteral("&World Handicap System"));
    // An action group is exclusive by default: checking one method clears the other.
    auto *methods = new QActionGroup(this);
    for (QAction *method : {Classic1, WorldHandicapSystem1}) {
        method->setCheckable(true);
        methods->addAction(method);
    }
    QMenu *help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    help1->setObjectName(QStringLiteral("Help1"));
    Help2 = MakeMenuItem(help1, QStringLiteral("Help2"), QStringLiteral("&Help"));
    AboutFairlark1 = MakeMenuItem(help1, QStringLiteral("AboutFairlark1"), QStringLiteral("&About Fairlark"));
    AddHelpItems(help1, Help2);
}

// The emblem, the program's title and its version.
void TMainForm::CreateEmblem()
{
    Image1 = new TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->SetDrawing(QStringLiteral(":/emblem.svg"), QSize(160, 160));
    // The pointing hand shows that the emblem can be clicked; it opens the About box.
    Image1->setCursor(Qt::PointingHandCursor);

    Label1 = new QLabel(AppTitle, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont(QStringLiteral("Serif"), 20, QFont::Bold);
    // If there is no family called "Serif", the hint makes Qt look for another font with serifs.
    titleFont.setStyleHint(QFont::Serif);
    Label1->setFont(titleFont);

    Label2 = new QLabel(QStringLiteral("Version"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont small = Label2->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Label2->setFont(small);

    // VersionText reads this field, so a change to its text also changes the About box.
    VersionField = new QLineEdit(QStringLiteral("2.1"), this);
    VersionField->setObjectName(QStringLiteral("VersionField"));
    VersionField->setReadOnly(true);
    VersionField->setFrame(false);
    VersionField->setFocusPolicy(Qt::NoFocus);
    VersionField->setFont(small);
    // The width of seven zeros is measured in the field's own font, so the small font must be set
    // before this line.
    VersionField->setFixedWidth(VersionField->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    QPalette clear = VersionField->palette();
    // The transparent base lets the window's white background show through, so the field looks
    // like part of it.
    clear.setColor(QPalette::Base, Qt::transparent);
    VersionField->setPalette(clear);

    // Never shown: it only holds the date that VersionText adds to the version. Hiding it
    // explicitly matters, because a child widget would otherwise appear together with its window.
    VersionDate = new QLineEdit(QStringLiteral("08/26/96"), this);
    VersionDate->setObjectName(QStringLiteral("VersionDate"));
    VersionDate->setReadOnly(true);
    VersionDate->setVisible(false);
}

void TMainForm::CreateButtons()
{
    EditGolferButton = MakeButton(this, QStringLiteral("EditGolferButton"), QStringLiteral("Edit Golfers"));
    EditCoursesButton = MakeButton(this, QStringLiteral("EditCoursesButton"), QStringLiteral("Edit Courses"));
    EnterScoresButton = MakeButton(this, QStringLiteral("EnterScoresButton"), QStringLiteral("Enter Scores"));
    ExitButton = MakeButton(this, QStringLiteral("ExitButton"), QStringLiteral("Exit"));
}

void TMainForm::CreateLayout()
{
    auto *version = new QHBoxLayout;
    // The stretches at both ends keep the label and the field together in the middle, under the
    // emblem.
    version->addStretch();
    version->addWidget(Label2);
    version->addWidget(VersionField);
    version->addStretch();

    auto *picture = new QVBoxLayout;
    picture->addWidget(Image1, 0, Qt::AlignCenter);
    picture->addLayout(version);

    auto *buttons = new QVBoxLayout;
    // Stretches above and below centre the group of buttons in the height of the row.
    buttons->addStretch();
    for (QPushButton *b : {EditGolferButton, EditCoursesButton, EnterScoresButton, ExitButton}) {
        b->setMinimumWidth(130);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto *grid = new QGridLayout(this);
    // The layout keeps the menu bar at the top of the window, outside the grid's cells and
    // margins.
    grid->setMenuBar(MainMenu1);
    // The title spans both columns of row 0; the emblem and the buttons share row 1.
    grid->addWidget(Label1, 0, 0, 1, 2, Qt::AlignCenter);
    grid->addLayout(picture, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->setContentsMargins(24, 12, 24, 18);
    grid->setHorizontalSpacing(28);
}

void TMainForm::ConnectHandlers()
{
    // Editing golfers, editing courses, entering scores and leaving can each be reached by a menu
    // item and by a button. The two have handlers of their own that call the same function, so a
    // change to what one does must be made in both.
    On(OpenDataFolder1, &QAction::triggered, &TMainForm::OpenDataFolder1Click);
    On(BackUpDataFolder1, &QAction::triggered, &TMainForm::BackUpDataFolder1Click);
    On(RestoreFromBackup1, &QAction::triggered, &TMainForm::RestoreFromBackup1Click);
    On(Exit1, &QAction::triggered, &TMainForm::Exit1Click);
    On(EditGolfers1, &QAction::triggered, &TMainForm::EditGolfers1Click);
    On(EditCourses1, &QAction::triggered, &TMainForm::EditCourses1Click);
    On(EnterScores1, &QAction::triggered, &TMainForm::EnterScores1Click);
    On(HandicapMethod1, &QMenu::aboutToShow, &TMainForm::HandicapMethod1Show);
    On(Classic1, &QAction::triggered, &TMainForm::Classic1Click);
    On(WorldHandicapSystem1, &QAction::triggered, &TMainForm::WorldHandicapSystem1Click);
    On(Help2, &QAction::triggered, &TMainForm::Help2Click);
    On(AboutFairlark1, &QAction::triggered, &TMainForm::AboutFairlark1Click);
    On(Image1, &TImage::clicked, &TMainForm::Image1Click);
    On(EditGolferButton, &QPushButton::clicked, &TMainForm::EditGolferButtonClick);
    On(EditCoursesButton, &QPushButton::clicked, &TMainForm::EditCoursesButtonClick);
    On(EnterScoresButton, &QPushButton::clicked, &TMainForm::EnterScoresButtonClick);
    On(ExitButton, &QPushButton::clicked, &TMainForm::ExitButtonClick);
}

QString TMainForm::VersionText() const
{
    // Joins the two fields to "2.1 - 08/26/96". The date field counts although it is hidden.
    return VersionField->text() + QStringLiteral(" - ") + VersionDate->text();
}

void TMainForm::Image1Click() { OpenAbout(); }
void TMainForm::AboutFairlark1Click() { OpenAbout(); }
void TMainForm::OpenAbout() { ShowAboutBox(this); }

void TMainForm::EditGolfers1Click() { OpenGolferMaintenance(this); }
void TMainForm::EditGolferButtonClick() { OpenGolferMaintenance(this); }
void TMainForm::EditCourses1Click() { OpenCourseMaintenance(this); }
void TMainForm::EditCoursesButtonClick() { OpenCourseMaintenance(this); }

void TMainForm::EnterScores1Click() { OpenGolferList(this); }

// The method is the data folder's: read each time the menu opens.
void TMainForm::HandicapMethod1Show()
{
    // Any method other than Whs is shown as Classic, so exactly one of the two items is checked.
    const bool whs = CurrentHandicapMethod() == HandicapMethod::Whs;
    // setChecked does not emit triggered, so setting the marks does not run the click handlers and
    // does not set the method again.
    WorldHandicapSystem1->setChecked(whs);
    Classic1->setChecked(!whs);
}

void TMainForm::Classic1Click() { SetHandicapMethod(HandicapMethod::Classic); }
void TMainForm::WorldHandicapSystem1Click() { SetHandicapMethod(HandicapMethod::Whs); }
void TMainForm::EnterScoresButtonClick() { OpenGolferList(this); }

void TMainForm::Help2Click() { ShowHelpFor(this); }

// Tells whether another window stands in the way, and if so shows text and brings that window to
// the front. True means that the caller must give up its action.
bool TMainForm::RefuseWhileWindowsOpen(const QString &text)
{
    for (TForm *form : TForm::AllForms()) {
        // Forms that exist but are hidden do not count, and neither do this window and the About
        // box, which hold no table. AboutBox may be null here; it then equals no form in the list.
        if (form != this && form != AboutBox && form->isVisible()) {
            ShowMessage(this, text);
            form->raise();
            // Stops at the first window found, so the user gets one message even when several are
            // open. After closing that one, the next try names the next.
            return true;
        }
    }
    return false;
}

void TMainForm::OpenDataFolder1Click()
{
    // A window that holds a table read from the old folder would save it
    // into the new one.
    if (RefuseWhileWindowsOpen(QStringLiteral("Please close the other windows first: another data folder can be "
                                              "opened only while no window holds golfers, courses or scores.")))
        return;
    // The dialog starts at the folder in use.
    const QString folder = ChooseFolder(this, DataFolderPath());
    // Empty means that the user cancelled; the folder in use stays.
    if (folder.isEmpty())
        return;
    // Throws EFailure when the folder cannot be used, and the backup below is then not reached.
    // The order matters as well: MakeTodaysBackup has to run with the new folder in use, not the
    // old one.
    OpenDataFolder(folder);
    MakeTodaysBackup(this);
}

void TMainForm::BackUpDataFolder1Click() { BackUpDataFolder(this); }

void TMainForm::RestoreFromBackup1Click()
{
    // A window that holds a table read before the restore would save it
    // over the files restored.
    if (RefuseWhileWindowsOpen(QStringLiteral("Please close the other windows first: a backup can be restored "
                                              "only while no window holds golfers, courses or scores.")))
        return;
    // A local object, so the form is destroyed when this method returns, while the About box is
    // kept until the next one replaces it.
    TRestoreForm form;
    form.ShowModal(this);
}

// The menu item, the button and the closing of the window all go through EndProgram, so whatever
// it does before the end holds for each way out.
void TMainForm::Exit1Click() { EndProgram(); }
void TMainForm::ExitButtonClick() { EndProgram(); }

// Passes on EndProgram's answer as the answer to the close query.
bool TMainForm::FormCloseQuery() { return EndProgram(); }

} // namespace fl
