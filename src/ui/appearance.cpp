#include "appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QStyle>
#include <QWidget>

namespace fl {

QFont FixedPitchFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo describes the font actually matched, which can differ from the one requested; a
    // proportional match leads to the Courier fallback.
    if (QFontInfo(font).fixedPitch())
        return font;
    font = QFont(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void SetLightBackground(QWidget *window, const QColor &background)
{
    // Dark text on a light ground whatever the desktop's colours: the style's
    // own light palette for every role, the window's colour behind it.
    QPalette light = QApplication::style()->standardPalette();
    light.setColor(QPalette::Window, background);
    window->setAutoFillBackground(true);
    window->setPalette(light);
}

void SetWhiteBackground(QWidget *window) { SetLightBackground(window, Qt::white); }

} // namespace fl
