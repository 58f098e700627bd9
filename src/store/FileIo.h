#pragma once
// Whole-file reads and crash-safe whole-file writes for the data files.

#include <QByteArray>
#include <QString>
#include <optional>

namespace fileio {

// Reads the whole file. std::nullopt when it does not exist; StoreError when it exists
// but cannot be read.
std::optional<QByteArray> readIfExists(const QString& path);

// Replaces the file with the bytes: a temporary file in the same folder is written,
// flushed to disk and renamed over the old one, so the file is either the old or the new
// one, never a mix. On failure nothing changes and StoreError names the file and reason.
// Without exactMode a new file is created as any program creates one (read and write for
// all, less the process's umask) and an existing one keeps its permissions. With exactMode
// the file has exactly that mode afterwards, whatever it had before (a private file such as
// the users' passwords).
void writeAtomically(const QString& path, const QByteArray& bytes,
                     std::optional<unsigned> exactMode = std::nullopt);

// Splits file bytes into lines at LF, dropping one CR before each LF. A last line without
// a line end still counts; an empty file has no lines.
QList<QByteArray> splitLines(const QByteArray& bytes);

// Joins lines, each followed by CR LF.
QByteArray joinLines(const QList<QByteArray>& lines);

} // namespace fileio
