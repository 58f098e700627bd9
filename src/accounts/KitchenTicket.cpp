/*
 * Builds and formats kitchen ticket orders and reads an item's name from the catalog; addUnit
 * merges units into Order lines, and text then groups those lines by guest.
 */
#include "KitchenTicket.h"

#include "ConfigAccess.h"
#include "DateTimeText.h"
#include "Keys.h"
#include "Session.h"

namespace kitchenticket {

void addUnit(QList<Order>& orders, const QString& account, const QString& code,
             const QString& itemName) {
    // Lines are matched on account and code only, so a unit joins the existing line even when the
    // item name passed with it differs.
    for (Order& order : orders) {
        if (order.account == account && order.code == code) {
            ++order.quantity;
            return;
        }
    }
    orders.append(Order{account, code, itemName, 1});
}

QStringList text(const QList<Order>& orders, const QDateTime& now) {
    const QString rule(24, QLatin1Char('='));
    QStringList lines{rule, QStringLiteral("=  BON for FOOD Create ="), rule,
                      QStringLiteral("Date: ") + datetext::dateTime(now), rule};
    // Guests keep the order of their first line: orders A soup 2, B tea 1, A cake 1 give 2× soup,
    // 1× cake, Guest: A, 1× tea, Guest: B.
    QStringList guests;
    for (const Order& order : orders)
        if (!guests.contains(order.account))
            guests.append(order.account);
    for (const QString& guest : guests) {
        for (const Order& order : orders)
            if (order.account == guest)
                lines.append(QString::number(order.quantity) + QStringLiteral("× ") +
                             order.itemName);
        lines.append(QStringLiteral("Guest: ") + guest);
    }
    lines.append(rule);
    return lines;
}

QStringList text(const QString& itemName, const QString& account, const QDateTime& now) {
    // The code stays empty because text never reads it.
    return text(QList<Order>{Order{account, {}, itemName, 1}}, now);
}

QString itemName(const Session& session, const QString& code) {
    const ConfigAccess cfg = session.config();
    return cfg->readString(keys::section::Catalog, keys::catalog::name(code), QString());
}

} // namespace kitchenticket
