#pragma once

#include "ui/lazyform.h"
#include "data/roster.h"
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

    // Opens the dialog for a new golfer, both names empty, or with golfer's
    // names. After OK takeOver gets the names as typed, each cut to what the
    // roster keeps, when opener is the active window again.
    void OpenEmpty(TForm *opener, TTakeOver<TGolferRec> takeOver);
    void OpenWith(TForm *opener, const TGolferRec &golfer, TTakeOver<TGolferRec> takeOver);
    // The old short name back in the dialog, when the new one could not be
    // given to the golfer's file.
    void PutBackShortName(const std::string &shortName);

protected:
    void FormActivate() override;

private:
    void OKButtonClick();
    void CancelButtonClick();
    TGolferRec ConfirmedGolfer() const;

    TTakeOver<TGolferRec> takeOver_;
    QLineEdit *LongName = nullptr;
    QLineEdit *ShortName = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Bevel1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
};

extern TLazyForm<TGNameForm> GNameForm;

} // namespace fl
