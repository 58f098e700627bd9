#pragma once
// Line list files: one entry per line, read whole and written whole.

#include <QString>
#include <QStringList>
#include <optional>

namespace linelist {

// Reads every line. A missing file is an error (StoreError naming the file).
QStringList load(const QString& path);
// Replaces the file with the lines, each ended by CR LF, atomically.
// exactMode: see fileio::writeAtomically.
void save(const QString& path, const QStringList& lines,
          std::optional<unsigned> exactMode = std::nullopt);

} // namespace linelist
