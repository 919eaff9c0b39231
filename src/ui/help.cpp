/*
 * Shows the help pages in one browser window that is reused while it lives. F1, the Contents menu
 * item and callers with a page name all end in ShowHelp, which picks the modality and lets the
 * form load the page and come to the front. A window's page is its object name plus ".html", with
 * the contents page as the fallback. F1 works only after InstallHelpKey has run; AddHelpItems
 * merely displays the key in the menu.
 */
#include "help.h"

#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace fl {
namespace {

// The QPointer turns null when the form is destroyed, which makes ShowHelp build a new one.
QPointer<THelpForm> &TheHelpForm()
{
    static QPointer<THelpForm> form;
    return form;
}

// The window whose page F1 opens: the nearest window up from widget that
// has a page of its own (a message box has none, its owner has).
const QWidget *WindowWithPage(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QWidget *window = w->window();
        if (QFile::exists(HelpFolder + window->objectName() + QStringLiteral(".html")))
            return window;
        // Skips the widgets in between, so that the loop step goes on to the window's owner. From
        // a button in a message box it tries the box first, then the window owning the box.
        w = window;
    }
    return widget ? widget->window() : nullptr;
}

class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An application-wide filter also sees events of objects that are not widgets, such as the
        // native window's; passing those by keeps the cast below valid.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        // The window the key was pressed in.
        const QWidget *window = static_cast<QWidget *>(watched);
        Guarded(nullptr, [&] { ShowHelpFor(window); });
        // Consumed even when showing the page failed, so the key does not travel on to the parent
        // widgets and ask again.
        return true;
    }
};

} // namespace

QString HelpPageOf(const QWidget *window)
{
    const QWidget *owner = WindowWithPage(window);
    const QString page = owner ? owner->objectName() + QStringLiteral(".html") : QString();
    // Checked again because the search falls back to a window without a page; that case and a null
    // window give the contents page.
    return owner && QFile::exists(HelpFolder + page) ? page : HelpContentsPage;
}

// HelpFolder serves as a file path and as part of a URL, so it must be a resource path:
// ":/x/A.html" becomes "qrc:/x/A.html".
QUrl HelpUrl(const QString &page) { return QUrl(QStringLiteral("qrc") + HelpFolder + page); }

// The layout and the connections use the controls, so these are made first; Create comes last, as
// the window base requires.
THelpForm::THelpForm() : TForm(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Fairlark Help"));
    SetEscapeCloses(true);
    CreateBrowser();
    CreateButtons();
    CreateLayout();
    ConnectHandlers();
    Create();
}

void THelpForm::CreateBrowser()
{
    HelpBrowser = new QTextBrowser(this);
    HelpBrowser->setAccessibleName(QStringLiteral("Help page"));
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    HelpBrowser->setOpenLinks(true);
    HelpBrowser->setOpenExternalLinks(false);
    // Measured in the browser's font, 64 letters wide and 30 lines high, so the minimum grows with
    // the font size.
    HelpBrowser->setMinimumSize(HelpBrowser->fontMetrics().horizontalAdvance(QString(64, QLatin1Char('n'))),
                                HelpBrowser->fontMetrics().lineSpacing() * 30);
}

void THelpForm::CreateButtons()
{
    BackButton = MakeButton(this, QStringLiteral("BackButton"), QStringLiteral("< &Back"));
    ForwardButton = MakeButton(this, QStringLiteral("ForwardButton"), QStringLiteral("&Forward >"));
    ContentsButton = MakeButton(this, QStringLiteral("ContentsButton"), QStringLiteral("&Contents"));
    CloseButton = MakeButton(this, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    // There is no history yet; from here on the browser's availability signals switch both
    // buttons.
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
}

void THelpForm::CreateLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BackButton);
    buttons->addWidget(ForwardButton);
    buttons->addWidget(ContentsButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(HelpBrowser);
}

void THelpForm::ConnectHandlers()
{
    connect(HelpBrowser, &QTextBrowser::backwardAvailable, BackButton, &QPushButton::setEnabled);
    connect(HelpBrowser, &QTextBrowser::forwardAvailable, ForwardButton, &QPushButton::setEnabled);
    // The keys of a browser: Alt+Left and Alt+Right.
    auto *back = new QShortcut(QKeySequence::Back, this);
    auto *forward = new QShortcut(QKeySequence::Forward, this);
    // The shortcuts work even while the buttons are disabled; without history the browser ignores
    // the call.
    On(back, &QShortcut::activated, &THelpForm::BackButtonClick);
    On(forward, &QShortcut::activated, &THelpForm::ForwardButtonClick);
    On(BackButton, &QPushButton::clicked, &THelpForm::BackButtonClick);
    On(ForwardButton, &QPushButton::clicked, &THelpForm::ForwardButtonClick);
    On(ContentsButton, &QPushButton::clicked, &THelpForm::ContentsButtonClick);
    On(CloseButton, &QPushButton::clicked, &THelpForm::CloseButtonClick);
}

void THelpForm::ShowPage(const QString &page)
{
    const QUrl url = HelpUrl(page);
    // A page already displayed is not loaded again, so the reader keeps the place.
    if (HelpBrowser->source() != url)
        HelpBrowser->setSource(url);
}

void THelpForm::ShowInFront(const QString &page)
{
    ShowPage(page);
    show();
    BringToFront();
    // Lets the arrow and page keys scroll at once, wherever the focus was before.
    HelpBrowser->setFocus(Qt::OtherFocusReason);
}

void THelpForm::BackButtonClick() { HelpBrowser->backward(); }
void THelpForm::ForwardButtonClick() { HelpBrowser->forward(); }
void THelpForm::ContentsButtonClick() { ShowPage(HelpContentsPage); }
void THelpForm::CloseButtonClick() { close(); }

THelpForm *ShowHelp(const QString &page)
{
    QPointer<THelpForm> &form = TheHelpForm();
    if (!form)
        form = new THelpForm;
    // A modal dialog blocks every window but those above it: over one, the
    // help is modal too, and otherwise it is a window like the others.
    const Qt::WindowModality modality =
        QApplication::activeModalWidget() && QApplication::activeModalWidget() != form ? Qt::ApplicationModal
                                                                                       : Qt::NonModal;
    // Qt applies a new modality only when a window is shown, so a visible form is hidden first and
    // ShowInFront shows it again. With the help open modeless, F1 in a modal dialog takes this
    // path and makes it application modal.
    if (form->windowModality() != modality) {
        form->hide();
        form->setWindowModality(modality);
    }
    form->ShowInFront(page);
    return form;
}

THelpForm *ShowHelpContents() { return ShowHelp(HelpContentsPage); }

THelpForm *ShowHelpFor(const QWidget *window) { return ShowHelp(HelpPageOf(window)); }

QAction *AddHelpItems(QMenu *help, QAction *windowHelp)
{
    // F1 opens the window's page wherever the focus is (InstallHelpKey); the
    // menu shows the key beside the item that does the same.
    windowHelp->setShortcut(QKeySequence::HelpContents);
    // With a window-wide context Qt would take F1 as a shortcut before it became the key press
    // that HelpKeyFilter waits for.
    windowHelp->setShortcutContext(Qt::WidgetShortcut);
    auto *contents = new QAction(QStringLiteral("&Contents"), help);
    contents->setObjectName(QStringLiteral("Contents1"));
    // Goes in front of the existing items; for an empty menu value(0) is null, and the item is
    // appended.
    help->insertAction(help->actions().value(0), contents);
    QObject::connect(contents, &QAction::triggered, help, [help] { Guarded(help->window(), [] { ShowHelpContents(); }); });
    help->addSeparator();
    QAction *aboutQt = help->addAction(QStringLiteral("About &Qt"));
    aboutQt->setObjectName(QStringLiteral("AboutQt1"));
    QObject::connect(aboutQt, &QAction::triggered, help, [help] { QMessageBox::aboutQt(help->window()); });
    return contents;
}

void InstallHelpKey()
{
    // Repeated calls install nothing more. The application owns the filter, and the pointer turns
    // null with it.
    static QPointer<HelpKeyFilter> filter;
    if (!filter)
        qApp->installEventFilter(filter = new HelpKeyFilter(qApp));
}

} // namespace fl
