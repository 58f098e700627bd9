#pragma once
// The split ticket of the pay screen while a bill is being split: its entries and whether the
// split is in progress. Checkout fills it; opening an account by name takes the entries over
// once (and ends the split), and removing an entry returns no stock while a split is on.

#include <QString>
#include <QStringList>

struct PendingSplit {
    // On from the first entry moved to the split ticket until the split ends.
    bool on = false;
    // The split ticket's entries (product codes), in the order they were moved.
    QStringList entries;

    // Checkout: the split ticket now holds these entries (split mode on).
    void start(const QStringList& splitEntries) {
        on = true;
        entries = splitEntries;
    }
    // The split ended: split mode off, nothing pending.
    void clear() {
        on = false;
        entries.clear();
    }
};
