// The day figures of the main window: the current business day's settled accounts and
// takings, valued by the amount paid where the journal has it, read again only when a data
// file changed, whoever changed it.

#include "DayFigures.h"
#include "EncodedForm.h"
#include "IniFile.h"
#include "Session.h"
#include "TestSupport.h"

#include <QFile>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>

using testsupport::crlfLines;

namespace {

// P 30, L 45, G 90; the set M (P + G) sold at its fixed price 100.
const QStringList kConfig{"[Global]",      "Days=3",        "EncodeTest=OK",  "[Catalog]",
                          "P_Price=30",    "L_Price=45",    "G_Price=90",     "M_Price=100",
                          "M_IsSpecial=1", "M_HardPrice=1", "[SpecialItems]", "M_Items=2",
                          "M_Item1=P",     "M_Item2=G"};

} // namespace

class TestDayFigures : public QObject {
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void readAgainOnlyAfterAChange();
};

void TestDayFigures::figures_data() {
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("accounts");
    QTest::addColumn<qint64>("takings");
    QTest::newRow("no journal") << QStringList{} << 0 << qint64(0);
    QTest::newRow("other days only")
        << QStringList{"[Day2]", "Accounts=1", "Account1_Total=500"} << 0 << qint64(0);
    // The set was paid 100; its parts at today's prices would make 120.
    QTest::newRow("amount paid")
        << QStringList{"[Day2]",           "Accounts=1",       "Account1_Total=500",
                       "[Day3]",           "Accounts=2",       "Account1_Items=2",
                       "Account1_Item1=P", "Account1_Item2=G", "Account1_Total=100",
                       "Account2_Items=1", "Account2_Item1=L", "Account2_Total=45"}
        << 2 << qint64(145);
    QTest::newRow("written without amounts: today's prices")
        << QStringList{"[Day3]",           "Accounts=2",       "Account1_Items=2",
                       "Account1_Item1=P", "Account1_Item2=G", "Account2_Items=1",
                       "Account2_Item1=L"}
        << 2 << qint64(165);
    QTest::newRow("corrupt count")
        << QStringList{"[Day3]", "Accounts=2000000000", "Account1_Total=7"} << 2000000000
        << qint64(7);
}

void TestDayFigures::figures() {
    QFETCH(QStringList, journal);
    QFETCH(int, accounts);
    QFETCH(qint64, takings);
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("orvconfig.cfg"), crlfLines(kConfig));
    if (!journal.isEmpty())
        testsupport::writeFile(dir.file("orvsold.dat"), crlfLines(journal));
    Session session;
    session.setDataDir(DataDir(dir.prefix()));
    // Kept encoded between operations: read all the same, and left as it is.
    QVERIFY(zakodovat(dir.file("orvconfig.cfg")));
    session.settings().autoEncoding = true;
    const QByteArray config = testsupport::readFile(dir.file("orvconfig.cfg"));

    DayFigures figures(session);
    const DayFigures::Figures now = figures.current();
    QCOMPARE(now.day, 3);
    QCOMPARE(now.accounts, accounts);
    QCOMPARE(now.takings, takings);
    QCOMPARE(testsupport::readFile(dir.file("orvconfig.cfg")), config);
}

void TestDayFigures::readAgainOnlyAfterAChange() {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("orvconfig.cfg"), crlfLines(kConfig));
    const QString journal = dir.file("orvsold.dat");
    testsupport::writeFile(journal, crlfLines({"[Day3]", "Accounts=1", "Account1_Total=100"}));
    Session session;
    session.setDataDir(DataDir(dir.prefix()));
    DayFigures figures(session);
    QCOMPARE(figures.current().takings, qint64(100));

    // Asked again with nothing changed: the same figures.
    QCOMPARE(figures.current().takings, qint64(100));

    // Bytes changed in place by another program that even put the modification time back:
    // the file's change time still tells, and it is read again.
    struct stat before {};
    QCOMPARE(stat(QFile::encodeName(journal).constData(), &before), 0);
    QFile file(journal);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(file.size() - 5));
    file.write("9");
    file.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(journal).constData(), times, 0), 0);
    QCOMPARE(figures.current().takings, qint64(900));

    // A payment replaces the file: read again.
    IniFile paid(journal);
    paid.writeInteger("Day3", "Accounts", 2);
    paid.writeInteger("Day3", "Account2_Total", 50);
    paid.commit();
    const DayFigures::Figures after = figures.current();
    QCOMPARE(after.accounts, 2);
    QCOMPARE(after.takings, qint64(900 + 50)); // the 100 became 900 above
}

QTEST_GUILESS_MAIN(TestDayFigures)
#include "tst_dayfigures.moc"
