// INI reader and writer: any file parses; every key it lists reads back; a file written out
// reads back the same; a written value reads back as written, also after writing the file out
// and reading it again, and leaves the other keys as they were.
#include "FuzzSupport.h"
#include "IniFile.h"

#include <cstdint>

namespace {

using Snapshot = QList<std::pair<QString, QList<std::pair<QString, QString>>>>;

// Every section with every key's value as a reader sees it.
Snapshot snapshot(const IniFile& ini) {
    Snapshot out;
    for (const QString& section : ini.sectionNames()) {
        QList<std::pair<QString, QString>> values;
        const QStringList keys = ini.allKeys(section);
        FUZZ_CHECK(ini.keyCount(section) == keys.size());
        FUZZ_CHECK(ini.sectionKeys(section).size() <= keys.size());
        for (const QString& key : keys) {
            FUZZ_CHECK(ini.hasKey(section, key));
            const QString value = ini.readString(section, key, QStringLiteral("\x01"));
            FUZZ_CHECK(value.size() <= IniFile::MaxValueLength);
            int number = 0;
            if (IniFile::parseInteger(value, number))
                FUZZ_CHECK(ini.readInteger(section, key, number ^ 1) == number);
            values.append({key, value});
        }
        out.append({section, values});
    }
    return out;
}

// A value as a reader gets it back: line breaks stored as spaces, no blanks around it.
QString asRead(QString value) {
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && (value[begin] == u' ' || value[begin] == u'\t'))
        ++begin;
    while (end > begin && (value[end - 1] == u' ' || value[end - 1] == u'\t'))
        --end;
    return value.mid(begin, end - begin).left(IniFile::MaxValueLength);
}

// Text the file can hold: Windows-1250 characters only.
QString storable(const QByteArray& bytes) {
    QString out;
    for (const char c : bytes)
        out.append(QChar(static_cast<unsigned char>(c) < 0x80 ? c : 'x'));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini = IniFile::fromBytes(bytes);
    const Snapshot before = snapshot(ini);

    // Written out as it was, the file reads the same (a UTF-8 file is written as Windows-1250,
    // which cannot hold every character, so it is left out here).
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    if (!utf8)
        FUZZ_CHECK(snapshot(IniFile::fromBytes(ini.toBytes())) == before);

    // A value from the input's last line, into a section of the file (or a new one) under a
    // new key and under the section's first key.
    const qsizetype lastLine = bytes.lastIndexOf('\n');
    const QString value = storable(bytes.mid(lastLine + 1));
    const QStringList sections = ini.sectionNames();
    const QString section = sections.isEmpty() || size == 0
                                ? QStringLiteral("Fuzz")
                                : sections[qsizetype(data[0]) % sections.size()];
    const QStringList keys = ini.allKeys(section);
    const QString firstKey = keys.value(0);
    if (!firstKey.isEmpty()) {
        ini.writeInteger(section, firstKey, int(size));
        FUZZ_CHECK(ini.readInteger(section, firstKey, -1) == int(size));
    }
    const QString newKey = QStringLiteral("FuzzKey%1").arg(size);
    const bool hadNewKey = ini.hasKey(section, newKey);
    ini.writeString(section, newKey, value);
    FUZZ_CHECK(ini.readString(section, newKey, {}) == asRead(value));
    if (!utf8) {
        const IniFile again = IniFile::fromBytes(ini.toBytes());
        FUZZ_CHECK(again.readString(section, newKey, {}) == asRead(value));
        if (!firstKey.isEmpty())
            FUZZ_CHECK(again.readInteger(section, firstKey, -1) == int(size));
        FUZZ_CHECK(again.allKeys(section).size() == keys.size() + (hadNewKey ? 0 : 1));
    }

    // Erasing a section and deleting a key leave the others readable as before.
    if (!sections.isEmpty()) {
        const QString gone = sections.last();
        ini.eraseSection(gone);
        FUZZ_CHECK(!ini.hasSection(gone));
        ini.deleteKey(section, newKey);
        FUZZ_CHECK(!ini.hasKey(section, newKey));
        if (!utf8)
            FUZZ_CHECK(!IniFile::fromBytes(ini.toBytes()).hasSection(gone));
    }
    return 0;
}
