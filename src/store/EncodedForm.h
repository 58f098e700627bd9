#pragma once
// The encoded form of orvconfig.cfg: every line enciphered on its own with the password
// cipher, the lines kept in order.
//
// An enciphered byte can equal CR, LF or NUL (Czech letters do that), which would split
// or cut the line when the file is read back. Such bytes are therefore escaped in the
// stored line with DLE (0x10): stored "DLE x" stands for the enciphered byte x - 0x40, and
// the bytes escaped are NUL (DLE '@'), LF (DLE 'J'), CR (DLE 'M') and DLE itself (DLE 'P').
// A line without those bytes is stored exactly as enciphered, with the plain line's length.
// On reading, a DLE followed by anything else stands for itself, so a file enciphered
// without escapes still reads back wherever its lines were not split.
//
// The marker [Global] EncodeTest=OK tells the forms apart: a plain file shows it, an
// encoded one shows it only after deciphering. Whole-file operations test it first and
// refuse to encode an encoded file or to decode a plain one, so a file is never garbled.

#include <QByteArray>
#include <QString>

namespace encodedform {

enum class Form {
    Plain,    // marker readable as it is
    Encoded,  // marker readable after deciphering
    Unmarked, // no marker either way (treated as plain, never encoded)
};

QByteArray encodeLine(const QByteArray& plain);
QByteArray decodeLine(const QByteArray& stored);
QByteArray encodeFile(const QByteArray& plainBytes);
QByteArray decodeFile(const QByteArray& storedBytes);

// True when the file's content shows [Global] EncodeTest=OK as it is.
bool hasMarker(const QByteArray& bytes);
Form detect(const QByteArray& bytes);

} // namespace encodedform

// Encodes orvconfig.cfg (the file at path) in place, leaving it private (ConfigAccess::FileMode).
// Refused (false, nothing written) unless the file is in plain form with the marker. A missing
// file is a StoreError.
bool zakodovat(const QString& path);
// Decodes it in place. Refused (false) unless the file is in encoded form.
bool dekodovat(const QString& path);
