#pragma once
// The sales journal orvsold.dat: every settled account, grouped by business day, as the
// product codes that were sold (special items as their components). Readers price the
// lines from the current catalog.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class IniFile;
class Session;

class Journal {
public:
    struct Account {
        QString client;
        QDateTime dateTime;
        QStringList items;
    };
    struct Day {
        int number = 1;
        QDateTime start;
        QDateTime last;
        // Account a is accounts[a - 1]; as many as the day's Accounts says.
        QList<Account> accounts;
    };

    explicit Journal(const Session& session);

    // The current business day's next account number: its Accounts + 1.
    int nextTicketNumber() const;
    // All accounts of business day n; missing date-times read as `now`.
    Day readDay(int n, const QDateTime& now = QDateTime::currentDateTime()) const;

    // ---- the rules, on files already loaded (one payment loads each file once) ----

    // [Global] Days of orvconfig.cfg, 1 when missing.
    static int currentDay(const IniFile& config);
    // [Day<n>] Accounts + 1.
    static int nextTicketNumber(const IniFile& journal, int day);
    // The lines an account leaves in the journal: its entries in order, a special item
    // replaced by its components (one level only; a set without components leaves none).
    static QStringList journalLines(const IniFile& config, const QStringList& entries);
    // Appends the account to day n of the journal as its next account and returns its
    // number. The keys are written in the order that gives the section its layout: the
    // account's client and time, Accounts, DateTimeStart, then per line DateTimeLast, the
    // line and the account's item count. The caller commits.
    static int record(IniFile& journal, const IniFile& config, int day, const QString& client,
                      const QStringList& entries, const QDateTime& now);
    static Day readDay(const IniFile& journal, int n, const QDateTime& now);
    // The price of a journal line by the account-total rule, from the current catalog.
    static int linePrice(const IniFile& config, const QString& line);

private:
    const Session& m_session;
};
