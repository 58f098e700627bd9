// Guest accounts: opening, adding by goods button and by barcode, removing, totals.

#include "ConfigAccess.h"
#include "GuestAccounts.h"
#include "IniFile.h"
#include "LineList.h"
#include "Session.h"
#include "StoreError.h"
#include "TestSupport.h"

#include <QTest>

using testsupport::crlfLines;
using testsupport::readFile;
using Outcome = GuestAccounts::AddResult::Outcome;
using ScanOutcome = GuestAccounts::BarcodeResult::Outcome;

namespace {

// P: ordinary, one in stock; K: ordinary; A, B: components of the set M (fixed price, marked
// for the kitchen); N: a stock count without a name. Business day 3.
const QStringList kConfig{
    "[Global]", "Days=3",
    "[Catalog]",
    "P_Name=Pivo", "P_Speech=Pivo velké", "P_Count=1", "P_Price=35",
    "K_Name=Kofola", "K_Count=5", "K_Price=40",
    "A_Name=Guláš", "A_Count=0", "A_Price=100", "A_PrintBon=1",
    "B_Name=Chléb", "B_Count=2", "B_Price=20",
    "M_Name=Menu", "M_Count=2", "M_Price=110", "M_IsSpecial=1", "M_HardPrice=1", "M_PrintBon=1",
    "N_Count=3",
    "[SpecialItems]", "M_Items=2", "M_Item1=A", "M_Item2=B",
    "[Client_Terasa]", "Items=1", "Item1=K",
};

} // namespace

class TestGuestAccounts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void ordinaryItemUntilStockRunsOut();
    void specialItemLowersItsComponents();
    void kitchenTicketDue_data();
    void kitchenTicketDue();
    void nothingWithoutAnAccount();
    void barcodeEntry_data();
    void barcodeEntry();
    void listSortedFileInAddingOrderUntilRemoval();
    void removeReturnsStock_data();
    void removeReturnsStock();
    void removeEntryNoLongerStored();
    void openAccountListsNameOnce();
    void openAccountNeedsClientList();
    void splitTicketTakenOverOnce();
    void automaticEncodingKeepsTheFileEncoded();

private:
    // Path of the config file inside the test's temporary folder.
    QString config() const { return m_dir->file("orvconfig.cfg"); }
    IniFile stored() const { return IniFile(config()); }
    // Reads a catalog integer from the file on disk. The default 12345 marks a missing key, such
    // as the count of the unknown code Z, which is then never compared.
    int catalogInt(const QString& key) const { return stored().readInteger("Catalog", key, 12345); }
    // The open account names, one per line of orvclients.dat.
    QStringList clients() const { return linelist::load(m_dir->file("orvclients.dat")); }

    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<GuestAccounts> m_accounts;
};

void TestGuestAccounts::init() {
    m_dir = std::make_unique<testsupport::TempDir>();
    // Every test starts from kConfig and a client list holding only Terasa.
    testsupport::writeFile(config(), crlfLines(kConfig));
    testsupport::writeFile(m_dir->file("orvclients.dat"), crlfLines({"Terasa"}));
    m_session = std::make_unique<Session>();
    m_session->setDataDir(DataDir(m_dir->prefix()));
    m_accounts = std::make_unique<GuestAccounts>(*m_session);
}

void TestGuestAccounts::ordinaryItemUntilStockRunsOut() {
    m_accounts->NovyUcet("Stůl 1");
    // A newly opened account with no entries shows "0.00".
    QCOMPARE(m_accounts->totalText(), QString("0.00"));

    // Adding P lowers its stock from 1 to 0 and adds 1 to P_Sell in Day3, chosen by Days=3. The
    // code is stored as Item1, the speech text is announced with a full stop, and the total
    // becomes 35.
    const auto added = m_accounts->PridatZboziDoKosiku("P");
    QCOMPARE(added.outcome, Outcome::Added);
    QCOMPARE(added.announcements, QStringList{"Pivo velké."});
    QVERIFY(added.message.isEmpty());
    QVERIFY(!added.kitchenTicket);
    const IniFile after = stored();
    QCOMPARE(after.readInteger("Catalog", "P_Count", -1), 0);
    // The count is written as P_count: one key, the existing one, holds the new value.
    QCOMPARE(after.sectionKeys("Catalog").filter("p_count", Qt::CaseInsensitive).size(), 1);
    QCOMPARE(after.readInteger("Day3", "P_Sell", 0), 1);
    QCOMPARE(after.readInteger("Client_Stůl 1", "Items", 0), 1);
    QCOMPARE(after.readString("Client_Stůl 1", "Item1", {}), QString("P"));
    QCOMPARE(m_accounts->entries(), QStringList{"P"});
    QCOMPARE(m_accounts->totalText(), QString("35"));

    const QByteArray before = readFile(config());
    // With the stock at 0, the second add is refused with the message "NotEnoughItems". Nothing is
    // announced, and the file stays byte for byte as it was.
    const auto refused = m_accounts->PridatZboziDoKosiku("P");
    QCOMPARE(refused.outcome, Outcome::NotEnoughItems);
    QCOMPARE(refused.message, QString("NotEnoughItems"));
    QVERIFY(refused.announcements.isEmpty());
    QCOMPARE(readFile(config()), before);
    QCOMPARE(m_accounts->entries(), QStringList{"P"});

    // An item without a speech text is announced by its code.
    QCOMPARE(m_accounts->PridatZboziDoKosiku("K").announcements, QStringList{"K."});
    // Adding K gives 35 + 40 = 75.
    QCOMPARE(m_accounts->totalText(), QString("75"));
}

void TestGuestAccounts::specialItemLowersItsComponents() {
    m_accounts->NovyUcet("Stůl 1");
    // A special item lowers each component by 1 and counts each as sold once in Day3. Its own
    // count and sold count are left alone. It is not announced, and a kitchen ticket is due
    // through M_PrintBon.
    const auto result = m_accounts->PridatZboziDoKosiku("M");
    QCOMPARE(result.outcome, Outcome::Added);
    QVERIFY(result.announcements.isEmpty());
    QVERIFY(result.kitchenTicket);
    const IniFile after = stored();
    QCOMPARE(after.readInteger("Client_Stůl 1", "Items", 0), 1);
    QCOMPARE(after.readString("Client_Stůl 1", "Item1", {}), QString("M"));
    QCOMPARE(after.readInteger("Catalog", "A_Count", 0), -1); // no check on components
    QCOMPARE(after.readInteger("Catalog", "B_Count", 0), 1);
    QCOMPARE(after.readInteger("Catalog", "M_Count", 0), 2);
    QCOMPARE(after.readInteger("Day3", "A_Sell", 0), 1);
    QCOMPARE(after.readInteger("Day3", "B_Sell", 0), 1);
    QVERIFY(!after.hasKey("Day3", "M_Sell"));
    // The total is M_Price, 110, not the components' 100 + 20 = 120.
    QCOMPARE(m_accounts->totalText(), QString("110"));
}

void TestGuestAccounts::kitchenTicketDue_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("ticket");
    QTest::newRow("marked, special") << "M" << int(Outcome::Added) << true;
    QTest::newRow("not marked") << "K" << int(Outcome::Added) << false;
    // Refused for stock: not on the account, so not sent to the kitchen.
    QTest::newRow("marked, out of stock") << "A" << int(Outcome::NotEnoughItems) << false;
}

void TestGuestAccounts::kitchenTicketDue() {
    QFETCH(QString, code);
    QFETCH(int, outcome);
    QFETCH(bool, ticket);
    m_accounts->NovyUcet("Stůl 1");
    const auto result = m_accounts->PridatZboziDoKosiku(code);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.kitchenTicket, ticket);
}

void TestGuestAccounts::nothingWithoutAnAccount() {
    const QByteArray before = readFile(config());
    // Without an account, adding is refused with a spoken request for a guest, scanning is
    // refused, and removal returns false. The file stays unchanged.
    QVERIFY(!m_accounts->hasAccount());
    const auto add = m_accounts->PridatZboziDoKosiku("K");
    QCOMPARE(add.outcome, Outcome::NoClientSelected);
    QCOMPARE(add.message, QString("NoClientSelected"));
    QCOMPARE(add.announcements, QStringList{"Není vybrán host. Zvolte prosím hosta."});
    const auto scan = m_accounts->barcodeEntry("K");
    QCOMPARE(scan.outcome, ScanOutcome::NoClientSelected);
    QCOMPARE(scan.message, QString("NoClientSelected"));
    QVERIFY(!m_accounts->removeEntry("K"));
    QCOMPARE(readFile(config()), before);
}

void TestGuestAccounts::barcodeEntry_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    // Each row gives a code scanned into Terasa's account, the expected outcome and message, and
    // the caption for goods button 1, which is empty when the scan is refused.
    QTest::newRow("ordinary item") << "K" << int(ScanOutcome::Added) << "" << "Kofola (4)";
    // Scanned, a set is taken as an ordinary item: its own count goes down.
    QTest::newRow("special item") << "M" << int(ScanOutcome::Added) << "" << "Menu (1)";
    QTest::newRow("unknown code") << "Z" << int(ScanOutcome::NotEnoughItems) << "NotEnoughItems" << "";
    QTest::newRow("out of stock") << "A" << int(ScanOutcome::NotEnoughItems) << "NotEnoughItems" << "";
    // N has a stock of 3 but no name, so it gives ItemDoesNotExist. The unknown code Z, by
    // contrast, is refused as not enough stock.
    QTest::newRow("stock but no name") << "N" << int(ScanOutcome::ItemDoesNotExist) << "ZboziNeexistuje" << "";
    // An empty field is ignored without a message.
    QTest::newRow("empty field") << "" << int(ScanOutcome::Ignored) << "" << "";
}

void TestGuestAccounts::barcodeEntry() {
    QFETCH(QString, code);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    // Terasa already holds one K, so an accepted scan is stored as Item2.
    m_accounts->selectAccount("Terasa");
    const QByteArray before = readFile(config());
    const int countBefore = catalogInt(code + "_Count");

    const auto result = m_accounts->barcodeEntry(code);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.message, message);
    QCOMPARE(result.firstButtonCaption, caption);
    // Any refusal leaves the file byte for byte as it was and the account holding its one K.
    if (outcome != int(ScanOutcome::Added)) {
        QCOMPARE(readFile(config()), before);
        QCOMPARE(m_accounts->entries(), QStringList{"K"});
        return;
    }
    const IniFile after = stored();
    QCOMPARE(after.readInteger("Catalog", code + "_Count", 0), countBefore - 1);
    QCOMPARE(after.readInteger("Client_Terasa", "Items", 0), 2);
    QCOMPARE(after.readString("Client_Terasa", "Item2", {}), code);
    // No sold quantity, and a set's components stay as they were.
    QVERIFY(!after.hasSection("Day3"));
    QCOMPARE(after.readInteger("Catalog", "A_Count", 99), 0);
    QCOMPARE(after.readInteger("Catalog", "B_Count", 99), 2);
    QCOMPARE(m_accounts->entries().size(), 2);
}

void TestGuestAccounts::listSortedFileInAddingOrderUntilRemoval() {
    m_accounts->NovyUcet("Stůl 1");
    // K, B and K are added. The file keeps adding order, K then B, while the list is sorted B, K,
    // K. The total is 40 + 20 + 40 = 100.
    for (const QString code : {"K", "B", "K"})
        QCOMPARE(m_accounts->PridatZboziDoKosiku(code).outcome, Outcome::Added);
    QCOMPARE(m_accounts->entries(), (QStringList{"B", "K", "K"}));
    QCOMPARE(m_accounts->totalText(), QString("100"));
    QCOMPARE(stored().readString("Client_Stůl 1", "Item1", {}), QString("K"));
    QCOMPARE(stored().readString("Client_Stůl 1", "Item2", {}), QString("B"));

    // Removing one K rewrites the section as Items=2, Item1=B, Item2=K, with no third key left.
    // K's stock goes from 3 to 4 while its sold count stays 2, and the total drops to 40 + 20 =
    // 60.
    QVERIFY(m_accounts->removeEntry("K"));
    const IniFile after = stored();
    QCOMPARE(after.sectionKeys("Client_Stůl 1"), (QStringList{"Items", "Item1", "Item2"}));
    QCOMPARE(after.readInteger("Client_Stůl 1", "Items", 0), 2);
    QCOMPARE(after.readString("Client_Stůl 1", "Item1", {}), QString("B"));
    QCOMPARE(after.readString("Client_Stůl 1", "Item2", {}), QString("K"));
    QCOMPARE(after.readInteger("Catalog", "K_Count", 0), 4);
    QCOMPARE(after.readInteger("Day3", "K_Sell", 0), 2); // sold quantities are not lowered
    QCOMPARE(m_accounts->totalText(), QString("60"));

    // A new instance reads the same two entries and the total 60 from the file alone.
    GuestAccounts again(*m_session);
    again.selectAccount("Stůl 1");
    QCOMPARE(again.entries(), (QStringList{"B", "K"}));
    QCOMPARE(again.total(), 60);

    // Lower and upper case sort together.
    QStringList mixed{"b", "A", "a2", "B1"};
    GuestAccounts::sortEntries(mixed);
    QCOMPARE(mixed, (QStringList{"A", "a2", "b", "B1"}));
}

void TestGuestAccounts::removeReturnsStock_data() {
    QTest::addColumn<bool>("split");
    QTest::addColumn<int>("countA");
    QTest::addColumn<int>("countB");
    // A normal removal gives A and B their stock back. With a split in progress, the counts stay
    // where the add left them.
    QTest::newRow("components back") << false << 0 << 2;
    QTest::newRow("split in progress: no stock back") << true << -1 << 1;
}

void TestGuestAccounts::removeReturnsStock() {
    QFETCH(bool, split);
    QFETCH(int, countA);
    QFETCH(int, countB);
    m_accounts->NovyUcet("Stůl 1");
    // M lowers A from 0 to -1 and B from 2 to 1. K is added so the account still holds an entry
    // after M is removed.
    m_accounts->PridatZboziDoKosiku("M");
    m_accounts->PridatZboziDoKosiku("K");
    if (split)
        m_accounts->pendingSplit().on = true;
    QVERIFY(m_accounts->removeEntry("M"));
    QCOMPARE(catalogInt("A_Count"), countA);
    QCOMPARE(catalogInt("B_Count"), countB);
    // M's own count is touched neither by adding nor by removing.
    QCOMPARE(catalogInt("M_Count"), 2);
    QCOMPARE(m_accounts->entries(), QStringList{"K"});
}

void TestGuestAccounts::removeEntryNoLongerStored() {
    // The account was rewritten elsewhere after it was listed here: the entry that is gone is
    // not taken off (nor its stock returned), and the stored entries stay as they are.
    m_accounts->selectAccount("Terasa");
    // A second IniFile rewrites Item1 behind the instance, which still lists K.
    IniFile file = stored();
    file.writeString("Client_Terasa", "Item1", "B");
    file.commit();
    const QByteArray before = readFile(config());
    QVERIFY(!m_accounts->removeEntry("K"));
    QCOMPARE(readFile(config()), before);
    QCOMPARE(m_accounts->entries(), QStringList{"B"});
}

void TestGuestAccounts::openAccountListsNameOnce() {
    // Terasa is already in the client list, so opening it announces it, keeps a single line for
    // it, and loads its stored K with total 40.
    const auto result = m_accounts->NovyUcet("Terasa");
    QCOMPARE(result.announcements, QStringList{"Vybrán host jménem Terasa"});
    QCOMPARE(clients(), QStringList{"Terasa"});
    QCOMPARE(m_accounts->accountName(), QString("Terasa"));
    QCOMPARE(m_accounts->entries(), QStringList{"K"});
    QCOMPARE(m_accounts->totalText(), QString("40"));

    // Another letter case is another name in the list (its section is the same one).
    m_accounts->NovyUcet("TERASA");
    QCOMPARE(clients(), (QStringList{"Terasa", "TERASA"}));
    QCOMPARE(m_accounts->entries(), QStringList{"K"});

    // After payment the name is "--" and the total reads "0", unlike the "0.00" of a newly opened
    // empty account.
    m_accounts->accountPaid();
    QCOMPARE(m_accounts->accountName(), QString("--"));
    QCOMPARE(m_accounts->totalText(), QString("0"));
}

void TestGuestAccounts::openAccountNeedsClientList() {
    // Without the client list file, opening an account throws StoreError, and the config is never
    // written.
    QFile::remove(m_dir->file("orvclients.dat"));
    const QByteArray before = readFile(config());
    QVERIFY_THROWS_EXCEPTION(StoreError, m_accounts->NovyUcet("Stůl 1"));
    QCOMPARE(readFile(config()), before);
    QVERIFY(!m_accounts->hasOpenAccounts());
}

void TestGuestAccounts::splitTicketTakenOverOnce() {
    // A split holding P and B is pending before any account is opened.
    m_accounts->pendingSplit().start({"P", "B"});
    const auto result = m_accounts->NovyUcet("Terasa");
    // The pending entries are appended after K as Item2 and Item3 and reported in takenOver, and
    // the split is cleared. No stock or sold count changes.
    QCOMPARE(result.takenOver, (QStringList{"P", "B"}));
    QVERIFY(!m_accounts->pendingSplit().on);
    QVERIFY(m_accounts->pendingSplit().entries.isEmpty());
    const IniFile after = stored();
    QCOMPARE(after.readInteger("Client_Terasa", "Items", 0), 3);
    QCOMPARE(after.readString("Client_Terasa", "Item2", {}), QString("P"));
    QCOMPARE(after.readString("Client_Terasa", "Item3", {}), QString("B"));
    QCOMPARE(after.readInteger("Catalog", "P_Count", 0), 1); // no stock moved
    QVERIFY(!after.hasSection("Day3"));
    // The list shows every stored entry of the account, the one it had before too.
    QCOMPARE(m_accounts->entries(), (QStringList{"B", "K", "P"}));
    // The total is 40 + 35 + 20 = 95.
    QCOMPARE(m_accounts->totalText(), QString("95"));
    QCOMPARE(clients(), QStringList{"Terasa"});

    // The next account gets nothing from the split, and opening an empty account writes no section
    // for it.
    m_accounts->NovyUcet("Stůl 9");
    QCOMPARE(m_accounts->entries(), QStringList());
    QVERIFY(!stored().hasSection("Client_Stůl 9"));
}

void TestGuestAccounts::automaticEncodingKeepsTheFileEncoded() {
    // Only a file carrying the marker is ever encoded.
    QStringList marked = kConfig;
    marked.insert(1, "EncodeTest=OK"); // into [Global]
    testsupport::writeFile(config(), crlfLines(marked));
    // Automatic encoding is switched on through the session settings before the first write.
    m_session->settings().autoEncoding = true;
    m_accounts->NovyUcet("Stůl 1");
    QCOMPARE(m_accounts->PridatZboziDoKosiku("K").outcome, Outcome::Added);
    // After the write, the plain text "[Catalog]" is no longer found in the file. ConfigAccess
    // with true reads the file decoded and finds K_Count lowered from 5 to 4.
    QVERIFY(!readFile(config()).contains("[Catalog]"));
    const ConfigAccess cfg(config(), true);
    QVERIFY(cfg.foundEncoded());
    QCOMPARE(cfg->readInteger("Catalog", "K_Count", 0), 4);
    QCOMPARE(cfg->readString("Client_Stůl 1", "Item1", {}), QString("K"));

    // A new instance reads the encoded file and sums the one K to 40.
    GuestAccounts again(*m_session);
    again.selectAccount("Stůl 1");
    QCOMPARE(again.totalText(), QString("40"));
}

QTEST_GUILESS_MAIN(TestGuestAccounts)
#include "tst_guestaccounts.moc"
