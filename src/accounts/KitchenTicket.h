#pragma once
// The kitchen ticket of an item marked for the kitchen: eight plain-text lines with the item
// and the guest, shown for editing and then printed or sent. Nothing of it is stored.

#include <QDateTime>
#include <QString>
#include <QStringList>

class Session;

namespace kitchenticket {

// The ticket text for an item name, an account name and the moment it is made.
QStringList text(const QString& itemName, const QString& account, const QDateTime& now);

// The item's name ([Catalog] <code>_Name, empty when missing), read through the access to
// orvconfig.cfg, so it is found also while automatic encoding keeps the file encoded.
// StoreError when the file cannot be read.
QString itemName(const Session& session, const QString& code);

// Both together: the ticket for the item and account now.
QStringList build(const Session& session, const QString& code, const QString& account,
                  const QDateTime& now);

// The subject of a ticket sent by e-mail.
inline constexpr const char* MailSubject = "Orvana - BON";
// The title of a printed ticket's job.
inline constexpr const char* JobTitle = "Orvana - BON";

} // namespace kitchenticket
