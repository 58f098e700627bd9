// The detailed closing's counted values and snapshot, and the report PDFs read back through
// poppler: rows in two halves and pages of 90, Czech letters, the cash line, and the
// statistics form with its style options.

#include "DetailedClosing.h"
#include "IniFile.h"
#include "PdfText.h"
#include "Session.h"
#include "StatisticsReport.h"
#include "StockReportForm.h"
#include "TestSupport.h"

#include <QTest>

using testsupport::crlfLines;

namespace {

// `filled` catalog slots over the ten categories (30 each), codes C1 .. C<filled>.
QStringList catalogWithSlots(int filled, int day = 4) {
    // Days defaults to 4, which is why the tests below read the FullReport_day4 and Day4 sections;
    // the Kat1Name line gives only category 1 a name.
    QStringList lines{"[Global]", "Days=" + QString::number(day), "Kat1Name=Pivo"};
    QStringList catalog{"[Catalog]"};
    QStringList categories;
    for (int i = 1; i <= filled; ++i) {
        // Codes fill 30 slots per category: i = 30 gives k = 1, s = 30, and i = 31 gives k = 2, s
        // = 1, which opens [Category2].
        const int k = (i - 1) / 30 + 1;
        const int s = (i - 1) % 30 + 1;
        // A category header is emitted only at its first slot, so the Item lines after it belong
        // to that category.
        if (s == 1)
            categories << "[Category" + QString::number(k) + "]";
        categories << "Item" + QString::number(s) + "Name=C" + QString::number(i);
        // Code Ci is named "Zboží i" and stocked at 100 + i, so row i shows stock 100 + i in the
        // report; the page tests look for 101, 145, 146, 190 and 191 by that rule.
        catalog << "C" + QString::number(i) + "_Name=Zboží " + QString::number(i)
                << "C" + QString::number(i) + "_Count=" + QString::number(100 + i);
    }
    // With filled = 0 only the [Global] lines and an empty [Catalog] header are written.
    return lines + catalog + categories;
}

// The PDF checks search for these strings: the title, the "Strana" page number, the footer at the
// bottom, the "Položka:" column header and the "Stav kasy" cash prefix.
stockreport::Labels czechLabels() {
    return {"REPORT stavu skladu a prodeje",
            "Stav skladu",
            "Strana",
            "Výpis byl vytvoren aplikací Orvana 1.29",
            "Položka: Skutecne Prodáno Skladem",
            "Stav kasy"};
}

// Each Bar owns a fresh temporary directory with a CRLF config, and its session reads and writes
// data there.
struct Bar {
    testsupport::TempDir dir;
    Session session;
    explicit Bar(const QStringList& config) {
        testsupport::writeFile(dir.file("orvconfig.cfg"), crlfLines(config));
        session.setDataDir(DataDir(dir.prefix()));
    }
    // Rereads the file on every call, so a test sees whatever the closing has written since.
    IniFile config() const { return IniFile(dir.file("orvconfig.cfg")); }
};

} // namespace

class TestClosingReport : public QObject {
    Q_OBJECT

private slots:
    void countingTwiceKeepsOneEntry();
    void cashStored();
    void snapshotFollowsTheCategories();
    void pages_data();
    void pages();
    void czechLettersAndCashLine();
    void statisticsOptions_data();
    void statisticsOptions();
    void takingsPerDay();
};

void TestClosingReport::countingTwiceKeepsOneEntry() {
    Bar bar(catalogWithSlots(3));
    DetailedClosing closing(bar.session);
    QCOMPARE(closing.categoryItems(1), (QStringList{"C1", "C2", "C3"}));
    closing.storeCounted("C2", 5);
    closing.storeCounted("C1", 7);
    IniFile sold = bar.config();
    sold.writeInteger("Catalog", "C2_Count", 100);
    sold.writeInteger("Day4", "C2_Sell", 3);
    sold.commit();
    // Passing no count takes the stock in the catalog as counted: C2_Count was rewritten to 100
    // just above, so the result is 100.
    const DetailedClosing::Counted agreed = closing.storeCounted("C2", std::nullopt);
    QCOMPARE(agreed.counted, 100);
    closing.storeCounted("C2", 6);
    // Counting C2 three times keeps one entry in first-counted order, so the section holds Items=2
    // and not 4.
    QCOMPARE(closing.countedCodes(), (QStringList{"C2", "C1"}));
    const IniFile config = bar.config();
    QCOMPARE(config.readInteger("FullReport_day4", "Items", 0), 2);
    // The last count (6) replaces RealyCount, while Count and Sell hold the 100 and 3 written
    // above.
    QCOMPARE(config.readInteger("FullReport_day4_data_C2", "RealyCount", 0), 6);
    QCOMPARE(config.readInteger("FullReport_day4_data_C2", "Count", 0), 100);
    QCOMPARE(config.readInteger("FullReport_day4_data_C2", "Sell", 0), 3);
    // A code that cannot name a section is refused before anything is written.
    const QByteArray before = testsupport::readFile(bar.dir.file("orvconfig.cfg"));
    // An empty code or one holding ']' cannot name a section; the byte comparison after these
    // calls proves nothing was written.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, closing.storeCounted("", 1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, closing.storeCounted("a]b", 1));
    QCOMPARE(testsupport::readFile(bar.dir.file("orvconfig.cfg")), before);
}

void TestClosingReport::cashStored() {
    Bar bar(catalogWithSlots(1));
    DetailedClosing closing(bar.session);
    // Before storeCash runs there is no counted cash, so the optional is empty.
    QVERIFY(!closing.cash().counted);
    closing.storeCash(900, 1000);
    const IniFile config = bar.config();
    QCOMPARE(config.readString("FullReport_day4", "RealMoney", {}), QString("900"));
    QCOMPARE(config.readString("FullReport_day4", "Money", {}), QString("1000"));
    QCOMPARE(closing.cash().counted, std::optional<qint64>(900));
}

// Row fields run name, counted, sold, stock: C3 shows 99 counted, 2 sold from Day4 and stock 103;
// an uncounted C1 shows 0, 0, 101.
void TestClosingReport::snapshotFollowsTheCategories() {
    Bar bar(catalogWithSlots(4) + QStringList{"[Day4]", "C3_Sell=2"});
    DetailedClosing closing(bar.session);
    closing.storeCounted("C3", 99);
    QList<stockreport::Row> rows = closing.snapshot();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[2], (stockreport::Row{"Zboží 3", "99", "2", "103"}));
    QCOMPARE(rows[0], (stockreport::Row{"Zboží 1", "0", "0", "101"}));

    // Slot 2 emptied: one row fewer, and nothing of the longer snapshot stays in report.dat.
    IniFile config = bar.config();
    // Emptying the name of slot 2 drops C2 from the snapshot, so "Zboží 3" moves up to index 1.
    config.writeString("Category1", "Item2Name", "");
    config.commit();
    rows = closing.snapshot();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].name, QString("Zboží 3"));
    // report.dat is rewritten with three items, and no Item4Name is left over from the earlier
    // four-row snapshot.
    const IniFile snapshot(bar.dir.file("report.dat"));
    QCOMPARE(snapshot.readInteger("ReportData", "Items", 0), 3);
    QVERIFY(!snapshot.hasKey("ReportData", "Item4Name"));
}

void TestClosingReport::pages_data() {
    QTest::addColumn<int>("filled");
    QTest::addColumn<int>("pages");
    // Even an empty report has one page; 90 rows (two halves of 45 lines) fill a page, and row 91
    // starts a second one.
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("90") << 90 << 1;
    QTest::newRow("91") << 91 << 2;
}

void TestClosingReport::pages() {
    QFETCH(int, filled);
    QFETCH(int, pages);
    Bar bar(catalogWithSlots(filled));
    DetailedClosing closing(bar.session);
    stockreport::ClosingReport report;
    report.labels = czechLabels();
    report.rows = closing.snapshot();
    // A 612 by 792 point page; the document title must come back as "Titulek".
    PdfDocument pdf(612, 792, stockreport::DocumentTitle);
    stockreport::writeClosingReport(pdf, report);
    const QString path = bar.dir.file("r.pdf");
    pdf.save(path);

    auto doc = pdftext::open(path);
    QVERIFY(doc);
    QCOMPARE(doc->numPages(), pages);
    QCOMPARE(doc->info("Title"), QString("Titulek"));
    const QSizeF size = doc->page(0)->pageSizeF();
    QCOMPARE(size, QSizeF(612, 792));
    for (int p = 0; p < pages; ++p) {
        const QList<pdftext::Word> words = pdftext::words(*doc, p);
        // Poppler may return the page number as its own word "N." at x 383 or joined to "Strana:",
        // so either form is accepted.
        QVERIFY(pdftext::at(pdftext::find(words, QString::number(p + 1) + "."), 350 + 33, 32) ||
                pdftext::joined(words).contains("Strana: " + QString::number(p + 1) + "."));
    }
    if (filled == 0)
        return;
    // Row 1: left half, first line; its values in their columns.
    const QList<pdftext::Word> first = pdftext::words(*doc, 0);
    // Lines are 15 points apart from y = 95. Rows 1 to 45 sit in the left half (name at 15, stock
    // at 240) and rows 46 to 90 in the right half (stock at 510): row 45 lands at 95 + 15 × 44 =
    // 755.
    const pdftext::Word* name1 = pdftext::find(first, "Zboží");
    QVERIFY(pdftext::at(name1, 15, 95));
    QVERIFY(pdftext::at(pdftext::find(first, "101"), 240, 95));
    QVERIFY(pdftext::at(pdftext::find(first, "146"), 510, 95)); // row 46: right half, line 1
    QVERIFY(pdftext::at(pdftext::find(first, "145"), 240, 95 + 15 * 44));
    QVERIFY(pdftext::at(pdftext::find(first, "190"), 510, 95 + 15 * 44));
    if (pages == 2) {
        const QList<pdftext::Word> second = pdftext::words(*doc, 1);
        // The second page starts over in the left half with row 91 and repeats no row from page
        // one.
        QVERIFY(pdftext::at(pdftext::find(second, "191"), 240, 95));
        QVERIFY(pdftext::at(pdftext::find(second, "Zboží"), 15, 95));
        QVERIFY(!pdftext::joined(second).contains("190"));
        QVERIFY(!pdftext::at(pdftext::find(second, "Zboží"), 280, 95));
    }
}

void TestClosingReport::czechLettersAndCashLine() {
    testsupport::TempDir dir;
    stockreport::ClosingReport report;
    report.labels = czechLabels();
    report.rows = {{"Čočka řízek ůň", "1", "2", "3"}};
    report.countedCash = "900";
    report.systemCash = "1000";
    report.currency = "Kč";
    // The cash line joins the label, the counted cash and then the system cash in parentheses,
    // each followed by the currency.
    QCOMPARE(stockreport::cashLine(report), QString("Stav kasy: 900Kč (1000Kč)"));
    PdfDocument pdf(612, 792, stockreport::DocumentTitle);
    stockreport::writeClosingReport(pdf, report);
    pdf.save(dir.file("r.pdf"));
    auto doc = pdftext::open(dir.file("r.pdf"));
    const QList<pdftext::Word> words = pdftext::words(*doc, 0);
    const QString text = pdftext::joined(words);
    // The diacritics must survive both the PDF font encoding and poppler's text extraction.
    QVERIFY2(text.contains("Čočka řízek ůň"), qPrintable(text));
    QVERIFY2(text.contains("Stav kasy: 900Kč (1000Kč)"), qPrintable(text));
    QVERIFY2(text.contains("Výpis byl vytvoren aplikací Orvana 1.29"), qPrintable(text));
    // Either x position is accepted for the "Stav" word.
    QVERIFY(pdftext::at(pdftext::find(words, "Stav"), 20, 60) ||
            pdftext::at(pdftext::find(words, "Stav"), 325, 60));
    QVERIFY(pdftext::at(pdftext::find(words, "REPORT"), 50, 32));
    QVERIFY(pdftext::at(pdftext::find(words, "Výpis"), 25, 775));
    QVERIFY(pdftext::at(pdftext::find(words, "Položka:"), 25, 80));
    // The frame: the top rule (width 3) at y = 40 and a column line at x = 155.
    const QImage page = pdftext::image(*doc, 0);
    QVERIFY(pdftext::dark(page, 300, 40));
    QVERIFY(pdftext::dark(page, 155, 400));
}

void TestClosingReport::statisticsOptions_data() {
    QTest::addColumn<bool>("labels");
    QTest::addColumn<bool>("frame");
    QTest::newRow("all on") << true << true;
    QTest::newRow("no frame") << true << false;
    QTest::newRow("no labels") << false << true;
}

void TestClosingReport::statisticsOptions() {
    QFETCH(bool, labels);
    QFETCH(bool, frame);
    Bar bar(catalogWithSlots(3));
    StatisticsReport report(bar.session);
    // The clock is fixed so the date printed in the header is known: 12.12.2026 at x = 450.
    report.now = [] { return QDateTime(QDate(2026, 12, 12), QTime(8, 5, 0)); };
    // build writes report.pdf into the data directory, and the file is opened from there.
    report.build({labels, frame, true}, czechLabels());
    auto doc = pdftext::open(bar.dir.file("report.pdf"));
    QVERIFY(doc);
    QCOMPARE(doc->numPages(), 1);
    QCOMPARE(doc->info("Title"), QString("Titulek"));
    const QList<pdftext::Word> words = pdftext::words(*doc, 0);
    const QString text = pdftext::joined(words);
    // Turning labels off removes the title, the heading, the page number and the column header
    // together.
    QCOMPARE(text.contains("REPORT stavu skladu a prodeje"), labels);
    QCOMPARE(text.contains("Stav skladu a prodeje:"), labels);
    QCOMPARE(text.contains("Strana: 1."), labels);
    QCOMPARE(text.contains("Položka:"), labels);
    // Footer and date always (the option cannot be switched off); no rows.
    QVERIFY(pdftext::at(pdftext::find(words, "Výpis"), 25, 775));
    QVERIFY(pdftext::at(pdftext::find(words, "12.12.2026"), 450, 32));
    QVERIFY(!text.contains("Zboží"));
    const QImage page = pdftext::image(*doc, 0);
    // With the frame off, the rule, the column line and the point at (100, 115) all render light.
    QCOMPARE(pdftext::dark(page, 300, 40), frame);
    QCOMPARE(pdftext::dark(page, 155, 400), frame);
    QCOMPARE(pdftext::dark(page, 100, 115), frame);
}

void TestClosingReport::takingsPerDay() {
    // Day 5 is current, and P priced at 30 is the only catalog entry.
    Bar bar({"[Global]", "Days=5", "[Catalog]", "P_Price=30"});
    testsupport::writeFile(
        bar.dir.file("orvsold.dat"),
        crlfLines({"[Day2]", "Accounts=1", "Account1_Total=50", "[Day4]", "Accounts=2",
                   "Account1_Items=1", "Account1_Item1=P", "Account2_Total=10"}));
    StatisticsReport report(bar.session);
    QCOMPARE(report.currentDay(), 5);
    // A day with no section counts as 0. Day 2 uses its stored Total of 50. Day 4 adds account 1's
    // single P at 30 to account 2's Total of 10, giving 40.
    const QList<StatisticsReport::DayTakings> expected{{1, 0}, {2, 50}, {3, 0}, {4, 40}, {5, 0}};
    QCOMPARE(report.takings(-1, 5), expected);
}

QTEST_GUILESS_MAIN(TestClosingReport)
#include "tst_closingreport.moc"
