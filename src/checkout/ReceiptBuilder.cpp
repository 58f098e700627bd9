/*
 * Builds a text receipt from a template INI whose numbered line keys each hold one token. The tax
 * per rate is computed first and stored in m_tax, where TAX lines and taxAmounts() read it. ITEMS
 * expands into one line per distinct code, from distinctEntries. Every other token goes through
 * expand and may be centred. includedTax splits a line's amount by tax class, sharing a set's
 * amount among its components.
 */
#include "ReceiptBuilder.h"

#include "AccountTotal.h"
#include "DateTimeText.h"
#include "IniFile.h"
#include "Keys.h"
#include "Session.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Entries with this prefix are skipped by distinctEntries, so they produce neither an item line
// nor tax.
const QString SalePrefix = QStringLiteral("#SALE:");

// "TEXT7" -> 7, "TAX2" -> 2 for the given prefix and range; 0 when the token is not one.
int numbered(const QString& token, const QString& prefix, int last) {
    if (!token.startsWith(prefix))
        return 0;
    bool ok = false;
    const QString digits = token.mid(prefix.size());
    const int n = digits.toInt(&ok);
    // The digits must round-trip and lie in 1..last. "TEXT07" parses to 7, but "07" differs from
    // "7", so it yields 0; "TEXT16" with last 15 also yields 0.
    if (!ok || n < 1 || n > last || digits != QString::number(n))
        return 0;
    return n;
}

} // namespace

QString ReceiptBuilder::number(double value) {
    // Up to 15 significant digits with trailing zeros dropped: 38.0 gives "38" and 4.75 gives
    // "4.75".
    return QString::number(value, 'g', 15);
}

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
    // Checked before loading, because the loaded file cannot tell a missing template from an empty
    // one. A missing template has no Lines key, so Lines defaults to 1; its one token is empty and
    // expands to nothing, leaving one empty line.
    const bool missing = !QFileInfo::exists(templatePath);
    Result result = build(IniFile(templatePath), config, settings, input);
    result.templateMissing = missing;
    return result;
}

ReceiptBuilder::Result ReceiptBuilder::build(const IniFile& templ, const IniFile& config,
                                             const Settings& settings, const Input& input) {
    using namespace keys;
    Result result;
    // Known before the first line, so that a tax line above the items states this receipt's tax.
    m_tax = taxes(config, settings, input.ticket.entries);
    // Lines past the template's own are empty; a corrupt count cannot make them endless.
    const int lines = std::min(templ.readInteger(section::Global, receipt::Lines, 1),
                               templ.keyCount(receipt::Template) + MaxBlankLines);
    for (int i = 1; i <= lines; ++i) {
        // Upper-casing makes tokens match in any letter case.
        const QString token = templ.readString(receipt::Template, receipt::line(i), {}).toUpper();
        if (token == QLatin1String("ITEMS")) {
            result.lines += itemLines(config, settings, input.ticket.entries);
            continue;
        }
        QString line = expand(token, templ, settings, input);
        // For example, with 32 characters per line and a 10-character line, pad is 11. A line
        // longer than the width gives a pad of 0 or less and stays as it is. ITEMS lines are never
        // centred.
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
        return input.counterCaption + QLatin1Char(' ') +
               QString::number(input.ticket.ticketNumber) + QLatin1Char('.');
    if (token == QLatin1String("DATETIME"))
        return datetext::dateTime(input.now);
    if (token == QLatin1String("DATE"))
        return datetext::date(input.now.date());
    if (token == QLatin1String("TIME"))
        return datetext::time(input.now.time());
    if (token == QLatin1String("PERSONAL"))
        return settings.staffSalutation + input.staffName;
    // qMax keeps a negative width from reaching the QString size.
    if (token == QLatin1String("BREAKLINE"))
        return QString(qMax(settings.charsPerLine, 0), SoftHyphen);
    if (token == QLatin1String("TITLE"))
        return templ.readString(section::Global, receipt::Title, {});
    if (const int k = numbered(token, QStringLiteral("TEXT"), 15))
        return templ.readString(section::Global, receipt::text(k), {});
    // numbered limits k to 1..5, so both k - 1 indexes stay within the five rates and the five
    // amounts.
    if (const int k = numbered(token, QStringLiteral("TAX"), 5)) {
        // The amount is in the receipt's currency, like every other amount on it.
        return settings.taxName + QStringLiteral(": ") + QString::number(settings.taxes[k - 1]) +
               QStringLiteral("% (") + QString::number(m_tax[k - 1], 'f', 2) +
               settings.currencyName + QLatin1Char(')');
    }
    if (token == QLatin1String("TOTALWITHTAXES"))
        return input.ticket.amountText + settings.currencyName;
    return {}; // free text and unknown tokens: the template's wording lives in Title and TextN
}

std::array<double, 5> ReceiptBuilder::includedTax(const IniFile& config, const Settings& settings,
                                                  const QString& code, qint64 lineAmount) {
    using namespace keys;
    // The amount of the line that falls under each tax class.
    std::array<double, 5> byClass{};
    auto taxClass = [&](const QString& item) {
        return config.readInteger(section::Catalog, catalog::tax(item), 0);
    };
    if (config.readBool(section::Catalog, catalog::isSpecial(code), false)) {
        const QStringList parts = accounttotal::components(config, code);
        qint64 partsTotal = 0;
        for (const QString& part : parts)
            partsTotal += config.readInteger(section::Catalog, catalog::price(part), 0);
        for (const QString& part : parts) {
            const int t = taxClass(part);
            if (t < 0 || t >= int(byClass.size()))
                continue;
            // Shared in proportion to the parts' prices; parts without prices share evenly.
            const double share =
                partsTotal != 0
                    ? double(config.readInteger(section::Catalog, catalog::price(part), 0)) /
                          partsTotal
                    : 1.0 / parts.size();
            byClass[t] += lineAmount * share;
        }
    } else {
        const int t = taxClass(code);
        // A tax class outside 0..4 names no rate: the item carries no tax amount.
        if (t >= 0 && t < int(byClass.size()))
            byClass[t] = double(lineAmount);
    }
    std::array<double, 5> tax{};
    for (int t = 0; t < int(tax.size()); ++t) {
        const double rate = settings.taxes[t];
        // The tax is taken out of a tax-inclusive amount and rounded to cents. For example, 121 at
        // 21 % gives 21.00, and 100 at 15 % gives 13.043…, which rounds to 13.04. A rate of -100
        // would make the divisor 0, so it leaves 0.
        if (byClass[t] != 0 && 100 + rate != 0)
            tax[t] = std::round(byClass[t] * rate / (100 + rate) * 100) / 100;
    }
    return tax;
}

namespace {

// Each distinct code of the entries once, at its first position, with its quantity.
QList<std::pair<QString, int>> distinctEntries(const QStringList& entries) {
    QList<std::pair<QString, int>> out;
    // Maps each code to its index in out. Repeats raise that pair's quantity, and the list keeps
    // first-appearance order.
    QHash<QString, qsizetype> at;
    for (const QString& code : entries) {
        // Reserved for a percentage discount that nothing creates yet; it is no item.
        if (code.startsWith(SalePrefix))
            continue;
        if (auto it = at.constFind(code); it != at.cend()) {
            ++out[*it].second;
        } else {
            at.insert(code, out.size());
            out.append({code, 1});
        }
    }
    return out;
}

} // namespace

std::array<double, 5> ReceiptBuilder::taxes(const IniFile& config, const Settings& settings,
                                            const QStringList& entries) const {
    std::array<double, 5> sum{};
    for (const auto& [code, quantity] : distinctEntries(entries)) {
        const std::array<double, 5> line =
            includedTax(config, settings, code, accounttotal::entryPrice(config, code) * quantity);
        for (int t = 0; t < int(sum.size()); ++t)
            sum[t] += line[t];
    }
    return sum;
}

QStringList ReceiptBuilder::itemLines(const IniFile& config, const Settings& settings,
                                      const QStringList& entries) {
    using namespace keys;
    QStringList out;
    for (const auto& [code, quantity] : distinctEntries(entries)) {
        const QString name =
            config.readString(section::Catalog, catalog::name(code), QStringLiteral("(product)"));
        const qint64 price = accounttotal::entryPrice(config, code);
        // For example, a code entered twice at 35 prints "2x <name>(35/ks)= 70" followed by the
        // currency name.
        out.append(QString::number(quantity) + QStringLiteral("x ") + name + QLatin1Char('(') +
                   QString::number(price) + QStringLiteral("/ks)= ") +
                   QString::number(price * quantity) + settings.currencyName);
    }
    return out;
}
