#pragma once

#include "form.h"

class QLineEdit;

namespace fl {

// A dialog that hands a result back to its opener through the hidden OkPressed
// field. The result belongs to the window that opened the dialog last: only it
// takes the result over, any other window that becomes active leaves it alone.
class THandOverForm : public TForm {
    Q_OBJECT

public:
    explicit THandOverForm(QWidget *parent = nullptr);

    // Shows the dialog modeless for a new hand-over to opener. A result that
    // was confirmed while its own opener had gone is dropped first, so that it
    // cannot be taken over as the answer to this one.
    void OpenFor(TForm *opener);

    // True once, for the last opener, after the dialog was confirmed; the field
    // is set back to "0" then.
    bool TakeResult(const TForm *who);

protected:
    // As the window base's, with the fixed frame of a dialog once the layout exists.
    void Create();

    // OK: "1" and hide; Cancel: "0" and hide. Both give activation back.
    void Confirmed();
    void Cancelled();

    bool FormCloseQuery() override;

private:
    QLineEdit *okPressed_;
};

} // namespace fl
