#include "DataDirLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QByteArray readState(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(64);
}

} // namespace

DataDirLock::DataDirLock(const QString& directory)
    : m_path(QDir(directory).filePath(QStringLiteral(".orvana.lock"))) {}

DataDirLock::~DataDirLock() {
    release();
}

bool DataDirLock::acquire(int endingWaitMs) {
    if (isHeld())
        return true;
    const QByteArray native = QFile::encodeName(m_path);
    // Close-on-exec: a program this copy starts (the restarted copy among them) must not
    // inherit the lock and keep it after this copy ended.
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const QDeadlineTimer deadline(endingWaitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            writeState(false);
            return true;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || !holderIsEnding() || deadline.hasExpired()) {
            ::close(fd);
            return false;
        }
        QThread::msleep(50);
    }
}

void DataDirLock::release() {
    if (m_fd < 0)
        return;
    // The file stays: removing it could let two copies lock two different files.
    [[maybe_unused]] const int emptied = ::ftruncate(m_fd, 0);
    ::close(m_fd); // lets go of the lock
    m_fd = -1;
}

void DataDirLock::announceEnding() {
    if (isHeld())
        writeState(true);
}

void DataDirLock::writeState(bool ending) {
    const QByteArray state = QByteArray::number(qint64(::getpid())) + (ending ? " ending\n" : "\n");
    // Only informative: a lock file that cannot be written (opened read-only) still locks.
    if (::ftruncate(m_fd, 0) != 0)
        return;
    [[maybe_unused]] const ssize_t written =
        ::pwrite(m_fd, state.constData(), size_t(state.size()), 0);
}

qint64 DataDirLock::holderPid() const {
    return readState(m_path).split(' ').value(0).trimmed().toLongLong();
}

bool DataDirLock::holderIsEnding() const {
    return readState(m_path).contains("ending");
}
