// The diary's alarm list (Diary.alm): any file loads; every line is kept as it stands, so the
// list written back is the file's lines; an entry whose date-time reads writes it back the same
// way, and a scan at that second rings it without touching the list.
#include "AlarmEntry.h"
#include "AlarmFile.h"
#include "AlarmWatcher.h"
#include "FuzzSupport.h"
#include "LineList.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = fuzzsupport::inputFile("diaryalarms", data, size);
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
