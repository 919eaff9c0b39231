#pragma once

#include <QFont>

class QWidget;

namespace fl {

// The font of the lines the program lines up in columns, as its reports are
// printed: every character of one width.
QFont FixedPitchFont();

// The white background of the program's main windows.
void SetWhiteBackground(QWidget *window);

} // namespace fl
