#pragma once

#include "guard.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;

namespace fl {

// The window base. Maps Qt's events onto the life of a window: FormCreate
// once when the window is built, FormShow each time a hidden window is shown,
// FormActivate each time it becomes the active one of the program's windows. Coming back to the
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

    // Hides the window and makes its opener the active window again.
    void HideToOpener();

    // A result that a dialog this window opened hands back to it: taken over
    // inside the guard as soon as the window is the active one again (before
    // its FormActivate), or by ActivateNow. Each dialog has at most one result
    // waiting here: a later one from it replaces it, and WithdrawHandBack
    // drops it unanswered.
    void HandBack(const QObject *from, std::function<void()> takeOver);
    void WithdrawHandBack(const QObject *from);

    // Asked before the program ends: a window with unsaved work asks its own
    // question. False keeps the program running.
    virtual bool QueryEndProgram() { return true; }
    // Every window has agreed to the end, and it comes now: what a window
    // was told to leave unsaved is let go.
    virtual void ProgramEnds() {}

    // The data folder's handicap method has changed while the window is
    // open: a window that shows figures shows the new method's.
    virtual void FolderMethodChanged() {}
    // Runs at once what the window does when it becomes active: a result
    // handed back to it is taken over although the program ends before the
    // window would be active again.
    void ActivateNow();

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
    // What the window does on becoming active: the results handed back, in
    // the order they came, then FormActivate.
    void Activated();

    QPointer<TForm> opener_;
    bool escapeCloses_ = false;
    bool freeWhenHidden_ = false;
    QHash<QLineEdit *, std::function<void()>> exitHandlers_;
    Qt::FocusReason leaveReason_ = Qt::OtherFocusReason;
    std::vector<std::pair<const QObject *, std::function<void()>>> handedBack_;
};

} // namespace fl
