#pragma once

#include "ui/filechoice.h"

#include "data/lines.h"

#include <QString>

#include <functional>
#include <string_view>

class QWidget;

namespace fl {

// Files the user takes elsewhere (a spreadsheet): where they go is asked
// with the platform's save dialog (ui/filechoice.h), which starts in the
// folder the last export went to, at first the data folder, at a proposed
// name and asks before it replaces a file.

// Export to CSV: the file asked for (proposedName, such as "PAT.csv"), then
// the records of write, the file replaced whole once they are all made, and
// the user told where it is. Cancel stops without a word; a failure goes to
// the caller's guard, and any file of that name stays as it was.
void ExportCsv(QWidget *parent, const QString &caption, const QString &proposedName,
               const std::function<void(TLineSink &)> &write);

// Replaces the file at path (one the user chose) whole with bytes, through
// the file layer. A failure names the file and what the system refused:
// "Disk full: /home/pat/list.pdf was not saved."
void SaveFileBytes(const QString &path, std::string_view bytes);

} // namespace fl
