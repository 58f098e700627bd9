#include "IniFile.h"

#include "Cp1250.h"
#include "EncodedForm.h"
#include "FileIo.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include <sys/stat.h>

namespace {

// The permission bits of the file; -1 when there is none.
long modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return long(st.st_mode & 07777);
}

// A byte-order mark that an editor put at the start of a hand-edited file.
constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Bytes that start a line as blanks do (they decode to characters that trimming removes).
bool isLeadingSpace(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= 0x09 && u <= 0x0d) || u == 0xa0;
}

} // namespace

// The files this process loaded, kept with the identity they had, so that the next access
// to an unchanged file needs neither reading nor parsing it. An entry is handed out (moved)
// and comes back when its user is done with it and has left it as it is on disk.
class LoadedFiles {
public:
    static LoadedFiles& instance() {
        // Never destroyed: files still in use at exit come back to it from destructors.
        static auto* files = new LoadedFiles;
        return *files;
    }

    std::optional<IniFile> take(const QString& path, const fileio::Identity& identity,
                                std::optional<IniFile::Form> form) {
        for (auto f : {IniFile::Form::Plain, IniFile::Form::Encoded}) {
            if (form && *form != f)
                continue;
            auto it = m_files.find(key(path, f));
            if (it == m_files.end())
                continue;
            if (it->m_disk && it->m_disk->identity == identity) {
                IniFile file = std::move(*it);
                m_files.erase(it);
                file.m_reusable = true;
                return file;
            }
        }
        return std::nullopt;
    }

    void put(IniFile&& file) {
        file.m_reusable = false; // held here, it does not come back again when dropped
        const QString k = key(file.m_path, file.m_form);
        m_files.remove(key(file.m_path, IniFile::Form::Plain));
        m_files.remove(key(file.m_path, IniFile::Form::Encoded));
        m_files.insert(k, std::move(file));
    }

    void clear() { m_files.clear(); }

private:
    static QString key(const QString& path, IniFile::Form form) {
        return path + (form == IniFile::Form::Encoded ? QStringLiteral("\n#encoded") : QString());
    }
    QHash<QString, IniFile> m_files;
};

IniFile::IniFile(IniFile&& other) noexcept {
    *this = std::move(other);
}

IniFile& IniFile::operator=(IniFile&& other) noexcept {
    m_path = std::move(other.m_path);
    m_form = other.m_form;
    m_source = std::move(other.m_source);
    m_utf8 = other.m_utf8;
    m_rewriteWhole = other.m_rewriteWhole;
    m_fromLines = other.m_fromLines;
    m_sections = std::move(other.m_sections);
    m_index = std::move(other.m_index);
    m_duplicateNames = other.m_duplicateNames;
    m_hashClashes = other.m_hashClashes;
    m_changed = std::move(other.m_changed);
    m_disk = std::move(other.m_disk);
    m_modified = other.m_modified;
    m_reusable = std::exchange(other.m_reusable, false);
    other.m_disk.reset();
    return *this;
}

IniFile::~IniFile() {
    if (m_reusable && m_disk && !m_modified)
        LoadedFiles::instance().put(std::move(*this));
}

void IniFile::forgetLoadedFiles() {
    LoadedFiles::instance().clear();
}

IniFile::IniFile(const QString& path) {
    *this = load(path, Form::Plain);
}

IniFile IniFile::load(const QString& path, std::optional<Form> form) {
    fileio::recover(path);
    const fileio::Identity identity = fileio::identityOf(path);
    if (identity.exists) {
        if (std::optional<IniFile> kept = LoadedFiles::instance().take(path, identity, form))
            return std::move(*kept);
    }
    return loadUncached(path, form.value_or(Form::Plain));
}

IniFile IniFile::loadUncached(const QString& path, Form form) {
    const fileio::Identity identity = fileio::identityOf(path);
    auto bytes = fileio::readIfExists(path);
    if (!bytes) {
        IniFile empty = fromBytes({}, path, form);
        return empty;
    }
    IniFile ini = fromBytes(*bytes, path, form);
    // Read twice over a change by somebody else: the identity is taken before the bytes, so
    // the file is read afresh next time.
    ini.m_disk = DiskState{qint64(bytes->size()), identity};
    ini.m_reusable = true;
    return ini;
}

IniFile IniFile::fromBytes(const QByteArray& bytes, const QString& path, Form form) {
    IniFile ini;
    ini.m_path = path;
    ini.m_form = form;
    // A file saved with a UTF-8 mark is read as UTF-8 when it is valid UTF-8 (the next commit
    // writes it back whole, as Windows-1250); without the mark it is Windows-1250 as always.
    QByteArray content = bytes;
    if (form == Form::Plain && content.startsWith(Utf8Bom)) {
        content.remove(0, 3);
        QStringDecoder decoder(QStringDecoder::Utf8);
        [[maybe_unused]] const QString decoded = decoder(content);
        ini.m_utf8 = !decoder.hasError();
        ini.m_rewriteWhole = true;
        ini.m_fromLines = true;
    }
    ini.m_source = content;
    const char* data = ini.m_source.constData();
    const qsizetype size = ini.m_source.size();

    // Only the headers are looked at now; a section's lines are parsed when it is read. In an
    // encoded file each line is deciphered as far as it takes to tell a header (mostly one
    // byte), on its own: a line that deciphers to anything at all, line breaks included, never
    // moves the lines after it.
    constexpr qsizetype HeadLength = 16;
    QByteArray deciphered;
    qsizetype sectionStart = 0;
    auto closeSection = [&](qsizetype end) {
        Section& s = ini.m_sections.last();
        s.stored = QByteArray::fromRawData(data + sectionStart, end - sectionStart);
        s.diskOffset = sectionStart;
    };
    for (qsizetype pos = 0; pos < size;) {
        qsizetype lf = ini.m_source.indexOf('\n', pos);
        const qsizetype end = lf < 0 ? size : lf;
        qsizetype contentEnd = end;
        if (lf >= 0 && end > pos && data[end - 1] == '\r')
            --contentEnd;
        else {
            // A line not ended by CR LF: the file is written whole, every line anew.
            ini.m_rewriteWhole = true;
            ini.m_fromLines = true;
        }
        // The line as text: itself, or in the encoded form its line of the deciphered copy.
        const char* text = data + pos;
        qsizetype textSize = contentEnd - pos;
        if (form == Form::Encoded) {
            const qsizetype rawSize = contentEnd - pos;
            deciphered = encodedform::decodeLine(
                QByteArray::fromRawData(data + pos, std::min(rawSize, HeadLength)));
            qsizetype blanks = 0;
            while (blanks < deciphered.size() && isLeadingSpace(deciphered[blanks]))
                ++blanks;
            // The whole line where it may be a header (or the head ends in blanks or an escape).
            if (rawSize > HeadLength &&
                (blanks >= deciphered.size() - 1 || deciphered[blanks] == '['))
                deciphered = encodedform::decodeLine(QByteArray::fromRawData(data + pos, rawSize));
            text = deciphered.constData();
            textSize = deciphered.size();
        }
        QString header;
        qsizetype i = 0;
        while (i < textSize && isLeadingSpace(text[i]))
            ++i;
        const bool isHeader = i < textSize && text[i] == '[';
        if (isHeader) {
            const QByteArray raw = QByteArray::fromRawData(text, textSize);
            header = (ini.m_utf8 ? QString::fromUtf8(raw) : cp1250::decode(raw)).trimmed();
        }
        if (isHeader && header.startsWith('[') && header.indexOf(']') > 0) {
            closeSection(pos);
            Section s;
            // The last ']' closes the name, so names holding ']' survive.
            s.name = header.mid(1, header.lastIndexOf(']') - 1).trimmed();
            ini.m_sections.append(std::move(s));
            sectionStart = pos;
        }
        pos = lf < 0 ? size : lf + 1;
    }
    closeSection(size);
    ini.rebuildIndex();
    return ini;
}

void IniFile::parse(const Section& s) const {
    if (s.parsed)
        return;
    QList<Line> lines;
    const bool preamble = &s == &m_sections.first();
    for (const QByteArray& raw : fileio::splitLines(s.stored)) {
        const QByteArray bytes = m_form == Form::Encoded ? encodedform::decodeLine(raw) : raw;
        const QString text = m_utf8 ? QString::fromUtf8(bytes) : cp1250::decode(bytes);
        lines.append(lines.isEmpty() && !preamble ? Line{text, {}} : parseLine(text));
        lines.last().raw = raw;
    }
    s.lines = std::move(lines);
    s.parsed = true;
    s.keysDirty = true;
}

QByteArray IniFile::storedLine(const QString& text) const {
    const QByteArray plain = cp1250::encode(text);
    return (m_form == Form::Encoded ? encodedform::encodeLine(plain) : plain) + "\r\n";
}

QByteArray IniFile::storedSection(const Section& s) const {
    if (!s.changed && !m_fromLines)
        return s.stored;
    parse(s);
    QByteArray out;
    out.reserve(s.stored.size() + 64);
    for (const Line& l : s.lines) {
        // Unchanged lines as they stand; only written ones are encoded.
        if (!l.raw.isNull() && !m_fromLines) {
            out += l.raw;
            out += "\r\n";
        } else {
            out += storedLine(l.text);
        }
    }
    return out;
}

IniFile::Section& IniFile::edit(Section& s) {
    parse(s);
    m_modified = true;
    if (!s.changed)
        m_changed.append(qsizetype(&s - m_sections.data()));
    s.changed = true;
    return s;
}

void IniFile::setForm(Form form) {
    if (form == m_form)
        return;
    // Unchanged sections are converted line by line as bytes, without parsing them; parsed
    // lines are written anew in the new form.
    for (Section& s : m_sections) {
        for (Line& l : s.lines)
            l.raw = {};
        if (s.changed || s.erased)
            continue;
        s.stored = form == Form::Encoded ? encodedform::encodeFile(s.stored)
                                         : encodedform::decodeFile(s.stored);
    }
    m_form = form;
    m_rewriteWhole = true;
    m_modified = true;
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
    m_index.reserve(m_sections.size());
    for (qsizetype i = 1; i < m_sections.size(); ++i) {
        const Section& s = m_sections[i];
        if (s.erased)
            continue;
        // The first occurrence of a name is the one that counts.
        const size_t hash = nameHash(s.name);
        auto it = m_index.constFind(hash);
        if (it == m_index.cend())
            m_index.insert(hash, i);
        else if (sameName(m_sections[*it], s.name))
            m_duplicateNames = true;
        else
            m_hashClashes = true;
    }
}

QByteArray IniFile::toBytes() const {
    QByteArray out;
    for (const Section& s : m_sections) {
        if (s.erased)
            continue;
        if (m_form == Form::Plain) {
            out += storedSection(s);
            continue;
        }
        parse(s);
        for (const Line& l : s.lines)
            out += cp1250::encode(l.text) + "\r\n";
    }
    return out;
}

void IniFile::commit(std::optional<unsigned> exactMode) {
    if (!m_modified)
        return;
    // What the file becomes, and where it first differs from the file on disk: changed
    // sections of the same length are written where they stand, up to the first section that
    // was erased, added or changed its length, from which the rest is written anew. Sections
    // that did not change are neither encoded nor written before that point.
    const bool whole = m_rewriteWhole || !m_disk;
    QList<qsizetype> changed = std::exchange(m_changed, {});
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());

    // Where the live sections before section k end on disk.
    auto endBefore = [&](qsizetype k) -> qsizetype {
        while (--k >= 0)
            if (!m_sections[k].erased)
                return m_sections[k].diskOffset + m_sections[k].stored.size();
        return 0;
    };
    QList<fileio::Patch> patches;
    QHash<qsizetype, QByteArray> patched; // section index -> its new bytes, written in place
    qsizetype from = whole ? 0 : m_sections.size(); // the rest from here is written anew
    for (const qsizetype c : std::as_const(changed)) {
        if (whole)
            break;
        const Section& s = m_sections[c];
        QByteArray bytes = s.erased || s.diskOffset < 0 ? QByteArray() : storedSection(s);
        if (s.erased || s.diskOffset < 0 || bytes.size() != s.stored.size()) {
            from = c;
            break;
        }
        // Only the bytes that differ are written (a price changed in a large catalog).
        qsizetype first = 0;
        while (first < bytes.size() && bytes[first] == s.stored[first])
            ++first;
        qsizetype last = bytes.size();
        while (last > first && bytes[last - 1] == s.stored[last - 1])
            --last;
        if (first < last)
            patches.append({s.diskOffset + first, bytes.mid(first, last - first)});
        patched.insert(c, bytes);
    }
    const qsizetype diverged = from < m_sections.size() ? endBefore(from) : m_disk->size;
    QList<QByteArray> rest;
    QByteArray tail;
    for (qsizetype k = from; k < m_sections.size(); ++k) {
        rest.append(m_sections[k].erased ? QByteArray() : storedSection(m_sections[k]));
        tail += rest.last();
    }
    const qsizetype newSize = diverged + tail.size();
    if (from < m_sections.size())
        patches.append({diverged, tail});
    qsizetype changedBytes = 0;
    for (const fileio::Patch& patch : std::as_const(patches))
        changedBytes += patch.bytes.size();

    // In place only into exactly the file this was loaded from, and only while that saves
    // writing: a change to most of the file replaces it whole.
    try {
        // A file due for an exact mode is changed in place only when it has that mode already;
        // otherwise it is written whole, which gives it the mode.
        const bool inPlace = (!exactMode || modeOf(m_path) == long(*exactMode)) && !whole &&
                             changedBytes * 2 < newSize &&
                             fileio::identityOf(m_path) == m_disk->identity;
        if (inPlace) {
            fileio::writeInPlace(m_path, patches, newSize);
        } else {
            QByteArray bytes;
            bytes.reserve(newSize);
            for (qsizetype k = 0; k < from; ++k)
                if (!m_sections[k].erased)
                    bytes += patched.value(k, m_sections[k].stored);
            bytes += tail;
            fileio::writeAtomically(m_path, bytes, exactMode);
        }
    } catch (...) {
        m_changed = changed; // still to be written
        throw;
    }

    // The object now describes the file as written.
    for (auto it = patched.cbegin(); it != patched.cend(); ++it) {
        m_sections[it.key()].stored = it.value();
        m_sections[it.key()].changed = false;
    }
    qsizetype pos = diverged;
    for (qsizetype k = from; k < m_sections.size(); ++k) {
        Section& s = m_sections[k];
        s.changed = false;
        if (s.erased)
            continue;
        s.stored = rest[k - from];
        s.diskOffset = pos;
        pos += s.stored.size();
    }
    m_utf8 = false;
    m_rewriteWhole = false;
    m_fromLines = false;
    m_modified = false;
    m_disk = DiskState{newSize, fileio::identityOf(m_path)};
    m_reusable = true;
}

qsizetype IniFile::sectionIndex(const QString& name) const {
    auto it = m_index.constFind(nameHash(name));
    if (it != m_index.cend() && sameName(m_sections[*it], name))
        return *it;
    if (!m_hashClashes)
        return -1;
    for (qsizetype i = 1; i < m_sections.size(); ++i)
        if (sameName(m_sections[i], name))
            return i;
    return -1;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    const qsizetype i = sectionIndex(name);
    if (i < 0)
        return nullptr;
    const Section* s = &m_sections[i];
    parse(*s);
    return s;
}

IniFile::Section* IniFile::findSection(const QString& name) {
    const qsizetype i = sectionIndex(name);
    if (i < 0)
        return nullptr;
    Section* s = &m_sections[i];
    parse(*s);
    return s;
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
        fresh.parsed = true;
        fresh.changed = true;
        fresh.lines.append(Line{'[' + sectionName + ']', {}});
        fresh.lines.append(Line{keyName + '=' + clean, folded});
        m_sections.append(std::move(fresh));
        m_changed.append(m_sections.size() - 1);
        const size_t hash = nameHash(sectionName);
        if (m_index.contains(hash))
            m_hashClashes = true; // the name itself is new: another name has its hash
        else
            m_index.insert(hash, m_sections.size() - 1);
        m_modified = true;
        return;
    }
    const qsizetype i = findKey(*s, folded);
    if (i >= 0) {
        Line& line = s->lines[i];
        // Keep the key as it is spelled in the file.
        const QString newText = line.text.left(line.text.indexOf('=') + 1) + clean;
        if (newText != line.text) {
            edit(*s);
            line.text = newText;
            line.raw = {};
        }
        return;
    }
    // Append after the last non-blank line of the section.
    edit(*s);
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
    const qsizetype from = sectionIndex(section);
    if (from < 0)
        return;
    // Every section of that name goes; a name standing once (as it should) is found at once.
    const qsizetype to = m_duplicateNames ? m_sections.size() : from + 1;
    for (qsizetype i = from; i < to; ++i) {
        Section& s = m_sections[i];
        if (sameName(s, section)) {
            s.erased = true;
            m_changed.append(i);
        }
    }
    const size_t hash = nameHash(section);
    if (m_index.value(hash, -1) == from)
        m_index.remove(hash);
    m_modified = true;
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    Section* s = findSection(section);
    if (!s)
        return;
    const qsizetype i = findKey(*s, fold(key.trimmed()));
    if (i < 0)
        return;
    edit(*s).lines.removeAt(i);
    s->keysDirty = true;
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

QStringList IniFile::allKeys(const QString& section) const {
    QStringList keys;
    if (const Section* s = findSection(section)) {
        keys.reserve(s->lines.size());
        for (const Line& l : s->lines)
            if (!l.key.isEmpty())
                keys.append(l.text.left(l.text.indexOf('=')).trimmed());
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
        if (!m_sections[i].erased)
            names.append(m_sections[i].name);
    return names;
}
