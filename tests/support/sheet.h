#pragma once

#include "scoring/scoreform.h"
#include "support/dialogs.h"
#include "support/drive.h"

#include "ui/coursepicker.h"

#include <QComboBox>

#include <stdexcept>

namespace fltest {

// The score entry window, shared by every window that posts a score.
inline fl::TScoreForm *Sheet() { return fl::ScoreForm; }

// Picks the course of that name in the score entry window, as a click on it
// in the dropped-down list does.
inline void PickCourse(const QString &name)
{
    QComboBox *box = Card().CourseField;
    const int row = box->findText(name);
    if (row < 0)
        throw std::runtime_error("no course " + name.toStdString());
    box->setCurrentIndex(row);
    emit box->activated(row);
}

// Types the total of a round entered as a total only and leaves the field,
// which computes what follows from it.
inline void TypeTotal(const QString &total)
{
    Type(Card().ScoreTotal, total);
    Card().CommentField->setFocus(Qt::TabFocusReason);
}

} // namespace fltest
