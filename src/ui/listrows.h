#pragma once

class QListWidget;

namespace fl {

// The 0-based row selected in a single-selection list, or -1 when none is.
int SelectedListRow(const QListWidget *list);
// Selects row (0-based); a row outside the list leaves no selection.
void SelectListRow(QListWidget *list, int row);

} // namespace fl
