/*
 * Holds line edits to the texts a data file can take, and sizes them to what they show. MakeEdit
 * builds an edit and passes it through ConfigureTextField, whose handler corrects the text after a
 * user's edit. The width functions share WidthFor, which measures with the edit's present font,
 * style and margins, so a later change of these is not followed.
 */
#include "textfield.h"

#include "data/text.h"

#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace fl {

void ConfigureTextField(QLineEdit *edit, int maxChars, LetterCase letters)
{
    // QLineEdit counts UTF-16 units; the limit that matters is characters.
    edit->setMaxLength(maxChars * 2);
    // textEdited comes from the user's edits only, so the setText below does not call this handler
    // again, and a text set by the program is not filtered.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxChars, letters](const QString &typed) {
        QString text = typed;
        int cursor = edit->cursorPosition();
        // Backwards, so a removal does not shift the places still to visit. "A~B" with the cursor
        // at 3 becomes "AB" with the cursor at 2.
        for (int i = text.size() - 1; i >= 0; --i) {
            if (text[i] == QLatin1Char('~')) {
                text.remove(i, 1);
                if (i < cursor)
                    --cursor;
            }
        }
        if (letters == LetterCase::Capitals)
            text = text.toUpper();
        // With maxChars 3 the edit admits six units: "ABCD" fits in them but is four characters,
        // and is cut to "ABC" here.
        const auto chars = text.toUcs4();
        if (chars.size() > maxChars) {
            text = QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), maxChars);
            cursor = std::min(cursor, static_cast<int>(text.size()));
        }
        // setText drops the undo history and sends the cursor to the end, so it runs only on a
        // change and the cursor is put back.
        if (text != typed) {
            edit->setText(text);
            edit->setCursorPosition(cursor);
        }
    });
}

namespace {

// The width an edit needs to show text whole.
int WidthFor(const QLineEdit *edit, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QMargins margins = edit->textMargins();
    // Beside its frame and text margins an edit keeps 2 pixels free on each
    // side of its text, and the cursor needs one more.
    return edit->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2 * frame + 2 * 2 + 2;
}

} // namespace

void FitWidthToChars(QLineEdit *edit, int maxChars, QChar widest)
{
    edit->setMinimumWidth(WidthFor(edit, QString(maxChars, widest)));
}

void FitWidthToTexts(QLineEdit *edit, const QStringList &texts)
{
    int width = 0;
    for (const QString &text : texts)
        width = std::max(width, WidthFor(edit, text));
    edit->setFixedWidth(width);
}

void ShowWhole(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    const int width = WidthFor(edit, text);
    // The minimum is only ever raised; a shorter text later leaves the edit as wide as it was.
    if (edit->minimumWidth() < width)
        edit->setMinimumWidth(width);
    edit->setCursorPosition(0);
}

bool ShowsWhole(const QLineEdit *edit) { return WidthFor(edit, edit->text()) <= edit->width(); }

QLineEdit *MakeEdit(QWidget *parent, const QString &name, int maxChars, int widthChars, LetterCase letters)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    ConfigureTextField(edit, maxChars, letters);
    if (widthChars > 0) {
        const int w = edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * widthChars;
        edit->setFixedWidth(w + 12);
    }
    return edit;
}

std::string Cut(const QString &text, int limit)
{
    return std::string(CutChars(text.toStdString(), static_cast<std::size_t>(limit)));
}

} // namespace fl
