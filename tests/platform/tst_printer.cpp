// The CUPS printer against a real scheduler of the test's own (its own configuration, socket
// and spool in a temporary folder, so the machine's printers are left alone), with a
// text-only queue in Windows-1250 that prints into a file; and the printer word wrap.

#include "Cp1250.h"
#include "CupsScheduler.h"
#include "Printer.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <cups/cups.h>

namespace {

using testsupport::Cupsd;
using testsupport::Lpadmin;
const QString TextOnlyDriver = QStringLiteral("/usr/share/cups/drv/cupsfilters.drv");
const QString TextFilter = QStringLiteral("/usr/lib/cups/filter/texttotext");

// Waits until the queue has no pending job; returns the state and title of its finished jobs.
QList<std::pair<ipp_jstate_t, QString>> finishedJobs(const QString& queue) {
    // Polls every 50 ms for up to 20 seconds; when the deadline passes, it still reads the
    // finished jobs, so a stuck job fails the job count instead of hanging the test.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        cups_job_t* jobs = nullptr;
        // With myjobs 0 the jobs of every user are counted; cupsFreeJobs is called on each poll,
        // also when the count is 0.
        const int active =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, qPrintable(queue), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0)
            break;
        QThread::msleep(50);
    }
    // Read only after the wait, so the job printLines submitted has left the active list and shows
    // the state it ended in, which the test compares with IPP_JSTATE_COMPLETED.
    cups_job_t* jobs = nullptr;
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, qPrintable(queue), 0, CUPS_WHICHJOBS_COMPLETED);
    QList<std::pair<ipp_jstate_t, QString>> result;
    for (int i = 0; i < n; ++i)
        result.append({jobs[i].state, QString::fromUtf8(jobs[i].title)});
    cupsFreeJobs(n, jobs);
    return result;
}

} // namespace

// initTestCase starts one private scheduler for all the slots; each printing slot adds its own
// queue and removes it again, so no default queue carries over into the next slot.
class TestPrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void printsTheLinesAsOneTextJob();
    void failuresAreClearErrors_data();
    void failuresAreClearErrors();
    void wrap_data();
    void wrap();

private:
    // Declared before m_scheduler, so it is destroyed after it: the scheduler's configuration,
    // socket and spool folder outlive the scheduler object.
    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<testsupport::CupsScheduler> m_scheduler;

    // A text-only queue printing Windows-1250 with CR LF into the scheduler's output(queue).
    QString addTextQueue(const QString& queue, bool makeDefault) const {
        // No pagination, no form feed and zero margins, so the output file holds only the encoded
        // lines, each ended with CR LF; printsTheLinesAsOneTextJob compares that file byte for
        // byte. An empty result means the queue was added; otherwise it holds the error.
        return m_scheduler->addQueue(queue, "drv:///cupsfilters.drv/textonly.ppd",
                                     {"PrinterEncoding=WINDOWS-1250", "NewlineCharacters=CRLF",
                                      "Pagination=False", "SendFF=False", "page-left=0",
                                      "page-right=0", "page-top=0", "page-bottom=0"},
                                     makeDefault);
    }
};

void TestPrinter::initTestCase() {
    // One missing tool or file skips every slot; nothing has been started at that point, so
    // cleanupTestCase finds m_scheduler null.
    for (const QString& needed : {Cupsd, Lpadmin, TextOnlyDriver, TextFilter})
        if (!QFileInfo::exists(needed))
            QSKIP(qPrintable("CUPS IS NOT INSTALLED: " + needed +
                             " is missing, so the printer cannot be tested against a real "
                             "scheduler (scripts/deps.sh installs cups and cups-filters)."));
    // With these unset, the default destination can only come from the private scheduler, which
    // the "no default printer" row relies on.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    m_dir = std::make_unique<testsupport::TempDir>();
    m_scheduler = std::make_unique<testsupport::CupsScheduler>(m_dir->path());
    const QString failed = m_scheduler->start();
    if (!failed.isEmpty())
        QFAIL(qPrintable("THE PRIVATE CUPS SCHEDULER COULD NOT BE STARTED, NOTHING WAS PRINTED: " +
                         failed));
    // cupsSetServer points this process's CUPS calls at the socket; the variable carries the same
    // socket to processes started from here.
    qputenv("CUPS_SERVER", m_scheduler->socket().toUtf8());
    cupsSetServer(qPrintable(m_scheduler->socket()));
}

// Guarded because a skip in initTestCase leaves no scheduler.
void TestPrinter::cleanupTestCase() {
    if (m_scheduler)
        m_scheduler->stop();
}

void TestPrinter::printsTheLinesAsOneTextJob() {
    // The queue is made the default because printLines is given no queue name and has to reach
    // this one.
    const QString failed = addTextQueue("kitchen", true);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    // Covers a separator line, an empty line, Czech letters, an en dash, twelve soft hyphens
    // (U+00AD) and leading spaces, all of which must reach the file as their Windows-1250 bytes.
    const QStringList lines = {
        "========================",         "Date: 3.2.2025 09:05:00", "",
        "Pivo černé 0,5 l – Žluťoučký kůň", QString(12, QChar(0xAD)),  "  Účet č.: 12"};
    CupsTextPrinter printer;
    printer.printLines(lines, "Orvana - BON");

    // Exactly one job, completed, carrying the title given to printLines.
    const auto jobs = finishedJobs("kitchen");
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].first, IPP_JSTATE_COMPLETED);
    QCOMPARE(jobs[0].second, QString("Orvana - BON"));
    // Windows-1250 with CR LF, as the queue is set up, byte for byte.
    QByteArray expected;
    // Every line, the empty and the last one included, is encoded and ended with CR LF; the empty
    // line becomes just "\r\n".
    for (const QString& line : lines)
        expected += cp1250::encode(line) + "\r\n";
    const QByteArray printed = testsupport::readFile(m_scheduler->output("kitchen"));
    QCOMPARE(printed, expected);
    // Removing it clears the default, which the "no default printer" row of failuresAreClearErrors
    // needs.
    m_scheduler->removeQueue("kitchen");
}

// setUp selects how printing is made to fail; reason is a fragment that the Czech error message
// must contain.
void TestPrinter::failuresAreClearErrors_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no scheduler") << "no scheduler"
                                  << "tiskový server";
    QTest::newRow("no default printer") << "queue, not default"
                                        << "není nastavena žádná výchozí tiskárna";
    QTest::newRow("queue refuses jobs") << "rejecting default queue"
                                        << "nepřijala úlohu";
}

void TestPrinter::failuresAreClearErrors() {
    QFETCH(QString, setUp);
    QFETCH(QString, reason);
    // A socket path inside the temporary folder where no scheduler listens; no queue is added for
    // this row.
    if (setUp == "no scheduler") {
        cupsSetServer(qPrintable(m_dir->path() + "/nothing-here/cups.sock"));
    } else {
        // The queue is made the default in every row except "queue, not default".
        QString failed = addTextQueue("bar", setUp != "queue, not default");
        if (failed.isEmpty() && setUp == "rejecting default queue")
            failed = m_scheduler->admin("/usr/sbin/cupsreject", {"bar"});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    CupsTextPrinter printer;
    QString message;
    // Failure is expected as a thrown PrinterError; if nothing is thrown, message stays empty and
    // the check below reports "no clear error".
    try {
        printer.printLines({"Pivo"}, "Orvana - BON");
    } catch (const PrinterError& e) {
        message = e.message();
    }
    // The socket is restored and the queue removed before any check, so a failing row does not
    // leave the next row on the dead socket or with a default queue.
    cupsSetServer(qPrintable(m_scheduler->socket()));
    m_scheduler->removeQueue("bar");

    QVERIFY2(message.startsWith("Tiskárna neodpovídá: "), qPrintable("no clear error: " + message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    // Nothing of the failed job reached the queue's output file.
    QVERIFY(testsupport::readFile(m_scheduler->output("bar")).isEmpty());
}

void TestPrinter::wrap_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("printed");

    // 70 characters of short words: the break falls at the last space that keeps the first
    // line within 60 characters, and that space is not printed.
    const QString seventy =
        "Guest: Pivo Kofola Rum Cola Tatranka Gulas Chleba Vino Voda Kava Caj a";
    // Guards the row's premise: "Guest: … Voda" is 59 characters, and adding " Kava" would make it
    // 64, so the break falls at the space after "Voda", leaving "Kava Caj a" (10).
    QCOMPARE(seventy.size(), 70);
    QTest::newRow("70 characters of short words")
        << seventy << 60
        << QStringList{"Guest: Pivo Kofola Rum Cola Tatranka Gulas Chleba Vino Voda", "Kava Caj a"};
    // A word longer than the width is printed whole on its own line, not cut.
    const QString word75(75, 'x');
    QTest::newRow("one word of 75 characters, whole, no empty line before it")
        << word75 << 60 << QStringList{word75};
    // The long word takes a line of its own, with the short words before and after it on separate
    // lines.
    QTest::newRow("over-long word amid short ones")
        << "ab " + word75 + " cd" << 60 << QStringList{"ab", word75, "cd"};
    QTest::newRow("empty line") << "" << 60 << QStringList{""};
    // 30 + 1 + 29 = 60 characters fits exactly on one line; the next row's 61 breaks at the space.
    QTest::newRow("exactly the width") << QString(30, 'a') + " " + QString(29, 'b') << 60
                                       << QStringList{QString(30, 'a') + " " + QString(29, 'b')};
    QTest::newRow("one past the width") << QString(30, 'a') + " " + QString(30, 'b') << 60
                                        << QStringList{QString(30, 'a'), QString(30, 'b')};
    // 60 letters and a trailing space: the space is dropped rather than becoming an empty second
    // line.
    QTest::newRow("line ending in a space just past the width")
        << QString(60, 'a') + " " << 60 << QStringList{QString(60, 'a')};
    QTest::newRow("centring spaces kept")
        << "          Účet č.: 7" << 60 << QStringList{"          Účet č.: 7"};
    // "aa bb cc" is 8 characters; adding " dd" would make 11 > 10, so the break falls there, and
    // likewise after "ff".
    QTest::newRow("three lines at width 10")
        << "aa bb cc dd ee ff gg" << 10 << QStringList{"aa bb cc", "dd ee ff", "gg"};
}

void TestPrinter::wrap() {
    QFETCH(QString, line);
    QFETCH(int, width);
    QFETCH(QStringList, printed);
    QCOMPARE(wrapForPrinter(line, width), printed);
}

// No GUI application is created, because the printer and the word wrap need only a core
// application.
QTEST_GUILESS_MAIN(TestPrinter)
#include "tst_printer.moc"
