// The PDF printer against a real scheduler of the test's own (its own configuration, socket
// and spool in a temporary folder, so the machine's printers are left alone): a PostScript
// queue printing into a file receives the report, and a missing default printer or file is a
// clear error.

#include "CupsScheduler.h"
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

using testsupport::Cupsd;
using testsupport::Lpadmin;
// initTestCase skips the whole test when this filter is missing, together with cupsd and lpadmin.
const QString PdfToPs = QStringLiteral("/usr/lib/cups/filter/pdftops");

} // namespace

// One private scheduler serves the whole test case. Slots run in declaration order, so
// failuresAreClearErrors runs before any queue exists.
class TestPdfPrinter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void failuresAreClearErrors();
    void printsTheFileOnTheDefaultPrinter();

private:
    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<testsupport::CupsScheduler> m_scheduler;
};

void TestPdfPrinter::initTestCase() {
    for (const QString& needed : {Cupsd, Lpadmin, PdfToPs})
        if (!QFileInfo::exists(needed))
            QSKIP(qPrintable("CUPS IS NOT INSTALLED: " + needed +
                             " is missing, so PDF printing cannot be tested against a real "
                             "scheduler (scripts/deps.sh installs cups and cups-filters)."));
    // LPDEST and PRINTER can name a default destination to CUPS, so they are cleared before the
    // checks that rely on there being no default printer.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    m_dir = std::make_unique<testsupport::TempDir>();
    m_scheduler = std::make_unique<testsupport::CupsScheduler>(m_dir->path());
    const QString failed = m_scheduler->start();
    if (!failed.isEmpty())
        QFAIL(qPrintable("THE PRIVATE CUPS SCHEDULER COULD NOT BE STARTED: " + failed));
    // CUPS_SERVER covers anything that reads the environment, and cupsSetServer points this
    // process's library calls at the private socket.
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
    // The file exists but no default queue exists yet, so the error must be about the missing
    // default printer.
    try {
        printer.printFile(dir.file("report.pdf"), "Orvana - REPORT");
        QFAIL("printed without a printer");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("výchozí tiskárna"), qPrintable(e.message()));
    }
    try {
        // A missing file gives an error that names the file.
        printer.printFile(dir.file("missing.pdf"), "Orvana - REPORT");
        QFAIL("printed a missing file");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains("missing.pdf"), qPrintable(e.message()));
    }
}

void TestPdfPrinter::printsTheFileOnTheDefaultPrinter() {
    // printFile below is given no queue name, so this queue must end up as the default
    // destination.
    const QString failed =
        m_scheduler->addQueue("office", "drv:///sample.drv/generic.ppd", {}, true);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    testsupport::TempDir dir;
    PdfDocument pdf(612, 792, "Titulek");
    pdf.text(PdfDocument::Font::HelveticaBold, 15, 50, 32, "REPORT stavu skladu a prodeje");
    pdf.save(dir.file("report.pdf"));
    CupsPdfPrinter().printFile(dir.file("report.pdf"), "Orvana - REPORT");
    const QString out = m_scheduler->output("office");
    QByteArray printed;
    // The scheduler writes its output after printFile returns. The file is polled every 100 ms for
    // up to 30 s until it ends with %%EOF; on timeout the checks below fail and show the scheduler
    // log.
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        printed = testsupport::readFile(out);
        if (printed.contains("%%EOF"))
            break;
        QThread::msleep(100);
    }
    // The output must start with %!PS, which shows the PDF went through the PostScript filter of
    // the queue.
    QVERIFY2(printed.startsWith("%!PS"), qPrintable(m_scheduler->log()));
    QVERIFY2(printed.contains("%%EOF"), qPrintable(m_scheduler->log()));
}

QTEST_GUILESS_MAIN(TestPdfPrinter)
#include "tst_pdfprinter.moc"
