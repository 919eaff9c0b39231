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
#include <QShowEvent>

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

QMessageBox::StandardButton RunBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                   const QString &text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton escape)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setEscapeButton(escape);
    box.setObjectName(QStringLiteral("MessageBox"));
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
    ExitFilter(QObject *parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && reason != Qt::MenuBarFocusReason)
                handler_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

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

QMessageBox::StandardButton Confirm(QWidget *parent, const QString &text, bool withCancel)
{
    const auto buttons = withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                    : QMessageBox::Yes | QMessageBox::No;
    return RunBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text, buttons,
                  withCancel ? QMessageBox::Cancel : QMessageBox::No);
}

void ShowFailure(QWidget *parent, std::exception_ptr failure)
{
    QString text;
    try {
        std::rethrow_exception(failure);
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

void ConfigureTextField(QLineEdit *edit, int maxChars, bool upperCase)
{
    // QLineEdit counts UTF-16 units; the limit that matters is characters.
    edit->setMaxLength(maxChars * 2);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxChars, upperCase](const QString &typed) {
        QString text = typed;
        int cursor = edit->cursorPosition();
        for (int i = text.size() - 1; i >= 0; --i) {
            if (text[i] == QLatin1Char('~')) {
                text.remove(i, 1);
                if (i < cursor)
                    --cursor;
            }
        }
        if (upperCase)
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
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    return exec();
}

void TForm::HideToOpener()
{
    hide();
    if (opener_ && opener_->isVisible()) {
        opener_->raise();
        opener_->activateWindow();
    }
}

void TForm::OnExitImpl(QLineEdit *edit, std::function<void()> handler)
{
    edit->installEventFilter(new ExitFilter(edit, [this, handler = std::move(handler)] {
        Guarded(this, handler);
    }));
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

void TForm::closeEvent(QCloseEvent *event)
{
    bool close = true;
    Guarded(this, [&] { close = FormCloseQuery(); });
    if (!close) {
        event->ignore();
        return;
    }
    event->accept();
    if (opener_ && opener_->isVisible()) {
        opener_->raise();
        opener_->activateWindow();
    }
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !escapeCloses_) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm::reject()
{
    // Escape and the frame both go through closeEvent, which asks the window.
    if (isModal() || testAttribute(Qt::WA_ShowModal)) {
        bool close = true;
        Guarded(this, [&] { close = FormCloseQuery(); });
        if (close)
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
