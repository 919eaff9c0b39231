// Every window under the habits of a Linux desktop: readable under a dark
// palette, every control reachable by a screen reader, the menus with their
// access keys and the standard keys.

#include "shell/everywindow.h"
#include "support/gui.h"

#include "club/gpick.h"
#include "maintenance/cmaint.h"
#include "maintenance/gmaint.h"
#include "ui/form.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace fltest;

namespace {

// The desktop's dark colour scheme, as many desktops give Fusion.
class DarkDesktop {
public:
    DarkDesktop() : style_(QApplication::style()->name()), palette_(QApplication::palette())
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        dark.setColor(QPalette::HighlightedText, Qt::black);
        dark.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ToolTipText, QColor(0xEE, 0xEE, 0xEE));
        dark.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
        QApplication::setPalette(dark);
    }
    ~DarkDesktop()
    {
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setPalette(palette_);
    }

private:
    QString style_;
    QPalette palette_;
};

double Luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's text stands on where it paints none of its own: the
// window colour of the nearest widget up that fills its background.
QColor GroundOf(const QWidget *widget)
{
    const QWidget *w = widget;
    while (w && !w->autoFillBackground() && !w->isWindow())
        w = w->parentWidget();
    return (w ? w : widget)->palette().color(QPalette::Window);
}

std::string Named(const QWidget *w)
{
    return (w->window()->objectName() + QLatin1Char('.') + w->objectName() + QLatin1Char(' ')
            + QString::fromLatin1(w->metaObject()->className()))
        .toStdString();
}

// Every control shown in the windows open.
QList<QWidget *> ShownControls()
{
    QList<QWidget *> shown;
    for (fl::TForm *form : fl::TForm::AllForms()) {
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (w->isVisibleTo(form) && !w->isWindow())
                shown << w;
        }
    }
    return shown;
}

// The windows the program shows, opened; the fixture's windows and the
// desktop's palette go with it.
struct EveryWindow {
    DarkDesktop dark;
    AppFixture app;
    EveryWindow()
    {
        OpenEveryWindow();
        for (fl::TForm *form : fl::TForm::AllForms())
            form->ensurePolished();
    }
};

} // namespace

// Under a dark palette every text stands out from what it is drawn on: a
// window that keeps its own white or silver sets dark text, the others follow
// the palette.
TEST(Desktop, EveryTextIsReadableUnderADarkPalette)
{
    EveryWindow all;
    int looked = 0;
    for (QWidget *w : ShownControls()) {
        // Disabled text is greyed on purpose: the active colours are the ones read.
        QPalette p = w->palette();
        p.setCurrentColorGroup(QPalette::Active);
        if (qobject_cast<QLabel *>(w) || qobject_cast<QMenuBar *>(w)) {
            ++looked;
            EXPECT_GE(Contrast(p.color(QPalette::WindowText), GroundOf(w)), 4.5) << Named(w);
            if (qobject_cast<QMenuBar *>(w)) {
                EXPECT_GE(Contrast(p.color(QPalette::ButtonText), p.color(QPalette::Window)), 4.5) << Named(w);
            }
        } else if (qobject_cast<QAbstractButton *>(w)) {
            ++looked;
            EXPECT_GE(Contrast(p.color(QPalette::ButtonText), p.color(QPalette::Button)), 4.5) << Named(w);
            EXPECT_GE(Contrast(p.color(QPalette::WindowText), GroundOf(w)), 4.5) << Named(w);
        } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractScrollArea *>(w)) {
            ++looked;
            const QColor base = p.color(QPalette::Base);
            EXPECT_GE(Contrast(p.color(QPalette::Text), base.alpha() == 0 ? GroundOf(w) : base), 4.5) << Named(w);
        }
    }
    for (fl::TForm *form : fl::TForm::AllForms()) {
        EXPECT_GE(Contrast(form->palette().color(QPalette::WindowText), form->palette().color(QPalette::Window)),
                  4.5)
            << form->objectName().toStdString();
    }
    EXPECT_GT(looked, 100);
}

// A screen reader names every control the keyboard reaches: by its own
// accessible name, its text, or the label it is the buddy of.
TEST(Desktop, EveryFocusableControlHasAnAccessibleName)
{
    EveryWindow all;
    int looked = 0;
    for (QWidget *w : ShownControls()) {
        // The parts of a control that take the focus for it are named by it.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()
            || qobject_cast<QAbstractScrollArea *>(w->parentWidget()))
            continue;
        ++looked;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(face, nullptr) << Named(w);
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << Named(w);
    }
    EXPECT_GT(looked, 100);
}

// Every menu and menu item has its access key; the items with a standard
// meaning carry the desktop's standard keys, shown in the menus; every Help
// menu ends with About Qt.
TEST(Desktop, MenusHaveAccessKeysAndTheStandardKeys)
{
    AppFixture app;
    OpenEveryWindow();
    int items = 0, helps = 0;
    for (fl::TForm *form : fl::TForm::AllForms()) {
        QList<QMenu *> menus;
        for (QMenuBar *bar : form->findChildren<QMenuBar *>()) {
            for (QAction *top : bar->actions())
                menus << top->menu();
        }
        // The submenus after their menus.
        for (qsizetype k = 0; k < menus.size(); ++k) {
            for (QAction *item : menus[k]->actions()) {
                if (item->menu())
                    menus << item->menu();
            }
        }
        for (QMenu *menu : menus) {
            EXPECT_TRUE(menu->title().contains(QLatin1Char('&'))) << Named(menu);
            for (QAction *item : menu->actions()) {
                if (item->isSeparator() || item->menu())
                    continue;
                ++items;
                EXPECT_TRUE(item->text().contains(QLatin1Char('&')))
                    << Named(menu) << " " << item->text().toStdString();
            }
            if (menu->objectName() == QLatin1String("Help1")) {
                ++helps;
                ASSERT_FALSE(menu->actions().isEmpty());
                EXPECT_EQ(menu->actions().constLast()->objectName(), "AboutQt1") << Named(menu);
                EXPECT_EQ(Control<QAction>(form, "Help2")->shortcut(), QKeySequence(Qt::Key_F1)) << Named(menu);
            }
        }
    }
    EXPECT_GT(items, 40);
    EXPECT_GE(helps, 3);

    const struct {
        QWidget *window;
        const char *item;
        QKeySequence::StandardKey key;
    } standard[] = {
        {fl::MainForm, "OpenDataFolder1", QKeySequence::Open},
        {fl::MainForm, "Exit1", QKeySequence::Quit},
        {fl::GMaintForm, "Save1", QKeySequence::Save},
        {fl::GMaintForm, "Exit1", QKeySequence::Close},
        {fl::CMaintForm, "Save1", QKeySequence::Save},
        {fl::GolferForm, "Exit1", QKeySequence::Close},
        {fl::GPickForm, "PrintScores1", QKeySequence::Print},
        {fl::GPickForm, "Exit1", QKeySequence::Close},
        {fl::ScoreForm, "SaveExit1", QKeySequence::Save},
        {fl::ScoreForm, "Exit1", QKeySequence::Close},
    };
    for (const auto &s : standard) {
        EXPECT_EQ(Control<QAction>(s.window, s.item)->shortcuts(), QKeySequence::keyBindings(s.key))
            << Named(s.window) << " " << s.item;
    }
}
