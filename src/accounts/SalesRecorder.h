#pragma once
// Where a paid account is recorded: the sales journal. The accounts keep to this interface so
// that they need not know the journal's file; the application plugs the journal in.

#include <QDateTime>
#include <QString>
#include <QStringList>

class IniFile;

class SalesRecorder {
public:
    virtual ~SalesRecorder() = default;

    // The number the next account of business day `day` would get.
    virtual int nextNumber(int day) const = 0;

    // Records a paid account once. When day `markedDay` already holds account `markedNumber`
    // for this name, the payment was recorded before an interruption: nothing is written and
    // that number is returned. Otherwise the account is appended to business day `day` as its
    // next account, with the amount paid, and its number is returned. Writes the journal
    // (StoreError when it cannot); `config` is the catalog the entries are read against.
    virtual int record(int markedDay, int markedNumber, int day, const QString& account,
                       const QStringList& entries, qint64 amountPaid, const IniFile& config,
                       const QDateTime& now) = 0;
};
