#include "forms.h"

#include "data/errors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QGridLayout>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWindow>

#include <new>

namespace fl {
namespace {

QList<TForm *> &Registry()
{
    static QList<TForm *> forms;
    return forms;
}

std::function<void()> &EndAction()
{
    static std::function<void()> action = [] { QCoreApplication::exit(0); };
    return action;
}

// A message box is at least as wide as its caption, so the title bar shows it
// whole, and stands centred over the window it belongs to.
void PlaceBox(QMessageBox &box, QWidget *parent)
{
    const int captionWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    box.adjustSize();
    QWidget *owner = parent ? parent->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen *screen = box.screen())
        area = screen->availableGeometry();
    if (area.isValid())
        box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
}

QMessageBox::StandardButton RunBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                   const QString &text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton escape,
                                   QMessageBox::StandardButton byDefault = QMessageBox::NoButton)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setEscapeButton(escape);
    if (byDefault != QMessageBox::NoButton)
        box.setDefaultButton(byDefault);
    box.setObjectName(QStringLiteral("MessageBox"));
    PlaceBox(box, parent);
    box.exec();
    // The window that asked goes on where it was, keyboard focus included.
    if (parent && parent->window()->isVisible())
        parent->window()->activateWindow();
    QAbstractButton *clicked = box.clickedButton();
    return clicked ? box.standardButton(clicked) : escape;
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

std::function<void(TForm *)> &AboutAction()
{
    static std::function<void(TForm *)> action;
    return action;
}

} // namespace

void ShowStop(QWidget *parent, const QString &text)
{
    RunBox(parent, QMessageBox::Critical, AppTitle, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowMessage(QWidget *parent, const QString &text)
{
    RunBox(parent, QMessageBox::NoIcon, AppTitle, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowWarning(QWidget *parent, const QString &text)
{
    RunBox(parent, QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton Confirm(QWidget *parent, const QString &text)
{
    // Every Yes/No question of the program gives something up on Yes: Enter
    // alone must not.
    return RunBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No, QMessageBox::No);
}

QMessageBox::StandardButton ConfirmOrCancel(QWidget *parent, const QString &text)
{
    return RunBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
}

void ShowFailure(QWidget *parent, std::exception_ptr failure)
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const EAlreadyTold &) {
        return;
    } catch (const std::bad_alloc &) {
        text = QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("An unexpected failure stopped the operation.");
    }
    try {
        ShowStop(parent, text);
    } catch (...) {
        // Nothing more can be told; the program goes on.
    }
}

void ConfigureTextField(QLineEdit *edit, int maxChars, LetterCase letters)
{
    // QLineEdit counts UTF-16 units; the limit that matters is characters.
    edit->setMaxLength(maxChars * 2);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxChars, letters](const QString &typed) {
        QString text = typed;
        int cursor = edit->cursorPosition();
        for (int i = text.size() - 1; i >= 0; --i) {
            if (text[i] == QLatin1Char('~')) {
                text.remove(i, 1);
                if (i < cursor)
                    --cursor;
            }
        }
        if (letters == LetterCase::Capitals)
            text = text.toUpper();
        const auto chars = text.toUcs4();
        if (chars.size() > maxChars) {
            text = QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), maxChars);
            cursor = std::min(cursor, static_cast<int>(text.size()));
        }
        if (text != typed) {
            edit->setText(text);
            edit->setCursorPosition(cursor);
        }
    });
}

void FitWidthToChars(QLineEdit *edit, int maxChars, QChar widest)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QMargins margins = edit->textMargins();
    // Beside its frame and text margins an edit keeps 2 pixels free on each
    // side of its text, and the cursor needs one more.
    const int width = edit->fontMetrics().horizontalAdvance(QString(maxChars, widest)) + margins.left()
                      + margins.right() + 2 * frame + 2 * 2 + 2;
    edit->setMinimumWidth(width);
}

QLineEdit *MakeHiddenField(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setVisible(false);
    edit->setEnabled(false);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

OkCancelRow MakeOkCancelRow(QWidget *parent)
{
    OkCancelRow r{new QPushButton(QStringLiteral("OK"), parent), new QPushButton(QStringLiteral("Cancel"), parent),
                  new QHBoxLayout};
    r.ok->setObjectName(QStringLiteral("OKButton"));
    r.ok->setDefault(true);
    r.cancel->setObjectName(QStringLiteral("CancelButton"));
    r.row->addStretch();
    r.row->addWidget(r.ok);
    r.row->addWidget(r.cancel);
    return r;
}

// ---- TForm -----------------------------------------------------------------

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
        Guarded(this, [this] { FormActivate(); });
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

// ---- THandOverForm ---------------------------------------------------------

THandOverForm::THandOverForm(QWidget *parent) : TForm(parent, Qt::Dialog)
{
    okPressed_ = MakeHiddenField(this, QStringLiteral("OkPressed"), QStringLiteral("0"));
    SetEscapeCloses(true);
}

void THandOverForm::Create()
{
    SetDialogFrame();
    TForm::Create();
}

bool THandOverForm::TakeResult(const TForm *who)
{
    if (Opener() != who || okPressed_->text() != QLatin1String("1"))
        return false;
    okPressed_->setText(QStringLiteral("0"));
    return true;
}

void THandOverForm::OpenFor(TForm *opener)
{
    okPressed_->setText(QStringLiteral("0"));
    ShowModeless(opener);
}

void THandOverForm::Confirmed()
{
    okPressed_->setText(QStringLiteral("1"));
    HideToOpener();
}

void THandOverForm::Cancelled()
{
    okPressed_->setText(QStringLiteral("0"));
    HideToOpener();
}

bool THandOverForm::FormCloseQuery()
{
    // Closing through the frame is Cancel.
    okPressed_->setText(QStringLiteral("0"));
    return true;
}

// ---- The About box --------------------------------------------------------

void SetAboutAction(std::function<void(TForm *)> action) { AboutAction() = std::move(action); }

void ShowAbout(TForm *opener)
{
    if (AboutAction())
        AboutAction()(opener);
}

// ---- Ending the program ----------------------------------------------------

bool EndProgram()
{
    // The questions run event loops of their own; a window may go meanwhile.
    QList<QPointer<TForm>> forms;
    for (TForm *form : TForm::AllForms())
        forms.append(form);
    for (const QPointer<TForm> &form : forms) {
        if (form && form->isVisible() && !form->QueryEndProgram())
            return false;
    }
    EndAction()();
    return true;
}

void SetEndProgramAction(std::function<void()> action) { EndAction() = std::move(action); }

} // namespace fl
