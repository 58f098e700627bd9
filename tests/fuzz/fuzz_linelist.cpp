// Line list reader: any file loads, and its lines written back the way a save writes them give
// the same file with every line ended by CR LF.
#include "Cp1250.h"
#include "FileIo.h"
#include "FuzzSupport.h"
#include "LineList.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = fuzzsupport::inputFile("linelist", data, size);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = linelist::load(path);
    QList<QByteArray> raw;
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')));
        raw.append(cp1250::encode(line));
    }
    FUZZ_CHECK(fileio::joinLines(raw) == fileio::joinLines(fileio::splitLines(bytes)));
    return 0;
}
