#pragma once

#include <QChar>

class QLineEdit;

namespace fl {

// A text that goes into a data file holds at most maxChars characters (not
// UTF-16 units) and never a "~", which would split its field on reading; with
// Capitals typed letters become capitals. Enforced as the user types or pastes.
enum class LetterCase { AsTyped, Capitals };
void ConfigureTextField(QLineEdit *edit, int maxChars, LetterCase letters = LetterCase::AsTyped);

// Makes edit at least wide enough to show maxChars of the widest character
// its texts hold (capitals for the upper-case fields).
void FitWidthToChars(QLineEdit *edit, int maxChars, QChar widest = QLatin1Char('M'));

} // namespace fl
