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

namespace {

// Calls `key` with the raw bytes of every key name of the first [Catalog] section of the
// file's text, as the store reads them ("name=value" lines whose name is not a comment).
template <class Callback> void scanCatalogKeys(const IniFile& config, Callback key) {
    const QByteArray bytes = config.toBytes();
    const QString wanted = keys::section::Catalog.toCaseFolded();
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
        const qsizetype eq = inside ? raw.indexOf('=') : -1;
        if (eq <= 0)
            continue;
        const QByteArrayView name = raw.first(eq).trimmed();
        if (!name.isEmpty() && !name.startsWith(';'))
            key(name);
    }
}

QString decodeName(QByteArrayView bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(bytes) : cp1250::decode(bytes.toByteArray());
}

// True when the store's own listing of [Catalog] holds every key.
bool listingIsWhole(const IniFile& config, const QStringList& listed) {
    return listed.size() >= config.keyCount(keys::section::Catalog);
}

} // namespace

QStringList catalogKeys(const IniFile& config) {
    QStringList keys = config.sectionKeys(keys::section::Catalog);
    if (listingIsWhole(config, keys))
        return keys;
    // The listing was cut: the names come from the file's lines.
    keys.clear();
    scanCatalogKeys(config, [&](QByteArrayView name) { keys.append(decodeName(name)); });
    return keys;
}

bool lessThan(const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

QStringList codeList(const IniFile& config) {
    // The codes in key order, each run of one code's keys taken once (an item's keys mostly
    // stand together).
    QStringList prefixes;
    const QStringList listed = config.sectionKeys(keys::section::Catalog);
    if (listingIsWhole(config, listed)) {
        for (const QString& key : listed) {
            const qsizetype cut = key.indexOf(u'_');
            const QString code = cut < 0 ? key : key.left(cut);
            if (prefixes.isEmpty() || prefixes.last() != code)
                prefixes.append(code);
        }
    } else {
        QByteArrayView previous;
        bool first = true;
        scanCatalogKeys(config, [&](QByteArrayView name) {
            const qsizetype cut = name.indexOf('_');
            const QByteArrayView prefix = cut < 0 ? name : name.first(cut);
            if (first || prefix != previous)
                prefixes.append(decodeName(prefix));
            previous = prefix;
            first = false;
        });
    }
    QStringList codes;
    QSet<QString> seen;
    for (const QString& code : std::as_const(prefixes)) {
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
