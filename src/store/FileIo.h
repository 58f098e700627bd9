#pragma once
// Whole-file reads and crash-safe writes for the data files: a whole file replaced through a
// temporary file, or a large file changed in place behind a rollback file.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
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

// What tells one state of a file from another without reading it: every write through
// this namespace changes it, and so does any other program's.
struct Identity {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const Identity&) const = default;
};
Identity identityOf(const QString& path);

// Bytes to write at an offset of a file.
struct Patch {
    qsizetype offset = 0;
    QByteArray bytes;
};

// Changes an existing file in place: each patch is written at its offset and the file is cut
// or extended to newSize. Before the file is touched, the bytes about to be overwritten and
// the old size go to a rollback file beside it (".<name>.rollback"), flushed to disk; only
// when the file is flushed too is the rollback file removed. So a crash at any moment leaves
// the old file or the new one: recover() undoes a change that did not finish. A failure is a
// StoreError, and the file is then as it was.
void writeInPlace(const QString& path, const QList<Patch>& patches, qsizetype newSize);

// Undoes a change in place that a crash interrupted (a complete rollback file is applied; an
// incomplete one means the file was not touched yet and is dropped). Every reader calls it
// before reading a file that may be changed in place. StoreError when it cannot.
void recover(const QString& path);
QString rollbackPath(const QString& path);

// Called after each step of writeInPlace ("rollback saved", "file changed", "rollback
// removed"); a test throws from it to stop a change the way a crash would.
extern std::function<void(const char* step)> afterStep;

// Splits file bytes into lines at LF, dropping one CR before each LF. A last line without
// a line end still counts; an empty file has no lines.
QList<QByteArray> splitLines(const QByteArray& bytes);

// Joins lines, each followed by CR LF.
QByteArray joinLines(const QList<QByteArray>& lines);

} // namespace fileio
