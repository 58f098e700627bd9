#pragma once
// Lossless conversion between Windows-1250 bytes (the data files) and QString (memory).

#include <QByteArray>
#include <QString>

namespace cp1250 {

// Every byte value decodes to one character. The five bytes that Windows-1250 leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) decode to the C1 control characters of the
// same value, so they come back unchanged through encode().
QString decode(const QByteArray& bytes);

// Characters that Windows-1250 cannot hold become '?'.
QByteArray encode(const QString& text);

// True when every character of the text has a Windows-1250 byte.
bool canEncode(const QString& text);

} // namespace cp1250
