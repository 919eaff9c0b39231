#pragma once

#include "ui/form.h"

#include <QString>
#include <QUrl>

class QAction;
class QMenu;
class QObject;
class QPushButton;
class QTextBrowser;

namespace fl {

// The user guide: HTML pages in the program's resources, a page for each
// window named after the window's object name ("GolferForm.html"), with a
// contents page that links them all. One help window shows them, with back
// and forward through the pages seen.

// Where the pages live, and the contents page.
inline const QString HelpFolder = QStringLiteral(":/help/");
inline const QString HelpContentsPage = QStringLiteral("index.html");

// The page of a window: its object name and ".html", or the contents page for
// a window the guide has no page for.
QString HelpPageOf(const QWidget *window);
// The page as the help window opens it.
QUrl HelpUrl(const QString &page);

class THelpForm : public TForm {
    Q_OBJECT

public:
    THelpForm();

    void ShowPage(const QString &page);
    // Shows page in the window, brought to the front with the page's keyboard.
    void ShowInFront(const QString &page);

private:
    QTextBrowser *HelpBrowser = nullptr;
    QPushButton *BackButton = nullptr;
    QPushButton *ForwardButton = nullptr;
    QPushButton *ContentsButton = nullptr;
    QPushButton *CloseButton = nullptr;

    void BackButtonClick();
    void ForwardButtonClick();
    void ContentsButtonClick();
    void CloseButtonClick();

    // The steps of building the window.
    void CreateBrowser();
    void CreateButtons();
    void CreateLayout();
    void ConnectHandlers();
};

// Opens the one help window at page, in front; over a modal dialog it is
// modal itself, so that it can be read and closed. Returns the window.
THelpForm *ShowHelp(const QString &page);
// The contents page.
THelpForm *ShowHelpContents();
// The page of window (the window an F1 was pressed in).
THelpForm *ShowHelpFor(const QWidget *window);

// Completes a window's Help menu: the item "Contents" at its top, opening the
// contents page; F1 shown beside windowHelp, the item that opens the
// window's own page; "About Qt" at its end. Returns the Contents item.
QAction *AddHelpItems(QMenu *help, QAction *windowHelp);

// F1 anywhere in the program opens the page of the active window (a message
// box counts as the window it belongs to). Installed once on the application.
void InstallHelpKey();

} // namespace fl
