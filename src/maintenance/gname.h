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
    // names.
    void OpenEmpty(TForm *opener);
    void OpenWith(TForm *opener, const TGolferRec &golfer);
    // After OK: the names as typed, each cut to what the roster keeps.
    TGolferRec ConfirmedGolfer() const;
    // The old short name back in the dialog, when the new one could not be
    // given to the golfer's file.
    void PutBackShortName(const std::string &shortName);

    void OKButtonClick();
    void CancelButtonClick();

protected:
    void FormActivate() override;

private:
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
