// One running copy per data directory: a second copy is refused at once, a copy that is ending
// is waited for, and a copy that was killed or started another program leaves no lock behind.

#include "DataDirLock.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using testsupport::TempDir;

class TestDataDirLock : public QObject {
    Q_OBJECT
private slots:
    void secondCopyIsRefusedAtOnce();
    void endingCopyIsWaitedFor();
    void killedCopyLeavesNoLock();
    void startedProgramDoesNotKeepTheLock();
};

void TestDataDirLock::secondCopyIsRefusedAtOnce() {
    TempDir dir;
    DataDirLock first(dir.path());
    QVERIFY(first.acquire());
    DataDirLock second(dir.path());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!second.acquire());
    QVERIFY(clock.elapsed() < 1000); // no waiting for a copy that is not ending
    QVERIFY(!second.isHeld());
    QCOMPARE(second.holderPid(), qint64(::getpid()));
    first.release();
    QVERIFY(second.acquire(0));
}

void TestDataDirLock::endingCopyIsWaitedFor() {
    TempDir dir;
    DataDirLock ending(dir.path());
    QVERIFY(ending.acquire());
    ending.announceEnding();
    DataDirLock restarted(dir.path());
    QVERIFY(restarted.holderIsEnding());
    QVERIFY(!restarted.acquire(100)); // it has not let go within that time

    std::thread end([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ending.release();
    });
    QElapsedTimer clock;
    clock.start();
    const bool acquired = restarted.acquire(10000);
    end.join();
    QVERIFY(acquired);
    QVERIFY(clock.elapsed() >= 250);
    QVERIFY(!restarted.holderIsEnding());
}

void TestDataDirLock::killedCopyLeavesNoLock() {
    TempDir dir;
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        DataDirLock lock(dir.path());
        const char held = lock.acquire(0) ? '1' : '0';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &held, 1);
        for (;;)
            ::pause();
    }
    char held = 0;
    QCOMPARE(::read(ready[0], &held, 1), ssize_t(1));
    QCOMPARE(held, '1');
    DataDirLock next(dir.path());
    QVERIFY(!next.acquire(0));
    QCOMPARE(next.holderPid(), qint64(child));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    QVERIFY(next.acquire(0));
    ::close(ready[0]);
    ::close(ready[1]);
}

void TestDataDirLock::startedProgramDoesNotKeepTheLock() {
    TempDir dir;
    DataDirLock first(dir.path());
    QVERIFY(first.acquire());
    QProcess child;
    child.start("sleep", {"30"});
    QVERIFY(child.waitForStarted());
    first.release();
    DataDirLock next(dir.path());
    QVERIFY(next.acquire(0));
    child.kill();
    child.waitForFinished();
}

QTEST_GUILESS_MAIN(TestDataDirLock)
#include "tst_datadirlock.moc"
