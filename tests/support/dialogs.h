/*
 * Gathers the controls of the score, course and golfer name windows into structs of pointers, so
 * that a test can reach them as plain members. Each constructor looks its controls up by object
 * name through Control, which throws when one is missing, so a renamed control fails where the
 * struct is built. The helper functions build a new struct from the form pointer at the time of
 * the call. The pointers are not owned: they hold only as long as the window does, and a struct
 * has to be fetched again once a window has been made anew.
 */
#pragma once

#include "maintenance/courseform.h"
#include "maintenance/gname.h"
#include "scoring/scoreform.h"
#include "support/drive.h"
#include "ui/coursepicker.h"

#include <QLineEdit>

#include <array>

namespace fltest {

// The 18 edits of a row of holes, named prefix1 ... prefix18.
inline std::array<QLineEdit *, fl::HolesPerRound> HoleRow(QWidget *window, const char *prefix)
{
    // Names count from 1 and the array from 0: row[0] is prefix1 and row[17] is prefix18, so with
    // "Par" the last lookup is for Par18.
    std::array<QLineEdit *, fl::HolesPerRound> row{};
    for (std::size_t h = 0; h < row.size(); ++h)
        row[h] = Control<QLineEdit>(window, (std::string(prefix) + std::to_string(h + 1)).c_str());
    return row;
}

// The controls of the score entry window, found by their object names as a
// user finds them by their places.
struct TCardControls {
    // The window must already exist. Lookups match the type as well as the name, so a control of
    // another class under the right name counts as missing.
    explicit TCardControls(QWidget *w)
        : CourseField(Control<fl::TCoursePicker>(w, "CourseField")), DateField(Control<QLineEdit>(w, "DateField")),
          RatingField(Control<QLineEdit>(w, "RatingField")), SlopeField(Control<QLineEdit>(w, "SlopeField")),
          IndexField(Control<QLineEdit>(w, "IndexField")), Par(HoleRow(w, "Par")), Score(HoleRow(w, "Score")),
          Putts(HoleRow(w, "Putts")), ParOut(Control<QLineEdit>(w, "ParOut")), ParIn(Control<QLineEdit>(w, "ParIn")),
          ParTotal(Control<QLineEdit>(w, "ParTotal")), ScoreOut(Control<QLineEdit>(w, "ScoreOut")),
          ScoreIn(Control<QLineEdit>(w, "ScoreIn")), ScoreTotal(Control<QLineEdit>(w, "ScoreTotal")),
          PuttsOut(Control<QLineEdit>(w, "PuttsOut")), PuttsIn(Control<QLineEdit>(w, "PuttsIn")),
          PuttsTotal(Control<QLineEdit>(w, "PuttsTotal")), CommentField(Control<QLineEdit>(w, "CommentField")),
          AdjScore(Control<QLineEdit>(w, "AdjScore")), ScoreDiff(Control<QLineEdit>(w, "ScoreDiff"))
    {
    }
    fl::TCoursePicker *CourseField;
    QLineEdit *DateField, *RatingField, *SlopeField, *IndexField;
    // Indexed by hole number less one; the totals are separate controls that HoleRow does not
    // cover.
    std::array<QLineEdit *, fl::HolesPerRound> Par, Score, Putts;
    QLineEdit *ParOut, *ParIn, *ParTotal, *ScoreOut, *ScoreIn, *ScoreTotal, *PuttsOut, *PuttsIn, *PuttsTotal;
    QLineEdit *CommentField, *AdjScore, *ScoreDiff;
};

inline TCardControls Card() { return TCardControls(fl::ScoreForm); }

// The controls of the course dialog.
struct TCourseControls {
    explicit TCourseControls(QWidget *w)
        : CourseName(Control<QLineEdit>(w, "CourseName")), RatingField(Control<QLineEdit>(w, "RatingField")),
          SlopeField(Control<QLineEdit>(w, "SlopeField")), Par(HoleRow(w, "Par")),
          ParOut(Control<QLineEdit>(w, "ParOut")), ParIn(Control<QLineEdit>(w, "ParIn")),
          ParTotal(Control<QLineEdit>(w, "ParTotal")), StrokeIndex(HoleRow(w, "StrokeIndex")),
          FrontRatingField(Control<QLineEdit>(w, "FrontRatingField")),
          FrontSlopeField(Control<QLineEdit>(w, "FrontSlopeField")),
          BackRatingField(Control<QLineEdit>(w, "BackRatingField")),
          BackSlopeField(Control<QLineEdit>(w, "BackSlopeField"))
    {
    }
    QLineEdit *CourseName, *RatingField, *SlopeField;
    std::array<QLineEdit *, fl::HolesPerRound> Par;
    QLineEdit *ParOut, *ParIn, *ParTotal;
    std::array<QLineEdit *, fl::HolesPerRound> StrokeIndex;
    QLineEdit *FrontRatingField, *FrontSlopeField, *BackRatingField, *BackSlopeField;
};

// Call it once fl::CourseForm points at the dialog meant; the pointer is read at the call and not
// followed afterwards.
inline TCourseControls CourseDialog() { return TCourseControls(fl::CourseForm); }

// The controls of the golfer name dialog.
struct TNameControls {
    explicit TNameControls(QWidget *w)
        : LongName(Control<QLineEdit>(w, "LongName")), ShortName(Control<QLineEdit>(w, "ShortName"))
    {
    }
    QLineEdit *LongName, *ShortName;
};

inline TNameControls NameDialog() { return TNameControls(fl::GNameForm); }

} // namespace fltest
