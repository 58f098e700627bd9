// Files no program of ours wrote: garbage, huge lines, NUL bytes, broken headers, numbers out of
// range, counts below zero or far beyond any real one, a file encoded with another key. Each is
// read through the real readers from disk: nothing crashes or loops, what can be read is read,
// the rest reads as its default, and a later write keeps everything the file held.
#include "AccountBook.h"
#include "AccountTotal.h"
#include "BoundedCount.h"
#include "CatalogBrowser.h"
#include "CatalogEditor.h"
#include "ConfigAccess.h"
#include "DailyReport.h"
#include "FileIo.h"
#include "IniFile.h"
#include "Journal.h"
#include "LineList.h"
#include "Session.h"
#include "SettingsFile.h"
#include "StatisticsReport.h"
#include "TestSupport.h"
#include "Timers.h"

#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <functional>
#include <limits>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::crlfLines;
using testsupport::garbage;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::withWrongKey;
using testsupport::writeFile;

class TestHostileFiles : public QObject {
    Q_OBJECT

private slots:
    void dataFile_data();
    void dataFile();
    void lineList_data();
    void lineList();
    void countsDriveNoEndlessWork_data();
    void countsDriveNoEndlessWork();
};

void TestHostileFiles::dataFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("days");       // [Global] Days as the program reads it (default 1)
    QTest::addColumn<int>("price");      // [Catalog] 1_Price as read (default 0)
    QTest::addColumn<int>("entries");    // entries of the account BAR as read
    QTest::addColumn<int>("categories"); // [Global] Categories as the program reads it
    QTest::addColumn<int>("listed");     // [Category1] Items as the program reads it
    const QByteArray tail =
        crlfLines({"[Catalog]", "1_Price=45", "[Client_BAR]", "Items=2", "Item1=1", "Item2=1"});
    const QByteArray megabyte(1 << 20, 'x');
    QStringList longList{"[Category1]", "Items=500"};
    for (int i = 1; i <= 500; ++i)
        longList << QString("Item%1Name=%1").arg(i);

    QTest::newRow("binary garbage") << garbage(64 * 1024) << 1 << 0 << 0 << 10 << 0;
    QTest::newRow("garbage before the sections")
        << garbage(4096) + "\r\n" + tail << 1 << 45 << 2 << 10 << 0;
    QTest::newRow("1 MB value") << "[Global]\r\nTitle=" + megabyte + "\r\nDays=4\r\n" + tail << 4
                                << 45 << 2 << 10 << 0;
    QTest::newRow("1 MB line without a line end")
        << tail + "[Global]\r\nDays=4\r\n" + megabyte << 4 << 45 << 2 << 10 << 0;
    QTest::newRow("NUL bytes") << QByteArray("[Global]\r\nDays=\0"
                                             "4\r\n\0\0\0\r\nLng=\0\r\n",
                                             31) +
                                      tail
                               << 1 << 45 << 2 << 10 << 0;
    QTest::newRow("section header without its bracket")
        << "[Global\r\nDays=4\r\n" + tail << 1 << 45 << 2 << 10 << 0;
    QTest::newRow("number with 40 digits")
        << "[Global]\r\nDays=1234567890123456789012345678901234567890\r\n" + tail << 1 << 45 << 2
        << 10 << 0;
    QTest::newRow("negative count")
        << crlfLines({"[Global]", "Days=-3", "Categories=-4", "[Catalog]", "1_Price=-45",
                      "[Client_BAR]", "Items=-2", "Item1=1", "[Category1]", "Items=-5",
                      "Item1Name=1"})
        << -3 << -45 << 0 << 0 << 0;
    QTest::newRow("count far beyond the entries")
        << crlfLines({"[Client_BAR]", "Items=2147483647", "Item1=1", "[Catalog]", "1_Price=45"})
        << 1 << 45 << 2 << 10 << 0; // as many as the section has keys: no endless loop
    // A business day or a category number no bar reaches in a hundred years is cut to the
    // limit; a list count to the keys its section holds (the program writes one per entry).
    QTest::newRow("business day far beyond a hundred years")
        << crlfLines({"[Global]", "Days=2147483647"}) + tail << boundedcount::MaxDays << 45 << 2
        << 10 << 0;
    QTest::newRow("categories far beyond any page")
        << crlfLines({"[Global]", "Categories=2147483647"}) + tail << 1 << 45 << 2
        << boundedcount::MaxCategories << 0;
    QTest::newRow("category list far beyond its slots")
        << crlfLines({"[Category1]", "Items=2147483647", "Item1Name=1", "Item2Name=1"}) + tail << 1
        << 45 << 2 << 10 << 2;
    QTest::newRow("category list far beyond its slots, one far out")
        << crlfLines({"[Category1]", "Items=2147483647", "Item1Name=1", "item9name=9",
                      "Item9Price=1", "Item2147483648Name=X"}) +
               tail
        << 1 << 45 << 2 << 10 << 9;
    QTest::newRow("category list of 500 goods")
        << crlfLines(longList) + tail << 1 << 45 << 2 << 10 << 500;
    QTest::newRow("encoded with a wrong key")
        << withWrongKey(crlfLines({"[Global]", "EncodeTest=OK", "Days=4"}) + tail) << 1 << 0 << 0
        << 10 << 0;
}

void TestHostileFiles::dataFile() {
    QFETCH(QByteArray, content);
    QFETCH(int, days);
    QFETCH(int, price);
    QFETCH(int, entries);
    QFETCH(int, categories);
    QFETCH(int, listed);
    TempDir dir;
    const QString path = dir.file("orvconfig.cfg");
    writeFile(path, content);
    IniFile::forgetLoadedFiles();

    bool hadCatalog = false;
    {
        ConfigAccess cfg(path, false);
        QCOMPARE(boundedcount::days(cfg.ini()), days);
        QCOMPARE(cfg->readInteger("Catalog", "1_Price", 0), price);
        QCOMPARE(accounttotal::entries(cfg.ini(), "BAR").size(), entries);
        QCOMPARE(boundedcount::categories(cfg.ini()), categories);
        QCOMPARE(boundedcount::listItems(cfg.ini(), "Category1", keys::categorySlot), listed);
        hadCatalog = cfg->hasSection("Catalog");
        // A write the way every operation writes: the file keeps all it held.
        cfg->writeInteger("Catalog", "2_Price", 7);
        cfg.commit();
    }
    // Every line the file held is still there, in its order: only the written key (and its
    // section, where there was none) came in.
    IniFile::forgetLoadedFiles();
    QCOMPARE(IniFile::load(path).readInteger("Catalog", "2_Price", 0), 7);
    QList<QByteArray> lines = fileio::splitLines(readFile(path));
    QVERIFY(lines.removeOne("2_Price=7"));
    if (!hadCatalog)
        QCOMPARE(lines.takeLast(), QByteArray("[Catalog]"));
    QVERIFY(lines == fileio::splitLines(content));
}

void TestHostileFiles::lineList_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("lines");
    QTest::newRow("binary garbage") << garbage(64 * 1024) << -1;
    QTest::newRow("1 MB line") << "BAR\r\n" + QByteArray(1 << 20, 'x') + "\r\nStůl 1\r\n" << 3;
    QTest::newRow("NUL bytes") << QByteArray("BAR\0\r\n\0\r\nX", 10) << 3;
    QTest::newRow("lone CR and LF only") << QByteArray("A\rB\nC\r\r\nD") << 3;
}

void TestHostileFiles::lineList() {
    QFETCH(QByteArray, content);
    QFETCH(int, lines);
    TempDir dir;
    const QString path = dir.file("orvclients.dat");
    writeFile(path, content);
    const QStringList read = linelist::load(path);
    if (lines >= 0)
        QCOMPARE(read.size(), lines);
    // Saved and read again: the same entries, nothing cut at a NUL or a long line.
    linelist::save(path, read);
    QCOMPARE(linelist::load(path), read);
}

namespace {

// Set when the sanitizers' shadow memory takes the address space, which a limit of it would
// then refuse from the start.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

// Runs `work` in a child process that is stopped after `seconds` and may not take more than
// 1 GB of memory, so that a reader looping for ever or allocating without end fails the test
// instead of taking the machine. Returns what `work` returned (its findings), or why it did
// not finish.
QString runLimited(const std::function<QString()>& work, int seconds) {
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(channel[0]);
        constexpr rlim_t Gigabyte = rlim_t(1) << 30;
        if (!AddressSanitizer) {
            rlimit memory{Gigabyte, Gigabyte};
            setrlimit(RLIMIT_AS, &memory);
        }
        alarm(unsigned(seconds));
        QString findings;
        try {
            findings = work();
        } catch (const std::exception& e) {
            findings = QString("exception: ") + e.what();
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        if (qint64(usage.ru_maxrss) * 1024 > qint64(Gigabyte))
            findings += QString(" took %1 MB").arg(usage.ru_maxrss / 1024);
        const QByteArray bytes = findings.toUtf8();
        const bool written =
            ::write(channel[1], bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
        _exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    ::close(channel[0]);
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM
                   ? QString("did not finish within %1 s").arg(seconds)
                   : QString("ended by signal %1 (out of memory?)").arg(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QString("ended with status %1").arg(WEXITSTATUS(status));
    return QString::fromUtf8(out);
}

// Sets one key of an INI file of the folder.
void setKey(const QString& path, const QString& section, const QString& key, qint64 value) {
    QByteArray bytes = readFile(path);
    IniFile ini = IniFile::fromBytes(bytes, path);
    ini.writeString(section, key, QString::number(value));
    writeFile(path, ini.toBytes());
}

} // namespace

void TestHostileFiles::countsDriveNoEndlessWork_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("goods");   // named goods on category 1's pages
    QTest::addColumn<int>("tariffs"); // tariffs with a name
    QTest::addColumn<int>("day");     // the business day the statistics offer last
    const QString config = "orvconfig.cfg";
    const QString timers = "Timers.dat";
    const qint64 most = std::numeric_limits<int>::max();
    QTest::newRow("category list") << config << "Category1"
                                   << "Items" << most << 3 << 3 << 1;
    QTest::newRow("tariff list") << timers << "Global"
                                 << "Items" << most << 3 << 3 << 1;
    QTest::newRow("business day") << config << "Global"
                                  << "Days" << most << 3 << 3 << boundedcount::MaxDays;
    QTest::newRow("categories") << config << "Global"
                                << "Categories" << most << 3 << 3 << 1;
    QTest::newRow("account entries") << config << "Client_Stůl 2"
                                     << "Items" << most << 3 << 3 << 1;
    // Real lists, however long, are read whole.
    QTest::newRow("500 goods and 500 tariffs") << config << "Global"
                                               << "Days" << qint64(1) << 500 << 500 << 1;
}

// The demo bar with one count made absurd: every service that reads it (the accounts screen's
// offer, the stock screen's lists and a code change, goods put on an open account and paid, the
// tariffs, the statistics, the day closing, the settings' category names) finishes at once without
// taking much memory, reads the real entries, and writes no count derived from the absurd one.
void TestHostileFiles::countsDriveNoEndlessWork() {
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(qint64, value);
    QFETCH(int, goods);
    QFETCH(int, tariffs);
    QFETCH(int, day);
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    if (goods == 500) {
        IniFile ini(dir.file("orvconfig.cfg"));
        IniFile tariffList(dir.file("Timers.dat"));
        ini.eraseSection("Category1");
        tariffList.eraseSection("Global");
        ini.writeInteger("Category1", "Items", 500);
        tariffList.writeInteger("Global", "Items", 500);
        for (int i = 1; i <= 500; ++i) {
            ini.writeString("Category1", QString("Item%1Name").arg(i), QString("L%1").arg(i));
            ini.writeString("Catalog", QString("L%1_Name").arg(i), QString("Zboží %1").arg(i));
            ini.writeInteger("Catalog", QString("L%1_Count").arg(i), 5);
            tariffList.writeString("Global", QString("Item%1Name").arg(i),
                                   QString("Sazba %1").arg(i));
        }
        ini.commit();
        tariffList.commit();
    }
    setKey(dir.file(file), section, key, value);
    IniFile::forgetLoadedFiles();

    const QString findings = runLimited(
        [&] {
            QStringList found;
            Session session;
            session.setDataDir(DataDir(dir.prefix()));

            SettingsFile settings(session);
            settings.load();
            settings.saveCategoryPage(0, settings.categoryPage(0));

            CatalogBrowser browser(session);
            browser.showStep();
            browser.selectCategory(1);
            const QStringList visible = browser.visibleGoods().filter(QRegularExpression("^[^-]"));
            if (visible.size() != goods)
                found << QString("goods %1, not %2").arg(visible.size()).arg(goods);

            // An open account of the demo bar keeps its six entries and takes one more.
            AccountBook book(session);
            Journal journal(session);
            book.setRecorder(&journal);
            book.openAccount("Stůl 2");
            book.addItem(visible.value(0));
            if (book.entries().size() != 7)
                found << QString("account entries %1, not 7").arg(book.entries().size());
            QStringList gifts;
            book.pay("Stůl 2", gifts);

            CatalogEditor editor(session, book);
            editor.showStep();
            editor.openCategory(1);
            editor.add("NOVY", "Nové zboží", {});
            editor.assign("NOVY");
            editor.choose("NOVY");
            editor.changeCode("NOVY2");

            TariffFile tariffFile(session.dataDir().timersFile());
            const QStringList names = tariffFile.names().filter(QRegularExpression("^[^-]"));
            if (names.size() != tariffs)
                found << QString("tariffs %1, not %2").arg(names.size()).arg(tariffs);
            tariffFile.add("Nová sazba");

            StatisticsReport statistics(session);
            const int last = statistics.currentDay();
            if (last != day)
                found << QString("day %1, not %2").arg(last).arg(day);
            statistics.takings(last - 6, last);

            DailyReport report(session);
            report.tempDirectory = dir.path();
            report.closeDay(true);
            return found.join("; ");
        },
        20);
    QVERIFY2(findings.isEmpty(), qPrintable(findings));

    // What the services wrote: the count as it was, or one that is no longer absurd.
    IniFile::forgetLoadedFiles();
    const IniFile after = IniFile::load(dir.file(file));
    const int stored = after.readInteger(section, key, 0);
    const int sane = key == "Days"         ? boundedcount::MaxDays + 1
                     : key == "Categories" ? boundedcount::MaxCategories
                                           : after.keyCount(section);
    QVERIFY2(stored == value || (stored >= 0 && stored <= sane),
             qPrintable(QString("%1 = %2 written").arg(key).arg(stored)));
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
