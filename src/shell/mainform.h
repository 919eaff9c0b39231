#pragma once

#include "ui/forms.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace fl {

class TImage;

// The main window: the emblem, the version and the four commands.
class TMainForm : public TForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);

    QLineEdit *VersionField = nullptr;
    QLineEdit *VersionDate = nullptr;

    // Handlers.
    void Image1Click();
    void EditGolfers1Click();
    void EditGolferButtonClick();
    void EditCourses1Click();
    void EditCoursesButtonClick();
    void EnterScores1Click();
    void EnterScoresButtonClick();
    void AboutFairlark1Click();
    void Help2Click();
    void OpenDataFolder1Click();
    void Exit1Click();
    void ExitButtonClick();
    void HandicapMethod1Show();
    void Classic1Click();
    void WorldHandicapSystem1Click();

protected:
    bool FormCloseQuery() override;

private:
    void OpenAbout();

    QMenuBar *MainMenu1 = nullptr;
    QAction *Classic1 = nullptr;
    QAction *WorldHandicapSystem1 = nullptr;
    TImage *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *EditGolferButton = nullptr;
    QPushButton *EditCoursesButton = nullptr;
    QPushButton *EnterScoresButton = nullptr;
    QPushButton *ExitButton = nullptr;
};

extern TMainForm *MainForm;

} // namespace fl
