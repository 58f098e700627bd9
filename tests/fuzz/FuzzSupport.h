#pragma once
// What the fuzz targets share: a property that does not hold ends the run with the input
// saved, as a crash does; a scratch file for readers that take a path.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__,        \
                         #condition);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzzsupport {

// Writes the input to a file of this process's own in the temporary folder (named after
// `name`, removed when the run ends) and returns its path.
inline const QString& inputFile(const char* name, const uint8_t* data, size_t size) {
    static const QString path =
        QDir::tempPath() + QStringLiteral("/fuzz-%1-%2").arg(QLatin1String(name)).arg(::getpid());
    // Registered once the path stands, so it runs before the path is destroyed.
    [[maybe_unused]] static const int removal = std::atexit([] { QFile::remove(path); });
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    return path;
}

} // namespace fuzzsupport
