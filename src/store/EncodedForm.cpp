#include "EncodedForm.h"

#include "Cipher.h"
#include "FileIo.h"
#include "IniFile.h"
#include "Keys.h"
#include "StoreError.h"

namespace encodedform {
namespace {

constexpr char Dle = 0x10;

bool needsEscape(char c) { return c == '\0' || c == '\n' || c == '\r' || c == Dle; }
bool isEscapeCode(char c) { return c == '@' || c == 'J' || c == 'M' || c == 'P'; }

QByteArray mapLines(const QByteArray& bytes, QByteArray (*f)(const QByteArray&)) {
    QList<QByteArray> lines = fileio::splitLines(bytes);
    for (QByteArray& l : lines)
        l = f(l);
    return fileio::joinLines(lines);
}

} // namespace

QByteArray encodeLine(const QByteArray& plain) {
    const QByteArray enciphered = TBUVigenereCipher::encode(plain);
    QByteArray out;
    out.reserve(enciphered.size());
    for (char c : enciphered) {
        if (needsEscape(c)) {
            out.append(Dle);
            out.append(static_cast<char>(c + 0x40));
        } else {
            out.append(c);
        }
    }
    return out;
}

QByteArray decodeLine(const QByteArray& stored) {
    QByteArray enciphered;
    enciphered.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        // Only the four escapes this form writes are read as escapes; any other DLE stands for
        // itself, as in a file enciphered without escaping.
        if (stored[i] == Dle && i + 1 < stored.size() && isEscapeCode(stored[i + 1])) {
            enciphered.append(static_cast<char>(stored[i + 1] - 0x40));
            ++i;
        } else {
            enciphered.append(stored[i]);
        }
    }
    return TBUVigenereCipher::decode(enciphered);
}

QByteArray encodeFile(const QByteArray& plainBytes) { return mapLines(plainBytes, encodeLine); }
QByteArray decodeFile(const QByteArray& storedBytes) { return mapLines(storedBytes, decodeLine); }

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

QByteArray loadExisting(const QString& path) {
    auto bytes = fileio::readIfExists(path);
    if (!bytes)
        throw StoreError(path, QStringLiteral("file not found"));
    return *bytes;
}

} // namespace

bool zakodovat(const QString& path) {
    const QByteArray bytes = loadExisting(path);
    if (encodedform::detect(bytes) != encodedform::Form::Plain)
        return false;
    fileio::writeAtomically(path, encodedform::encodeFile(bytes));
    return true;
}

bool dekodovat(const QString& path) {
    const QByteArray bytes = loadExisting(path);
    if (encodedform::detect(bytes) != encodedform::Form::Encoded)
        return false;
    fileio::writeAtomically(path, encodedform::decodeFile(bytes));
    return true;
}
