#include "form.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>

#include <utility>

namespace fl {
namespace {

QList<TForm *> &Registry()
{
    static QList<TForm *> forms;
    return forms;
}

// Leaving an edit for another control of the same window; losing the window's
// activation is not leaving the field.
class ExitFilter : public QObject {
public:
    ExitFilter(QObject *parent, std::function<void(Qt::FocusReason)> handler)
        : QObject(parent), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && reason != Qt::MenuBarFocusReason)
                handler_(reason);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::FocusReason)> handler_;
};

// One key of one widget taken for a command.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject *parent, Qt::Key key, std::function<void()> handler)
        : QObject(parent), key_(key), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *press = static_cast<QKeyEvent *>(event);
            const bool enter = key_ == Qt::Key_Return && press->key() == Qt::Key_Enter;
            if ((press->key() == key_ || enter) && (press->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                handler_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Qt::Key key_;
    std::function<void()> handler_;
};

// Every key that types a character, for a handler that may drop it.
class CharFilter : public QObject {
public:
    CharFilter(QObject *parent, std::function<bool(QChar)> handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *press = static_cast<QKeyEvent *>(event);
            const QString text = press->text();
            const auto held = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
            if (!text.isEmpty() && !(press->modifiers() & held))
                return handler_(text.front());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QChar)> handler_;
};

} // namespace

TForm::TForm(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    Registry().append(this);
}

TForm::~TForm() { Registry().removeOne(this); }

QList<TForm *> TForm::AllForms() { return Registry(); }

void TForm::Create()
{
    Guarded(this, [this] { FormCreate(); });
}

void TForm::ShowModeless(TForm *opener)
{
    opener_ = opener;
    // A modeless window stays in front of the window it was opened for,
    // unless that one is to come to the front when the user goes back to it.
    const bool inFront = opener && opener != this && opener->KeepsOpenedWindowsInFront();
    winId();
    if (inFront)
        opener->winId();
    if (QWindow *window = windowHandle())
        window->setTransientParent(inFront ? opener->windowHandle() : nullptr);
    BringToFront();
}

void TForm::BringToFront()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal(TForm *opener)
{
    opener_ = opener;
    setWindowModality(Qt::ApplicationModal);
    const int result = exec();
    ActivateOpener();
    return result;
}

void TForm::ActivateOpener()
{
    if (opener_ && opener_ != this && opener_->isVisible()) {
        opener_->raise();
        opener_->activateWindow();
    }
}

void TForm::HideToOpener()
{
    // The button that was pressed (Cancel, say) is Enter's button only while
    // it has the focus: the window must not come back with it as the default.
    if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
        button->clearFocus();
    hide();
    ActivateOpener();
}

void TForm::SetDialogFrame()
{
    setWindowFlags((windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint)) | Qt::Dialog
                   | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm::OnExitImpl(QLineEdit *edit, std::function<void()> handler)
{
    exitHandlers_.insert(edit, handler);
    edit->installEventFilter(new ExitFilter(edit, [this, handler = std::move(handler)](Qt::FocusReason reason) {
        leaveReason_ = reason;
        Guarded(this, handler);
        leaveReason_ = Qt::OtherFocusReason;
    }));
}

void TForm::OnKeyImpl(QWidget *widget, Qt::Key key, std::function<void()> handler)
{
    widget->installEventFilter(new KeyFilter(widget, key, [this, handler = std::move(handler)] {
        Guarded(this, handler);
    }));
}

void TForm::OnKeyPressImpl(QWidget *widget, std::function<bool(QChar)> handler)
{
    widget->installEventFilter(new CharFilter(widget, [this, handler = std::move(handler)](QChar key) {
        bool drop = true;
        Guarded(this, [&] { drop = handler(key); });
        return drop;
    }));
}

bool TForm::LeaveFocusedField()
{
    auto *edit = qobject_cast<QLineEdit *>(focusWidget());
    const auto handler = edit ? exitHandlers_.constFind(edit) : exitHandlers_.constEnd();
    return handler == exitHandlers_.constEnd() || GuardedStep(this, *handler);
}

void TForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Only a change among the program's windows is an activation. Otherwise
    // the activation that follows a confirmation box would run before the
    // command that asked goes on (and reset the selection it acts on), and
    // switching back from another program would reset the window.
    static QPointer<TForm> lastActive;
    const bool fromAnotherWindow = lastActive != this;
    lastActive = this;
    if (fromAnotherWindow)
        Activated();
}

void TForm::ActivateNow() { Activated(); }

void TForm::Activated()
{
    // A take-over may open a box whose closing activates the window again:
    // what is taken is taken once.
    auto handed = std::exchange(handedBack_, {});
    for (auto &[from, takeOver] : handed)
        Guarded(this, takeOver);
    Guarded(this, [this] { FormActivate(); });
}

void TForm::HandBack(const QObject *from, std::function<void()> takeOver)
{
    WithdrawHandBack(from);
    handedBack_.emplace_back(from, std::move(takeOver));
}

void TForm::WithdrawHandBack(const QObject *from)
{
    std::erase_if(handedBack_, [from](const auto &waiting) { return waiting.first == from; });
}

void TForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Guarded(this, [this] { FormShow(); });
}

void TForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (freeWhenHidden_ && !event->spontaneous())
        deleteLater();
}

bool TForm::MayClose()
{
    // Starts from "stay": a query that fails (a save that could not be
    // written, say) keeps the window open with everything in it.
    bool close = false;
    Guarded(this, [&] { close = FormCloseQuery(); });
    return close;
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (!MayClose()) {
        event->ignore();
        return;
    }
    event->accept();
    ActivateOpener();
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !escapeCloses_) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the default button without leaving the field: what
        // leaving it does (sums, a normalised date) runs first, and a failure
        // there stops the command.
        if (!LeaveFocusedField()) {
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TForm::reject()
{
    // Escape and the frame both go through closeEvent, which asks the window.
    if (isModal() || testAttribute(Qt::WA_ShowModal)) {
        if (MayClose())
            QDialog::reject();
        return;
    }
    this->close();
}

} // namespace fl
