// The daily report and the day closing on real files: the report's lines, its figures (the
// same as the main window's), the temporary file and the dated copies, and the new day.

#include "DailyReport.h"
#include "DayFigures.h"
#include "IniFile.h"
#include "Session.h"
#include "StoreError.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <sys/stat.h>

using testsupport::crlfLines;

namespace {

// P 30, L 45, G 90; the set M (P + G) at its fixed price 100.
const QStringList kConfig{"[Global]",      "Days=3",         "[Catalog]",   "P_Price=30",
                          "L_Price=45",    "G_Price=90",     "M_Price=100", "M_IsSpecial=1",
                          "M_HardPrice=1", "[SpecialItems]", "M_Items=2",   "M_Item1=P",
                          "M_Item2=G"};

// Day 3: "Stůl 1" paid P + G (120), "Bar" paid L (45).
const QStringList kTwoAccounts{
    "[Day3]",           "Account1_Client=Stůl 1", "Account1_DateTime=12.12.2026 18:00:00",
    "Accounts=2",       "Account1_Items=2",       "Account1_Item1=P",
    "Account1_Item2=G", "Account2_Client=Bar",    "Account2_DateTime=12.12.2026 19:30:00",
    "Account2_Items=1", "Account2_Item1=L"};

// The same fixed clock as the report header in kHead3 and the copy name "Report Saturday December
// 12 2026 22 05 09 007.html".
const QDateTime kNow(QDate(2026, 12, 12), QTime(22, 5, 9, 7));

// Writes the config and, only when the journal list is not empty, orvsold.dat, so the "no journal"
// rows leave that file absent.
struct DataDirFixture {
    testsupport::TempDir dir;
    testsupport::TempDir temp;
    Session session;
    DataDirFixture(const QStringList& config, const QStringList& journal) {
        testsupport::writeFile(dir.file("orvconfig.cfg"), crlfLines(config));
        if (!journal.isEmpty())
            testsupport::writeFile(dir.file("orvsold.dat"), crlfLines(journal));
        session.setDataDir(DataDir(dir.prefix()));
    }
    // Each report gets the fixed clock, the test's temporary folder and the English locale, so
    // names and paths can be compared exactly.
    DailyReport report() {
        DailyReport r(session);
        r.now = [] { return kNow; };
        r.tempDirectory = temp.path();
        r.locale = QLocale(QLocale::English);
        return r;
    }
    // Lists every file in Mirrors, sorted by name.
    QStringList mirrors() const {
        return QDir(dir.file("Mirrors")).entryList(QDir::Files, QDir::Name);
    }
};

// These three lines open every report. kHead3 carries the date and time of kNow.
const QString kHead1 = "<html>";
const QString kHead2 = "<body bgcolor=white topmargin=0 leftmargin=0><font name=arial>";
const QString kHead3 =
    "<table align=center width=100% border=0 cellspacing=0 cellpadding=0><tr><td "
    "bgcolor=silver align=center><b>DAILY REPORT</b></td><td bgcolor=silver "
    "align=right>12.12.2026 22:05:09</td></tr></table>";

} // namespace

class TestDailyReport : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void sameFiguresAsTheMainWindow_data();
    void sameFiguresAsTheMainWindow();
    void filesWritten();
    void missingMirrorsFolderIsCreated();
    void unwritableCopyFailsWithTheFileNamed();
    void closingDay7();
    void mirrorName_data();
    void mirrorName();
    void reportFileInAPrivateFolder_data();
    void reportFileInAPrivateFolder();
};

void TestDailyReport::lines_data() {
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<bool>("showItems");
    QTest::addColumn<QStringList>("expected");
    // Every expected report is the head, then the client count and font line, then the accounts
    // and the grand total, then the tail.
    const QStringList head{kHead1, kHead2, kHead3, "Day number: 3.<br>"};
    const QString fontLine = "<hr size=3 color=black></font><font face=courier size=1>";
    const QStringList tail{"</font></body>", "</html>"};
    const QStringList account1{
        "Account Number: <b>1.</b> Host Name: <b>Stůl 1</b> Date: 12.12.2026 18:00:00<br>"};
    const QStringList account2{
        "Account Number: <b>2.</b> Host Name: <b>Bar</b> Date: 12.12.2026 19:30:00<br>"};
    const QStringList grand165{"<hr size=3 color=black>",
                               "<b>TOTAL ALL ACCOUNTS: 165</b><hr size=3 color=black>"};

    // With items off, each account has its header and TOTAL only. Accounts are parted by a size=1
    // rule, and the last one is followed by the size=3 rule and the grand total.
    QTest::newRow("two accounts, items off")
        << kTwoAccounts << false
        << head + QStringList{"Clients: 2.<br>", fontLine} + account1 +
               QStringList{"<b>TOTAL: 120</b>", "<hr size=1 color=black>"} + account2 +
               QStringList{"<b>TOTAL: 45</b>"} + grand165 + tail;
    // Product lines follow the journal's order, P before G, not the catalog's order.
    QTest::newRow("two accounts, items on, in journal order")
        << kTwoAccounts << true
        << head + QStringList{"Clients: 2.<br>", fontLine} + account1 +
               QStringList{"Product: <b>P</b> Price: <b>30</b><br>",
                           "Product: <b>G</b> Price: <b>90</b><br>", "<b>TOTAL: 120</b>",
                           "<hr size=1 color=black>"} +
               account2 +
               QStringList{"Product: <b>L</b> Price: <b>45</b><br>", "<b>TOTAL: 45</b>"} +
               grand165 + tail;
    // The set M was paid 100 and journaled as its parts: the account is valued by what was
    // paid, its lines by today's prices, and a line of the difference makes them add up.
    QTest::newRow("amount paid, set as its components")
        << QStringList{"[Day3]",
                       "Accounts=1",
                       "Account1_Client=<b>x</b>",
                       "Account1_DateTime=12.12.2026 18:00:00",
                       "Account1_Items=2",
                       "Account1_Item1=P",
                       "Account1_Item2=G",
                       "Account1_Total=100"}
        << true
        << head +
               QStringList{"Clients: 1.<br>",
                           fontLine,
                           "Account Number: <b>1.</b> Host Name: <b>&lt;b&gt;x&lt;/b&gt;</b> "
                           "Date: 12.12.2026 18:00:00<br>",
                           "Product: <b>P</b> Price: <b>30</b><br>",
                           "Product: <b>G</b> Price: <b>90</b><br>",
                           "Difference to today's prices: <b>-20</b><br>",
                           "<b>TOTAL: 100</b>",
                           "<hr size=3 color=black>",
                           "<b>TOTAL ALL ACCOUNTS: 100</b><hr size=3 color=black>"} +
               tail;
    // With no journal the report still has its head, Clients 0 and a grand total of 0, but no
    // account lines.
    QTest::newRow("no journal") << QStringList{} << true
                                << head +
                                       QStringList{
                                           "Clients: 0.<br>", fontLine, "<hr size=3 color=black>",
                                           "<b>TOTAL ALL ACCOUNTS: 0</b><hr size=3 color=black>"} +
                                       tail;
}

void TestDailyReport::lines() {
    QFETCH(QStringList, journal);
    QFETCH(bool, showItems);
    QFETCH(QStringList, expected);
    // Both files are built in memory from bytes, so reportLines is tested without touching the
    // disk.
    const IniFile config = IniFile::fromBytes(crlfLines(kConfig));
    const IniFile sold = IniFile::fromBytes(crlfLines(journal));
    DayFigures::Figures figures;
    const QStringList lines = DailyReport::reportLines(config, sold, showItems, kNow, &figures);
    QCOMPARE(lines, expected);
}

void TestDailyReport::sameFiguresAsTheMainWindow_data() {
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<qint64>("takings");
    QTest::newRow("today's prices") << kTwoAccounts << qint64(165);
    // Account 1's Total of 25 replaces P's price of 30, and account 2 has no Total and is valued
    // at L's 45, giving 70.
    QTest::newRow("amounts paid")
        << QStringList{"[Day3]",           "Accounts=2",        "Account1_Items=1",
                       "Account1_Item1=P", "Account1_Total=25", "Account2_Items=1",
                       "Account2_Item1=L"}
        << qint64(25 + 45);
    // The count claims 2000000000 accounts but only account 1 exists, with a Total of 7. The
    // expected takings are 7.
    QTest::newRow("corrupt count")
        << QStringList{"[Day3]", "Accounts=2000000000", "Account1_Total=7"} << qint64(7);
}

void TestDailyReport::sameFiguresAsTheMainWindow() {
    QFETCH(QStringList, journal);
    QFETCH(qint64, takings);
    const IniFile config = IniFile::fromBytes(crlfLines(kConfig));
    const IniFile sold = IniFile::fromBytes(crlfLines(journal));
    DayFigures::Figures full;
    DailyReport::reportLines(config, sold, true, kNow, &full);
    QCOMPARE(full.takings, takings);
    // The figures from building the report must equal DayFigures::compute on the same files, so
    // the report and the main window agree.
    QCOMPARE(full, DayFigures::compute(config, sold));
}

void TestDailyReport::filesWritten() {
    DataDirFixture f(kConfig, kTwoAccounts);
    QVERIFY(QDir().mkpath(f.dir.file("Mirrors")));
    const QByteArray config = testsupport::readFile(f.dir.file("orvconfig.cfg"));
    DailyReport report = f.report();
    const DailyReport::Built built = report.build(false);
    QCOMPARE(built.figures.day, 3);
    QCOMPARE(built.figures.accounts, 2);
    QCOMPARE(built.figures.takings, qint64(165));
    QCOMPARE(built.tempFile, f.temp.file("orvout.html"));
    // With the English locale and the fixed clock there is one copy, named with the weekday,
    // month, date and the milliseconds 007.
    QCOMPARE(f.mirrors(), QStringList{"Report Saturday December 12 2026 22 05 09 007.html"});
    const QByteArray bytes = testsupport::readFile(built.tempFile);
    // The temporary file holds the bytes of fileBytes: a UTF-8 byte-order mark, then the lines
    // ending in CRLF. The dated copy holds the same bytes.
    QCOMPARE(bytes, DailyReport::fileBytes(built.lines));
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF<html>\r\n"));
    QVERIFY(bytes.contains(QStringLiteral("Stůl 1").toUtf8()));
    QCOMPARE(testsupport::readFile(built.mirrorFile), bytes);
    // A report reads; it changes no data file.
    QCOMPARE(testsupport::readFile(f.dir.file("orvconfig.cfg")), config);
}

// Unlike filesWritten, no Mirrors folder is made here, so building must create it.
void TestDailyReport::missingMirrorsFolderIsCreated() {
    DataDirFixture f(kConfig, kTwoAccounts);
    DailyReport report = f.report();
    report.build(false);
    QCOMPARE(f.mirrors().size(), 1);
}

void TestDailyReport::unwritableCopyFailsWithTheFileNamed() {
    DataDirFixture f(kConfig, kTwoAccounts);
    // "Mirrors" is a file: the folder cannot be made, whoever runs the test.
    testsupport::writeFile(f.dir.file("Mirrors"), "x");
    DailyReport report = f.report();
    // Reaching QFAIL means build did not throw. The StoreError caught must name the Mirrors path.
    try {
        report.build(false);
        QFAIL("no error");
    } catch (const StoreError& e) {
        QVERIFY2(e.file().contains("Mirrors"), qPrintable(e.message()));
    }
}

void TestDailyReport::closingDay7() {
    QStringList config = kConfig;
    // Index 1 of kConfig is the Days line, and index 0 of the journal is its section name, both
    // changed to day 7.
    config[1] = "Days=7";
    QStringList journal = kTwoAccounts;
    journal[0] = "[Day7]";
    DataDirFixture f(config, journal);
    DailyReport report = f.report();
    // Both reports in the same millisecond: neither copy may replace the other.
    const DailyReport::Closed closed = report.closeDay(false);
    QCOMPARE(closed.closedDay.figures.day, 7);
    QCOMPARE(closed.closedDay.figures.takings, qint64(165));
    // The new day starts at day 8 with 0 accounts and 0 takings.
    QCOMPARE(closed.newDay.figures, (DayFigures::Figures{8, 0, 0}));
    const IniFile stored(f.dir.file("orvconfig.cfg"));
    QCOMPARE(stored.readInteger("Global", "Days", 0), 8);
    // Reading with the default "missing" proves that Day8 Accounts was written as "0", not just
    // absent.
    QCOMPARE(stored.readString("Day8", "Accounts", "missing"), QString("0"));
    const QStringList copies = f.mirrors();
    QCOMPARE(copies.size(), 2);
    const QByteArray first = testsupport::readFile(closed.closedDay.mirrorFile);
    const QByteArray second = testsupport::readFile(closed.newDay.mirrorFile);
    QVERIFY(first.contains("Day number: 7.<br>") && first.contains("TOTAL ALL ACCOUNTS: 165"));
    QVERIFY(second.contains("Day number: 8.<br>") && second.contains("Clients: 0.<br>") &&
            second.contains("TOTAL ALL ACCOUNTS: 0<"));
    // The journal keeps the closed day.
    QCOMPARE(IniFile(f.dir.file("orvsold.dat")).readInteger("Day7", "Accounts", 0), 2);
}

// The locale chooses the weekday and month names. The digits, including the milliseconds 007, come
// from kNow.
void TestDailyReport::mirrorName_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << QLocale(QLocale::English)
                             << "Report Saturday December 12 2026 22 05 09 007.html";
    QTest::newRow("Czech") << QLocale(QLocale::Czech)
                           << "Report sobota prosince 12 2026 22 05 09 007.html";
}

void TestDailyReport::mirrorName() {
    QFETCH(QLocale, locale);
    QFETCH(QString, name);
    QCOMPARE(DailyReport::mirrorName(kNow, locale), name);
}

// The shared temporary folder is open to every account of the machine: what another one put
// there under the report's name neither stops the report nor gets written through.
void TestDailyReport::reportFileInAPrivateFolder_data() {
    // Each row names what is put under the report's name in the shared folder before the report is
    // built. The empty value plants nothing.
    QTest::addColumn<QString>("planted"); // at <temp>/orvout.html before the report
    QTest::newRow("nothing") << "";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a file of someone else") << "file";
    QTest::newRow("a link to a file of the bar") << "link";
}

void TestDailyReport::reportFileInAPrivateFolder() {
    QFETCH(QString, planted);
    DataDirFixture f(kConfig, kTwoAccounts);
    const std::optional<QByteArray> tmpdirBefore =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    const auto restoreTmpdir = qScopeGuard([&] {
        if (tmpdirBefore)
            qputenv("TMPDIR", *tmpdirBefore);
        else
            qunsetenv("TMPDIR");
    });
    // Points TMPDIR at the test's folder, so the shared folder the report uses can be inspected
    // and planted into. The guard above puts TMPDIR back on every exit.
    qputenv("TMPDIR", QFile::encodeName(f.temp.path()));
    const QString shared = f.temp.file("orvout.html");
    // The journal is the target of the planted link. Its bytes are kept to prove afterwards that
    // the report never wrote through the link.
    const QString victim = f.dir.file("orvsold.dat");
    const QByteArray victimBytes = testsupport::readFile(victim);
    if (planted == "folder")
        QVERIFY(QDir().mkpath(shared));
    else if (planted == "file")
        testsupport::writeFile(shared, "<html>not yours</html>");
    else if (planted == "link")
        QVERIFY(QFile::link(victim, shared));

    QString folder;
    {
        DailyReport report = f.report();
        report.tempDirectory.clear(); // as the program runs
        const DailyReport::Built built = report.build(false);
        folder = QFileInfo(built.tempFile).absolutePath();
        QCOMPARE(QFileInfo(built.tempFile).fileName(), QString("orvout.html"));
        // The report's folder must be a direct child of the shared folder, never the shared folder
        // itself.
        QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(f.temp.path()).absoluteFilePath());
        QVERIFY(folder != QFileInfo(f.temp.path()).absoluteFilePath());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        // stat is read directly so that every mode bit, special bits included, must equal exactly
        // 0700.
        QCOMPARE(int(st.st_mode & 07777), 0700);
        QCOMPARE(testsupport::readFile(built.tempFile), DailyReport::fileBytes(built.lines));
        // The next report goes to the same folder; one removed meanwhile is made again.
        QCOMPARE(report.build(false).tempFile, built.tempFile);
        QVERIFY(QDir(folder).removeRecursively());
        const QString again = report.build(false).tempFile;
        QVERIFY(QFileInfo(again).isFile());
        QVERIFY(QFileInfo(again).absolutePath() != folder);
        folder = QFileInfo(again).absolutePath();
    }
    // The block has ended and the report with it. Its last private folder is gone, and the journal
    // is unchanged.
    QVERIFY(!QFileInfo::exists(folder)); // gone with the report service
    QCOMPARE(testsupport::readFile(victim), victimBytes);
    // Whatever was planted under the shared name is still there as it was: the folder, the other
    // file's text or the link to the journal.
    if (planted == "folder")
        QVERIFY(QFileInfo(shared).isDir());
    else if (planted == "file")
        QCOMPARE(testsupport::readFile(shared), QByteArray("<html>not yours</html>"));
    else if (planted == "link")
        QCOMPARE(QFileInfo(shared).symLinkTarget(), victim);
    else
        QVERIFY(!QFileInfo::exists(shared));
}

QTEST_GUILESS_MAIN(TestDailyReport)
#include "tst_dailyreport.moc"
