// The process's memory is closed to others once main has protected it.

#include "ProcessProtection.h"

#include <QTest>

#include <sys/prctl.h>

namespace {

// What the kernel says of the process (this kernel's /proc/self/status has no line for it).
int dumpable() {
    return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
}

} // namespace

class TestProcessProtection : public QObject {
    Q_OBJECT

private slots:
    void processIsNotDumpable();
};

void TestProcessProtection::processIsNotDumpable() {
    QCOMPARE(dumpable(), 1); // as every process starts
    QVERIFY(platform::protectProcessMemory());
    QCOMPARE(dumpable(), 0);
}

QTEST_GUILESS_MAIN(TestProcessProtection)
#include "tst_processprotection.moc"
