#pragma once

#include "ui/form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fl {

class TAboutBox : public TForm {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

protected:
    void FormActivate() override;

private:
    void OKButtonClick();

    // The steps of building the box.
    QFrame *CreatePanel();
    void CreateButtons();
    void CreateLayout(QFrame *panel);
    void ConnectHandlers();

    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLineEdit *VersionField = nullptr;
    QLabel *DataFolder = nullptr; // where the program keeps its files
    QPushButton *OKButton = nullptr;
};

extern TAboutBox *AboutBox; // the box last shown, if any

// Creates a new About box, which replaces the application's reference, and
// shows it modal over opener, which is the active window again afterwards.
void ShowAboutBox(TForm *opener);

} // namespace fl
