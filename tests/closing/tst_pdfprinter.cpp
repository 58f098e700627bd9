// The PDF printer against a real scheduler of the test's own (its own configuration, socket
// and spool in a temporary folder, so the machine's printers are left alone): a PostScript
// queue printing into a file receives the report, and a missing default printer or file is a
// clear error.

#include "PdfDocument.h"
#include "PdfPrinter.h"
#include "StoreError.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <cups/cups.h>

namespace {

const QString Cupsd = QStringLiteral("/usr/sbin/cupsd");
const QString Lpadmin = QStringLiteral("/usr/sbin/lpadmin");
const QString PdfToPs = QStringLiteral("/usr/lib/cups/filter/pdftops");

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
        testsupport::writeFile(
            m_dir + "/cupsd.conf",
            QStringLiteral(
                "Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
                "</Policy>\n")
                .arg(m_socket)
                .toUtf8());
        testsupport::writeFile(
            m_dir + "/cups-files.conf",
            QStringLiteral(
                "ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nStateDir %1/state\n"
                "CacheDir %1/cache\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                "PageLog %1/log/page_log\nFileDevice Yes\n")
                .arg(m_dir)
                .toUtf8());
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
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            return program + " " + args.join(' ') + " failed: " + QString::fromUtf8(p.readAll()) +
                   log();
        return {};
    }

    // A PostScript queue (PDF in, PostScript out) printing into output(queue).
    QString addPostScriptQueue(const QString& queue) const {
        QString failed = admin(Lpadmin, {"-p", queue, "-E", "-v", "file://" + output(queue), "-m",
                                         "drv:///sample.drv/generic.ppd"});
        if (failed.isEmpty())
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

} // namespace

class TestPdfPrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void failuresAreClearErrors();
    void printsTheFileOnTheDefaultPrinter();

private:
    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<Scheduler> m_scheduler;
};

void TestPdfPrinter::initTestCase() {
    for (const QString& needed : {Cupsd, Lpadmin, PdfToPs})
        if (!QFileInfo::exists(needed))
            QSKIP(qPrintable("CUPS IS NOT INSTALLED: " + needed +
                             " is missing, so PDF printing cannot be tested against a real "
                             "scheduler (scripts/deps.sh installs cups and cups-filters)."));
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    m_dir = std::make_unique<testsupport::TempDir>();
    m_scheduler = std::make_unique<Scheduler>(m_dir->path());
    const QString failed = m_scheduler->start();
    if (!failed.isEmpty())
        QFAIL(qPrintable("THE PRIVATE CUPS SCHEDULER COULD NOT BE STARTED: " + failed));
    qputenv("CUPS_SERVER", m_scheduler->socket().toUtf8());
    cupsSetServer(qPrintable(m_scheduler->socket()));
}

void TestPdfPrinter::cleanupTestCase() {
    if (m_scheduler)
        m_scheduler->stop();
}

void TestPdfPrinter::failuresAreClearErrors() {
    testsupport::TempDir dir;
    CupsPdfPrinter printer;
    // No default printer yet.
    PdfDocument pdf(612, 792, "Titulek");
    pdf.save(dir.file("report.pdf"));
    try {
        printer.printFile(dir.file("report.pdf"), "Orvana - REPORT");
        QFAIL("printed without a printer");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("výchozí tiskárna"), qPrintable(e.message()));
    }
    try {
        printer.printFile(dir.file("missing.pdf"), "Orvana - REPORT");
        QFAIL("printed a missing file");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("missing.pdf"), qPrintable(e.message()));
    }
}

void TestPdfPrinter::printsTheFileOnTheDefaultPrinter() {
    const QString failed = m_scheduler->addPostScriptQueue("office");
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    testsupport::TempDir dir;
    PdfDocument pdf(612, 792, "Titulek");
    pdf.text(PdfDocument::Font::HelveticaBold, 15, 50, 32, "REPORT stavu skladu a prodeje");
    pdf.save(dir.file("report.pdf"));
    CupsPdfPrinter().printFile(dir.file("report.pdf"), "Orvana - REPORT");
    const QString out = m_scheduler->output("office");
    QByteArray printed;
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        printed = testsupport::readFile(out);
        if (printed.contains("%%EOF"))
            break;
        QThread::msleep(100);
    }
    QVERIFY2(printed.startsWith("%!PS"), qPrintable(m_scheduler->log()));
    QVERIFY2(printed.contains("%%EOF"), qPrintable(m_scheduler->log()));
}

QTEST_GUILESS_MAIN(TestPdfPrinter)
#include "tst_pdfprinter.moc"
