#include "AccountTotal.h"

#include "Keys.h"

namespace accounttotal {

QStringList components(const IniFile& config, const QString& code) {
    QStringList out;
    const int m = config.readInteger(keys::section::SpecialItems, keys::special::items(code), 0);
    for (int j = 1; j <= m; ++j)
        out.append(config.readString(keys::section::SpecialItems, keys::special::item(code, j), {}));
    return out;
}

int entryPrice(const IniFile& config, const QString& code) {
    using namespace keys;
    const bool special = config.readBool(section::Catalog, catalog::isSpecial(code), false);
    if (!special || config.readBool(section::Catalog, catalog::hardPrice(code), false))
        return config.readInteger(section::Catalog, catalog::price(code), 0);
    int sum = 0;
    for (const QString& c : components(config, code))
        sum += config.readInteger(section::Catalog, catalog::price(c), 0);
    return sum;
}

int total(const IniFile& config, const QStringList& entries) {
    int sum = 0;
    for (const QString& code : entries)
        sum += entryPrice(config, code);
    return sum;
}

QStringList entries(const IniFile& config, const QString& accountName) {
    const QString sec = keys::section::client(accountName);
    const int n = config.readInteger(sec, keys::Items, 0);
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out.append(config.readString(sec, keys::entry(i), {}));
    return out;
}

} // namespace accounttotal
