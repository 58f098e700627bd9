#include "ProductCode.h"

#include "Cp1250.h"
#include "IniFile.h"
#include "Keys.h"

#include <QSet>
#include <algorithm>

namespace productcode {

bool isTypable(QChar c) {
    const QString text(c);
    if (!cp1250::canEncode(text))
        return false;
    const auto byte = static_cast<unsigned char>(cp1250::encode(text).at(0));
    if (byte < 0x21 || byte == 0x23 || (byte >= 0x30 && byte <= 0x39))
        return true;
    if (byte >= 0x3C && byte <= 0x40)
        return true;
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == 0x5F)
        return true;
    return byte == 0x80 || byte == 0x89 || byte == 0x8A;
}

QString typable(const QString& text) {
    QString out;
    for (QChar c : text)
        if (isTypable(c))
            out.append(c);
    return out;
}

QString problem(const QString& code) {
    const QString rule = QStringLiteral(
        " Produktkód nesmí začínat ani končit mezerou a nesmí obsahovat znaky [ ] = ; ani "
        "konec řádku.");
    if (code.isEmpty())
        return QStringLiteral("Produktkód není zadán.");
    if (code.trimmed() != code)
        return QStringLiteral("Produktkód \"") + code + QStringLiteral("\" nelze uložit.") + rule;
    for (QChar c : code) {
        if (c.category() == QChar::Other_Control || c == u'[' || c == u']' || c == u'=' ||
            c == u';' || !cp1250::canEncode(QString(c)))
            return QStringLiteral("Produktkód \"") + code + QStringLiteral("\" nelze uložit.") +
                   rule;
    }
    return {};
}

bool sameRecord(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toCaseFolded() == b.toCaseFolded();
}

QStringList catalogKeys(const IniFile& config) {
    const QString& catalog = keys::section::Catalog;
    QStringList keys = config.sectionKeys(catalog);
    if (keys.size() >= config.keyCount(catalog))
        return keys;
    // The listing was cut: take the names from the file's lines, read as the store reads them
    // (the first section of that name; "name=value" lines whose name is not a comment).
    keys.clear();
    const QByteArray bytes = config.toBytes();
    const QString wanted = catalog.toCaseFolded();
    bool inside = false;
    bool seen = false;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView raw(bytes.constData() + start, end - start);
        start = end + 1;
        const QByteArrayView line = raw.trimmed();
        if (line.startsWith('[') && line.indexOf(']') > 0) {
            if (inside)
                break;
            const QString text = cp1250::decode(line.toByteArray());
            const QString name = text.mid(1, text.lastIndexOf(']') - 1).trimmed();
            inside = !seen && name.toCaseFolded() == wanted;
            seen = seen || inside;
            continue;
        }
        if (!inside)
            continue;
        const qsizetype eq = raw.indexOf('=');
        if (eq <= 0)
            continue;
        const QString name = cp1250::decode(raw.first(eq).toByteArray()).trimmed();
        if (!name.isEmpty() && !name.startsWith(u';'))
            keys.append(name);
    }
    return keys;
}

bool lessThan(const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

QStringList codeList(const IniFile& config) {
    QStringList codes;
    QSet<QString> seen;
    for (const QString& key : catalogKeys(config)) {
        const qsizetype cut = key.indexOf(u'_');
        const QString code = cut < 0 ? key : key.left(cut);
        if (code.isEmpty())
            continue;
        const QString folded = code.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        if (!config.readString(keys::section::Catalog, keys::catalog::name(code), {}).isEmpty())
            codes.append(code);
    }
    std::sort(codes.begin(), codes.end(), lessThan);
    return codes;
}

} // namespace productcode
