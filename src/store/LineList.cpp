/*
 * Load splits the file's bytes into lines and decodes each through cp1250; save encodes each line
 * the same way, joins them and hands the bytes to fileio's atomic write.
 */
#include "LineList.h"

#include "Cp1250.h"
#include "FileIo.h"
#include "StoreError.h"

namespace linelist {

QStringList load(const QString& path) {
    auto bytes = fileio::readIfExists(path);
    // A missing file is an error here, never an empty list.
    if (!bytes)
        throw StoreError(path, QStringLiteral("file not found"));
    QStringList lines;
    for (const QByteArray& raw : fileio::splitLines(*bytes))
        lines.append(cp1250::decode(raw));
    return lines;
}

void save(const QString& path, const QStringList& lines, std::optional<unsigned> exactMode) {
    QList<QByteArray> raw;
    raw.reserve(lines.size());
    for (const QString& l : lines)
        raw.append(cp1250::encode(l));
    fileio::writeAtomically(path, fileio::joinLines(raw), exactMode);
}

} // namespace linelist
