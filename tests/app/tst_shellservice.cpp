// The main window's open-total step: names of one account are counted once.

#include "IniFile.h"
#include "Session.h"
#include "ShellService.h"
#include "TestSupport.h"

#include <QTest>

using testsupport::crlfLines;

class TestShellService : public QObject {
    Q_OBJECT
private slots:
    void oneAccountCountedOnce();
};

// A list written by an older program may spell one account twice (its section is one).
void TestShellService::oneAccountCountedOnce() {
    testsupport::TempDir dir;
    testsupport::writeFile(
        dir.file("orvconfig.cfg"),
        crlfLines({"[Catalog]", "P_Price=30", "[Client_Stůl 1]", "Items=2", "Item1=P", "Item2=P",
                   "[Client_Terasa]", "Items=1", "Item1=P"}));
    testsupport::writeFile(dir.file("orvclients.dat"),
                           crlfLines({"Stůl 1", "STŮL 1", "Terasa", "Stůl 1 "}));
    Session session;
    session.setDataDir(DataDir(dir.prefix()));
    const shell::OpenAccounts open = shell::openAccounts(session);
    QCOMPARE(open.guests, 2);
    QCOMPARE(open.total, qint64(90));
}

QTEST_GUILESS_MAIN(TestShellService)
#include "tst_shellservice.moc"
