#include "FileIo.h"

#include "FileTidy.h"
#include "StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

// Ends every temporary name, so that start-up can tell the program's leftovers from anything
// else a user keeps in the folder.
constexpr char TemporarySuffix[] = ".orvtmp";

QString errnoText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

} // namespace

std::optional<QByteArray> readIfExists(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    Fd fd(::open(native.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // A path under something that is not a folder cannot exist either.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw StoreError(path, errnoText(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw StoreError(path, errnoText(errno));
    if (S_ISDIR(st.st_mode))
        throw StoreError(path, QStringLiteral("is a directory, not a file"));
    // Read straight into a buffer of the file's size (a large file is not copied on growing);
    // a file that grows meanwhile is read to its end all the same.
    QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == data.size())
            data.resize(got + 65536);
        const ssize_t n = ::read(fd.get(), data.data() + got, size_t(data.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw StoreError(path, errnoText(errno));
        }
        if (n == 0)
            break;
        got += n;
    }
    data.truncate(got);
    return data;
}

void writeAtomically(const QString& path, const QByteArray& bytes,
                     std::optional<unsigned> exactMode) {
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray base = QFile::encodeName(info.absolutePath() + "/." + info.fileName() + '.');

    std::optional<mode_t> mode;
    if (exactMode)
        mode = static_cast<mode_t>(*exactMode);
    struct stat st {};
    if (::stat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw StoreError(path, QStringLiteral("is a directory, not a file"));
        if (!mode)
            mode = st.st_mode & 07777;
    }

    // The temporary file is created with 0666 so that the kernel applies the umask (or the
    // folder's default ACL) to a new file; a private file never gets a wider mode than its own.
    const mode_t createMode = exactMode ? static_cast<mode_t>(*exactMode & 0666) : 0666;
    QByteArray tmpl;
    int rawFd = -1;
    for (int attempt = 0; rawFd < 0 && attempt < 100; ++attempt) {
        tmpl = base + QByteArray::number(QRandomGenerator::global()->generate(), 36) +
               TemporarySuffix;
        rawFd = ::open(tmpl.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (rawFd < 0 && errno != EEXIST)
            break;
    }
    Fd fd(rawFd);
    if (fd.get() < 0)
        throw StoreError(path, QStringLiteral("cannot write: ") + errnoText(errno));

    auto fail = [&](int err) {
        ::unlink(tmpl.constData());
        throw StoreError(path, QStringLiteral("cannot write: ") + errnoText(err));
    };

    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd.get(), p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        p += n;
        left -= n;
    }
    if (mode && ::fchmod(fd.get(), *mode) != 0)
        fail(errno);
    if (::fsync(fd.get()) != 0)
        fail(errno);
    if (::close(fd.release()) != 0)
        fail(errno);
    if (::rename(tmpl.constData(), target.constData()) != 0)
        fail(errno);

    // Make the rename itself durable.
    Fd dir(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

std::function<void(const char* step)> afterStep;

namespace {

void step(const char* name) {
    if (afterStep)
        afterStep(name);
}

void writeAll(int fd, const char* data, qsizetype size, qsizetype offset,
              const std::function<void(int)>& fail) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, static_cast<size_t>(size), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        data += n;
        size -= n;
        offset += n;
    }
}

void syncFolder(const QString& path) {
    Fd dir(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                  O_RDONLY | O_DIRECTORY));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

quint64 checksum(const QByteArray& bytes) {
    quint64 hash = 14695981039346656037ULL; // FNV-1a
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

constexpr char RollbackMagic[] = "ORVANA-ROLLBACK-1\n";

void appendNumber(QByteArray& out, quint64 value) {
    for (int i = 0; i < 8; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool takeNumber(const QByteArray& in, qsizetype& at, quint64& value) {
    if (at + 8 > in.size())
        return false;
    value = 0;
    for (int i = 0; i < 8; ++i)
        value |= quint64(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 8;
    return true;
}

// Reads `size` bytes at `offset` (fewer at the end of the file).
QByteArray readAt(int fd, qsizetype offset, qsizetype size, const std::function<void(int)>& fail) {
    QByteArray out(size, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < size) {
        const ssize_t n =
            ::pread(fd, out.data() + got, static_cast<size_t>(size - got), offset + got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            break;
        got += n;
    }
    out.truncate(got);
    return out;
}

} // namespace

Identity identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return Identity{true,
                    quint64(st.st_dev),
                    quint64(st.st_ino),
                    qint64(st.st_size),
                    qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                    qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

QString rollbackPath(const QString& path) {
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".rollback");
}

void writeInPlace(const QString& path, const QList<Patch>& patches, qsizetype newSize) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray rollback = QFile::encodeName(rollbackPath(path));
    auto fail = [&](int err) {
        throw StoreError(path, QStringLiteral("cannot write: ") + errnoText(err));
    };

    Fd fd(::open(target.constData(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0)
        fail(errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        fail(errno);
    const qsizetype oldSize = st.st_size;

    // 1. What the change overwrites, and the old size, saved and flushed first.
    // A file that gets shorter loses its end to the cut: those bytes are saved as well, or
    // undoing the change would bring the old length back filled with zeros.
    QList<std::pair<qsizetype, qsizetype>> regions; // offset, length of old bytes to keep
    for (const Patch& patch : patches)
        regions.append({patch.offset, std::clamp<qsizetype>(oldSize - patch.offset, 0,
                                                            patch.bytes.size())});
    if (newSize < oldSize)
        regions.append({newSize, oldSize - newSize});
    QByteArray saved = RollbackMagic;
    appendNumber(saved, quint64(oldSize));
    appendNumber(saved, quint64(regions.size()));
    for (const auto& [offset, length] : regions) {
        const QByteArray old = length > 0 ? readAt(fd.get(), offset, length, fail) : QByteArray();
        appendNumber(saved, quint64(offset));
        appendNumber(saved, quint64(old.size()));
        saved += old;
    }
    appendNumber(saved, checksum(saved));
    {
        Fd out(::open(rollback.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        auto failSaving = [&](int err) {
            ::unlink(rollback.constData());
            fail(err);
        };
        if (out.get() < 0)
            fail(errno);
        writeAll(out.get(), saved.constData(), saved.size(), 0, failSaving);
        if (::fsync(out.get()) != 0)
            failSaving(errno);
    }
    syncFolder(path);
    step("rollback saved");

    // 2. The file changed in place. A failure here puts the old bytes back at once.
    auto failChanging = [&](int err) {
        try {
            recover(path);
        } catch (...) {
        }
        fail(err);
    };
    for (const Patch& patch : patches)
        writeAll(fd.get(), patch.bytes.constData(), patch.bytes.size(), patch.offset, failChanging);
    if (::ftruncate(fd.get(), newSize) != 0)
        failChanging(errno);
    if (::fsync(fd.get()) != 0)
        failChanging(errno);
    step("file changed");

    // 3. Done: the rollback file goes, durably, so that it can never undo this change.
    ::unlink(rollback.constData());
    syncFolder(path);
    step("rollback removed");
}

void recover(const QString& path) {
    const QString rollbackFile = rollbackPath(path);
    const auto saved = readIfExists(rollbackFile);
    if (!saved)
        return;
    const QByteArray rollback = QFile::encodeName(rollbackFile);
    const QByteArray& in = *saved;
    // An incomplete rollback file was still being written: the file itself was not touched.
    const qsizetype body = in.size() - 8;
    qsizetype at = qsizetype(sizeof RollbackMagic) - 1;
    quint64 sum = 0;
    qsizetype sumAt = body;
    if (body < at || !in.startsWith(RollbackMagic) || !takeNumber(in, sumAt, sum) ||
        sum != checksum(in.left(body))) {
        ::unlink(rollback.constData());
        syncFolder(path);
        return;
    }
    auto fail = [&](int err) {
        throw StoreError(path,
                         QStringLiteral("cannot undo an interrupted change: ") + errnoText(err));
    };
    // Every number is checked before the file is touched: sizes and offsets past any real data
    // file, or saved bytes past the end of the rollback file, refuse the whole rollback.
    constexpr quint64 Largest = quint64(1) << 40;
    struct Saved {
        qsizetype offset;
        qsizetype at;
        qsizetype length;
    };
    QList<Saved> regions;
    quint64 oldSize = 0;
    quint64 count = 0;
    if (!takeNumber(in, at, oldSize) || !takeNumber(in, at, count) || oldSize > Largest)
        fail(EINVAL);
    for (quint64 i = 0; i < count; ++i) {
        quint64 offset = 0;
        quint64 length = 0;
        if (!takeNumber(in, at, offset) || !takeNumber(in, at, length) || offset > Largest ||
            length > quint64(body - at))
            fail(EINVAL);
        regions.append({qsizetype(offset), at, qsizetype(length)});
        at += qsizetype(length);
    }
    Fd fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0)
        fail(errno);
    for (const Saved& r : std::as_const(regions))
        writeAll(fd.get(), in.constData() + r.at, r.length, r.offset, fail);
    if (::ftruncate(fd.get(), qsizetype(oldSize)) != 0 || ::fsync(fd.get()) != 0)
        fail(errno);
    ::unlink(rollback.constData());
    syncFolder(path);
}

bool isTemporaryName(const QString& fileName) {
    // ".<name>.<random in base 36>.orvtmp"
    static const QRegularExpression current(QStringLiteral("^\\..+\\.[0-9a-z]{1,7}\\.orvtmp$"));
    if (current.match(fileName).hasMatch())
        return true;
    // Earlier versions wrote ".<name>.<random>" without the suffix: recognised for the files
    // they wrote only, so that nothing of a user's that merely looks alike is taken.
    static const QRegularExpression earlier(QStringLiteral(
        "^\\.(orvconfig\\.cfg|orvclients\\.dat|orvsold\\.dat|security\\.dat|Timers\\.dat|"
        "report\\.dat|diary\\.dat|default\\.tpl)\\.[0-9a-z]{1,7}$"));
    return earlier.match(fileName).hasMatch();
}

Tidied tidyFolder(const QString& folder) {
    Tidied tidied;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    static const QRegularExpression rollback(QStringLiteral("^\\.(.+)\\.rollback$"));
    for (const QString& name : names) {
        if (const auto m = rollback.match(name); m.hasMatch()) {
            const QString file = dir.filePath(m.captured(1));
            recover(file);
            tidied.recovered.append(file);
        } else if (isTemporaryName(name)) {
            const QString file = dir.filePath(name);
            if (::unlink(QFile::encodeName(file).constData()) == 0)
                tidied.removed.append(file);
        }
    }
    if (!tidied.removed.isEmpty())
        syncFolder(folder + QStringLiteral("/."));
    return tidied;
}

QList<QByteArray> splitLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype lf = bytes.indexOf('\n', start);
        qsizetype end = lf < 0 ? bytes.size() : lf;
        qsizetype len = end - start;
        if (lf >= 0 && len > 0 && bytes[end - 1] == '\r')
            --len;
        lines.append(bytes.mid(start, len));
        if (lf < 0)
            break;
        start = lf + 1;
    }
    return lines;
}

QByteArray joinLines(const QList<QByteArray>& lines) {
    QByteArray out;
    qsizetype size = 0;
    for (const QByteArray& l : lines)
        size += l.size() + 2;
    out.reserve(size);
    for (const QByteArray& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

} // namespace fileio
