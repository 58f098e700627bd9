// Line list reader: any file loads, and its lines written back the way a save writes them give
// the same file with every line ended by CR LF.
#include "Cp1250.h"
#include "FileIo.h"
#include "FuzzSupport.h"
#include "LineList.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

// The file each input is written to, removed when the run ends.
const QString& scratchPath() {
    static const QString path =
        QDir::tempPath() + QStringLiteral("/fuzz-linelist-%1.dat").arg(::getpid());
    // Registered once the path stands, so it runs before the path is destroyed.
    [[maybe_unused]] static const int removal = std::atexit([] { QFile::remove(path); });
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = scratchPath();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(bytes) == bytes.size());
    }
    const QStringList lines = linelist::load(path);
    QList<QByteArray> raw;
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')));
        raw.append(cp1250::encode(line));
    }
    FUZZ_CHECK(fileio::joinLines(raw) == fileio::joinLines(fileio::splitLines(bytes)));
    return 0;
}
