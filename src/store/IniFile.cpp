#include "IniFile.h"

#include "Cp1250.h"
#include "FileIo.h"

#include <QStringDecoder>

IniFile::IniFile(const QString& path) : m_path(path) {
    if (auto bytes = fileio::readIfExists(path))
        *this = fromBytes(*bytes, path);
}

namespace {

// A byte-order mark that an editor put at the start of a hand-edited file.
constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

IniFile IniFile::fromBytes(const QByteArray& bytes, const QString& path) {
    IniFile ini;
    ini.m_path = path;
    // A file saved with a UTF-8 mark is read as UTF-8 when it is valid UTF-8 (the next commit
    // writes it back as Windows-1250); without the mark it is Windows-1250 as always.
    QByteArray content = bytes;
    bool utf8 = false;
    if (content.startsWith(Utf8Bom)) {
        content.remove(0, 3);
        QStringDecoder decoder(QStringDecoder::Utf8);
        [[maybe_unused]] const QString decoded = decoder(content);
        utf8 = !decoder.hasError();
    }
    for (const QByteArray& raw : fileio::splitLines(content)) {
        const QString text = utf8 ? QString::fromUtf8(raw) : cp1250::decode(raw);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith('[') && trimmed.indexOf(']') > 0) {
            // The last ']' closes the name, so names holding ']' survive.
            Section s;
            s.name = trimmed.mid(1, trimmed.lastIndexOf(']') - 1).trimmed();
            s.lines.append(Line{text, {}});
            ini.m_sections.append(std::move(s));
        } else {
            ini.m_sections.last().lines.append(parseLine(text));
        }
    }
    ini.rebuildIndex();
    return ini;
}

IniFile IniFile::loadSection(const QString& path, const QString& section) {
    const auto bytes = fileio::readIfExists(path);
    if (!bytes)
        return {};
    const QString wanted = fold(section.trimmed());
    const QByteArray& data = *bytes;
    // Header lines of the file, as the full parser sees them: '[' after optional blanks.
    auto headerName = [&](qsizetype start, qsizetype end, QString& name) {
        qsizetype i = start;
        if (start == 0 && data.startsWith("\xEF\xBB\xBF"))
            i = 3; // a byte-order mark left by an editor
        while (i < end && (data[i] == ' ' || data[i] == '\t'))
            ++i;
        if (i >= end || data[i] != '[')
            return false;
        const QString trimmed = cp1250::decode(data.mid(i, end - i)).trimmed();
        if (trimmed.indexOf(']') <= 0)
            return false;
        name = trimmed.mid(1, trimmed.lastIndexOf(']') - 1).trimmed();
        return true;
    };
    qsizetype from = -1;
    qsizetype to = data.size();
    for (qsizetype start = 0; start < data.size();) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QString name;
        if (headerName(start, end, name)) {
            if (from >= 0) {
                to = start;
                break;
            }
            if (fold(name) == wanted)
                from = start;
        }
        start = end + 1;
    }
    if (from < 0)
        return {};
    IniFile ini = fromBytes(data.mid(from, to - from));
    return ini;
}

IniFile::Line IniFile::parseLine(const QString& text) {
    const qsizetype eq = text.indexOf('=');
    if (eq <= 0)
        return Line{text, {}};
    const QString key = text.left(eq).trimmed();
    if (key.isEmpty() || key.startsWith(';'))
        return Line{text, {}};
    return Line{text, fold(key)};
}

void IniFile::rebuildIndex() {
    m_index.clear();
    // QHash::insert replaces, so walk backwards to let the first occurrence win.
    for (qsizetype i = m_sections.size() - 1; i >= 1; --i)
        m_index.insert(fold(m_sections[i].name), i);
}

QByteArray IniFile::toBytes() const {
    QList<QByteArray> lines;
    for (const Section& s : m_sections)
        for (const Line& l : s.lines)
            lines.append(cp1250::encode(l.text));
    return fileio::joinLines(lines);
}

void IniFile::commit(std::optional<unsigned> exactMode) {
    if (!m_modified)
        return;
    fileio::writeAtomically(m_path, toBytes(), exactMode);
    m_modified = false;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    auto it = m_index.constFind(fold(name.trimmed()));
    return it == m_index.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section* IniFile::findSection(const QString& name) {
    auto it = m_index.constFind(fold(name.trimmed()));
    return it == m_index.cend() ? nullptr : &m_sections[*it];
}

qsizetype IniFile::findKey(const Section& s, const QString& foldedKey) {
    if (s.keysDirty) {
        s.keys.clear();
        for (qsizetype i = s.lines.size() - 1; i >= 0; --i)
            if (!s.lines[i].key.isEmpty())
                s.keys.insert(s.lines[i].key, i);
        s.keysDirty = false;
    }
    return s.keys.value(foldedKey, -1);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const Section* s = findSection(section);
    if (!s)
        return def;
    const qsizetype i = findKey(*s, fold(key.trimmed()));
    if (i < 0)
        return def;
    // Blanks around the value (a hand-edited "Lng = Czech") are not part of it.
    const QString& text = s->lines[i].text;
    qsizetype begin = text.indexOf('=') + 1;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin).left(MaxValueLength);
}

bool IniFile::parseInteger(const QString& text, int& out) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    // Digits only: no blank or second sign after the sign or the "0x".
    if (t.isEmpty())
        return false;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const bool digit = (u >= u'0' && u <= u'9') ||
                           (base == 16 && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
        if (!digit)
            return false;
    }
    bool ok = false;
    const qulonglong magnitude = t.toULongLong(&ok, base);
    if (!ok)
        return false;
    if (negative) {
        if (magnitude > 2147483648ULL)
            return false;
        out = static_cast<int>(-static_cast<long long>(magnitude));
    } else {
        if (magnitude > 2147483647ULL)
            return false;
        out = static_cast<int>(magnitude);
    }
    return true;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const QString none = QStringLiteral("\x01");
    const QString text = readString(section, key, none);
    int value = def;
    if (text == none || !parseInteger(text, value))
        return def;
    return value;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    QString clean = value;
    clean.replace(QLatin1String("\r\n"), QLatin1String(" "));
    clean.replace('\r', ' ').replace('\n', ' ');
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    const QString folded = fold(keyName);

    Section* s = findSection(sectionName);
    if (!s) {
        Section fresh;
        fresh.name = sectionName;
        fresh.lines.append(Line{'[' + sectionName + ']', {}});
        fresh.lines.append(Line{keyName + '=' + clean, folded});
        m_sections.append(std::move(fresh));
        m_index.insert(fold(sectionName), m_sections.size() - 1);
        m_modified = true;
        return;
    }
    const qsizetype i = findKey(*s, folded);
    if (i >= 0) {
        Line& line = s->lines[i];
        // Keep the key as it is spelled in the file.
        const QString newText = line.text.left(line.text.indexOf('=') + 1) + clean;
        if (newText != line.text) {
            line.text = newText;
            m_modified = true;
        }
        return;
    }
    // Append after the last non-blank line of the section.
    qsizetype at = s->lines.size();
    while (at > 1 && s->lines[at - 1].text.trimmed().isEmpty())
        --at;
    s->lines.insert(at, Line{keyName + '=' + clean, folded});
    if (at == s->lines.size() - 1 && !s->keysDirty)
        s->keys.insert(folded, at);
    else
        s->keysDirty = true;
    m_modified = true;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section) {
    const QString folded = fold(section.trimmed());
    bool erased = false;
    for (qsizetype i = m_sections.size() - 1; i >= 1; --i) {
        if (fold(m_sections[i].name) == folded) {
            m_sections.removeAt(i);
            erased = true;
        }
    }
    if (erased) {
        rebuildIndex();
        m_modified = true;
    }
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    Section* s = findSection(section);
    if (!s)
        return;
    const qsizetype i = findKey(*s, fold(key.trimmed()));
    if (i < 0)
        return;
    s->lines.removeAt(i);
    s->keysDirty = true;
    m_modified = true;
}

bool IniFile::hasSection(const QString& section) const {
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    return s && findKey(*s, fold(key.trimmed())) >= 0;
}

QStringList IniFile::sectionKeys(const QString& section) const {
    QStringList keys;
    const Section* s = findSection(section);
    if (!s)
        return keys;
    int used = 1; // the closing separator of the list
    for (const Line& l : s->lines) {
        if (l.key.isEmpty())
            continue;
        const QString name = l.text.left(l.text.indexOf('=')).trimmed();
        if (used + name.size() + 1 > KeyListLimit)
            break;
        used += name.size() + 1;
        keys.append(name);
    }
    return keys;
}

int IniFile::keyCount(const QString& section) const {
    const Section* s = findSection(section);
    if (!s)
        return 0;
    int count = 0;
    for (const Line& l : s->lines)
        if (!l.key.isEmpty())
            ++count;
    return count;
}

QStringList IniFile::sectionNames() const {
    QStringList names;
    for (qsizetype i = 1; i < m_sections.size(); ++i)
        names.append(m_sections[i].name);
    return names;
}
