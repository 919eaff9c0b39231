#pragma once

#include "ui/handover.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fl {

// The dialog in which a golfer's long and short names are typed.
class TGNameForm : public THandOverForm {
    Q_OBJECT

public:
    explicit TGNameForm(QWidget *parent = nullptr);

    QLineEdit *LongName = nullptr;
    QLineEdit *ShortName = nullptr;

    void OKButtonClick();
    void CancelButtonClick();

protected:
    void FormActivate() override;

private:
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Bevel1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
};

extern TGNameForm *GNameForm;

} // namespace fl
