#pragma once

#include "ui/export.h"
#include "ui/filechoice.h"

#include <QString>
#include <QStringList>

namespace fltest {

// Answers a file dialog (set is how it is stood in for) with a path, or
// cancels it with the empty text, while it lives; asked collects the caption
// and the proposed path (the folder, for a file to open) of each question.
template <void (*Set)(fl::TFileChooser)>
struct FileAnswer {
    explicit FileAnswer(QString answer)
    {
        Set([this, answer](const QString &caption, const QString &proposed) {
            asked << caption << proposed;
            return answer;
        });
    }
    ~FileAnswer() { Set({}); }
    FileAnswer(const FileAnswer &) = delete;
    FileAnswer &operator=(const FileAnswer &) = delete;

    QStringList asked;
};

// The save dialog of an export, and the open dialog of an import.
using SaveAs = FileAnswer<&fl::SetSaveFileChooser>;
using OpenAs = FileAnswer<&fl::SetOpenFileChooser>;

} // namespace fltest
