#include "EncodedForm.h"

#include "Cipher.h"
#include "ConfigAccess.h"
#include "FileIo.h"
#include "IniFile.h"
#include "Keys.h"
#include "StoreError.h"

#include <string>

namespace encodedform {
namespace {

constexpr char Dle = 0x10;

bool needsEscape(char c) {
    return c == '\0' || c == '\n' || c == '\r' || c == Dle;
}
bool isEscapeCode(char c) {
    return c == '@' || c == 'J' || c == 'M' || c == 'P';
}

const unsigned char* cipherKey() {
    return reinterpret_cast<const unsigned char*>(TBUVigenereCipher::DefaultKey);
}
const qsizetype KeyLength =
    qsizetype(std::char_traits<char>::length(TBUVigenereCipher::DefaultKey));

// Enciphers one plain line onto the end of `out`, escaping the bytes that would break the
// line; the key starts afresh with every line.
void encodeInto(const char* plain, qsizetype size, QByteArray& out) {
    const unsigned char* key = cipherKey();
    const qsizetype start = out.size();
    out.resize(start + 2 * size); // room for every byte escaped
    char* to = out.data() + start;
    for (qsizetype i = 0, k = 0; i < size; ++i) {
        const char c = static_cast<char>(static_cast<unsigned char>(plain[i]) + key[k]);
        if (++k == KeyLength)
            k = 0;
        if (needsEscape(c)) {
            *to++ = Dle;
            *to++ = static_cast<char>(c + 0x40);
        } else {
            *to++ = c;
        }
    }
    out.resize(to - out.constData());
}

// Deciphers one stored line onto the end of `out`.
void decodeInto(const char* stored, qsizetype size, QByteArray& out) {
    const unsigned char* key = cipherKey();
    const qsizetype start = out.size();
    out.resize(start + size);
    char* to = out.data() + start;
    for (qsizetype i = 0, k = 0; i < size; ++i) {
        char c = stored[i];
        // Only the four escapes this form writes are read as escapes; any other DLE stands for
        // itself, as in a file enciphered without escaping.
        if (c == Dle && i + 1 < size && isEscapeCode(stored[i + 1]))
            c = static_cast<char>(stored[++i] - 0x40);
        *to++ = static_cast<char>(static_cast<unsigned char>(c) - key[k]);
        if (++k == KeyLength)
            k = 0;
    }
    out.resize(to - out.constData());
}

// Every line of the bytes (at LF, one CR before it dropped) through `f`, each ended by CR LF.
QByteArray mapLines(const QByteArray& bytes, void (*f)(const char*, qsizetype, QByteArray&)) {
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16 + 2);
    const char* data = bytes.constData();
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype lf = bytes.indexOf('\n', start);
        qsizetype end = lf < 0 ? bytes.size() : lf;
        const qsizetype next = lf < 0 ? bytes.size() : lf + 1;
        if (lf >= 0 && end > start && data[end - 1] == '\r')
            --end;
        f(data + start, end - start, out);
        out.append("\r\n", 2);
        start = next;
    }
    return out;
}

} // namespace

QByteArray encodeLine(const QByteArray& plain) {
    QByteArray out;
    out.reserve(plain.size() + 8);
    encodeInto(plain.constData(), plain.size(), out);
    return out;
}

QByteArray decodeLine(const QByteArray& stored) {
    QByteArray out;
    out.reserve(stored.size());
    decodeInto(stored.constData(), stored.size(), out);
    return out;
}

QByteArray encodeFile(const QByteArray& plainBytes) {
    return mapLines(plainBytes, encodeInto);
}
QByteArray decodeFile(const QByteArray& storedBytes) {
    return mapLines(storedBytes, decodeInto);
}

bool hasMarker(const QByteArray& bytes) {
    return IniFile::fromBytes(bytes).readString(keys::section::Global, keys::global::EncodeTest,
                                                QStringLiteral("--")) == QLatin1String("OK");
}

Form detect(const QByteArray& bytes) {
    if (hasMarker(bytes))
        return Form::Plain;
    if (hasMarker(decodeFile(bytes)))
        return Form::Encoded;
    return Form::Unmarked;
}

} // namespace encodedform

namespace {

// The file in the form it is found in; a missing file is a StoreError.
IniFile loadExisting(const QString& path, IniFile::Form form) {
    IniFile ini = IniFile::load(path, form);
    if (!ini.existsOnDisk())
        throw StoreError(path, QStringLiteral("file not found"));
    return ini;
}

bool markerReadable(const IniFile& ini) {
    return ini.readString(keys::section::Global, keys::global::EncodeTest, QStringLiteral("--")) ==
           QLatin1String("OK");
}

// Rewrites the file in the other form when it is found in `from` form with the marker.
bool convert(const QString& path, IniFile::Form from, IniFile::Form to) {
    IniFile ini = loadExisting(path, from);
    if (!markerReadable(ini))
        return false; // not in that form (a plain file read as encoded shows no marker)
    ini.setForm(to);
    ini.commit(ConfigAccess::FileMode);
    return true;
}

} // namespace

bool zakodovat(const QString& path) {
    return convert(path, IniFile::Form::Plain, IniFile::Form::Encoded);
}

bool dekodovat(const QString& path) {
    return convert(path, IniFile::Form::Encoded, IniFile::Form::Plain);
}
