#pragma once

#include "data/courses.h"
#include "ui/forms.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fl {

// The course dialog: name, ratings and the 18 pars in one row with the sums
// of the front nine (OUT), the back nine (IN) and the total. It lives for the
// whole run and hands its result to whichever window opened it last.
class TCourseForm : public THandOverForm {
    Q_OBJECT

public:
    explicit TCourseForm(QWidget *parent = nullptr);

    QLineEdit *CourseName = nullptr;
    QLineEdit *RatingField = nullptr;
    QLineEdit *SlopeField = nullptr;
    std::array<QLineEdit *, HolesPerRound> Par{}; // Par1 ... Par18
    QLineEdit *ParOut = nullptr;
    QLineEdit *ParIn = nullptr;
    QLineEdit *ParTotal = nullptr;

    // The course as the dialog holds it, each text cut to what the catalogue
    // keeps of it: what an opener takes over after OK.
    TCourseRec TypedCourse() const;

    // Handlers.
    void Par1Exit();
    void ParExit(); // Par2Exit ... Par18Exit
    void OKButtonClick();
    void CancelButtonClick();

protected:
    void FormActivate() override;

private:
    // OUT and IN from the pars, and with withTotal the total from those two.
    void RecomputeSums(bool withTotal);

    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
};

extern TCourseForm *CourseForm;

} // namespace fl
