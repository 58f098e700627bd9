/*
 * Reads and writes the timer tariff slots of the file given to TariffFile, and turns clock text
 * into seconds through CasToInt and its digit-only number helper. Each call opens its own IniFile
 * and commits at most once.
 */
#include "Timers.h"

#include "BoundedCount.h"
#include "IniFile.h"
#include "Keys.h"

QStringList TariffFile::names() const {
    const IniFile ini(m_path);
    const int n = boundedcount::listItems(ini, keys::section::Global, keys::timers::itemName);
    QStringList list;
    // Slot 0 is listed as well, so the list holds one name more than the count: a count of 3 gives
    // the names of slots 0 to 3.
    for (int i = 0; i <= n; ++i)
        list.append(
            ini.readString(keys::section::Global, keys::timers::itemName(i), QStringLiteral("--")));
    return list;
}

Tariff TariffFile::tariff(int slot) const {
    const IniFile ini(m_path);
    Tariff t;
    t.name =
        ini.readString(keys::section::Global, keys::timers::itemName(slot), QStringLiteral("--"));
    t.price = ini.readInteger(keys::section::Global, keys::timers::itemPrice(slot), 1);
    t.seconds = ini.readInteger(keys::section::Global, keys::timers::itemTime(slot), 1);
    return t;
}

std::optional<int> TariffFile::add(const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    IniFile ini(m_path);
    // The new slot is one past the current count, and Items is raised to it in the same commit as
    // the name: a count of 3 gives slot 4 and Items 4.
    const int n = boundedcount::listItems(ini, keys::section::Global, keys::timers::itemName) + 1;
    ini.writeInteger(keys::section::Global, keys::Items, n);
    ini.writeString(keys::section::Global, keys::timers::itemName(n), name);
    ini.commit();
    return n;
}

void TariffFile::save(int slot, const Tariff& tariff) {
    IniFile ini(m_path);
    ini.writeString(keys::section::Global, keys::timers::itemName(slot), tariff.name);
    ini.writeInteger(keys::section::Global, keys::timers::itemPrice(slot), tariff.price);
    ini.writeInteger(keys::section::Global, keys::timers::itemTime(slot), tariff.seconds);
    ini.commit();
}

QString TariffFile::addedAnnouncement(const QString& name) {
    return QStringLiteral("Sazba ") + name + QStringLiteral(" byla v pořádku přidána.");
}

QString TariffFile::savedAnnouncement() {
    return QStringLiteral("Sazba byla v pořádku upravena.");
}

namespace {

// A part of the clock text: digits, possibly with blanks around them (hours padded with a
// blank). Nothing for anything else.
std::optional<int> number(const QString& part) {
    // Trimming lets a blank-padded hour such as " 9" read as 9; a sign or any other non-digit
    // character gives nothing.
    const QString digits = part.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return digits.toInt();
}

} // namespace

int CasToInt(const QString& text) {
    QString t = text;
    // A seven-character text gets a leading zero, so "7:05:10" becomes "07:05:10" and then reads
    // as 25200 + 300 + 10 = 25510.
    if (t.size() == 7)
        t.prepend(QLatin1Char('0'));
    if (t.size() != 8)
        return 0;
    if (t[1] == QLatin1Char(':'))
        t.prepend(QLatin1Char('0'));
    // Fixed positions: hours at 0-1, minutes at 3-4, seconds at 6-7; "12:05:30" gives 43200 + 300
    // + 30 = 43530.
    const auto h = number(t.mid(0, 2));
    const auto m = number(t.mid(3, 2));
    const auto s = number(t.mid(6, 2));
    if (!h || !m || !s)
        return 0;
    return *h * 3600 + *m * 60 + *s;
}
