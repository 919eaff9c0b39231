#pragma once

#include "ui/importpreview.h"

#include "engine/rosterimport.h"

#include "data/roster.h"

#include <vector>

namespace fl {

// The rows of a CSV file of golfers, looked at before any is taken: the ones
// that can be taken are ticked, a short name proposed for a row without one
// waits for the user's tick, and the others say why they are skipped. Import
// takes the ticked rows.
class TGolferImportDlg : public TImportPreviewDlg {
    Q_OBJECT

public:
    TGolferImportDlg(const QString &fileName, const TGolferImportPlan &plan, QWidget *parent = nullptr);

    // The golfers of the rows ticked, in the file's order.
    std::vector<TGolferRec> Ticked() const;

    // Space ticks or unticks the current row, whichever of its columns is current.
    void RowsListSpace();

private:
    void CountTicked();

    std::vector<TGolferRec> Golfers; // of each row of the list, empty names for a skipped one
};

// File › Import Golfers from CSV… of golfer maintenance: the file asked for,
// its rows shown against roster, and the golfers to add when the user chose
// Import; none when anything was cancelled. A file that cannot be read, or
// has no column of long names, is said and gives none. Nothing is written.
std::vector<TGolferRec> ImportGolfersFromCsv(TForm *opener, const TRoster &roster);

} // namespace fl
