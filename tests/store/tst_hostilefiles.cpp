// Files no program of ours wrote: garbage, huge lines, NUL bytes, broken headers, numbers out of
// range, counts below zero, a file encoded with another key. Each is read through the real
// readers from disk: nothing crashes or loops, what can be read is read, the rest reads as its
// default, and a later write keeps everything the file held.
#include "AccountTotal.h"
#include "ConfigAccess.h"
#include "FileIo.h"
#include "IniFile.h"
#include "LineList.h"
#include "TestSupport.h"

#include <QTest>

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
};

void TestHostileFiles::dataFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("days");    // [Global] Days as read (default 1)
    QTest::addColumn<int>("price");   // [Catalog] 1_Price as read (default 0)
    QTest::addColumn<int>("entries"); // entries of the account BAR as read
    const QByteArray tail =
        crlfLines({"[Catalog]", "1_Price=45", "[Client_BAR]", "Items=2", "Item1=1", "Item2=1"});
    const QByteArray megabyte(1 << 20, 'x');

    QTest::newRow("binary garbage") << garbage(64 * 1024) << 1 << 0 << 0;
    QTest::newRow("garbage before the sections") << garbage(4096) + "\r\n" + tail << 1 << 45 << 2;
    QTest::newRow("1 MB value") << "[Global]\r\nTitle=" + megabyte + "\r\nDays=4\r\n" + tail << 4
                                << 45 << 2;
    QTest::newRow("1 MB line without a line end")
        << tail + "[Global]\r\nDays=4\r\n" + megabyte << 4 << 45 << 2;
    QTest::newRow("NUL bytes") << QByteArray("[Global]\r\nDays=\0"
                                             "4\r\n\0\0\0\r\nLng=\0\r\n",
                                             31) +
                                      tail
                               << 1 << 45 << 2;
    QTest::newRow("section header without its bracket")
        << "[Global\r\nDays=4\r\n" + tail << 1 << 45 << 2;
    QTest::newRow("number with 40 digits")
        << "[Global]\r\nDays=1234567890123456789012345678901234567890\r\n" + tail << 1 << 45 << 2;
    QTest::newRow("negative count") << crlfLines({"[Global]", "Days=-3", "[Catalog]", "1_Price=-45",
                                                  "[Client_BAR]", "Items=-2", "Item1=1"})
                                    << -3 << -45 << 0;
    QTest::newRow("count far beyond the entries")
        << crlfLines({"[Client_BAR]", "Items=2147483647", "Item1=1", "[Catalog]", "1_Price=45"})
        << 1 << 45 << 2; // as many as the section has keys: no endless loop
    QTest::newRow("encoded with a wrong key")
        << withWrongKey(crlfLines({"[Global]", "EncodeTest=OK", "Days=4"}) + tail) << 1 << 0 << 0;
}

void TestHostileFiles::dataFile() {
    QFETCH(QByteArray, content);
    QFETCH(int, days);
    QFETCH(int, price);
    QFETCH(int, entries);
    TempDir dir;
    const QString path = dir.file("orvconfig.cfg");
    writeFile(path, content);
    IniFile::forgetLoadedFiles();

    bool hadCatalog = false;
    {
        ConfigAccess cfg(path, false);
        QCOMPARE(cfg->readInteger("Global", "Days", 1), days);
        QCOMPARE(cfg->readInteger("Catalog", "1_Price", 0), price);
        QCOMPARE(accounttotal::entries(cfg.ini(), "BAR").size(), entries);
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

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
