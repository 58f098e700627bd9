#pragma once
// Line list files: one entry per line, read whole and written whole.

#include <QString>
#include <QStringList>

namespace linelist {

// Reads every line. A missing file is an error (StoreError naming the file).
QStringList load(const QString& path);
// Replaces the file with the lines, each ended by CR LF, atomically.
void save(const QString& path, const QStringList& lines, unsigned newFileMode = 0644);

} // namespace linelist
