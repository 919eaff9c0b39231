#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <string>

class QLineEdit;
class QWidget;

namespace fl {

// A text that goes into a data file holds at most maxChars characters (not
// UTF-16 units) and never a "~", which would split its field on reading; with
// Capitals typed letters become capitals. Enforced as the user types or pastes.
enum class LetterCase { AsTyped, Capitals };
void ConfigureTextField(QLineEdit *edit, int maxChars, LetterCase letters = LetterCase::AsTyped);

// Makes edit at least wide enough to show maxChars of the widest character
// its texts hold (capitals for the upper-case fields).
void FitWidthToChars(QLineEdit *edit, int maxChars, QChar widest = QLatin1Char('M'));
// Makes edit exactly as wide as the widest of the texts it is to show.
void FitWidthToTexts(QLineEdit *edit, const QStringList &texts);
// Shows text from its first character, the edit widened to hold it whole
// where it is too narrow (a window of fixed size grows with it).
void ShowWhole(QLineEdit *edit, const QString &text);
// Whether edit is wide enough to show its text whole.
bool ShowsWhole(const QLineEdit *edit);

// A field of the given object name configured as above; with widthChars
// above 0, as wide as that many digits and no wider.
QLineEdit *MakeEdit(QWidget *parent, const QString &name, int maxChars, int widthChars = 0,
                    LetterCase letters = LetterCase::AsTyped);

// A field's text as a data file takes it: at most limit characters.
std::string Cut(const QString &text, int limit);

} // namespace fl
