/*
 * Keeps the sales journal as one INI section per business day, with numbered keys per account and
 * per line. The instance methods open the journal file from the session's data directory and pass
 * the loaded IniFile to the static rules, so one payment reads each file once. record first asks
 * holds whether the marked day and number already carry this account; only otherwise does it
 * append the account and commit. readDay and dayTakings read the same keys back and cut every
 * stored count to the keys the section holds.
 */
#include "Journal.h"

#include "AccountBook.h"
#include "AccountTotal.h"
#include "BoundedCount.h"
#include "ConfigAccess.h"
#include "DateTimeText.h"
#include "IniFile.h"
#include "Keys.h"
#include "Session.h"

Journal::Journal(const Session& session) : m_session(session) {}

int Journal::nextTicketNumber() const {
    ConfigAccess cfg = m_session.config();
    const int day = currentDay(cfg.ini());
    cfg.commit(); // brings the file back into its due form; writes nothing otherwise
    return nextNumber(day);
}

int Journal::nextNumber(int day) const {
    return nextTicketNumber(IniFile(m_session.dataDir().journalFile()), day);
}

Journal::Day Journal::readDay(int n, const QDateTime& now) const {
    return readDay(IniFile(m_session.dataDir().journalFile()), n, now);
}

int Journal::record(int markedDay, int markedNumber, int day, const QString& account,
                    const QStringList& entries, qint64 amountPaid, const IniFile& config,
                    const QDateTime& now) {
    IniFile journal(m_session.dataDir().journalFile());
    // A mark that the journal already holds for this name means an earlier, interrupted payment
    // recorded the account. Returning that number without writing keeps a retried payment from
    // recording it twice.
    if (holds(journal, markedDay, markedNumber, account))
        return markedNumber;
    const int number = record(journal, config, day, account, entries, now, amountPaid);
    // Only a newly appended account reaches the commit; the early return leaves the file
    // untouched.
    journal.commit();
    return number;
}

int Journal::currentDay(const IniFile& config) {
    return boundedcount::days(config);
}

int Journal::nextTicketNumber(const IniFile& journal, int day) {
    // A day that has no Accounts key reads 0, so its first account gets number 1.
    return journal.readInteger(keys::section::day(day), keys::Accounts, 0) + 1;
}

bool Journal::holds(const IniFile& journal, int day, int a, const QString& client) {
    const QString sec = keys::section::day(day);
    // An unset mark (day or number 0) never matches. A number above the day's Accounts is refused
    // before its client key is read.
    return day > 0 && a > 0 && a <= journal.readInteger(sec, keys::Accounts, 0) &&
           AccountBook::sameName(journal.readString(sec, keys::journal::client(a), {}), client);
}

QStringList Journal::journalLines(const IniFile& config, const QStringList& entries) {
    QStringList lines;
    for (const QString& entry : entries) {
        // The components are appended as they are and are not checked again for being special.
        if (config.readBool(keys::section::Catalog, keys::catalog::isSpecial(entry), false))
            lines.append(accounttotal::components(config, entry));
        else
            lines.append(entry);
    }
    return lines;
}

int Journal::record(IniFile& journal, const IniFile& config, int day, const QString& client,
                    const QStringList& entries, const QDateTime& now,
                    std::optional<qint64> amountPaid) {
    using namespace keys;
    const QString sec = section::day(day);
    const QString nowText = datetext::dateTime(now);
    // The number comes from Accounts before that key is rewritten with it.
    const int a = nextTicketNumber(journal, day);
    journal.writeString(sec, keys::journal::client(a), client);
    journal.writeString(sec, keys::journal::dateTime(a), nowText);
    journal.writeInteger(sec, Accounts, a);
    // The first payment of the day sets the start; later ones write the same value back.
    const QDateTime start =
        datetext::parseDateTime(journal.readString(sec, keys::journal::DateTimeStart, {}), now);
    journal.writeString(sec, keys::journal::DateTimeStart, datetext::dateTime(start));

    int k = 0;
    for (const QString& entry : entries) {
        const bool special = config.readBool(section::Catalog, catalog::isSpecial(entry), false);
        const QStringList lines =
            special ? accounttotal::components(config, entry) : QStringList{entry};
        for (const QString& line : lines) {
            // k runs across all entries, so item keys are numbered without gaps. For example,
            // entries {A, S} where S has the components {B, C} give item 1 = A, 2 = B, 3 = C, and
            // Items = 3.
            ++k;
            journal.writeString(sec, keys::journal::DateTimeLast, nowText);
            journal.writeString(sec, keys::journal::item(a, k), line);
        }
        // Also after a set without components, so such an account still states its count.
        journal.writeInteger(sec, keys::journal::items(a), k);
    }
    // Omitted when no amount is given, which leaves readers to price the lines instead.
    if (amountPaid)
        journal.writeString(sec, keys::journal::total(a), QString::number(*amountPaid));
    return a;
}

Journal::Day Journal::readDay(const IniFile& journal, int n, const QDateTime& now) {
    using namespace keys;
    const QString sec = section::day(n);
    Day day;
    day.number = n;
    day.start =
        datetext::parseDateTime(journal.readString(sec, keys::journal::DateTimeStart, {}), now);
    day.last =
        datetext::parseDateTime(journal.readString(sec, keys::journal::DateTimeLast, {}), now);
    // The count is cut to the keys present, so a damaged Accounts value cannot drive a huge loop.
    const int accounts =
        accounttotal::boundedCount(journal, sec, journal.readInteger(sec, Accounts, 0));
    for (int a = 1; a <= accounts; ++a) {
        Account account;
        account.client = journal.readString(sec, keys::journal::client(a), {});
        account.dateTime =
            datetext::parseDateTime(journal.readString(sec, keys::journal::dateTime(a), {}), now);
        const int items = accounttotal::boundedCount(
            journal, sec, journal.readInteger(sec, keys::journal::items(a), 0));
        for (int k = 1; k <= items; ++k)
            account.items.append(journal.readString(sec, keys::journal::item(a, k), {}));
        bool ok = false;
        // A missing or non-numeric total leaves amountPaid empty, and accountValue then prices the
        // lines.
        const qint64 paid =
            journal.readString(sec, keys::journal::total(a), {}).trimmed().toLongLong(&ok);
        if (ok)
            account.amountPaid = paid;
        day.accounts.append(account);
    }
    return day;
}

qint64 Journal::linePrice(const IniFile& config, const QString& line) {
    return accounttotal::entryPrice(config, line);
}

qint64 Journal::accountValue(const IniFile& config, const Account& account) {
    // A recorded amount wins: an account paid 250 counts 250 even if its lines now price at 270.
    if (account.amountPaid)
        return *account.amountPaid;
    qint64 sum = 0;
    for (const QString& line : account.items)
        sum += linePrice(config, line);
    return sum;
}

qint64 Journal::dayTakings(const IniFile& journal, const IniFile& config, int n) {
    using namespace keys;
    const QString sec = section::day(n);
    const int accounts =
        accounttotal::boundedCount(journal, sec, journal.readInteger(sec, Accounts, 0));
    qint64 sum = 0;
    for (int a = 1; a <= accounts; ++a) {
        bool ok = false;
        // This is the same rule as accountValue, applied without building Account objects: a
        // readable total counts as is, otherwise each line is priced at the current catalog.
        const qint64 paid = journal.readString(sec, keys::journal::total(a), {}).toLongLong(&ok);
        if (ok) {
            sum += paid;
            continue;
        }
        const int items = accounttotal::boundedCount(
            journal, sec, journal.readInteger(sec, keys::journal::items(a), 0));
        for (int k = 1; k <= items; ++k)
            sum += linePrice(config, journal.readString(sec, keys::journal::item(a, k), {}));
    }
    return sum;
}
