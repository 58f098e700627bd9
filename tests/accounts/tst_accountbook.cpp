// The account book: opening, adding by goods button and by barcode, removing, totals, names
// that are one account, and failed writes that leave memory equal to the files.

#include "AccountBook.h"
#include "ConfigAccess.h"
#include "IniFile.h"
#include "LineList.h"
#include "Session.h"
#include "StoreError.h"
#include "TestSupport.h"

#include <QTest>

using testsupport::crlfLines;
using testsupport::readFile;
using Outcome = AccountBook::Outcome;

namespace {

// P: ordinary, one in stock; K: ordinary; A, B: components of the set M (fixed price, marked
// for the kitchen); N: a stock count without a name. Business day 3.
const QStringList kConfig{
    "[Global]",      "Days=3",        "[Catalog]",     "P_Name=Pivo",     "P_Speech=Pivo velké",
    "P_Count=1",     "P_Price=35",    "K_Name=Kofola", "K_Count=5",       "K_Price=40",
    "A_Name=Guláš",  "A_Count=0",     "A_Price=100",   "A_PrintBon=1",    "B_Name=Chléb",
    "B_Count=2",     "B_Price=20",    "M_Name=Menu",   "M_Count=2",       "M_Price=110",
    "M_IsSpecial=1", "M_HardPrice=1", "M_PrintBon=1",  "N_Count=3",       "[SpecialItems]",
    "M_Items=2",     "M_Item1=A",     "M_Item2=B",     "[Client_Terasa]", "Items=1",
    "Item1=K",
};

} // namespace

// QTest calls init() before each test slot, which gives every test a fresh temporary folder, the
// catalogue config and a client list holding only Terasa, so no test sees another test's writes.
class TestAccountBook : public QObject {
    Q_OBJECT

private slots:
    void init();
    void ordinaryItemUntilStockRunsOut();
    void specialItemLowersItsComponents();
    // Each _data slot supplies rows to the slot of the same name without the suffix, which then
    // runs once per row.
    void kitchenTicketDue_data();
    void kitchenTicketDue();
    void nothingWithoutAnAccount();
    void barcodeEntry_data();
    void barcodeEntry();
    void barcodeAndButtonGiveTheSameFiles_data();
    void barcodeAndButtonGiveTheSameFiles();
    void listSortedFileInAddingOrderUntilRemoval();
    void removeReturnsStock();
    void removeEntryNoLongerStored();
    void oneAccountWhateverTheSpelling_data();
    void oneAccountWhateverTheSpelling();
    void openAccountNeedsClientList();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void hostileCountsAreBounded();
    void automaticEncodingKeepsTheFileEncoded();

private:
    QString config() const { return m_dir->file("orvconfig.cfg"); }
    IniFile stored() const { return IniFile(config()); }
    // The default 12345 tells a missing key apart from every count the tests expect, such as 0 or
    // -1.
    int catalogInt(const QString& key) const { return stored().readInteger("Catalog", key, 12345); }
    QStringList clients() const { return linelist::load(m_dir->file("orvclients.dat")); }

    // Members are destroyed in reverse order, so the book goes before the session it was built
    // from, and both go before the folder.
    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<AccountBook> m_accounts;
};

void TestAccountBook::init() {
    m_dir = std::make_unique<testsupport::TempDir>();
    testsupport::writeFile(config(), crlfLines(kConfig));
    testsupport::writeFile(m_dir->file("orvclients.dat"), crlfLines({"Terasa"}));
    m_session = std::make_unique<Session>();
    // The session points at the temporary folder, and the book finds its config and client list
    // through it.
    m_session->setDataDir(DataDir(m_dir->prefix()));
    m_accounts = std::make_unique<AccountBook>(*m_session);
}

void TestAccountBook::ordinaryItemUntilStockRunsOut() {
    m_accounts->openAccount("Stůl 1");
    // An empty account shows 0.00, while the later totals show whole amounts such as 35.
    QCOMPARE(m_accounts->totalText(), QString("0.00"));

    const auto added = m_accounts->addItem("P");
    QCOMPARE(added.outcome, Outcome::Done);
    // The announcement is P_Speech followed by a full stop; P_Name is not used when a speech text
    // exists.
    QCOMPARE(added.announcements, QStringList{"Pivo velké."});
    QVERIFY(added.message.isEmpty());
    QVERIFY(!added.kitchenTicket);
    const IniFile after = stored();
    // P had a count of 1, so one sale leaves 0 in stock and puts 1 into Day3, the section named
    // after Days=3.
    QCOMPARE(after.readInteger("Catalog", "P_Count", -1), 0);
    // The count is written as P_count: one key, the existing one, holds the new value.
    QCOMPARE(after.sectionKeys("Catalog").filter("p_count", Qt::CaseInsensitive).size(), 1);
    QCOMPARE(after.readInteger("Day3", "P_Sell", 0), 1);
    QCOMPARE(after.readInteger("Client_Stůl 1", "Items", 0), 1);
    QCOMPARE(after.readString("Client_Stůl 1", "Item1", {}), QString("P"));
    QCOMPARE(m_accounts->entries(), QStringList{"P"});
    QCOMPARE(m_accounts->totalText(), QString("35"));

    const QByteArray before = readFile(config());
    const auto refused = m_accounts->addItem("P");
    QCOMPARE(refused.outcome, Outcome::NotEnoughItems);
    QCOMPARE(refused.message, QString("NotEnoughItems"));
    QVERIFY(refused.announcements.isEmpty());
    // A refused add leaves the file byte for byte as it was and the account unchanged.
    QCOMPARE(readFile(config()), before);
    QCOMPARE(m_accounts->entries(), QStringList{"P"});

    // An item without a speech text is announced by its code.
    QCOMPARE(m_accounts->addItem("K").announcements, QStringList{"K."});
    // 35 for P plus 40 for K gives 75.
    QCOMPARE(m_accounts->totalText(), QString("75"));
}

void TestAccountBook::specialItemLowersItsComponents() {
    m_accounts->openAccount("Stůl 1");
    const auto result = m_accounts->addItem("M");
    QCOMPARE(result.outcome, Outcome::Done);
    QVERIFY(result.announcements.isEmpty());
    QVERIFY(result.kitchenTicket);
    const IniFile after = stored();
    QCOMPARE(after.readInteger("Client_Stůl 1", "Items", 0), 1);
    QCOMPARE(after.readString("Client_Stůl 1", "Item1", {}), QString("M"));
    // A goes from 0 to -1 and B from 2 to 1, while the set's own M_Count stays 2.
    QCOMPARE(after.readInteger("Catalog", "A_Count", 0), -1); // no check on components
    QCOMPARE(after.readInteger("Catalog", "B_Count", 0), 1);
    QCOMPARE(after.readInteger("Catalog", "M_Count", 0), 2);
    QCOMPARE(after.readInteger("Day3", "A_Sell", 0), 1);
    QCOMPARE(after.readInteger("Day3", "B_Sell", 0), 1);
    // Sales are counted for each component, never for the set M.
    QVERIFY(!after.hasKey("Day3", "M_Sell"));
    // The total is M's own price of 110, not the component prices 100 + 20 = 120.
    QCOMPARE(m_accounts->totalText(), QString("110"));
}

void TestAccountBook::kitchenTicketDue_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("ticket");
    // M is marked with PrintBon and is added, so a ticket is due.
    QTest::newRow("marked, special") << "M" << int(Outcome::Done) << true;
    // K has no PrintBon key, so no ticket is due.
    QTest::newRow("not marked") << "K" << int(Outcome::Done) << false;
    // Refused for stock: not on the account, so not sent to the kitchen.
    QTest::newRow("marked, out of stock") << "A" << int(Outcome::NotEnoughItems) << false;
}

void TestAccountBook::kitchenTicketDue() {
    QFETCH(QString, code);
    QFETCH(int, outcome);
    QFETCH(bool, ticket);
    m_accounts->openAccount("Stůl 1");
    const auto result = m_accounts->addItem(code);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.kitchenTicket, ticket);
}

void TestAccountBook::nothingWithoutAnAccount() {
    const QByteArray before = readFile(config());
    // init() opens no account, so every operation below meets an empty selection.
    QVERIFY(!m_accounts->hasAccount());
    const auto add = m_accounts->addItem("K");
    QCOMPARE(add.outcome, Outcome::NoClientSelected);
    QCOMPARE(add.message, QString("NoClientSelected"));
    // addItem also gives a spoken prompt; the scan's announcements are not checked here.
    QCOMPARE(add.announcements, QStringList{"Není vybrán host. Zvolte prosím hosta."});
    const auto scan = m_accounts->scanBarcode("K");
    QCOMPARE(scan.outcome, Outcome::NoClientSelected);
    QCOMPARE(scan.message, QString("NoClientSelected"));
    // Removing without an account is Ignored rather than refused with a message.
    QCOMPARE(m_accounts->removeEntry("K").outcome, Outcome::Ignored);
    // None of the three calls wrote to the config.
    QCOMPARE(readFile(config()), before);
}

void TestAccountBook::barcodeEntry_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("kitchen");
    // An ordinary item's caption shows its name and the stock left after the sale: 5 - 1 = 4.
    QTest::newRow("ordinary item") << "K" << int(Outcome::Done) << ""
                                   << "Kofola (4)" << false;
    // A set sells as from its goods button: its components go down, its caption has no count.
    QTest::newRow("special item") << "M" << int(Outcome::Done) << ""
                                  << "Menu" << true;
    // A code not in the catalogue is reported as NotEnoughItems, the same as empty stock, not as
    // missing goods.
    QTest::newRow("unknown code") << "Z" << int(Outcome::NotEnoughItems) << "NotEnoughItems"
                                  << "" << false;
    QTest::newRow("out of stock") << "A" << int(Outcome::NotEnoughItems) << "NotEnoughItems"
                                  << "" << false;
    // N has a count but no N_Name, and only this case gives ItemDoesNotExist with the message
    // ZboziNeexistuje.
    QTest::newRow("stock but no name") << "N" << int(Outcome::ItemDoesNotExist) << "ZboziNeexistuje"
                                       << "" << false;
    // An empty field is Ignored with no message.
    QTest::newRow("empty field") << "" << int(Outcome::Ignored) << ""
                                 << "" << false;
}

void TestAccountBook::barcodeEntry() {
    QFETCH(QString, code);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QFETCH(bool, kitchen);
    // Terasa already holds one K, so a successful scan becomes Item2, and a refused one leaves the
    // entries at {K}.
    m_accounts->selectAccount("Terasa");
    const QByteArray before = readFile(config());

    const auto result = m_accounts->scanBarcode(code);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.message, message);
    QCOMPARE(result.firstButtonCaption, caption);
    QCOMPARE(result.kitchenTicket, kitchen);
    // Scans never announce anything, unlike addItem with a speech text.
    QVERIFY(result.announcements.isEmpty());
    if (outcome != int(Outcome::Done)) {
        QCOMPARE(readFile(config()), before);
        QCOMPARE(m_accounts->entries(), QStringList{"K"});
        return;
    }
    QCOMPARE(stored().readString("Client_Terasa", "Item2", {}), code);
    QCOMPARE(m_accounts->entries().size(), 2);
}

// Selling an item by its barcode and by its goods button leaves the same bytes in the file.
void TestAccountBook::barcodeAndButtonGiveTheSameFiles_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("ordinary") << "K";
    QTest::newRow("set") << "M";
}

void TestAccountBook::barcodeAndButtonGiveTheSameFiles() {
    QFETCH(QString, code);
    // files[0] holds the result of selling by goods button, files[1] the result of selling by
    // barcode.
    QByteArray files[2];
    for (int way = 0; way < 2; ++way) {
        // Calling init() again resets the folder, session and book, so both ways start from the
        // same files.
        init();
        m_accounts->openAccount("Stůl 1");
        for (int unit = 0; unit < 2; ++unit)
            QCOMPARE((way == 0 ? m_accounts->addItem(code) : m_accounts->scanBarcode(code)).outcome,
                     Outcome::Done);
        files[way] = readFile(config());
    }
    QCOMPARE(files[1], files[0]);
    const IniFile after = IniFile::fromBytes(files[0]);
    // Two units of the set are counted on its component A, 2; for K, they are counted on K itself.
    QCOMPARE(after.readInteger("Day3", (code == "M" ? "A" : code) + "_Sell", 0), 2);
}

void TestAccountBook::listSortedFileInAddingOrderUntilRemoval() {
    m_accounts->openAccount("Stůl 1");
    for (const QString code : {"K", "B", "K"})
        QCOMPARE(m_accounts->addItem(code).outcome, Outcome::Done);
    // entries() are sorted, B before K, while the file keeps adding order: K, B, K.
    QCOMPARE(m_accounts->entries(), (QStringList{"B", "K", "K"}));
    // 40 + 20 + 40 = 100.
    QCOMPARE(m_accounts->totalText(), QString("100"));
    QCOMPARE(stored().readString("Client_Stůl 1", "Item1", {}), QString("K"));
    QCOMPARE(stored().readString("Client_Stůl 1", "Item2", {}), QString("B"));

    // Removing K takes the first stored K, Item1; the later entries move up, so the file now holds
    // B then K.
    QCOMPARE(m_accounts->removeEntry("K").outcome, Outcome::Done);
    const IniFile after = stored();
    // No Item3 is left behind; the section holds exactly Items, Item1 and Item2.
    QCOMPARE(after.sectionKeys("Client_Stůl 1"), (QStringList{"Items", "Item1", "Item2"}));
    QCOMPARE(after.readInteger("Client_Stůl 1", "Items", 0), 2);
    QCOMPARE(after.readString("Client_Stůl 1", "Item1", {}), QString("B"));
    QCOMPARE(after.readString("Client_Stůl 1", "Item2", {}), QString("K"));
    // The stock of K was 5, went down by 2 and came back up by 1, giving 4.
    QCOMPARE(after.readInteger("Catalog", "K_Count", 0), 4);
    QCOMPARE(after.readInteger("Day3", "K_Sell", 0), 2); // sold quantities are not lowered
    // B at 20 plus K at 40 gives 60.
    QCOMPARE(m_accounts->totalText(), QString("60"));

    // A new book reading the same files sees the same account, so the removal was written and not
    // just held in memory.
    AccountBook again(*m_session);
    again.selectAccount("Stůl 1");
    QCOMPARE(again.entries(), (QStringList{"B", "K"}));
    QCOMPARE(again.total(), qint64(60));

    // Lower and upper case sort together.
    QStringList mixed{"b", "A", "a2", "B1"};
    // Sorting ignores letter case, so A and a2 come before b and B1.
    AccountBook::sortEntries(mixed);
    QCOMPARE(mixed, (QStringList{"A", "a2", "b", "B1"}));
}

void TestAccountBook::removeReturnsStock() {
    m_accounts->openAccount("Stůl 1");
    m_accounts->addItem("M");
    m_accounts->addItem("K");
    // Adding the set took A from 0 to -1.
    QCOMPARE(catalogInt("A_Count"), -1);
    QCOMPARE(m_accounts->removeEntry("M").outcome, Outcome::Done);
    // Removing the set returns one unit to each component: A goes back to 0 and B to 2. M_Count
    // was never lowered, so it stays 2.
    QCOMPARE(catalogInt("A_Count"), 0);
    QCOMPARE(catalogInt("B_Count"), 2);
    QCOMPARE(catalogInt("M_Count"), 2);
    QCOMPARE(m_accounts->removeEntry("K").outcome, Outcome::Done);
    QCOMPARE(catalogInt("K_Count"), 5);
    QCOMPARE(m_accounts->entries(), QStringList{});
    // Once the account is empty, the total text goes back to 0.00.
    QCOMPARE(m_accounts->totalText(), QString("0.00"));
}

void TestAccountBook::removeEntryNoLongerStored() {
    // The account was rewritten elsewhere after it was listed here: the entry that is gone is
    // not taken off (nor its stock returned), and the stored entries stay as they are.
    m_accounts->selectAccount("Terasa");
    IniFile file = stored();
    // Item1 changes from K to B outside the book, as another writer would change it.
    file.writeString("Client_Terasa", "Item1", "B");
    file.commit();
    const QByteArray before = readFile(config());
    // The book still lists K, but the file no longer holds it, so the removal is Ignored.
    QCOMPARE(m_accounts->removeEntry("K").outcome, Outcome::Ignored);
    QCOMPARE(readFile(config()), before);
    // After the attempt, the book shows the stored B instead of its stale K.
    QCOMPARE(m_accounts->entries(), QStringList{"B"});
}

// Names that differ only in letter case or blanks around them are one account: they open the
// listed one and never list it twice.
void TestAccountBook::oneAccountWhateverTheSpelling_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("exact") << "Terasa";
    QTest::newRow("other letter case") << "TERASA";
    QTest::newRow("blanks around") << "  terasa ";
}

void TestAccountBook::oneAccountWhateverTheSpelling() {
    QFETCH(QString, typed);
    const QByteArray before = readFile(config());
    const auto result = m_accounts->openAccount(typed);
    // The announcement uses the listed spelling, Terasa, not the typed one.
    QCOMPARE(result.announcements, QStringList{"Vybrán host jménem Terasa"});
    QCOMPARE(clients(), QStringList{"Terasa"});
    QCOMPARE(m_accounts->accountName(), QString("Terasa"));
    QCOMPARE(m_accounts->entries(), QStringList{"K"});
    // Opening an existing account writes nothing to the config.
    QCOMPARE(readFile(config()), before);
    // A new name is listed without its blanks.
    m_accounts->openAccount(" Stůl 2  ");
    // The new name is added at the end of the list, without its blanks.
    QCOMPARE(clients(), (QStringList{"Terasa", "Stůl 2"}));
}

void TestAccountBook::openAccountNeedsClientList() {
    QFile::remove(m_dir->file("orvclients.dat"));
    const QByteArray before = readFile(config());
    // Without the client list file, opening fails with StoreError, leaves the config untouched and
    // leaves no account open.
    QVERIFY_THROWS_EXCEPTION(StoreError, m_accounts->openAccount("Stůl 1"));
    QCOMPARE(readFile(config()), before);
    QVERIFY(!m_accounts->hasOpenAccounts());
}

// A write that fails (a full disk) fails the whole operation: the file keeps its bytes and
// what the book holds in memory is still what the file holds.
void TestAccountBook::failedWriteChangesNothing_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("goods button") << "add";
    QTest::newRow("barcode") << "scan";
    QTest::newRow("remove") << "remove";
}

void TestAccountBook::failedWriteChangesNothing() {
    QFETCH(QString, operation);
    m_accounts->openAccount("Terasa");
    // Terasa now holds K and B: the entries are B and K, and the total is 60.
    m_accounts->addItem("B");
    const QByteArray before = readFile(config());
    int signals_ = 0;
    connect(m_accounts.get(), &AccountBook::currentChanged, this, [&] { ++signals_; });
    {
        // The limit is active only inside this block and makes the config write fail.
        testsupport::FileSizeLimit fullDisk(16);
        if (operation == "add")
            QVERIFY_THROWS_EXCEPTION(StoreError, m_accounts->addItem("K"));
        else if (operation == "scan")
            QVERIFY_THROWS_EXCEPTION(StoreError, m_accounts->scanBarcode("K"));
        else
            QVERIFY_THROWS_EXCEPTION(StoreError, m_accounts->removeEntry("K"));
    }
    QCOMPARE(readFile(config()), before);
    // currentChanged was never emitted, so listeners hear of no change that did not happen.
    QCOMPARE(signals_, 0);
    QCOMPARE(m_accounts->entries(), (QStringList{"B", "K"}));
    QCOMPARE(m_accounts->totalText(), QString("60"));
    // A fresh book built from the files matches what the failed book still holds in memory.
    AccountBook fromDisk(*m_session);
    fromDisk.selectAccount("Terasa");
    QCOMPARE(fromDisk.entries(), m_accounts->entries());
}

// A corrupt count does not make a reader loop through two billion keys.
void TestAccountBook::hostileCountsAreBounded() {
    IniFile file = stored();
    // Both counts claim two billion keys, while only Item1, M_Item1 and M_Item2 are stored.
    file.writeInteger("Client_Terasa", "Items", 2000000000);
    file.writeInteger("SpecialItems", "M_Items", 2000000000);
    file.commit();
    m_accounts->selectAccount("Terasa");
    QCOMPARE(m_accounts->entries().size(), 2); // Item1 and one more that is not there
    // The set still sells and lowers A to -1, so its components were read despite the huge
    // M_Items.
    QCOMPARE(m_accounts->addItem("M").outcome, Outcome::Done);
    QCOMPARE(catalogInt("A_Count"), -1);
}

void TestAccountBook::automaticEncodingKeepsTheFileEncoded() {
    // Only a file carrying the marker is ever encoded.
    QStringList marked = kConfig;
    marked.insert(1, "EncodeTest=OK"); // into [Global]
    testsupport::writeFile(config(), crlfLines(marked));
    // This turns automatic encoding on in the settings; the file written just above carries the
    // marker.
    m_session->settings().autoEncoding = true;
    m_accounts->openAccount("Stůl 1");
    QCOMPARE(m_accounts->addItem("K").outcome, Outcome::Done);
    // The plain section header is gone from the bytes, so the config was written encoded.
    QVERIFY(!readFile(config()).contains("[Catalog]"));
    // ConfigAccess with true reads through the encoding; it shows K down to 4 and the new entry
    // stored for the account.
    const ConfigAccess cfg(config(), true);
    QVERIFY(cfg.foundEncoded());
    QCOMPARE(cfg->readInteger("Catalog", "K_Count", 0), 4);
    QCOMPARE(cfg->readString("Client_Stůl 1", "Item1", {}), QString("K"));

    AccountBook again(*m_session);
    again.selectAccount("Stůl 1");
    // A new book reads the encoded file back and totals the one K at 40.
    QCOMPARE(again.totalText(), QString("40"));
}

// The tests need no windows, so they run under a core application without a GUI.
QTEST_GUILESS_MAIN(TestAccountBook)
#include "tst_accountbook.moc"
