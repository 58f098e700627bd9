#pragma once
// Small fixtures shared by the tests: temporary data directories and raw file access.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <sys/resource.h>

namespace testsupport {

// A temporary folder that is kept on disk when the current test failed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    QString path() const { return m_dir.path(); }
    // Path of a file in the folder ("a/b.txt" creates nothing; see writeFile).
    QString file(const QString& relative) const { return m_dir.path() + '/' + relative; }
    // Data-directory prefix of the folder: its path ending in '/'.
    QString prefix() const { return m_dir.path() + '/'; }

private:
    QTemporaryDir m_dir;
};

// While it lives, no file this process writes may grow beyond `bytes`: a full disk for every
// write (root included), failing with EFBIG instead of the signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// While it lives, this thread opens files as an ordinary user: a test run by root (whom no
// file mode stops) takes the file-system identity of "nobody", so that a read-only folder or a
// file without read permission, made with chmod, is refused as it would be to the bar's
// user. A test run by an ordinary user is refused by the modes as they are.
class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool m_switched = false;
};

// Writes raw bytes to a file, creating parent folders.
void writeFile(const QString& path, const QByteArray& bytes);
// Reads a whole file; an empty array when it does not exist.
QByteArray readFile(const QString& path);
// Joins lines with CR LF after every line; the text is converted to Windows-1250.
QByteArray crlfLines(const QStringList& lines);
// Bytes that are no text file at all: a fixed pseudo-random sequence of that size.
QByteArray garbage(int size);
// Each line of the text enciphered as the encoded data file is, but with a key not the
// program's, ended by CR LF.
QByteArray withWrongKey(const QByteArray& plain);
// The source tree (for shipped data).
QString sourceDir();
// The demo bar's data files copied into the folder.
void copyDemoBar(const QString& to);

} // namespace testsupport
