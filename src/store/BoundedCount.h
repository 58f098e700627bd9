#pragma once
// The counts of the data files that size a loop or a list, read with an upper bound: a corrupt
// value ("Items=2147483647") can neither keep a reader looping for ever nor make it allocate
// gigabytes, and no count the program wrote is ever cut. Header only.

#include "AccountTotal.h"
#include "IniFile.h"
#include "Keys.h"

#include <algorithm>

namespace boundedcount {

// A business day number beyond a hundred years of daily closings is not a real one.
constexpr int MaxDays = 36525;
// The highest category number a reader goes through: a thousand pages of ten categories.
constexpr int MaxCategories = 10000;

// [Global] Days of orvconfig.cfg, the current business day: 1 when missing, never above
// MaxDays (a day below 1 is left as it reads: it sizes no loop).
inline int days(const IniFile& config) {
    return std::min(config.readInteger(keys::section::Global, keys::global::Days, 1), MaxDays);
}

// [Global] Categories of orvconfig.cfg: 10 when missing, 0 .. MaxCategories.
inline int categories(const IniFile& config) {
    return std::clamp(config.readInteger(keys::section::Global, keys::global::Categories, 10), 0,
                      MaxCategories);
}

// `Items` of a numbered list in `section` whose entry i is stored under entryKey(i)
// ([Category<k>] slots and [Client_<name>] entries of orvconfig.cfg, the tariffs of
// Timers.dat), 0 when missing. The program writes a key for every entry it counts, so a real
// list of any length reads as stored. A count beyond the keys the section holds is no real
// one: it reads as the highest entry that is there.
inline int listItems(const IniFile& file, const QString& section, QString (*entryKey)(int)) {
    const int stored = file.readInteger(section, keys::Items, 0);
    if (accounttotal::boundedCount(file, section, stored) == stored)
        return std::max(stored, 0);
    int highest = 0;
    for (const QString& key : file.allKeys(section)) {
        // The number in the key's name, checked against the entry key it would make.
        qsizetype from = 0;
        while (from < key.size() && !key[from].isDigit())
            ++from;
        qsizetype to = from;
        while (to < key.size() && key[to].isDigit())
            ++to;
        bool ok = false;
        const int i = key.mid(from, to - from).toInt(&ok);
        if (ok && i > highest && i <= stored && entryKey(i).compare(key, Qt::CaseInsensitive) == 0)
            highest = i;
    }
    return highest;
}

} // namespace boundedcount
