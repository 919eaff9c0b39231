#pragma once

#include "ui/importpreview.h"

#include "engine/rosterimport.h"

#include "data/roster.h"

#include <functional>
#include <vector>

namespace fl {

// The golfers an import takes, in the file's order.
using TGolfersTaken = std::function<void(const std::vector<TGolferRec> &golfers)>;

// The rows of a CSV file of golfers, looked at before any is taken: the ones
// that can be taken are ticked, a short name proposed for a row without one
// waits for the user's tick, and the others say why they are skipped. Import
// hands the ticked rows over.
class TGolferImportDlg : public TImportPreviewDlg {
    Q_OBJECT

public:
    TGolferImportDlg(const QString &fileName, const TGolferImportPlan &plan, QWidget *parent = nullptr);

    // Shows the preview for opener; Import gives taken the golfers ticked.
    void OpenFor(TForm *opener, TGolfersTaken taken);

private:
    // Space ticks or unticks the current row, whichever of its columns is current.
    void RowsListSpace();
    void RowsListItemChanged();
    void HandOver() override;
    // The golfers of the rows ticked, in the file's order.
    std::vector<TGolferRec> Ticked() const;

    std::vector<TGolferRec> golfers_; // of each row of the list, empty names for a skipped one
    TGolfersTaken taken_;
};

// File › Import Golfers from CSV… of golfer maintenance: the file asked for,
// its rows shown against roster in the preview, and taken given the golfers
// to add once the user chose Import there; nothing when anything is
// cancelled. A file that cannot be read, or has no column of long names, is
// said and gives nothing. Nothing is written.
void ImportGolfersFromCsv(TForm *opener, const TRoster &roster, TGolfersTaken taken);

} // namespace fl
