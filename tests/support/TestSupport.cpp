/*
 * Implements the shared test fixtures: a temporary folder kept after a failure, scoped limits on
 * file size and on file-system identity that undo themselves in their destructors, raw file
 * reading and writing, and deterministic test data (Windows-1250 CR LF text, pseudo-random bytes,
 * lines enciphered with a foreign key).
 */
#include "TestSupport.h"

#include "Cp1250.h"
#include "FileIo.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/fsuid.h>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir() = default;

TempDir::~TempDir() {
    // Decided at destruction, after the test's checks have run, so a failed test leaves its folder
    // behind.
    m_dir.setAutoRemove(!QTest::currentTestFailed());
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
    // process; the old handler is kept for the destructor.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = m_old;
    // Only the soft limit drops; the hard limit stays, so the destructor may raise it again.
    lowered.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
        qFatal("cannot set a file size limit");
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

AsOrdinaryUser::AsOrdinaryUser() {
    if (::geteuid() != 0)
        return;
    constexpr unsigned Nobody = 65534;
    ::setfsgid(Nobody);
    ::setfsuid(Nobody);
    // setfsuid answers with the previous identity: asking again tells whether it changed.
    if (unsigned(::setfsuid(Nobody)) != Nobody)
        qFatal("cannot take the file-system identity of an ordinary user");
    m_switched = true;
}

AsOrdinaryUser::~AsOrdinaryUser() {
    if (!m_switched)
        return;
    ::setfsuid(0);
    ::setfsgid(0);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray crlfLines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += cp1250::encode(line);
        // Every line gets CR LF, the last included: {"a","b"} gives "a\r\nb\r\n".
        out += "\r\n";
    }
    return out;
}

QString sourceDir() {
    // ctest sets it; a test binary run by hand falls back to the tree it was built from.
    return qEnvironmentVariable("ORVANA_SOURCE_DIR", QStringLiteral(ORVANA_SOURCE_TREE));
}

void copyDemoBar(const QString& to) {
    // "/." copies the folder's contents, hidden files too, into `to` rather than a subfolder.
    QCOMPARE(QProcess::execute("cp", {"-r", sourceDir() + "/data/demo/.", to}), 0);
}

QByteArray garbage(int size) {
    QByteArray out(size, Qt::Uninitialized);
    // A fixed seed gives the same bytes for the same size on every run; each byte is the state's
    // low eight bits.
    quint32 x = 2463534242u; // xorshift32
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return out;
}

QByteArray withWrongKey(const QByteArray& plain) {
    const QByteArray key = "notourkey";
    QByteArray out;
    for (QByteArray line : fileio::splitLines(plain)) {
        for (qsizetype i = 0; i < line.size(); ++i)
            line[i] = char(line[i] + key[i % key.size()]);
        out += line + "\r\n";
    }
    return out;
}

} // namespace testsupport
