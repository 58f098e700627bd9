#include "KitchenTicket.h"

#include "DateTimeText.h"
#include "Keys.h"
#include "Session.h"

namespace kitchenticket {

QStringList text(const QString& itemName, const QString& account, const QDateTime& now) {
    const QString rule(24, QLatin1Char('='));
    return {rule,
            QStringLiteral("=  BON for FOOD Create ="),
            rule,
            QStringLiteral("Date: ") + datetext::dateTime(now),
            rule,
            itemName,
            QStringLiteral("Guest: ") + account,
            rule};
}

QString itemName(const Session& session, const QString& code) {
    const ConfigAccess cfg = session.config();
    return cfg->readString(keys::section::Catalog, keys::catalog::name(code), QString());
}

QStringList build(const Session& session, const QString& code, const QString& account,
                  const QDateTime& now) {
    return text(itemName(session, code), account, now);
}

} // namespace kitchenticket
