#pragma once

#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace fl {

inline const QString AppTitle = QStringLiteral("Fairlark for Windows");

// ---- Message boxes -------------------------------------------------------
// One place for the boxes of the program, so every window speaks alike.

// The stop box of a failure: the application title, a stop icon, OK.
void ShowStop(QWidget *parent, const QString &text);
// A plain message: the application title, no icon, OK.
void ShowMessage(QWidget *parent, const QString &text);
// A warning: caption "Warning", OK.
void ShowWarning(QWidget *parent, const QString &text);
// A confirmation: caption "Confirm", a question icon, Yes and No, No the
// default. Returns the button pressed; closing the box is No.
QMessageBox::StandardButton Confirm(QWidget *parent, const QString &text);
// The same with Yes, No and Cancel; closing the box is Cancel.
QMessageBox::StandardButton ConfirmOrCancel(QWidget *parent, const QString &text);

// ---- The error guard -------------------------------------------------------
// A failure the user has been told of already: it ends the operation as any
// failure does, but the guard shows nothing again.
class EAlreadyTold : public std::exception {
public:
    const char *what() const noexcept override { return "already told"; }
};

// Every event handler runs inside it: a failure ends the operation where it is,
// shows its text in the stop box, and the program goes on with the state it
// reached. No exception ever leaves it.
void ShowFailure(QWidget *parent, std::exception_ptr failure);

template <class F>
void Guarded(QWidget *parent, F &&f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        ShowFailure(parent, std::current_exception());
    }
}

// The guard for a step that later steps depend on: true when it ran through,
// false when it failed (the stop box has been shown then).
template <class F>
bool GuardedStep(QWidget *parent, F &&f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ShowFailure(parent, std::current_exception());
        return false;
    }
}

// ---- Text fields -------------------------------------------------------
// A text that goes into a data file holds at most maxChars characters (not
// UTF-16 units) and never a "~", which would split its field on reading; with
// Capitals typed letters become capitals. Enforced as the user types or pastes.
enum class LetterCase { AsTyped, Capitals };
void ConfigureTextField(QLineEdit *edit, int maxChars, LetterCase letters = LetterCase::AsTyped);

// Makes edit at least wide enough to show maxChars of the widest character
// its texts hold (capitals for the upper-case fields).
void FitWidthToChars(QLineEdit *edit, int maxChars, QChar widest = QLatin1Char('M'));

// The hidden edit of a hand-over ("0" or "1"): hidden, disabled, no tab stop.
QLineEdit *MakeHiddenField(QWidget *parent, const QString &objectName, const QString &text);

// The OK and Cancel buttons of a dialog, right-aligned in a row. OK is the
// default button, so Enter in any field is OK; a button that has the focus
// takes Enter itself.
struct OkCancelRow {
    QPushButton *ok;
    QPushButton *cancel;
    QHBoxLayout *row;
};
OkCancelRow MakeOkCancelRow(QWidget *parent);

// ---- The window base -------------------------------------------------------
// Maps Qt's events onto the life of a window: FormCreate once when the window
// is built, FormShow each time a hidden window is shown, FormActivate each time
// it becomes the active one of the program's windows. Coming back to the
// window that was active last, from a message box or from another program,
// is not a new activation: the window goes on where it was.
class TForm : public QDialog {
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Window);
    ~TForm() override;

    // Shows the window modeless and brings it to the front; opener (if any) is
    // the window that will get activation back when this one hides itself.
    void ShowModeless(TForm *opener = nullptr);
    // Shows the window modal; returns when it is closed, with opener (if any)
    // the active window again.
    int ShowModal(TForm *opener = nullptr);
    // Restores the window if it is minimised, raises it and gives it the keyboard.
    void BringToFront();

    TForm *Opener() const { return opener_; }

    // Whether the windows this one opens stay in front of it. A window the
    // user goes back to while they are open (the golfer list, whose buttons
    // they would cover) says no: it comes to the front when activated.
    virtual bool KeepsOpenedWindowsInFront() const { return true; }

    // Hides the window and makes its opener the active window again, so that
    // the opener's FormActivate takes any result over.
    void HideToOpener();

    // Asked before the program ends: a window with unsaved work asks its own
    // question. False keeps the program running.
    virtual bool QueryEndProgram() { return true; }

    // A window opened afresh by each command is freed once it is hidden or
    // closed, so that such windows do not pile up.
    void SetFreeWhenHidden(bool on) { freeWhenHidden_ = on; }

    // Every window alive, in the order they were created.
    static QList<TForm *> AllForms();

protected:
    // Call at the end of the derived constructor, once the controls exist.
    void Create();

    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    // Closing through the frame (or Escape, where it cancels): false keeps the
    // window open.
    virtual bool FormCloseQuery() { return true; }

    // Escape closes the window as its frame would (dialogs with a Cancel).
    void SetEscapeCloses(bool on) { escapeCloses_ = on; }
    // The fixed frame of a dialog: a title and a close button, no minimise
    // or maximise, and the size its layout gives.
    void SetDialogFrame();

    // Connects a signal to a handler of this window inside the error guard.
    template <class Sender, class Signal, class Derived>
    void On(Sender *sender, Signal signal, void (Derived::*handler)())
    {
        connect(sender, signal, this, [this, handler]() {
            Guarded(this, [&] { (static_cast<Derived *>(this)->*handler)(); });
        });
    }

    // Calls handler when the user leaves edit for another control of this
    // window (not when the window itself loses activation), and also before
    // Enter presses the default button from edit: the command then runs only
    // if the handler went through, as if the user had left the field first.
    template <class Derived>
    void OnExit(QLineEdit *edit, void (Derived::*handler)())
    {
        OnExitImpl(edit, [this, handler] { (static_cast<Derived *>(this)->*handler)(); });
    }

    // Calls handler when key is pressed in widget (the key goes no further).
    template <class Derived>
    void OnKey(QWidget *widget, Qt::Key key, void (Derived::*handler)())
    {
        OnKeyImpl(widget, key, [this, handler] { (static_cast<Derived *>(this)->*handler)(); });
    }

    // Calls handler with the character of every key typed in widget (keys
    // that type nothing, and those held with Ctrl or Alt, pass by). The
    // handler returns true to drop the key; a handler that fails drops it too.
    template <class Derived, class Widget>
    void OnKeyPress(Widget *widget, bool (Derived::*handler)(Widget *, QChar))
    {
        OnKeyPressImpl(widget, [this, widget, handler](QChar key) {
            return (static_cast<Derived *>(this)->*handler)(widget, key);
        });
    }

    // Runs the leave step of the field that has the focus, as if the user had
    // left it: for commands that do not move the focus (Enter, a menu item).
    // False when the step failed (the stop box has been shown then).
    bool LeaveFocusedField();

    // Inside a leave handler: why the field loses the focus (Tab, Backtab,
    // a click, ...); OtherFocusReason when a command runs the leave step.
    Qt::FocusReason LeaveReason() const { return leaveReason_; }

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void OnExitImpl(QLineEdit *edit, std::function<void()> handler);
    void OnKeyImpl(QWidget *widget, Qt::Key key, std::function<void()> handler);
    void OnKeyPressImpl(QWidget *widget, std::function<bool(QChar)> handler);
    // The frame's close and Escape: asks FormCloseQuery; a failure in it is a no.
    bool MayClose();
    void ActivateOpener();

    QPointer<TForm> opener_;
    bool escapeCloses_ = false;
    bool freeWhenHidden_ = false;
    QHash<QLineEdit *, std::function<void()>> exitHandlers_;
    Qt::FocusReason leaveReason_ = Qt::OtherFocusReason;
};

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

// ---- The About box --------------------------------------------------------
// The About box belongs to the shell, above the window folders: the shell
// tells at start-up how to show it, and the windows' About commands ask here.
void SetAboutAction(std::function<void(TForm *opener)> action);
// Shows the About box modal over opener (nothing before an action is set).
void ShowAbout(TForm *opener);

// ---- Opening windows --------------------------------------------------------

// For a window of which one is open at a time (its table is module state):
// while current is still open it comes to the front as it was; otherwise a
// fresh one replaces the earlier instance and opens for opener.
template <class Form>
Form *OpenOrRaise(Form *&current, TForm *opener)
{
    if (current && current->isVisible()) {
        current->BringToFront();
        return current;
    }
    if (current)
        current->deleteLater();
    current = new Form;
    current->ShowModeless(opener);
    return current;
}

// For a window created anew by each command (several may be open at once):
// it opens for opener and is freed once it is hidden or closed.
template <class Form, class... Args>
Form *OpenFresh(TForm *opener, Args &&...args)
{
    auto *form = new Form(std::forward<Args>(args)...);
    form->SetFreeWhenHidden(true);
    form->ShowModeless(opener);
    return form;
}

// Ends the program with exit code 0 once every window with unsaved work has
// been asked; false when one of them said Cancel.
bool EndProgram();

// For tests: what EndProgram does once the windows agreed (by default it quits
// the event loop).
void SetEndProgramAction(std::function<void()> action);

} // namespace fl
