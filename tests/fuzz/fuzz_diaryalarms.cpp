// The diary's alarm list (Diary.alm): any file loads; every line is kept as it stands, so the
// list written back is the file's lines; an entry whose date-time reads writes it back the same
// way, and a scan at that second rings it without touching the list.
#include "AlarmEntry.h"
#include "AlarmFile.h"
#include "AlarmWatcher.h"
#include "FuzzSupport.h"
#include "LineList.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString& scratchPath() {
    static const QString path =
        QDir::tempPath() + QStringLiteral("/fuzz-diaryalarms-%1.alm").arg(::getpid());
    [[maybe_unused]] static const int removal = std::atexit([] { QFile::remove(path); });
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = scratchPath();
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    AlarmWatcher watcher;
    AlarmFile file(watcher, path);
    file.reload();
    const QStringList lines = linelist::load(path);
    FUZZ_CHECK(watcher.count() == lines.size());
    int rung = 0;
    QObject::connect(&watcher, &AlarmWatcher::alarm, [&](const QString&) { ++rung; });
    for (int i = 0; i < watcher.count(); ++i) {
        const AlarmEntry& e = watcher.entry(i);
        FUZZ_CHECK(e.line() == lines[i]);
        if (!e.when.isValid())
            continue;
        FUZZ_CHECK(alarmtime::parse(alarmtime::text(e.when)) == e.when);
        if (i == 0) {
            watcher.now = [when = e.when] { return when; };
            watcher.scan();
            FUZZ_CHECK(rung >= 1);
        }
    }
    FUZZ_CHECK(watcher.count() == lines.size());
    return 0;
}
