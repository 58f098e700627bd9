// The encoded form of the data file: any bytes decode (a wrong key or a broken file gives
// garbage, never a crash); an encoded file reads exactly as the plain file it came from; and
// the form of any file is told without harm.
#include "Cp1250.h"
#include "EncodedForm.h"
#include "FileIo.h"
#include "FuzzSupport.h"
#include "IniFile.h"

#include <cstdint>

namespace {

// Every key's value of every section, as a reader sees them.
QStringList values(const IniFile& ini) {
    QStringList out;
    for (const QString& section : ini.sectionNames()) {
        out.append(QLatin1Char('[') + section + QLatin1Char(']'));
        for (const QString& key : ini.allKeys(section))
            out.append(key + QLatin1Char('=') + ini.readString(section, key, {}));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray lines = fileio::joinLines(fileio::splitLines(bytes));

    // The input taken as a stored (encoded) file: read it whichever way it comes.
    encodedform::decodeFile(bytes);
    const IniFile stored = IniFile::fromBytes(bytes, {}, IniFile::Form::Encoded);
    values(stored);
    encodedform::detect(bytes);
    // Each stored line that deciphers to a section header starts that section, whatever the
    // lines around it decipher to.
    const QStringList names = stored.sectionNames();
    qsizetype headers = 0;
    for (const QByteArray& line : fileio::splitLines(bytes)) {
        const QString text = cp1250::decode(encodedform::decodeLine(line)).trimmed();
        if (text.startsWith(QLatin1Char('[')) && text.indexOf(QLatin1Char(']')) > 0) {
            FUZZ_CHECK(headers < names.size());
            FUZZ_CHECK(names[headers++] ==
                       text.mid(1, text.lastIndexOf(QLatin1Char(']')) - 1).trimmed());
        }
    }
    FUZZ_CHECK(headers == names.size());

    // The input taken as a plain file: its encoded form holds the same lines, one stored line
    // per plain line, and reads as the plain file does.
    const QByteArray encoded = encodedform::encodeFile(bytes);
    FUZZ_CHECK(fileio::splitLines(encoded).size() == fileio::splitLines(bytes).size());
    FUZZ_CHECK(encodedform::decodeFile(encoded) == lines);
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        const IniFile plain = IniFile::fromBytes(bytes);
        const IniFile enciphered = IniFile::fromBytes(encoded, {}, IniFile::Form::Encoded);
        FUZZ_CHECK(values(enciphered) == values(plain));
        FUZZ_CHECK(enciphered.toBytes() == IniFile::fromBytes(lines).toBytes());
    }
    return 0;
}
