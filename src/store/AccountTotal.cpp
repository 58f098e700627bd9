/*
 * Reads an account's entries and their prices from the configuration. entries gives an account's
 * product codes, and total adds up entryPrice over them. entryPrice either takes an item's own
 * price or adds up the prices of the codes that components lists. Every stored count goes through
 * boundedCount first, so no loop runs past the keys its section holds.
 */
#include "AccountTotal.h"

#include "Keys.h"

#include <algorithm>

namespace accounttotal {

int boundedCount(const IniFile& config, const QString& section, int n) {
    // A negative count reads as 0. Items=50 in a section with only 12 keys reads as 12.
    return std::clamp(n, 0, config.keyCount(section));
}

QStringList components(const IniFile& config, const QString& code) {
    QStringList out;
    const QString sec = keys::section::SpecialItems;
    const int m = boundedCount(config, sec, config.readInteger(sec, keys::special::items(code), 0));
    for (int j = 1; j <= m; ++j)
        out.append(config.readString(sec, keys::special::item(code, j), {}));
    return out;
}

qint64 entryPrice(const IniFile& config, const QString& code) {
    using namespace keys;
    const bool special = config.readBool(section::Catalog, catalog::isSpecial(code), false);
    // A plain item, or a special item with the hard-price flag, costs its own price. Otherwise the
    // component prices are added, so A=30 and B=20 give 50; a component that is itself special
    // still counts only its own price.
    if (!special || config.readBool(section::Catalog, catalog::hardPrice(code), false))
        return config.readInteger(section::Catalog, catalog::price(code), 0);
    qint64 sum = 0;
    for (const QString& c : components(config, code))
        sum += config.readInteger(section::Catalog, catalog::price(c), 0);
    return sum;
}

qint64 total(const IniFile& config, const QStringList& entries) {
    qint64 sum = 0;
    for (const QString& code : entries)
        sum += entryPrice(config, code);
    return sum;
}

QStringList entries(const IniFile& config, const QString& accountName) {
    const QString sec = keys::section::client(accountName);
    const int n = boundedCount(config, sec, config.readInteger(sec, keys::Items, 0));
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out.append(config.readString(sec, keys::entry(i), {}));
    return out;
}

} // namespace accounttotal
