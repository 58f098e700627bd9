/*
 * Checks that linelist::load and linelist::save behave as expected on files in a temporary folder.
 * load should split CRLF or bare LF bytes into lines, keeping empty lines and a last line that has
 * no line end. save should write CP1250 with CRLF after every line. A missing file should throw a
 * StoreError that names the file.
 */
#include "LineList.h"
#include "StoreError.h"
#include "TestSupport.h"

#include <QTest>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

class TestLineList : public QObject {
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void saveWritesCp1250Crlf();
    void missingFileIsAnErrorNamingIt();
};

void TestLineList::load_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("crlf, Czech") << testsupport::crlfLines({"Stůl 2", "BAR"}) << QStringList{"Stůl 2", "BAR"};
    QTest::newRow("lf only, no last line end") << QByteArray("a\nb") << QStringList{"a", "b"};
    // Three CRLFs yield three lines: a final line end adds no empty line, while the leading empty
    // lines stay.
    QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
}

void TestLineList::load() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), bytes);
    QCOMPARE(linelist::load(dir.file("orvclients.dat")), lines);
}

void TestLineList::saveWritesCp1250Crlf() {
    TempDir dir;
    linelist::save(dir.file("orvclients.dat"), {"Stůl 1", "Paní Řezníčková", ""});
    QCOMPARE(readFile(dir.file("orvclients.dat")),
             QByteArray("St\xf9l 1\r\nPan\xed \xd8" "ezn\xed\xe8kov\xe1\r\n\r\n"));
    // An empty list must leave a zero-byte file, not a lone line end.
    linelist::save(dir.file("orvclients.dat"), {});
    QCOMPARE(readFile(dir.file("orvclients.dat")), QByteArray());
}

void TestLineList::missingFileIsAnErrorNamingIt() {
    TempDir dir;
    try {
        linelist::load(dir.file("orvclients.dat"));
        QFAIL("a missing line list must not load");
    } catch (const StoreError& e) {
        QCOMPARE(e.file(), dir.file("orvclients.dat"));
    }
}

QTEST_GUILESS_MAIN(TestLineList)
#include "tst_linelist.moc"
