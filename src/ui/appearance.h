#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace fl {

// The font of the lines the program lines up in columns, as its reports are
// printed: every character of one width.
QFont FixedPitchFont();

// A window (or panel) that keeps a background of its own under any desktop
// colours: background behind it, and the style's light palette for its text,
// fields, buttons and menu bar, so that its text stays dark on it. Windows
// without one follow the desktop's palette.
void SetLightBackground(QWidget *window, const QColor &background);

// The white background of the program's main windows.
void SetWhiteBackground(QWidget *window);

} // namespace fl
