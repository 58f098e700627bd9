/*
 * Checks account price arithmetic on catalogs parsed from CRLF-joined lines. A special item costs
 * its own Price when HardPrice is 1, otherwise the sum of its components' prices, each counted as
 * often as it is listed. An item that is not special keeps its own Price, and an unknown item
 * costs 0. An account's entries come from its client section, read only up to its Items count.
 */
#include "AccountTotal.h"
#include "TestSupport.h"

#include <QTest>

using testsupport::crlfLines;

class TestAccountTotal : public QObject {
    Q_OBJECT

private slots:
    void specialItemPrice_data();
    void specialItemPrice();
    void entriesFollowItemsCount();
};

void TestAccountTotal::specialItemPrice_data() {
    QTest::addColumn<QStringList>("catalog");
    QTest::addColumn<int>("expected");
    const QStringList parts{"[Catalog]", "A_Price=30", "B_Price=40", "M_Price=50", "M_IsSpecial=1"};
    QTest::newRow("hard price") << (parts + QStringList{"M_HardPrice=1", "[SpecialItems]", "M_Items=2", "M_Item1=A", "M_Item2=B"}) << 50;
    QTest::newRow("sum of components") << (parts + QStringList{"M_HardPrice=0", "[SpecialItems]", "M_Items=2", "M_Item1=A", "M_Item2=B"}) << 70;
    // Without a HardPrice key the components are summed, a repeated one twice: 30 + 30 = 60.
    QTest::newRow("component twice") << (parts + QStringList{"[SpecialItems]", "M_Items=2", "M_Item1=A", "M_Item2=A"}) << 60;
    QTest::newRow("no components") << (parts + QStringList{"M_HardPrice=0"}) << 0;
    QTest::newRow("not special: own price") << QStringList{"[Catalog]", "M_Price=50", "M_HardPrice=0"} << 50;
    QTest::newRow("unknown item") << QStringList{} << 0;
}

void TestAccountTotal::specialItemPrice() {
    QFETCH(QStringList, catalog);
    QFETCH(int, expected);
    const IniFile config = IniFile::fromBytes(crlfLines(catalog));
    QCOMPARE(accounttotal::entryPrice(config, "M"), expected);
    QCOMPARE(accounttotal::total(config, {"M", "M"}), 2 * expected);
}

void TestAccountTotal::entriesFollowItemsCount() {
    const IniFile config = IniFile::fromBytes(crlfLines(
        {"[Catalog]", "P_Price=25", "K_Price=40", "[Client_Stůl 1]", "Items=3", "Item1=P", "Item2=K",
         "Item3=P", "Item4=K"}));
    // The client name matches regardless of case, and Items=3 stops the list at three although
    // Item4 exists: 25 + 40 + 25 = 90.
    const QStringList entries = accounttotal::entries(config, "STŮL 1");
    QCOMPARE(entries, (QStringList{"P", "K", "P"}));
    QCOMPARE(accounttotal::total(config, entries), 90);
    QCOMPARE(accounttotal::entries(config, "Nobody"), QStringList());
}

QTEST_GUILESS_MAIN(TestAccountTotal)
#include "tst_accounttotal.moc"
