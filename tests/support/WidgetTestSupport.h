#pragma once
// Small helpers for tests that read widgets (Qt Widgets only, no program libraries).

#include <QListWidget>
#include <QStringList>

namespace testsupport {

// The texts of a list's lines, in order.
inline QStringList listed(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

} // namespace testsupport
