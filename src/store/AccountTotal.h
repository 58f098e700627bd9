#pragma once
// Prices of account entries and the total of an account, read from orvconfig.cfg.

#include "IniFile.h"

#include <QStringList>

namespace accounttotal {

// Entry price of one product code: its _Price, or for a special item without _HardPrice the
// sum of its components' _Price. All values whole numbers, default 0.
qint64 entryPrice(const IniFile& config, const QString& code);

// The sum of the entry prices (64-bit, so that no number of entries can make it wrap).
qint64 total(const IniFile& config, const QStringList& entries);

// The entries Item1..Item<Items> of the account [Client_<name>], in file order. A count
// larger than the keys of the section is cut to them.
QStringList entries(const IniFile& config, const QString& accountName);

// Components of a special item, [SpecialItems] <code>_Item1..<code>_Item<m>, m cut likewise.
QStringList components(const IniFile& config, const QString& code);

// A stored count n of numbered keys in `section`, cut to the keys the section holds.
int boundedCount(const IniFile& config, const QString& section, int n);

} // namespace accounttotal
