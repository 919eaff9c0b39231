/*
 * Translates between a list widget's selection and a plain row number.
 */
#include "listrows.h"

#include <QListWidget>

namespace fl {

int SelectedListRow(const QListWidget *list)
{
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void SelectListRow(QListWidget *list, int row)
{
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
    } else {
        // Clearing the selection leaves the current row where it was, so that is reset as well.
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

} // namespace fl
