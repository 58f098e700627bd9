/*
 * Checks product codes against what the code field and the store accept, and builds the sorted
 * code list. isTypable judges one character by its Windows-1250 byte, and typable applies that
 * filter to a whole text. problem names the first reason a code cannot serve as a key prefix, or
 * returns an empty text. codeList gathers the [Catalog] key prefixes, keeps one spelling per
 * case-folded record whose _Name is not empty, and sorts them with lessThan, which sameRecord's
 * case rule matches.
 */
#include "ProductCode.h"

#include "Cp1250.h"
#include "IniFile.h"
#include "Keys.h"

#include <QSet>
#include <algorithm>

namespace productcode {

bool isTypable(QChar c) {
    const QString text(c);
    // A character without a Windows-1250 byte is refused here, before encode is asked for its
    // byte.
    if (!cp1250::canEncode(text))
        return false;
    const auto byte = static_cast<unsigned char>(cp1250::encode(text).at(0));
    // The byte is tested against the ranges the header lists; bytes below 0x21 let control codes
    // and the blank through.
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
    // trimmed() differs from the code whenever a blank or other whitespace stands at either end,
    // so " A1" and "A1 " are both refused.
    if (code.trimmed() != code)
        return QStringLiteral("Produktkód \"") + code + QStringLiteral("\" nelze uložit.") + rule;
    for (QChar c : code) {
        // Other_Control covers line breaks and tabs; the bracket, '=' and ';' characters would be
        // read as file syntax.
        if (c.category() == QChar::Other_Control || c == u'[' || c == u']' || c == u'=' ||
            c == u';' || !cp1250::canEncode(QString(c)))
            return QStringLiteral("Produktkód \"") + code + QStringLiteral("\" nelze uložit.") +
                   rule;
    }
    return {};
}

bool sameRecord(const QString& a, const QString& b) {
    // Codes that match under either the case-insensitive compare or full case folding count as one
    // record.
    return a.compare(b, Qt::CaseInsensitive) == 0 || a.toCaseFolded() == b.toCaseFolded();
}

QStringList catalogKeys(const IniFile& config) { return config.allKeys(keys::section::Catalog); }

bool lessThan(const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // Codes equal apart from case fall back to the exact text, so the order is strict: "AB" and
    // "ab" fold equal, and "AB" sorts first because 'A' is below 'a'.
    return folded != 0 ? folded < 0 : a < b;
}

QStringList codeList(const IniFile& config) {
    // The codes in key order, each run of one code's keys taken once (an item's keys mostly
    // stand together).
    QStringList prefixes;
    for (const QString& key : config.allKeys(keys::section::Catalog)) {
        const qsizetype cut = key.indexOf(u'_');
        const QString code = cut < 0 ? key : key.left(cut);
        // Only a run of adjacent keys collapses here; a code whose keys stand apart is caught by
        // the seen set below.
        if (prefixes.isEmpty() || prefixes.last() != code)
            prefixes.append(code);
    }
    QStringList codes;
    QSet<QString> seen;
    for (const QString& code : std::as_const(prefixes)) {
        // A key that begins with '_' has an empty prefix and is skipped.
        if (code.isEmpty())
            continue;
        const QString folded = code.toCaseFolded();
        // Among case variants of one record, the spelling met first in key order is kept.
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
