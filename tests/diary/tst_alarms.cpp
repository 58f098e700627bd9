// The alarm watcher driven by a clock of the test's own, and Diary.alm read and written
// through the alarm file.

#include "AlarmFile.h"
#include "AlarmWatcher.h"
#include "StoreError.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>

using testsupport::TempDir;

namespace {

// The ring time most rows use; the other rows are placed relative to it.
const QDateTime Evening(QDate(2024, 3, 9), QTime(19, 30, 0));

// A watcher whose clock the test sets; the texts it rang, in order.
struct Watch {
    AlarmWatcher watcher;
    QDateTime clock;
    QStringList rung;

    Watch() {
        watcher.now = [this] { return clock; };
        QObject::connect(&watcher, &AlarmWatcher::alarm, [this](const QString& t) { rung << t; });
    }
    // Scans as the timer does, twice a second, from `from` for `seconds` seconds.
    void run(const QDateTime& from, int seconds) {
        for (int half = 0; half < seconds * 2; ++half) {
            // Scans fall 250 ms into each half second. For example, from 19:29:57 over 4 seconds
            // the eight scans run from 19:29:57.250 to 19:30:00.750, so 19:30:00 is scanned twice
            // but must ring only once.
            clock = from.addMSecs(half * 500 + 250);
            watcher.scan();
        }
    }
};

QStringList linesOf(const QString& path) {
    // The file ends with CRLF, so splitting leaves an empty last element, which is dropped.
    QStringList lines = QString::fromUtf8(testsupport::readFile(path)).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestAlarms : public QObject {
    Q_OBJECT

private slots:
    void timeTextIsReadBackByTheSameHelper_data();
    void timeTextIsReadBackByTheSameHelper();
    void ringsOnceAtItsSecond_data();
    void ringsOnceAtItsSecond();
    void anAnswerThatScansOrReloadsDoesNotDisturbTheScan();
    void theTimerScansWhileActive();
    void entryNumbersOutsideTheListAreRefused();
    void fileIsReadWhenItExists();
    void unreadableLinesAreKeptAndNeverRing();
    void anAlarmIsWrittenBeforeItIsListed();
    void aTimeThatIsNoTimeWritesNothing_data();
    void aTimeThatIsNoTimeWritesNothing();
    void aFileThatCannotBeWrittenLeavesTheListAsItWas();
};

void TestAlarms::timeTextIsReadBackByTheSameHelper_data() {
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    QTest::newRow("evening") << Evening << "9.3.2024 19:30:00";
    QTest::newRow("morning: two-digit hour")
        << QDateTime(QDate(2024, 12, 1), QTime(7, 5, 9)) << "1.12.2024 07:05:09";
    // At midnight the text is the date with no time part, and parse must read that form back as
    // 00:00.
    QTest::newRow("midnight: the date alone")
        << QDateTime(QDate(2024, 3, 10), QTime(0, 0)) << "10.3.2024";
    QTest::newRow("a second after midnight")
        << QDateTime(QDate(2024, 3, 10), QTime(0, 0, 1)) << "10.3.2024 00:00:01";
}

void TestAlarms::timeTextIsReadBackByTheSameHelper() {
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QCOMPARE(alarmtime::text(when), text);
    QCOMPARE(alarmtime::parse(text), when);
    // An entry built with make and turned into a line must parse back to the same moment.
    QCOMPARE(AlarmEntry::fromLine(AlarmEntry::make(when, "7").line()).when, when);
}

void TestAlarms::ringsOnceAtItsSecond_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QStringList>("rung");
    QTest::newRow("at its second, once")
        << QStringList{"9.3.2024 19:30:00|19"} << Evening.addSecs(-3) << QStringList{"19"};
    // From 19:29:59 the 19:29 entry is already past. The two 19:30 entries ring in list order, not
    // in the order of their times.
    QTest::newRow("two of the same second, in list order")
        << QStringList{"9.3.2024 19:30:00|19", "9.3.2024 19:29:00|18", "9.3.2024 19:30:00|20"}
        << Evening.addSecs(-1) << QStringList{"19", "20"};
    QTest::newRow("midnight, written as the date")
        << QStringList{"10.3.2024|0"} << QDateTime(QDate(2024, 3, 9), QTime(23, 59, 58))
        << QStringList{"0"};
    // Starting one second after the alarm time, the alarm never rings, so missed alarms are not
    // caught up.
    QTest::newRow("past: never") << QStringList{"9.3.2024 19:30:00|19"} << Evening.addSecs(1)
                                 << QStringList{};
    QTest::newRow("same time, another day: never")
        << QStringList{"8.3.2024 19:30:00|19"} << Evening.addSecs(-1) << QStringList{};
    // Lines with no readable date-time stay in the list but never ring.
    QTest::newRow("a line without a date-time is passed over")
        << QStringList{"zítra večer|5", "9.3.2024 19:30:00|19", "no bar at all"}
        << Evening.addSecs(-1) << QStringList{"19"};
}

void TestAlarms::ringsOnceAtItsSecond() {
    QFETCH(QStringList, lines);
    QFETCH(QDateTime, from);
    QFETCH(QStringList, rung);
    Watch w;
    QList<AlarmEntry> entries;
    for (const QString& l : lines)
        entries << AlarmEntry::fromLine(l);
    w.watcher.replaceAll(entries);
    w.run(from, 4);
    QCOMPARE(w.rung, rung);
    // Alarms stay in the list once they have rung.
    QCOMPARE(w.watcher.count(), lines.size());
}

// The handler rescans and empties the list while the watcher is still inside its own scan. It
// moves the clock 600 ms on, which is still the same second.
void TestAlarms::anAnswerThatScansOrReloadsDoesNotDisturbTheScan() {
    // The reminder's message box lets the timer scan again while it is open, and showing the
    // diary reloads the list: the alarms of that second still ring, each once.
    Watch w;
    w.watcher.insert(Evening, "19");
    w.watcher.insert(Evening, "20");
    QObject::connect(&w.watcher, &AlarmWatcher::alarm, [&] {
        w.clock = Evening.addMSecs(600);
        w.watcher.scan();
        w.watcher.replaceAll({});
    });
    w.clock = Evening.addMSecs(100);
    w.watcher.scan();
    QCOMPARE(w.rung, (QStringList{"19", "20"}));
}

void TestAlarms::theTimerScansWhileActive() {
    Watch w;
    w.clock = Evening;
    w.watcher.insert(Evening, "19");
    w.watcher.setActive(true);
    // This test uses the real timer of the watcher, so the alarm rings only after setActive(true).
    QTRY_COMPARE_WITH_TIMEOUT(w.rung, QStringList{"19"}, 2000);
    w.watcher.setActive(false);
    // After deactivation the clock is moved back a second and then forward to the alarm second
    // again. Nothing rings, so no scan ran while the watcher was inactive.
    w.clock = Evening.addSecs(-1);
    QTest::qWait(AlarmWatcher::IntervalMs * 2);
    w.clock = Evening;
    QTest::qWait(AlarmWatcher::IntervalMs * 2);
    QCOMPARE(w.rung, QStringList{"19"});
}

void TestAlarms::entryNumbersOutsideTheListAreRefused() {
    AlarmWatcher watcher;
    watcher.insert(Evening, "19");
    QCOMPARE(watcher.entry(0).text, "19");
    for (int index : {1, -1}) {
        try {
            watcher.entry(index);
            QFAIL("entry outside the list");
        } catch (const std::out_of_range& e) {
            // The message names the refused index, both for 1, one past the end, and for -1.
            QCOMPARE(QString::fromUtf8(e.what()),
                     QString("Unable to get alarm number :%1. Index out of bounds").arg(index));
        }
    }
    // remove refuses the same indexes as entry.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, watcher.remove(1));
    watcher.remove(0);
    QCOMPARE(watcher.count(), 0);
}

void TestAlarms::fileIsReadWhenItExists() {
    TempDir dir;
    AlarmWatcher watcher;
    AlarmFile file(watcher, dir.file("Diary.alm"));
    watcher.insert(Evening, "set in this run");
    // With no file on disk, reload keeps the entry set in this run.
    file.reload();
    QCOMPARE(watcher.count(), 1);
    testsupport::writeFile(file.path(),
                           testsupport::crlfLines({"9.3.2024 19:30:00|19", "10.3.2024|0"}));
    // Once the file exists, reload replaces the list with its lines: the count is 2, not 3.
    file.reload();
    QCOMPARE(watcher.count(), 2);
    QCOMPARE(watcher.entry(1).when, QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    QCOMPARE(watcher.entry(1).text, "0");
}

void TestAlarms::unreadableLinesAreKeptAndNeverRing() {
    TempDir dir;
    Watch w;
    AlarmFile file(w.watcher, dir.file("Diary.alm"));
    // The first two lines have no valid date-time. The third is valid, and its text is everything
    // after the first bar.
    const QStringList stored{"31.2.2024 10:00:00|3", "nesmysl", "9.3.2024 19:30:00|x|y"};
    testsupport::writeFile(file.path(), testsupport::crlfLines(stored));
    file.reload();
    QCOMPARE(w.watcher.entry(2).text, "x|y");
    file.setAlarm(Evening.date(), "19:31:00", "19");
    // setAlarm writes the stored lines back unchanged and adds the new one at the end.
    QCOMPARE(linesOf(file.path()), stored + QStringList{"9.3.2024 19:31:00|19"});
    // The run covers 62 seconds from 19:29:59, reaching both 19:30:00 and 19:31:00, so both valid
    // entries ring in time order.
    w.run(Evening.addSecs(-1), 62);
    QCOMPARE(w.rung, (QStringList{"x|y", "19"}));
}

void TestAlarms::anAlarmIsWrittenBeforeItIsListed() {
    TempDir dir;
    AlarmWatcher watcher;
    // The folder of the file is made when it is missing.
    AlarmFile file(watcher, dir.file("Orvana/Diary.alm"));
    file.setAlarm(QDate(2024, 3, 9), "19:30:00", "19");
    file.setAlarm(QDate(2024, 3, 10), "00:00:00", "0");
    // The spaces around the time are trimmed, and the hour is written with two digits as 07.
    file.setAlarm(QDate(2024, 3, 10), " 7:05:00 ", "7");
    QCOMPARE(linesOf(file.path()),
             (QStringList{"9.3.2024 19:30:00|19", "10.3.2024|0", "10.3.2024 07:05:00|7"}));
    QCOMPARE(watcher.count(), 3);
    QCOMPARE(watcher.entry(2).when, QDateTime(QDate(2024, 3, 10), QTime(7, 5)));
}

// Every row must be refused: an hour out of range, words, nothing, a full date-time, and a bar
// that would split the stored line.
void TestAlarms::aTimeThatIsNoTimeWritesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("hour 25") << "25:00:00";
    QTest::newRow("words") << "večer";
    QTest::newRow("empty") << "";
    QTest::newRow("a second date") << "10.3.2024 19:00:00";
    QTest::newRow("a bar") << "19:00:00|x";
}

void TestAlarms::aTimeThatIsNoTimeWritesNothing() {
    QFETCH(QString, typed);
    TempDir dir;
    AlarmWatcher watcher;
    AlarmFile file(watcher, dir.file("Diary.alm"));
    file.setAlarm(QDate(2024, 3, 9), "19:30:00", "19");
    const QByteArray before = testsupport::readFile(file.path());
    try {
        file.setAlarm(QDate(2024, 3, 9), typed, "20");
        QFAIL("accepted");
    } catch (const InvalidAlarmTime& e) {
        // The exception keeps the text exactly as it was typed.
        QCOMPARE(e.typed(), typed);
    }
    // Neither the file nor the list changes when the time is refused.
    QCOMPARE(testsupport::readFile(file.path()), before);
    QCOMPARE(watcher.count(), 1);
}

void TestAlarms::aFileThatCannotBeWrittenLeavesTheListAsItWas() {
    TempDir dir;
    // A plain file stands where the folder of Diary.alm should be, so the folder cannot be created
    // and the write fails.
    testsupport::writeFile(dir.file("plain"), "a file, not a folder");
    AlarmWatcher watcher;
    AlarmFile file(watcher, dir.file("plain/Diary.alm"));
    QVERIFY_THROWS_EXCEPTION(StoreError, file.setAlarm(QDate(2024, 3, 9), "19:30:00", "19"));
    // The StoreError leaves the list empty, because the alarm is listed only after it has been
    // written.
    QCOMPARE(watcher.count(), 0);
}

// The timer test needs an event loop, which this macro provides without widgets.
QTEST_GUILESS_MAIN(TestAlarms)
#include "tst_alarms.moc"
