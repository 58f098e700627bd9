/*
 * Reads categories, product stock and sales from the config, and stores the day's counted stock
 * and cash in per-day fullreport sections. Every method opens its own ConfigAccess and commits it
 * before returning. The day is taken from Journal::currentDay at each call, so values go to
 * whichever day is current then. snapshot() collects the rows through rows() and rewrites the
 * report file's ReportData section from them.
 */
#include "DetailedClosing.h"

#include "AccountTotal.h"
#include "ConfigAccess.h"
#include "IniFile.h"
#include "Journal.h"
#include "Keys.h"
#include "Session.h"

#include <stdexcept>

DetailedClosing::DetailedClosing(const Session& session) : m_session(session) {}

// One name is read per category, 1 to Categories, and a missing key gives an empty string, so the
// list always has Categories entries.
QStringList DetailedClosing::categories() const {
    ConfigAccess cfg = m_session.config();
    QStringList names;
    for (int k = 1; k <= Categories; ++k)
        names << cfg->readString(keys::section::Global, keys::global::katName(k), {});
    cfg.commit();
    return names;
}

namespace {

QStringList itemsOf(const IniFile& config, int k) {
    QStringList codes;
    // Empty slots are skipped, so positions are not kept. If slot 3 is empty and slot 4 holds
    // "ABC", "ABC" follows the code of slot 2.
    for (int s = 1; s <= DetailedClosing::SlotsPerCategory; ++s) {
        const QString code =
            config.readString(keys::section::category(k), keys::categorySlot(s), {});
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

} // namespace

QStringList DetailedClosing::categoryItems(int k) const {
    ConfigAccess cfg = m_session.config();
    const QStringList codes = itemsOf(cfg.ini(), k);
    cfg.commit();
    return codes;
}

DetailedClosing::ItemFigures DetailedClosing::itemFigures(const QString& code) const {
    ConfigAccess cfg = m_session.config();
    const int day = Journal::currentDay(cfg.ini());
    ItemFigures f;
    // Stock comes from the Catalog and sales from the current day's section, and a missing key
    // reads as 0.
    f.stock = cfg->readInteger(keys::section::Catalog, keys::catalog::count(code), 0);
    f.sold = cfg->readInteger(keys::section::day(day), keys::catalog::sell(code), 0);
    cfg.commit();
    return f;
}

DetailedClosing::Counted DetailedClosing::storeCounted(const QString& code,
                                                       std::optional<int> counted) {
    // The code becomes part of a section name through fullreport::data. Empty or padded codes, or
    // codes holding ']' or a line break, are rejected with std::invalid_argument before the config
    // is opened.
    if (code.trimmed().isEmpty() || code != code.trimmed() || code.contains(QLatin1Char(']')) ||
        code.contains(QLatin1Char('\n')) || code.contains(QLatin1Char('\r')))
        throw std::invalid_argument("product code not storable as a section name");
    ConfigAccess cfg = m_session.config();
    const int day = Journal::currentDay(cfg.ini());
    Counted stored;
    stored.system.stock = cfg->readInteger(keys::section::Catalog, keys::catalog::count(code), 0);
    stored.system.sold = cfg->readInteger(keys::section::day(day), keys::catalog::sell(code), 0);
    // Without a count, the counted value equals the system stock, so no difference is recorded.
    stored.counted = counted.value_or(stored.system.stock);
    const QString list = keys::fullreport::day(day);
    const int items =
        accounttotal::boundedCount(cfg.ini(), list, cfg->readInteger(list, keys::Items, 0));
    bool listed = false;
    // The lookup ignores case, so "abc" matches a listed "ABC" and is not appended again. An
    // unlisted code goes to position items + 1, and Items is raised by one.
    for (int i = 1; i <= items && !listed; ++i)
        listed = QString::compare(cfg->readString(list, keys::fullreport::productCode(i), {}), code,
                                  Qt::CaseInsensitive) == 0;
    if (!listed) {
        cfg->writeString(list, keys::fullreport::productCode(items + 1), code);
        cfg->writeInteger(list, keys::Items, items + 1);
    }
    const QString data = keys::fullreport::data(day, code);
    // All three values are written on every call, so a later count of the same code on the same
    // day replaces the earlier one.
    cfg->writeInteger(data, keys::fullreport::RealyCount, stored.counted);
    cfg->writeInteger(data, keys::fullreport::Count, stored.system.stock);
    cfg->writeInteger(data, keys::fullreport::Sell, stored.system.sold);
    cfg.commit();
    return stored;
}

void DetailedClosing::storeCash(qint64 counted, qint64 system) {
    ConfigAccess cfg = m_session.config();
    const QString list = keys::fullreport::day(Journal::currentDay(cfg.ini()));
    // Both amounts are stored as text. cash() parses them with toLongLong and keeps the Cash
    // field's default when a value is missing or does not parse.
    cfg->writeString(list, keys::fullreport::RealMoney, QString::number(counted));
    cfg->writeString(list, keys::fullreport::Money, QString::number(system));
    cfg.commit();
}

DetailedClosing::Cash DetailedClosing::cash() const {
    ConfigAccess cfg = m_session.config();
    const QString list = keys::fullreport::day(Journal::currentDay(cfg.ini()));
    Cash cash;
    bool ok = false;
    const qint64 counted = cfg->readString(list, keys::fullreport::RealMoney, {}).toLongLong(&ok);
    if (ok)
        cash.counted = counted;
    const qint64 system = cfg->readString(list, keys::fullreport::Money, {}).toLongLong(&ok);
    if (ok)
        cash.system = system;
    cfg.commit();
    return cash;
}

QStringList DetailedClosing::countedCodes() const {
    ConfigAccess cfg = m_session.config();
    const QString list = keys::fullreport::day(Journal::currentDay(cfg.ini()));
    const int items =
        accounttotal::boundedCount(cfg.ini(), list, cfg->readInteger(list, keys::Items, 0));
    QStringList codes;
    // Codes come back in list order, with an empty string for a missing entry.
    for (int i = 1; i <= items; ++i)
        codes << cfg->readString(list, keys::fullreport::productCode(i), {});
    cfg.commit();
    return codes;
}

QList<stockreport::Row> DetailedClosing::rows(const IniFile& config) {
    using namespace keys;
    const int day = Journal::currentDay(config);
    QList<stockreport::Row> rows;
    // Categories are walked in order, each with its non-empty slots, so a code listed in two
    // categories gives two rows. A code never counted shows 0 as counted.
    for (int k = 1; k <= Categories; ++k)
        for (const QString& code : itemsOf(config, k)) {
            stockreport::Row row;
            row.name = config.readString(section::Catalog, catalog::name(code), {});
            row.stored =
                QString::number(config.readInteger(section::Catalog, catalog::count(code), 0));
            row.sold =
                QString::number(config.readInteger(section::day(day), catalog::sell(code), 0));
            row.counted = QString::number(
                config.readInteger(fullreport::data(day, code), fullreport::RealyCount, 0));
            rows << row;
        }
    return rows;
}

QList<stockreport::Row> DetailedClosing::snapshot() {
    using namespace keys;
    QList<stockreport::Row> rows;
    {
        ConfigAccess cfg = m_session.config();
        rows = DetailedClosing::rows(cfg.ini());
        cfg.commit();
    }
    // Rewritten whole: no row of an older, longer snapshot stays behind.
    IniFile file(m_session.dataDir().reportFile());
    // The section is erased before writing, so the row count always matches the rows written.
    file.eraseSection(report::ReportData);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int r = int(i + 1);
        file.writeString(report::ReportData, report::itemName(r), rows[i].name);
        file.writeString(report::ReportData, report::itemStored(r), rows[i].stored);
        file.writeString(report::ReportData, report::itemSell(r), rows[i].sold);
        file.writeString(report::ReportData, report::itemRealyCount(r), rows[i].counted);
    }
    file.writeInteger(report::ReportData, Items, int(rows.size()));
    file.commit();

    // The report prints the values as the snapshot holds them.
    const IniFile stored(m_session.dataDir().reportFile());
    const int count = accounttotal::boundedCount(stored, report::ReportData,
                                                 stored.readInteger(report::ReportData, Items, 0));
    // Rows are read back by key from the reopened file, each field keeping the text stored under
    // its key.
    QList<stockreport::Row> read;
    for (int r = 1; r <= count; ++r)
        read << stockreport::Row{
            stored.readString(report::ReportData, report::itemName(r), {}),
            stored.readString(report::ReportData, report::itemRealyCount(r), {}),
            stored.readString(report::ReportData, report::itemSell(r), {}),
            stored.readString(report::ReportData, report::itemStored(r), {})};
    return read;
}
