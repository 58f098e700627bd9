#pragma once
// Product codes: what the code field lets a user type, what the store can hold as the prefix
// of an item's keys, when two codes name one record, and the list of every named code.

#include <QString>
#include <QStringList>

class IniFile;

namespace productcode {

// The code field's filter: control codes, the blank, '#', digits, '<' ... '@', letters A-Z
// and a-z, '_' and the three Windows-1250 characters 0x80, 0x89, 0x8A pass; anything else
// (characters Windows-1250 has no byte for included) is refused.
bool isTypable(QChar c);
// The text without its refused characters.
QString typable(const QString& text);

// Why the store cannot hold the code as a key prefix, or an empty text when it can: an
// empty code, blanks around it, a line break or another control character, '[', ']', '=',
// ';', or a character Windows-1250 has no byte for would break or hide the lines of
// orvconfig.cfg.
QString problem(const QString& code);

// Two codes name one record when they differ at most in letter case: the store matches key
// names without regard to case.
bool sameRecord(const QString& a, const QString& b);

// The key names of [Catalog] in file order, all of them (the store's own listing stops at
// IniFile::KeyListLimit characters, which a few hundred barcodes fill).
QStringList catalogKeys(const IniFile& config);

// The code list: every code (the text of a [Catalog] key before its first '_') whose _Name
// is not empty, once per record, sorted (see lessThan).
QStringList codeList(const IniFile& config);
// The code list's order: without regard to letter case, then by the exact text.
bool lessThan(const QString& a, const QString& b);

} // namespace productcode
