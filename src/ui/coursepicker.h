#pragma once

#include <QComboBox>

namespace fl {

// The course box of every window that picks a course from the catalogue
// (score entry, course handicap, print handicaps). A course is chosen as in
// any list: from the list that drops down (its arrow, Alt+Down or F4), or by
// Up and Down, which step the choice and choose as a click in the list does.
// Typed characters are refused with a message, Enter does nothing, and the
// wheel turns nothing unless the list is open: a round is never posted at a
// course the user did not see chosen.
class TCoursePicker : public QComboBox {
    Q_OBJECT

public:
    // ListOnly shows only the chosen entry; AnyText also shows a text an
    // opener hands over that need not be in the list (a score's own course).
    enum class TShown { ListOnly, AnyText };

    TCoursePicker(QWidget *parent, TShown shown = TShown::ListOnly);

    // Shows text with no entry of the list chosen (AnyText only).
    void ShowText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

// What the course box says of a typed character.
inline constexpr const char *CourseTypingRefusedText = "Click on arrow to pick a course from the list.";

} // namespace fl
