#pragma once

#include "engine/index.h"
#include "ui/form.h"

#include <array>

class QFrame;
class QLineEdit;
class QPushButton;

namespace fl {

// How a golfer's handicap index was reached, in the 14 lines that the index
// computation writes for the screen. It shows the index as it was when it
// was opened and is never refreshed; several may be open at once.
class TIndexForm : public TForm {
    Q_OBJECT

public:
    explicit TIndexForm(const TScreenLines &lines = {});

    // Field n (1 to 14); any other n is ignored.
    void SetField(int n, const QString &text);
    void ClearFields();
    // All 14 fields from the computation's lines, Field1 first.
    void ShowLines(const TScreenLines &lines);

    void OkButtonClick();
    void CancelButtonClick();

private:
    // The steps of building the window.
    void CreatePanel();
    void CreateButtons();
    void CreateLayout();
    void ConnectHandlers();

    QFrame *Panel2 = nullptr;
    QFrame *Panel1 = nullptr;
    std::array<QLineEdit *, ScreenLineCount> Field{}; // Field1 ... Field14
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
};

// Calculate Index: a new explanation window of lines, opened for opener and
// freed once it is closed.
TIndexForm *OpenIndexForm(TForm *opener, const TScreenLines &lines);

} // namespace fl
