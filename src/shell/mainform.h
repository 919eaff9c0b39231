#pragma once

#include "ui/form.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace fl {

class TImage;

// The main window: the emblem, the version and the four commands.
class TMainForm : public TForm {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);

    // The version the window shows and the date it was made, as the About
    // box names them: "2.1 - 08/26/96".
    QString VersionText() const;

protected:
    bool FormCloseQuery() override;

private:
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
    void BackUpDataFolder1Click();
    void RestoreFromBackup1Click();
    void Exit1Click();
    void ExitButtonClick();
    void HandicapMethod1Show();
    void Classic1Click();
    void WorldHandicapSystem1Click();

    // The steps of building the window.
    void CreateMenus();
    void CreateEmblem();
    void CreateButtons();
    void CreateLayout();
    void ConnectHandlers();

    void OpenAbout();
    // Says so and brings the first other window to the front while one is
    // open: true then.
    bool RefuseWhileWindowsOpen(const QString &text);

    QMenuBar *MainMenu1 = nullptr;
    QAction *OpenDataFolder1 = nullptr;
    QAction *BackUpDataFolder1 = nullptr;
    QAction *RestoreFromBackup1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *EditGolfers1 = nullptr;
    QAction *EditCourses1 = nullptr;
    QAction *EnterScores1 = nullptr;
    QMenu *HandicapMethod1 = nullptr;
    QAction *Classic1 = nullptr;
    QAction *WorldHandicapSystem1 = nullptr;
    QAction *Help2 = nullptr;
    QAction *AboutFairlark1 = nullptr;
    TImage *Image1 = nullptr;
    QLineEdit *VersionField = nullptr;
    QLineEdit *VersionDate = nullptr; // hidden
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *EditGolferButton = nullptr;
    QPushButton *EditCoursesButton = nullptr;
    QPushButton *EnterScoresButton = nullptr;
    QPushButton *ExitButton = nullptr;
};

extern TMainForm *MainForm;

} // namespace fl
