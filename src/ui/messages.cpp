#include "messages.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLayout>
#include <QScreen>
#include <QSpacerItem>

namespace fl {
namespace {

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

} // namespace fl
