// The CUPS printer against a real scheduler of the test's own (its own configuration, socket
// and spool in a temporary folder, so the machine's printers are left alone), with a
// text-only queue in Windows-1250 that prints into a file; and the printer word wrap.

#include "Cp1250.h"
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

const QString Cupsd = QStringLiteral("/usr/sbin/cupsd");
const QString Lpadmin = QStringLiteral("/usr/sbin/lpadmin");
const QString TextOnlyDriver = QStringLiteral("/usr/share/cups/drv/cupsfilters.drv");
const QString TextFilter = QStringLiteral("/usr/lib/cups/filter/texttotext");

// A private cupsd: started in the constructor's folder, stopped with the object.
class Scheduler {
public:
    explicit Scheduler(const QString& dir) : m_dir(dir), m_socket(dir + "/cups.sock") {}
    ~Scheduler() { stop(); }

    const QString& socket() const { return m_socket; }
    QString output(const QString& queue) const { return m_dir + "/" + queue + ".out"; }

    // Empty on success, else what went wrong (with the scheduler's log).
    QString start() {
        // The filters run as the scheduler's unprivileged user and must reach the spool.
        QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log"})
            QDir().mkpath(m_dir + "/" + sub);
        testsupport::writeFile(m_dir + "/cupsd.conf", QStringLiteral(
            "Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
            "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
            "</Policy>\n").arg(m_socket).toUtf8());
        testsupport::writeFile(m_dir + "/cups-files.conf", QStringLiteral(
            "ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nStateDir %1/state\n"
            "CacheDir %1/cache\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
            "PageLog %1/log/page_log\nFileDevice Yes\n").arg(m_dir).toUtf8());
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(Cupsd, {"-f", "-c", m_dir + "/cupsd.conf", "-s", m_dir + "/cups-files.conf"});
        if (!m_cupsd.waitForStarted(5000))
            return "cupsd did not start: " + m_cupsd.errorString();
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (m_cupsd.state() != QProcess::Running)
                return "cupsd ended at once: " + QString::fromUtf8(m_cupsd.readAll()) + log();
            if (http_t* http = httpConnect2(qPrintable(m_socket), 0, nullptr, AF_UNSPEC,
                                            HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr)) {
                httpClose(http);
                return {};
            }
            QThread::msleep(50);
        }
        return "cupsd does not answer on " + m_socket + log();
    }

    void stop() {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }

    // Runs a CUPS admin tool against this scheduler; empty on success.
    QString admin(const QString& program, const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CUPS_SERVER", m_socket);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return program + " " + args.join(' ') + " failed: " + QString::fromUtf8(p.readAll()) + log();
        return {};
    }

    // A text-only queue printing Windows-1250 with CR LF into output(queue).
    QString addTextQueue(const QString& queue, bool makeDefault) const {
        QString failed = admin(Lpadmin, {"-p", queue, "-E", "-v", "file://" + output(queue), "-m",
                                         "drv:///cupsfilters.drv/textonly.ppd", "-o",
                                         "PrinterEncoding=WINDOWS-1250", "-o", "NewlineCharacters=CRLF",
                                         "-o", "Pagination=False", "-o", "SendFF=False", "-o",
                                         "page-left=0", "-o", "page-right=0", "-o", "page-top=0", "-o",
                                         "page-bottom=0"});
        if (failed.isEmpty() && makeDefault)
            failed = admin(Lpadmin, {"-d", queue});
        return failed;
    }

    void removeQueue(const QString& queue) const { admin(Lpadmin, {"-x", queue}); }

    QString log() const {
        return "\n--- scheduler log:\n" +
               QString::fromUtf8(testsupport::readFile(m_dir + "/log/error_log").right(3000));
    }

private:
    QString m_dir;
    QString m_socket;
    QProcess m_cupsd;
};

// Waits until the queue has no pending job; returns the state and title of its finished jobs.
QList<std::pair<ipp_jstate_t, QString>> finishedJobs(const QString& queue) {
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        cups_job_t* jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, qPrintable(queue), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active == 0)
            break;
        QThread::msleep(50);
    }
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, qPrintable(queue), 0, CUPS_WHICHJOBS_COMPLETED);
    QList<std::pair<ipp_jstate_t, QString>> result;
    for (int i = 0; i < n; ++i)
        result.append({jobs[i].state, QString::fromUtf8(jobs[i].title)});
    cupsFreeJobs(n, jobs);
    return result;
}

} // namespace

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
    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<Scheduler> m_scheduler;
};

void TestPrinter::initTestCase() {
    for (const QString& needed : {Cupsd, Lpadmin, TextOnlyDriver, TextFilter})
        if (!QFileInfo::exists(needed))
            QSKIP(qPrintable("CUPS IS NOT INSTALLED: " + needed +
                             " is missing, so the printer cannot be tested against a real "
                             "scheduler (scripts/deps.sh installs cups and cups-filters)."));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    m_dir = std::make_unique<testsupport::TempDir>();
    m_scheduler = std::make_unique<Scheduler>(m_dir->path());
    const QString failed = m_scheduler->start();
    if (!failed.isEmpty())
        QFAIL(qPrintable("THE PRIVATE CUPS SCHEDULER COULD NOT BE STARTED, NOTHING WAS PRINTED: " + failed));
    qputenv("CUPS_SERVER", m_scheduler->socket().toUtf8());
    cupsSetServer(qPrintable(m_scheduler->socket()));
}

void TestPrinter::cleanupTestCase() {
    if (m_scheduler)
        m_scheduler->stop();
}

void TestPrinter::printsTheLinesAsOneTextJob() {
    const QString failed = m_scheduler->addTextQueue("kitchen", true);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    const QStringList lines = {"========================", "Date: 3.2.2025 09:05:00", "",
                               "Pivo černé 0,5 l – Žluťoučký kůň", QString(12, QChar(0xAD)),
                               "  Účet č.: 12"};
    CupsTextPrinter printer;
    printer.printLines(lines, "Orvana - BON");

    const auto jobs = finishedJobs("kitchen");
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].first, IPP_JSTATE_COMPLETED);
    QCOMPARE(jobs[0].second, QString("Orvana - BON"));
    // Windows-1250 with CR LF, as the queue is set up, byte for byte.
    QByteArray expected;
    for (const QString& line : lines)
        expected += cp1250::encode(line) + "\r\n";
    const QByteArray printed = testsupport::readFile(m_scheduler->output("kitchen"));
    QCOMPARE(printed, expected);
    m_scheduler->removeQueue("kitchen");
}

void TestPrinter::failuresAreClearErrors_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no scheduler") << "no scheduler" << "tiskový server";
    QTest::newRow("no default printer") << "queue, not default" << "není nastavena žádná výchozí tiskárna";
    QTest::newRow("queue refuses jobs") << "rejecting default queue" << "nepřijala úlohu";
}

void TestPrinter::failuresAreClearErrors() {
    QFETCH(QString, setUp);
    QFETCH(QString, reason);
    if (setUp == "no scheduler") {
        cupsSetServer(qPrintable(m_dir->path() + "/nothing-here/cups.sock"));
    } else {
        QString failed = m_scheduler->addTextQueue("bar", setUp != "queue, not default");
        if (failed.isEmpty() && setUp == "rejecting default queue")
            failed = m_scheduler->admin("/usr/sbin/cupsreject", {"bar"});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    CupsTextPrinter printer;
    QString message;
    try {
        printer.printLines({"Pivo"}, "Orvana - BON");
    } catch (const PrinterError& e) {
        message = e.message();
    }
    cupsSetServer(qPrintable(m_scheduler->socket()));
    m_scheduler->removeQueue("bar");

    QVERIFY2(message.startsWith("Tiskárna neodpovídá: "), qPrintable("no clear error: " + message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY(testsupport::readFile(m_scheduler->output("bar")).isEmpty());
}

void TestPrinter::wrap_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("printed");

    // 70 characters of short words: the break falls at the last space that keeps the first
    // line within 60 characters, and that space is not printed.
    const QString seventy = "Guest: Pivo Kofola Rum Cola Tatranka Gulas Chleba Vino Voda Kava Caj a";
    QCOMPARE(seventy.size(), 70);
    QTest::newRow("70 characters of short words")
        << seventy << 60
        << QStringList{"Guest: Pivo Kofola Rum Cola Tatranka Gulas Chleba Vino Voda", "Kava Caj a"};
    const QString word75(75, 'x');
    QTest::newRow("one word of 75 characters, whole, no empty line before it")
        << word75 << 60 << QStringList{word75};
    QTest::newRow("over-long word amid short ones")
        << "ab " + word75 + " cd" << 60 << QStringList{"ab", word75, "cd"};
    QTest::newRow("empty line") << "" << 60 << QStringList{""};
    QTest::newRow("exactly the width") << QString(30, 'a') + " " + QString(29, 'b') << 60
                                       << QStringList{QString(30, 'a') + " " + QString(29, 'b')};
    QTest::newRow("one past the width")
        << QString(30, 'a') + " " + QString(30, 'b') << 60 << QStringList{QString(30, 'a'), QString(30, 'b')};
    QTest::newRow("line ending in a space just past the width")
        << QString(60, 'a') + " " << 60 << QStringList{QString(60, 'a')};
    QTest::newRow("centring spaces kept") << "          Účet č.: 7" << 60 << QStringList{"          Účet č.: 7"};
    QTest::newRow("three lines at width 10")
        << "aa bb cc dd ee ff gg" << 10 << QStringList{"aa bb cc", "dd ee ff", "gg"};
}

void TestPrinter::wrap() {
    QFETCH(QString, line);
    QFETCH(int, width);
    QFETCH(QStringList, printed);
    QCOMPARE(wrapForPrinter(line, width), printed);
}

QTEST_GUILESS_MAIN(TestPrinter)
#include "tst_printer.moc"
