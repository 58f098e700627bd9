#pragma once
// Prices of account entries and the total of an account, read from orvconfig.cfg.

#include "IniFile.h"

#include <QStringList>

namespace accounttotal {

// Entry price of one product code: its _Price, or for a special item without _HardPrice the
// sum of its components' _Price. All values whole numbers, default 0.
int entryPrice(const IniFile& config, const QString& code);

// The sum of the entry prices.
int total(const IniFile& config, const QStringList& entries);

// The entries Item1..Item<Items> of the account [Client_<name>], in file order.
QStringList entries(const IniFile& config, const QString& accountName);

// Components of a special item, [SpecialItems] <code>_Item1..<code>_Item<m>.
QStringList components(const IniFile& config, const QString& code);

} // namespace accounttotal
