#pragma once
// The sales journal orvsold.dat: every settled account, grouped by business day, as the
// product codes that were sold (special items as their components) and the amount paid.
// Readers value an account by that amount; days written before it was kept are priced line
// by line from the current catalog.

#include "SalesRecorder.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile;
class Session;

class Journal : public SalesRecorder {
public:
    struct Account {
        QString client;
        QDateTime dateTime;
        QStringList items;
        // Account<a>_Total: what the guests paid; missing in journals written without it.
        std::optional<qint64> amountPaid;
    };
    struct Day {
        int number = 1;
        QDateTime start;
        QDateTime last;
        // Account a is accounts[a - 1]; as many as the day's Accounts says (cut to the keys
        // the section holds, so a corrupt count cannot make it huge).
        QList<Account> accounts;
    };

    explicit Journal(const Session& session);

    // The current business day's next account number: its Accounts + 1.
    int nextTicketNumber() const;
    // All accounts of business day n; missing date-times read as `now`.
    Day readDay(int n, const QDateTime& now = QDateTime::currentDateTime()) const;

    // SalesRecorder: one load and one commit of orvsold.dat each.
    int nextNumber(int day) const override;
    int record(int markedDay, int markedNumber, int day, const QString& account,
               const QStringList& entries, qint64 amountPaid, const IniFile& config,
               const QDateTime& now) override;

    // ---- the rules, on files already loaded (one payment loads each file once) ----

    // [Global] Days of orvconfig.cfg, 1 when missing, never above boundedcount::MaxDays.
    static int currentDay(const IniFile& config);
    // [Day<n>] Accounts + 1.
    static int nextTicketNumber(const IniFile& journal, int day);
    // The lines an account leaves in the journal: its entries in order, a special item
    // replaced by its components (one level only; a set without components leaves none).
    static QStringList journalLines(const IniFile& config, const QStringList& entries);
    // Appends the account to day n of the journal as its next account and returns its
    // number. The keys are written in the order that gives the section its layout: the
    // account's client and time, Accounts, DateTimeStart, then per line DateTimeLast, the
    // line and the account's item count, and last the amount paid when it is given. The
    // caller commits.
    static int record(IniFile& journal, const IniFile& config, int day, const QString& client,
                      const QStringList& entries, const QDateTime& now,
                      std::optional<qint64> amountPaid = std::nullopt);
    // True when day n holds account a under that client name (letter case and blanks aside).
    static bool holds(const IniFile& journal, int day, int a, const QString& client);
    static Day readDay(const IniFile& journal, int n, const QDateTime& now);
    // The price of a journal line by the account-total rule, from the current catalog.
    static qint64 linePrice(const IniFile& config, const QString& line);
    // What an account of the journal brought in: the amount paid, or for an account recorded
    // without it the sum of its line prices at the current catalog.
    static qint64 accountValue(const IniFile& config, const Account& account);
    // What all accounts of business day n brought in (without reading their times).
    static qint64 dayTakings(const IniFile& journal, const IniFile& config, int n);

private:
    const Session& m_session;
};
