// Writes the data directory of a busy bar on a given business day, deterministically, as the
// program itself would have written it: 300 items in 20 categories, 300 settled accounts of
// about six lines a day in the journal, the sold quantities of every day, a closing counted
// every day, and 40 accounts open today.
//
//     orvana-make-dataset DIR DAY [ITEMS]   (DAY 1 or 365; DIR must not exist; ITEMS in the
//                                            catalog, 300 unless given, in 20 categories)

#include "AccountBook.h"
#include "AccountTotal.h"
#include "IniFile.h"
#include "Journal.h"
#include "Keys.h"
#include "LineList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Categories = 20;
// Not constant: main resets it from ITEMS divided by Categories, at least 1, so ITEMS 310 gives 15
// per category and 300 items, and ITEMS 10 gives 1 per category and 20 items.
int ItemsPerCategory = 15;
// Each closed day gets this many settled accounts; today gets half, 150.
constexpr int AccountsPerDay = 300;
constexpr int OpenAccounts = 40;

// A small deterministic generator, the same numbers on every machine.
class Random {
public:
    // A 64-bit linear congruential step: the state wraps modulo 2^64, and next() returns the high
    // bits (state >> 33) reduced into 0..bound-1, so bound must be above zero.
    explicit Random(quint64 seed) : m_state(seed) {}
    int next(int bound) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_state >> 33) % quint64(bound));
    }

private:
    quint64 m_state;
};

// "20", then the category in two digits, then the item in nine, so category 3, item 7 gives
// "2003000000007".
QString code(int category, int item) {
    return QStringLiteral("20%1%2")
        .arg(category, 2, 10, QLatin1Char('0'))
        .arg(item, 9, 10, QLatin1Char('0'));
}

struct Catalog {
    QStringList codes;    // every item
    QStringList ordinary; // items with their own stock
};

// The random draws happen in a fixed order (price, purchase, tax, count per item), so every later
// draw in main depends on this loop's count and order.
Catalog writeCatalog(IniFile& config, Random& random) {
    using namespace keys;
    Catalog catalog;
    const QStringList kinds{"Pivo",  "Víno",    "Limonáda", "Káva", "Čaj",
                            "Guláš", "Polévka", "Řízek",    "Dort", "Džus"};
    for (int c = 1; c <= Categories; ++c) {
        config.writeString(section::Global, global::katName(c),
                           kinds[(c - 1) % kinds.size()] + QString::number(c));
        const QString categorySection = section::category(c);
        config.writeInteger(categorySection, Items, ItemsPerCategory);
        for (int i = 1; i <= ItemsPerCategory; ++i) {
            const QString item = code(c, i);
            config.writeString(categorySection, categorySlot(i), item);
            catalog.codes.append(item);
        }
    }
    for (int n = 0; n < catalog.codes.size(); ++n) {
        const QString item = catalog.codes[n];
        // Items with n of 19, 39, 59 and so on are sets. Their components n-1 and n-2 have n % 20
        // of 18 and 17, so they are always ordinary, and n is at least 19, so both indices exist.
        const bool special = n % 20 == 19; // every twentieth item is a set of two others
        config.writeString(
            section::Catalog, catalog::name(item),
            QStringLiteral("Položka č. %1 — %2").arg(n + 1).arg(kinds[n % kinds.size()]));
        config.writeString(section::Catalog, catalog::speech(item), kinds[n % kinds.size()]);
        config.writeInteger(section::Catalog, catalog::price(item), 20 + random.next(280));
        config.writeInteger(section::Catalog, catalog::purchase(item), 10 + random.next(100));
        config.writeInteger(section::Catalog, catalog::tax(item), random.next(3));
        config.writeString(section::Catalog, catalog::unit(item), QStringLiteral("ks"));
        config.writeInteger(section::Catalog, catalog::count(item), 5000 + random.next(5000));
        config.writeBool(section::Catalog, catalog::isSpecial(item), special);
        // Only every other set (n % 40 == 39) gets a hard price.
        config.writeBool(section::Catalog, catalog::hardPrice(item), special && n % 40 == 39);
        // Three of every ten items (n % 10 of 5, 6 or 7) print a kitchen ticket.
        config.writeBool(section::Catalog, catalog::printBon(item), n % 10 >= 5 && n % 10 <= 7);
        config.writeBool(section::Catalog, catalog::isHidden(item), false);
        if (special) {
            config.writeInteger(section::SpecialItems, special::items(item), 2);
            config.writeString(section::SpecialItems, special::item(item, 1), catalog.codes[n - 1]);
            config.writeString(section::SpecialItems, special::item(item, 2), catalog.codes[n - 2]);
        } else {
            // Only ordinary items get day sales and closing rows further on, since a set's stock
            // lives on its components.
            catalog.ordinary.append(item);
        }
    }
    return catalog;
}

QStringList accountEntries(const Catalog& catalog, Random& random) {
    QStringList entries;
    // Draws 4 to 8 lines, 6 on average. Codes come from the whole catalog, so sets can appear on
    // accounts.
    const int lines = 4 + random.next(5); // about six
    for (int k = 0; k < lines; ++k)
        entries.append(catalog.codes[random.next(int(catalog.codes.size()))]);
    return entries;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s DIR DAY [ITEMS]\n", argv[0]);
        return 2;
    }
    // ITEMS is rounded down to a multiple of Categories.
    if (argc == 4)
        ItemsPerCategory = std::max(1, QString::fromLocal8Bit(argv[3]).toInt() / Categories);
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int today = QString::fromLocal8Bit(argv[2]).toInt();
    // A DAY that is not a number reads as 0 and is refused here. An existing DIR is refused so
    // nothing is overwritten, and the mkpath calls create DIR itself along the way.
    if (today < 1 || QFileInfo::exists(dir) ||
        !QDir().mkpath(dir + QStringLiteral("/Mirrors/Accounts")) ||
        !QDir().mkpath(dir + QStringLiteral("/BackUps")) ||
        !QDir().mkpath(dir + QStringLiteral("/Templates"))) {
        std::fprintf(stderr, "cannot make %s for day %d\n", argv[1], today);
        return 2;
    }
    using namespace keys;
    // A fixed seed makes the same arguments give byte-identical files.
    Random random(20261212);
    IniFile config;
    config.writeString(section::Global, global::EncodeTest, QStringLiteral("OK"));
    config.writeString(section::Global, global::Lng, QStringLiteral("Czech"));
    config.writeInteger(section::Global, global::Days, today);
    config.writeInteger(section::Global, global::Categories, Categories);
    config.writeBool(section::Global, global::UseSpeech, false);
    for (int t = 1; t <= 5; ++t)
        config.writeInteger(section::Global, global::tax(t), QList<int>{21, 15, 10, 0, 0}[t - 1]);
    for (int n = 1; n <= AccountBook::HostButtons; ++n)
        config.writeString(section::Global, global::host(n), QStringLiteral("Stůl %1").arg(n));
    const Catalog catalog = writeCatalog(config, random);
    // Slots 1 to 3 get codes[1] to codes[3], which is the second to fourth item; slots 4 to 21
    // hold "--".
    for (int k = 1; k <= 21; ++k)
        config.writeString(section::Presents, present(k),
                           k <= 3 ? catalog.codes[k] : QStringLiteral("--"));

    QByteArray journalBytes;
    // Account a of day d is paid at this start plus d-1 days plus a*40 seconds, so account 300 is
    // paid at 13:20.
    const QDateTime start(QDate(2025, 1, 1), QTime(10, 0));
    for (int day = 1; day <= today; ++day) {
        // Every day before today is closed. Today has half the accounts and no closing report.
        const bool closed = day < today;
        const int accounts = closed ? AccountsPerDay : AccountsPerDay / 2;
        IniFile journalDay;
        QHash<QString, int> sold;
        for (int a = 1; a <= accounts; ++a) {
            const QStringList entries = accountEntries(catalog, random);
            // Counts every line the journal records for the account. Only ordinary codes among
            // them are written to the day's section below.
            for (const QString& line : Journal::journalLines(config, entries))
                ++sold[line];
            const QDateTime paid = start.addDays(day - 1).addSecs(a * 40);
            // The table name cycles through Stůl 1 to Stůl 46.
            Journal::record(journalDay, config, day, QStringLiteral("Stůl %1").arg(1 + a % 46),
                            entries, paid, accounttotal::total(config, entries));
        }
        // Each day's journal section is appended in day order into one byte buffer.
        journalBytes += journalDay.toBytes();
        const QString daySection = section::day(day);
        for (const QString& item : catalog.ordinary)
            if (sold.contains(item))
                config.writeInteger(daySection, catalog::sell(item), sold.value(item));
        // Today is still open, so its closing sections are skipped.
        if (!closed)
            continue;
        // The closing counted every item and the cash.
        const QString report = QStringLiteral("FullReport_day") + QString::number(day);
        // Lists every ordinary code as ProductCode1..N, the same order used for the _data_
        // sections below.
        config.writeInteger(report, Items, int(catalog.ordinary.size()));
        for (int i = 0; i < catalog.ordinary.size(); ++i)
            config.writeString(report, QStringLiteral("ProductCode") + QString::number(i + 1),
                               catalog.ordinary[i]);
        config.writeInteger(report, QStringLiteral("RealMoney"), 50000 + random.next(20000));
        config.writeInteger(report, QStringLiteral("Money"), 50000 + random.next(20000));
        for (const QString& item : catalog.ordinary) {
            const QString data = report + QStringLiteral("_data_") + item;
            const int count = 5000 + random.next(5000);
            // The counted stock is 0 to 2 below the expected count.
            config.writeInteger(data, QStringLiteral("RealyCount"), count - random.next(3));
            config.writeInteger(data, QStringLiteral("Count"), count);
            config.writeInteger(data, QStringLiteral("Sell"), sold.value(item));
        }
    }

    // Forty accounts opened today, about six entries each.
    QStringList clients;
    // Accounts 1 to 30 are named for tables and 31 to 40 for guests, all listed in orvclients.dat.
    for (int n = 1; n <= OpenAccounts; ++n) {
        const QString name =
            n <= 30 ? QStringLiteral("Stůl %1").arg(n) : QStringLiteral("Host %1").arg(n);
        clients.append(name);
        const QString sec = section::client(name);
        const QStringList entries = accountEntries(catalog, random);
        // Stored as Items plus entry(1..n), the layout AccountBook reads back for an open account.
        config.writeInteger(sec, Items, int(entries.size()));
        for (int i = 0; i < entries.size(); ++i)
            config.writeString(sec, entry(i + 1), entries[i]);
    }

    QFile cfg(dir + QStringLiteral("/orvconfig.cfg"));
    QFile journal(dir + QStringLiteral("/orvsold.dat"));
    // Short-circuit: if the config cannot be opened or written, the journal file is never opened,
    // and the exit code is 1.
    if (!cfg.open(QIODevice::WriteOnly) || cfg.write(config.toBytes()) < 0 ||
        !journal.open(QIODevice::WriteOnly) || journal.write(journalBytes) < 0) {
        std::fprintf(stderr, "cannot write the data files\n");
        return 1;
    }
    cfg.close();
    journal.close();
    linelist::save(dir + QStringLiteral("/orvclients.dat"), clients);
    // Sizes are read after close, so they show what was written to disk.
    std::printf("%s: day %d, orvconfig.cfg %lld bytes, orvsold.dat %lld bytes\n", argv[1], today,
                QFileInfo(cfg).size(), QFileInfo(journal).size());
    return 0;
}
