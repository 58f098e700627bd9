// The announcement service: the text rules, the command line, speech on and off, one
// program at a time, a program that cannot start, and a real run of tools/say.

#include "Announcer.h"
#include "RecordingSpeechProcess.h"
#include "SpeechProcess.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

// The fixed options that every start passes before the single text argument, so a start's
// arguments are these four plus one.
const QStringList kOptions = {"--voice", "violka", "--language", "czech"};

// An announcer with a recording process, its timer stopped so the test flushes by hand.
struct Recorded {
    // The process is moved into the announcer, which then owns it, and a raw pointer is kept so
    // the test can read the recorded starts and end the "program". The timer is stopped first so
    // only the test's own flush calls start anything, and speech is switched on because a new
    // announcer has it off.
    Recorded() {
        auto owned = std::make_unique<RecordingSpeechProcess>();
        process = owned.get();
        announcer = std::make_unique<Announcer>(std::move(owned));
        announcer->stopFlushTimer();
        announcer->setSayProgram("/opt/orvana/say");
        announcer->setSpeechEnabled(true);
    }
    // Not owning: it points at the process owned by `announcer` and is valid only while
    // `announcer` lives.
    RecordingSpeechProcess* process;
    std::unique_ptr<Announcer> announcer;
};

// A speech program that appends its argument count and last argument to a log, then
// waits (at most 10 s) until the file "release" exists beside the log.
QString writeLoggingProgram(const testsupport::TempDir& dir) {
    // The script changes into the temporary folder, takes the last argument through `eval`, and
    // appends "count|last" ended by the \036 separator to `log`. It then polls for `release` every
    // 0.05 s for at most 200 rounds, which is the 10 s limit.
    const QString path = dir.file("say");
    testsupport::writeFile(path, QStringLiteral("#!/bin/sh\n"
                                                "cd '%1' || exit 1\n"
                                                "eval last=\\${$#}\n"
                                                "printf '%s|%s\\036' \"$#\" \"$last\" >> log\n"
                                                "i=0\n"
                                                "while [ ! -e release ] && [ $i -lt 200 ]; do\n"
                                                "    sleep 0.05; i=$((i+1))\n"
                                                "done\n")
                                     .arg(dir.path())
                                     .toUtf8());
    // Owner-only read, write and execute bits, so the script can be started as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class TestAnnouncer : public QObject {
    Q_OBJECT
private slots:
    void mluvLowersOnlyLettersAToZ_data();
    void mluvLowersOnlyLettersAToZ();
    void mluvcasSaysTheTime_data();
    void mluvcasSaysTheTime();
    void flushPassesTheQueueAsOneArgument();
    void defaultProgramIsSayBesideTheExecutable();
    void speechOffStartsNothingAndEmptiesTheQueue();
    void timerDropsTheQueueWithinASecondWhenSpeechIsOff();
    void flushWaitsWhileTheProgramSpeaks();
    void realProgramsRunOneAtATimeInOrder();
    void programThatCannotStartLosesTextsSilently_data();
    void programThatCannotStartLosesTextsSilently();
    void sayWrapperSpeaksCzechIntoAWavFile();
};

// Only ASCII A to Z is lowered. For example, "ČAJ A ŘÍZEK" keeps Č, Ř and Í but lowers A, J, Z, E
// and K, which gives "Čaj a ŘÍzek".
void TestAnnouncer::mluvLowersOnlyLettersAToZ_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("queued");
    QTest::newRow("account opened by name") << "Vybrán host jménem Stůl 1."
                                            << "vybrán host jménem stůl 1.";
    QTest::newRow("upper-case Czech letters stay") << "ČAJ A ŘÍZEK"
                                                   << "Čaj a ŘÍzek";
    QTest::newRow("lower case unchanged") << "systém je připraven."
                                          << "systém je připraven.";
    QTest::newRow("digits and signs unchanged") << "10% - O'K"
                                                << "10% - o'k";
    QTest::newRow("empty") << ""
                           << "";
}

// The first text shows that `mluv` appends to the queue rather than replacing it. Each call
// updates `lastText` and emits `lastTextChanged` once, which gives two signals.
void TestAnnouncer::mluvLowersOnlyLettersAToZ() {
    QFETCH(QString, text);
    QFETCH(QString, queued);
    Recorded r;
    QSignalSpy lastTexts(r.announcer.get(), &Announcer::lastTextChanged);
    r.announcer->mluv("Orvana.");
    r.announcer->mluv(text);
    QCOMPARE(r.announcer->queue(), QStringList({"orvana.", queued}));
    QCOMPARE(r.announcer->lastText(), queued);
    QCOMPARE(lastTexts.size(), 2);
    QCOMPARE(lastTexts.last().at(0).toString(), queued);
}

// The hour loses any leading zero ("09" gives 9), minutes of 00 are left out and seconds are never
// spoken. For example, "0:05:00" gives "Je 0 hodin a 5 minut".
void TestAnnouncer::mluvcasSaysTheTime_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("half past") << "14:30:00"
                               << "Je 14 hodin a 30 minut";
    QTest::newRow("full hour has no minutes") << "14:00:00"
                                              << "Je 14 hodin";
    QTest::newRow("one-digit hour") << "9:00:00"
                                    << "Je 9 hodin";
    QTest::newRow("midnight hour, minutes lose the zero") << "0:05:00"
                                                          << "Je 0 hodin a 5 minut";
    QTest::newRow("two-digit hour with zero") << "09:30:00"
                                              << "Je 9 hodin a 30 minut";
    QTest::newRow("midnight") << "00:00:00"
                              << "Je 0 hodin";
    QTest::newRow("seconds never spoken") << "23:30:59"
                                          << "Je 23 hodin a 30 minut";
}

void TestAnnouncer::mluvcasSaysTheTime() {
    QFETCH(QString, time);
    QFETCH(QString, sentence);
    Recorded r;
    r.announcer->mluvcas(time);
    QCOMPARE(r.announcer->queue(), QStringList{sentence});
    QCOMPARE(r.announcer->lastText(), sentence);
}

// One flush joins every queued text into a single argument, ending each with CRLF. Dashes and
// apostrophes become spaces and '%' becomes " procent", so "10%." is spoken as "10 procent .".
void TestAnnouncer::flushPassesTheQueueAsOneArgument() {
    Recorded r;
    QSignalSpy started(r.announcer.get(), &Announcer::speechStarted);
    QSignalSpy changed(r.announcer.get(), &Announcer::queueChanged);
    r.announcer->mluv("Pivo-světlé");
    r.announcer->mluv("Rock'n'roll, sleva 10%.");
    r.announcer->flush();

    const QString text = "pivo světlé\r\nrock n roll, sleva 10 procent .\r\n";
    QCOMPARE(r.process->starts.size(), 1);
    QCOMPARE(r.process->starts[0].program, QString("/opt/orvana/say"));
    QCOMPARE(r.process->starts[0].arguments, kOptions + QStringList{text});
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0][0].toString(), QString("/opt/orvana/say"));
    QCOMPARE(started[0][1].toStringList(), kOptions + QStringList{text});
    QVERIFY(r.announcer->queue().isEmpty());
    // Three queue changes: the two `mluv` calls and the flush that empties the queue.
    QCOMPARE(changed.size(), 3);
    // The last text is what was queued, not what was spoken.
    QCOMPARE(r.announcer->lastText(), QString("rock'n'roll, sleva 10%."));

    // An empty queue starts nothing.
    r.process->finish();
    // After the program has ended, a flush with an empty queue starts no new program.
    r.announcer->flush();
    QCOMPARE(r.process->starts.size(), 1);
}

// With no program set, the announcer looks for `say` in the executable's folder, and speech starts
// switched off.
void TestAnnouncer::defaultProgramIsSayBesideTheExecutable() {
    Announcer announcer;
    announcer.stopFlushTimer();
    QCOMPARE(announcer.sayProgram(), QCoreApplication::applicationDirPath() + "/say");
    QVERIFY(!announcer.isSpeechEnabled());
}

// With speech off, a flush still empties the queue but starts nothing and leaves the service not
// speaking.
void TestAnnouncer::speechOffStartsNothingAndEmptiesTheQueue() {
    Recorded r;
    r.announcer->setSpeechEnabled(false);
    QSignalSpy started(r.announcer.get(), &Announcer::speechStarted);
    r.announcer->mluv("Správa účtů.");
    r.announcer->mluvcas("14:30:00");
    r.announcer->flush();
    QVERIFY(r.announcer->queue().isEmpty());
    QVERIFY(r.process->starts.isEmpty());
    QCOMPARE(started.size(), 0);
    QVERIFY(!r.announcer->isSpeaking());
}

// With speech off, the running timer alone empties the queue within the 1.5 s allowed here.
void TestAnnouncer::timerDropsTheQueueWithinASecondWhenSpeechIsOff() {
    Recorded r;
    r.announcer->setSpeechEnabled(false);
    r.announcer->startFlushTimer();
    r.announcer->mluv("Diář.");
    QVERIFY(r.announcer->isFlushTimerActive());
    QTRY_VERIFY_WITH_TIMEOUT(r.announcer->queue().isEmpty(), 1500);
    QVERIFY(r.process->starts.isEmpty());
}

// While a program speaks, a flush leaves the queue untouched, so later texts wait in the order
// they came.
void TestAnnouncer::flushWaitsWhileTheProgramSpeaks() {
    Recorded r;
    QSignalSpy ended(r.announcer.get(), &Announcer::speechEnded);
    r.announcer->mluv("Jedna.");
    r.announcer->flush();
    QVERIFY(r.announcer->isSpeaking());

    r.announcer->mluv("Dva.");
    r.announcer->flush();
    r.announcer->mluv("Tři.");
    r.announcer->flush();
    QCOMPARE(r.process->starts.size(), 1);
    QCOMPARE(r.announcer->queue(), QStringList({"dva.", "tři."}));

    // Once the first program has ended, the timer's next flush speaks what waited, in order.
    r.process->finish();
    QCOMPARE(ended.size(), 1);
    QVERIFY(!r.announcer->isSpeaking());
    // `Recorded` stopped the timer, so it is restarted here to show that the timer's own flush
    // picks up the waiting texts after the end.
    r.announcer->startFlushTimer();
    QTRY_COMPARE_WITH_TIMEOUT(r.process->starts.size(), 2, 3000);
    QCOMPARE(r.process->starts[0].arguments.last(), QString("jedna.\r\n"));
    QCOMPARE(r.process->starts[1].arguments.last(), QString("dva.\r\ntři.\r\n"));
    QVERIFY(r.announcer->queue().isEmpty());
}

// A real shell program is used so the one-at-a-time rule is checked against an actual process and
// its real end.
void TestAnnouncer::realProgramsRunOneAtATimeInOrder() {
    testsupport::TempDir dir;
    Announcer announcer;
    announcer.stopFlushTimer();
    announcer.setSpeechEnabled(true);
    announcer.setSayProgram(writeLoggingProgram(dir));
    QSignalSpy started(&announcer, &Announcer::speechStarted);
    QSignalSpy ended(&announcer, &Announcer::speechEnded);

    announcer.mluv("První-zpráva.");
    announcer.flush();
    // The flush returned although the program waits for its release.
    QVERIFY(announcer.isSpeaking());
    // The log appears only once the script is running, so the second text is queued while the
    // first run is still alive.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.file("log")), 5000);
    announcer.mluv("Druhá zpráva.");
    announcer.flush();
    QCOMPARE(started.size(), 1);
    QCOMPARE(announcer.queue(), QStringList{"druhá zpráva."});

    // Creating `release` lets the first run leave its wait loop and end.
    testsupport::writeFile(dir.file("release"), {});
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 5000);
    QVERIFY(!announcer.isSpeaking());
    // The second run finds `release` already there, so it ends at once after logging.
    announcer.flush();
    QCOMPARE(started.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 5000);

    // Each record is "argument count|last argument". The count of 5 is the four options plus the
    // one joined text.
    const QStringList runs = QString::fromUtf8(testsupport::readFile(dir.file("log")))
                                 .split(QChar(0x1e), Qt::SkipEmptyParts);
    QCOMPARE(runs, QStringList({"5|první zpráva.\r\n", "5|druhá zpráva.\r\n"}));
}

// One path that does not exist, and one file that is written but never marked executable.
void TestAnnouncer::programThatCannotStartLosesTextsSilently_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("missing") << "missing/say";
    QTest::newRow("not executable") << "say.txt";
}

void TestAnnouncer::programThatCannotStartLosesTextsSilently() {
    QFETCH(QString, program);
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("say.txt"), "#!/bin/sh\nexit 0\n");
    // Any Qt warning fails the test, which is what "silently" means here.
    QTest::failOnWarning(QRegularExpression(".*"));
    Announcer announcer;
    announcer.stopFlushTimer();
    announcer.setSpeechEnabled(true);
    announcer.setSayProgram(dir.file(program));
    QSignalSpy ended(&announcer, &Announcer::speechEnded);

    announcer.mluv("Orvana.");
    announcer.flush();
    QVERIFY(announcer.queue().isEmpty());
    // Even a failed start emits `speechEnded`, which clears the speaking state so the next flush
    // can try again.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 5000);
    QVERIFY(!announcer.isSpeaking());

    // The service goes on: the next text tries again.
    announcer.mluv("Systém je připraven.");
    announcer.flush();
    QVERIFY(announcer.queue().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 5000);
}

// This runs the real `say` wrapper. It is skipped, not failed, when the binary folder or espeak-ng
// is not there, and the message makes clear that the real program went untested.
void TestAnnouncer::sayWrapperSpeaksCzechIntoAWavFile() {
    const QString binDir = qEnvironmentVariable("ORVANA_BIN_DIR");
    if (binDir.isEmpty())
        QSKIP("ORVANA_BIN_DIR is not set: run this test through ctest");
    const QString say = binDir + "/say";
    QVERIFY2(QFileInfo(say).isExecutable(), qPrintable(say + " is missing or not executable"));
    if (QStandardPaths::findExecutable("espeak-ng").isEmpty())
        QSKIP("espeak-ng is not installed: the real speech program was NOT tested "
              "(apt-get install espeak-ng)");

    testsupport::TempDir dir;
    const QString wav = dir.file("spoken.wav");
    // `ORVANA_SAY_WAV` asks the wrapper to write the speech to this file. The scope guard removes
    // the variable when the test ends, on every path out.
    qputenv("ORVANA_SAY_WAV", wav.toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("ORVANA_SAY_WAV"); });

    Announcer announcer;
    announcer.stopFlushTimer();
    announcer.setSpeechEnabled(true);
    announcer.setSayProgram(say);
    QSignalSpy ended(&announcer, &Announcer::speechEnded);
    announcer.mluv("Vybrán host jménem Stůl 1.");
    announcer.mluvcas("14:30:00");
    announcer.flush();
    // The long 20 s limit leaves time for the real speech program to run.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);

    const QByteArray bytes = testsupport::readFile(wav);
    // A WAV file starts with "RIFF" and has "WAVE" at byte offset 8.
    QVERIFY2(bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE",
             qPrintable(QString("no wav file written by %1").arg(say)));
    // Two sentences at espeak-ng's 22 kHz are far more than a header.
    QVERIFY2(bytes.size() > 20000, qPrintable(QString("wav has only %1 bytes").arg(bytes.size())));
}

QTEST_GUILESS_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
