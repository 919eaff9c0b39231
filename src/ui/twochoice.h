#pragma once

#include "ui/form.h"

class QPlainTextEdit;
class QPushButton;

namespace fl {

// The modal question with two named answers and Cancel, by which a report
// asks whether to print or to write a file. Its caller gives the caption, the
// question and the two buttons' captions, and reads the result.
class TTwoChoiceDlg : public TForm {
    Q_OBJECT

public:
    // The results: the first or the second button, or Cancel (the frame's
    // close and Escape too).
    static constexpr int FirstChoice = 1;
    static constexpr int SecondChoice = 2;
    static constexpr int ThirdChoice = 3;
    static constexpr int NoChoice = -1;

    explicit TTwoChoiceDlg(QWidget *parent = nullptr);

    // A fresh dialog over opener with these texts, shown modal; opener is the
    // active window again afterwards.
    static int Ask(TForm *opener, const QString &caption, const QString &question, const QString &first,
                   const QString &second);
    // The same with a third answer after the second (a report's preview);
    // none when third is empty.
    static int Ask(TForm *opener, const QString &caption, const QString &question, const QString &first,
                   const QString &second, const QString &third);

    // A dialog rejected by Escape ends with NoChoice.
    void done(int result) override;

protected:
    bool FormCloseQuery() override;

private:
    QPlainTextEdit *MemoField = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr; // hidden unless a third answer is asked for
    QPushButton *CancelButton = nullptr;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void CancelButtonClick();

    // The steps of building the dialog.
    void CreateQuestion();
    void CreateButtons();
    void CreateLayout();
    void SetTabOrder();
    void ConnectHandlers();
};

} // namespace fl
