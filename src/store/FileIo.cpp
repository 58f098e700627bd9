#include "FileIo.h"

#include "StoreError.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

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
    QByteArray data;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw StoreError(path, errnoText(errno));
        }
        if (n == 0)
            break;
        data.append(buf, n);
    }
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
        tmpl = base + QByteArray::number(QRandomGenerator::global()->generate(), 36);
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
