#pragma once

#include "ui/export.h"

#include <QString>
#include <QStringList>

namespace fltest {

// Answers the save dialog of an export with a path, or cancels it with the
// empty text, while it lives; asked collects the caption and the proposed
// path of each question.
struct SaveAs {
    explicit SaveAs(QString answer)
    {
        fl::SetSaveFileChooser([this, answer](const QString &caption, const QString &proposed) {
            asked << caption << proposed;
            return answer;
        });
    }
    ~SaveAs() { fl::SetSaveFileChooser({}); }
    SaveAs(const SaveAs &) = delete;
    SaveAs &operator=(const SaveAs &) = delete;

    QStringList asked;
};

} // namespace fltest
