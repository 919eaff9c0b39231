#pragma once

#include "engine/handicapmethod.h"
#include "engine/scoreimport.h"
#include "ui/importpreview.h"

#include "data/scores.h"

#include <vector>

namespace fl {

// The rows of a CSV file of scores, looked at before any is taken: each with
// its differential by the folder's method (figures), or why it is skipped. Import takes the rows that can be
// taken.
class TScoreImportDlg : public TImportPreviewDlg {
    Q_OBJECT

public:
    TScoreImportDlg(const QString &fileName, const TScoreImportPlan &plan, const TEntryFigures &figures,
                    QWidget *parent = nullptr);
};

// File › Import Scores from CSV… of the score history window: the file asked
// for (starting where the last import came from, at first the data folder),
// its rows shown against the scores onFile (with their terms), and the rows
// to take, each score with what was played and its PCC, when the user chose
// Import; none when anything was cancelled. A file that cannot be
// read, or is no file of scores, is said and gives none. Nothing is written.
std::vector<TScoreImportRow> ImportScoresFromCsv(TForm *opener, const TScoreTable &onFile,
                                                 const TWhsScoreTermsList &terms);

} // namespace fl
