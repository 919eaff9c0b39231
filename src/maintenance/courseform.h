#pragma once

#include "ui/lazyform.h"
#include "data/courses.h"
#include "data/whsfiles.h"
#include "ui/handover.h"

#include <array>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace fl {

// What the course dialog hands back after OK: the course, each text cut to
// what the catalogue keeps of it, and its stroke indexes and nines under the
// typed name.
struct TConfirmedCourse {
    TCourseRec Course;
    TWhsCourseRec Whs;
};

// The course dialog: name, ratings and the 18 pars in one row with the sums
// of the front nine (OUT), the back nine (IN) and the total. It lives for the
// whole run and hands its result to whichever window opened it last.
class TCourseForm : public THandOverForm {
    Q_OBJECT

public:
    explicit TCourseForm(QWidget *parent = nullptr);

    // Opens the dialog for a new course: every field emptied, the pars and
    // their sums "0", no stroke indexes or nines.
    // Each opening hands the course confirmed to takeOver, which runs when
    // opener is the active window again.
    void OpenEmpty(TForm *opener, TTakeOver<TConfirmedCourse> takeOver);
    // Opens the dialog for course rec with its stroke indexes and nines (none
    // when whs is null). OUT and IN follow from the pars when it is active.
    void OpenWith(TForm *opener, const TCourseRec &rec, const TWhsCourseRec *whs,
                  TTakeOver<TConfirmedCourse> takeOver);
    // Opens the dialog with only the course name emptied: the other fields
    // keep what they held.
    void OpenForNewName(TForm *opener, TTakeOver<TConfirmedCourse> takeOver);

protected:
    void FormActivate() override;
    // Escape asks before a course typed is thrown away.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Handlers.
    void Par1Exit();
    void ParExit(); // Par2Exit ... Par18Exit
    void OKButtonClick();
    void CancelButtonClick();

    TConfirmedCourse ConfirmedCourse() const;

    // The steps of building the dialog, in the order the constructor takes them.
    QGridLayout *CreateHeader();
    QGridLayout *CreateCard();
    QHBoxLayout *CreateNines();
    QLayout *CreateButtons();
    void SetTabOrder();
    void ConnectHandlers();

    // Fills the stroke indexes and nines from rec, or empties them for none.
    void ShowWhsCourse(const TWhsCourseRec *rec);
    // OUT and IN from the pars, and with withTotal the total from those two.
    void RecomputeSums(bool withTotal);
    // Says what is wrong with the stroke indexes or the nines and moves there;
    // false then. A rating or slope that is no number throws as converting it does.
    bool WhsFieldsAccepted();

    QLineEdit *CourseName = nullptr;
    QLineEdit *RatingField = nullptr;
    QLineEdit *SlopeField = nullptr;
    std::array<QLineEdit *, HolesPerRound> Par{}; // Par1 ... Par18
    QLineEdit *ParOut = nullptr;
    QLineEdit *ParIn = nullptr;
    QLineEdit *ParTotal = nullptr;
    // What the World Handicap System needs besides: the stroke index of each
    // hole in a row under the pars (all empty when not known) and the rating
    // and slope of each nine (empty when the nine has none).
    std::array<QLineEdit *, HolesPerRound> StrokeIndex{}; // StrokeIndex1 ... StrokeIndex18
    QLineEdit *FrontRatingField = nullptr;
    QLineEdit *FrontSlopeField = nullptr;
    QLineEdit *BackRatingField = nullptr;
    QLineEdit *BackSlopeField = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    // Whether the user has typed in the dialog since it was opened.
    bool Typed = false;
    TTakeOver<TConfirmedCourse> takeOver_;
};

extern TLazyForm<TCourseForm> CourseForm;

} // namespace fl
