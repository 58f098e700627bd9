#include "ReceiptBuilder.h"

#include "AccountTotal.h"
#include "DateTimeText.h"
#include "IniFile.h"
#include "Keys.h"
#include "Session.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString SalePrefix = QStringLiteral("#SALE:");

// "TEXT7" -> 7, "TAX2" -> 2 for the given prefix and range; 0 when the token is not one.
int numbered(const QString& token, const QString& prefix, int last) {
    if (!token.startsWith(prefix))
        return 0;
    bool ok = false;
    const QString digits = token.mid(prefix.size());
    const int n = digits.toInt(&ok);
    if (!ok || n < 1 || n > last || digits != QString::number(n))
        return 0;
    return n;
}

} // namespace

QString ReceiptBuilder::number(double value) { return QString::number(value, 'g', 15); }

QString ReceiptBuilder::printable(const QString& line) {
    QString out = line;
    out.replace(SoftHyphen, QLatin1Char('-'));
    return out;
}

QStringList ReceiptBuilder::printable(const QStringList& lines) {
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out.append(printable(line));
    return out;
}

ReceiptBuilder::Result ReceiptBuilder::build(const QString& templatePath, const IniFile& config,
                                             const Settings& settings, const Input& input) {
    const bool missing = !QFileInfo::exists(templatePath);
    Result result = build(IniFile(templatePath), config, settings, input);
    result.templateMissing = missing;
    return result;
}

ReceiptBuilder::Result ReceiptBuilder::build(const IniFile& templ, const IniFile& config, const Settings& settings,
                                             const Input& input) {
    using namespace keys;
    Result result;
    const int lines = templ.readInteger(section::Global, receipt::Lines, 1);
    for (int i = 1; i <= lines; ++i) {
        const QString token = templ.readString(receipt::Template, receipt::line(i), {}).toUpper();
        if (token == QLatin1String("ITEMS")) {
            appendItems(result.lines, config, settings, input.ticket.entries);
            continue;
        }
        QString line = expand(token, templ, settings, input);
        const int pad = (settings.charsPerLine - int(line.size())) / 2;
        if (settings.centreLines && pad > 0)
            line.prepend(QString(pad, QLatin1Char(' ')));
        result.lines.append(line);
    }
    return result;
}

QString ReceiptBuilder::expand(const QString& token, const IniFile& templ, const Settings& settings,
                               const Input& input) const {
    using namespace keys;
    if (token == QLatin1String("STAMP"))
        return settings.stampText;
    if (token == QLatin1String("COUNTER"))
        return input.counterCaption + QLatin1Char(' ') + QString::number(input.ticket.ticketNumber) + QLatin1Char('.');
    if (token == QLatin1String("DATETIME"))
        return datetext::dateTime(input.now);
    if (token == QLatin1String("DATE"))
        return datetext::date(input.now.date());
    if (token == QLatin1String("TIME"))
        return datetext::time(input.now.time());
    if (token == QLatin1String("PERSONAL"))
        return settings.staffSalutation + input.staffName;
    if (token == QLatin1String("BREAKLINE"))
        return QString(qMax(settings.charsPerLine, 0), SoftHyphen);
    if (token == QLatin1String("TITLE"))
        return templ.readString(section::Global, receipt::Title, {});
    if (const int k = numbered(token, QStringLiteral("TEXT"), 15))
        return templ.readString(section::Global, receipt::text(k), {});
    if (const int k = numbered(token, QStringLiteral("TAX"), 5)) {
        // The amount is in the receipt's currency, like every other amount on it.
        return settings.taxName + QStringLiteral(": ") + QString::number(settings.taxes[k - 1]) +
               QStringLiteral("% (") + number(m_tax[k - 1]) + settings.currencyName + QLatin1Char(')');
    }
    if (token == QLatin1String("TOTALWITHTAXES"))
        return input.ticket.amountText + settings.currencyName;
    return {}; // free text and unknown tokens: the template's wording lives in Title and TextN
}

void ReceiptBuilder::appendItems(QStringList& out, const IniFile& config, const Settings& settings,
                                 const QStringList& entries) {
    using namespace keys;
    m_tax.fill(0.0);
    QSet<QString> printed;
    for (const QString& code : entries) {
        if (printed.contains(code))
            continue;
        printed.insert(code);
        // Reserved for a percentage discount that nothing creates yet; it is no item.
        if (code.startsWith(SalePrefix))
            continue;
        const QString name = config.readString(section::Catalog, catalog::name(code), QStringLiteral("(product)"));
        int price = 0;
        int taxClass = 0;
        if (config.readBool(section::Catalog, catalog::isSpecial(code), false)) {
            price = accounttotal::entryPrice(config, code);
        } else {
            price = config.readInteger(section::Catalog, catalog::price(code), 0);
            taxClass = config.readInteger(section::Catalog, catalog::tax(code), 0);
        }
        const int quantity = int(entries.count(code));
        // A tax class outside 0..4 names no rate: the item carries no tax amount.
        if (taxClass >= 0 && taxClass < int(m_tax.size()))
            m_tax[taxClass] += settings.taxes[taxClass] / 100.0 * price * quantity;
        out.append(QString::number(quantity) + QStringLiteral("x ") + name + QLatin1Char('(') +
                   QString::number(price) + QStringLiteral("/ks)= ") + QString::number(price * quantity) +
                   settings.currencyName);
    }
}
