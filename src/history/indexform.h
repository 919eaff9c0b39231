#pragma once

#include "engine/index.h"
#include "ui/form.h"

#include <array>
#include <functional>

class QFrame;
class QLineEdit;
class QPushButton;

namespace fl {

// How a golfer's handicap index was reached, in the 14 lines that the index
// computation writes for the screen. It shows the index as it was when it
// was opened, by the method the folder uses now; several may be open at once.
class TIndexForm : public TForm {
    Q_OBJECT

public:
    explicit TIndexForm(const TScreenLines &lines = {});

    // Field n (1 to 14); any other n is ignored.
    void SetField(int n, const QString &text);
    void ClearFields();
    // All 14 fields from the computation's lines, Field1 first.
    void ShowLines(const TScreenLines &lines);

    // The lines of the scores it was opened for by another method.
    void SetLinesSource(std::function<TScreenLines()> lines) { LinesSource = std::move(lines); }
    void FolderMethodChanged() override;

private:
    void OkButtonClick();
    void CancelButtonClick();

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
    std::function<TScreenLines()> LinesSource;
};

// Calculate Index: a new explanation window of lines, opened for opener and
// freed once it is closed; lines gives them again when the folder's method
// changes.
TIndexForm *OpenIndexForm(TForm *opener, const std::function<TScreenLines()> &lines);

} // namespace fl
