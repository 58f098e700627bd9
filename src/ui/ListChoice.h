#pragma once
// What a person has chosen in a list. A mouse press makes a row current before it selects it,
// a key press does both at once, so a screen that loads something for the chosen row listens
// to the selection (itemSelectionChanged) and asks for the selected current row here, never
// to currentRowChanged alone.

#include <QListWidget>

namespace ui {

// The row that is current and selected; -1 when none is.
inline int selectedRow(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}

// The text of that row; empty when none is selected.
inline QString selectedText(const QListWidget* list) {
    const int row = selectedRow(list);
    return row >= 0 ? list->item(row)->text() : QString();
}

} // namespace ui
