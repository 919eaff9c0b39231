#pragma once

#include "engine/handicapmethod.h"
#include "engine/scoreimport.h"
#include "ui/importpreview.h"

#include "data/golferscores.h"
#include "data/scores.h"

#include <functional>
#include <vector>

namespace fl {

// The scores an import takes, each with what was played and its PCC, in the
// order of the file.
using TScoresTaken = std::function<void(const std::vector<TScoreEntry> &entries)>;

// The rows of a CSV file of scores, looked at before any is taken: each with
// its differential by the folder's method (figures), or why it is skipped.
// Import hands the rows that can be taken over.
class TScoreImportDlg : public TImportPreviewDlg {
    Q_OBJECT

public:
    TScoreImportDlg(const QString &fileName, const TScoreImportPlan &plan, const TEntryFigures &figures,
                    QWidget *parent = nullptr);

    // Shows the preview for opener; Import gives taken the rows to take.
    void OpenFor(TForm *opener, TScoresTaken taken);

private:
    void HandOver() override;

    std::vector<TScoreEntry> ready_;
    TScoresTaken taken_;
};

// File › Import Scores from CSV… of the score history window: the file asked
// for (starting where the last import came from, at first the data folder),
// its rows shown against the scores onFile (with their terms) in the preview,
// and taken given the rows to take once the user chose Import there; nothing
// when anything is cancelled. A file that cannot be read, or is no file of
// scores, is said and gives nothing. Nothing is written.
void ImportScoresFromCsv(TForm *opener, const TScoreTable &onFile, const TWhsScoreTermsList &terms,
                         TScoresTaken taken);

} // namespace fl
