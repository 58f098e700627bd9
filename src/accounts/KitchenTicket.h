#pragma once
// The kitchen ticket: plain-text lines with the dishes ordered and the guest they are for.
// Units ordered while a ticket waits to be printed join it with their quantities, so the
// kitchen gets every unit. Nothing of it is stored.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Session;

namespace kitchenticket {

// One line of a ticket: so many units of a dish for a guest.
struct Order {
    QString account;
    QString code;
    QString itemName;
    int quantity = 0;
};

// Adds one unit of the item for that account: to its line when there is one, else as a new line.
void addUnit(QList<Order>& orders, const QString& account, const QString& code,
             const QString& itemName);

// The ticket text: the header with the date, then for each guest (in the order of their first
// unit) the dishes as "3× <name>" and "Guest: <account>", and the closing rule.
QStringList text(const QList<Order>& orders, const QDateTime& now);
// The ticket of a single unit.
QStringList text(const QString& itemName, const QString& account, const QDateTime& now);

// The item's name ([Catalog] <code>_Name, empty when missing), read through the access to
// orvconfig.cfg, so it is found also while automatic encoding keeps the file encoded.
// StoreError when the file cannot be read.
QString itemName(const Session& session, const QString& code);

// The subject of a ticket sent by e-mail.
inline constexpr const char* MailSubject = "Orvana - BON";
// The title of a printed ticket's job.
inline constexpr const char* JobTitle = "Orvana - BON";

} // namespace kitchenticket
