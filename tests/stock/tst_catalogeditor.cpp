// The catalog editor: categories and their lists, the code list, adding, assigning, saving,
// removing and moving items, restocking, and changing a product code with everything that
// refers to it, open accounts included.

#include "AccountBook.h"
#include "CatalogBrowser.h"
#include "CatalogEditor.h"
#include "IniFile.h"
#include "ProductCode.h"
#include "Session.h"
#include "StoreError.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>

using testsupport::crlfLines;
using testsupport::readFile;
using Outcome = CatalogEditor::Outcome;

namespace {

// A: ordinary, 5 in stock, hidden flag stored; B: ordinary; S: a set of A, B, A priced by its
// components. Category 1 lists A and S, category 2 lists B. Restock slot 1 brings 24 of A,
// slot 2 is not in use, slot 3 brings 6 of X, which has no record.
const QStringList kConfig{
    "[Global]",
    "Categories=10",
    "Kat1Name=Pivo",
    "Kat2Name=Nealko",
    "Kat12Name=Zima",
    "TaxName=DPH",
    "Tax1=21",
    "Tax2=12",
    "Store1_Name=Sud",
    "Store1_ItemName=A",
    "Store1_Count=24",
    "Store2_Name=--",
    "Store2_ItemName=B",
    "Store2_Count=5",
    "Store3_Name=Nové",
    "Store3_ItemName=X",
    "Store3_Count=6",
    "Store4_Name=Nula",
    "Store4_ItemName=B",
    "Store4_Count=0",
    "Store5_Name=Prázdný",
    "Store5_ItemName=",
    "Store5_Count=3",
    "Store6_Name=Vadný",
    "Store6_ItemName=a=b",
    "Store6_Count=3",
    "[Catalog]",
    "A_Name=Pivo A",
    "A_Speech=Pivo",
    "A_Count=5",
    "A_Price=40",
    "A_IsHidden=0",
    "B_Name=Limo B",
    "B_Count=10",
    "B_Price=30",
    "S_Name=Set",
    "S_IsSpecial=1",
    "S_Count=2",
    "[SpecialItems]",
    "S_Items=3",
    "S_Item1=A",
    "S_Item2=B",
    "S_Item3=A",
    "[Category1]",
    "Items=2",
    "Item1Name=A",
    "Item2Name=S",
    "[Category2]",
    "Items=1",
    "Item1Name=B",
};

} // namespace

// QtTest runs init() before every test function and every data row, so each test starts from a
// fresh temporary directory holding kConfig. The Session, AccountBook and CatalogEditor are
// rebuilt on it each time, which is why they are held by unique_ptr.
class TestCatalogEditor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openingACategoryClosesItsGaps();
    void pagingRaisesCategoriesAndShowingGoesBack();
    void showStepReadsTaxesAndRestockCaptions();
    void codeListHoldsEveryNamedRecordOnce();
    void codeListIsNeverCut();
    void add_data();
    void add();
    void emptyNameCanBeAddedAgain();
    void assignSharesOneRecord();
    void saveWritesTheRecordInOrder();
    void saveSpecialItemAndBack();
    void remove_data();
    void remove();
    void move_data();
    void move();
    void restock_data();
    void restock();
    void changeCodeAcrossCategories();
    void changeCodeInsideSets();
    void changeCodeOfASet();
    void changeCodeFollowsRestockAndGiftSlots();
    void changeCodeRefused_data();
    void changeCodeRefused();
    void changeCodeToANewSpelling();
    void changeCodeRenamesOpenAccounts();
    void failedChangeLeavesEverything();

private:
    // Every check reads the file again through stored(), so assertions see what reached the disk,
    // not what the editor holds in memory.
    QString configPath() const { return m_dir->file("orvconfig.cfg"); }
    IniFile stored() const { return IniFile(configPath()); }
    // Replaces the whole config on disk. When a test calls this after init(), the editor already
    // built reads the new content only at its next open or show.
    void write(const QStringList& lines) { testsupport::writeFile(configPath(), crlfLines(lines)); }
    // Reads Items, then Item1Name up to that count, so keys past the count are never seen. A
    // missing key reads as "?", so a gap left in the stored list shows up in the comparison.
    QStringList categoryList(int k) const;
    // The prefix includes '_', so "A" does not match "AB_Name". startsWith is case-sensitive, so
    // "a_" keys are not counted for "A". Keys come back in stored order, which
    // saveWritesTheRecordInOrder relies on.
    QStringList catalogKeysOf(const QString& code) const;

    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<AccountBook> m_book;
    std::unique_ptr<CatalogEditor> m_editor;
};

void TestCatalogEditor::init() {
    m_dir = std::make_unique<testsupport::TempDir>();
    write(kConfig);
    m_session = std::make_unique<Session>();
    m_session->setDataDir(DataDir(m_dir->prefix()));
    m_book = std::make_unique<AccountBook>(*m_session);
    m_editor = std::make_unique<CatalogEditor>(*m_session, *m_book);
    // The editor is shown once so every test starts on category 1 with its list A, S loaded.
    m_editor->showStep();
}

QStringList TestCatalogEditor::categoryList(int k) const {
    const IniFile config = stored();
    const QString section = "Category" + QString::number(k);
    QStringList list;
    for (int i = 1; i <= config.readInteger(section, "Items", 0); ++i)
        list << config.readString(section, "Item" + QString::number(i) + "Name", "?");
    return list;
}

QStringList TestCatalogEditor::catalogKeysOf(const QString& code) const {
    QStringList keys;
    for (const QString& key : stored().sectionKeys("Catalog"))
        if (key.startsWith(code + "_"))
            keys << key;
    return keys;
}

// Category3 claims five items, but Item2Name is empty and Item4Name is absent. Opening it keeps
// the three real codes in order and rewrites Items to 3.
void TestCatalogEditor::openingACategoryClosesItsGaps() {
    write(kConfig + QStringList{"[Category3]", "Items=5", "Item1Name=A",
                                "Item2Name=", "Item3Name=B", "Item5Name=S"});
    m_editor->openCategory(3);
    QCOMPARE(m_editor->currentCategory(), 3);
    QCOMPARE(m_editor->entries(), (QStringList{"A", "B", "S"}));
    const IniFile config = stored();
    QCOMPARE(config.readInteger("Category3", "Items", 0), 3);
    QCOMPARE(categoryList(3), (QStringList{"A", "B", "S"}));
    // Keys past the new count stay as they were; nobody reads them.
    QCOMPARE(config.readString("Category3", "Item5Name", {}), QString("S"));
    // Opening category 3 leaves the count at 10, because 3 is already within it.
    QCOMPARE(config.readInteger("Global", "Categories", 0), 10);
}

// Paging right moves the offset from 0 to 10 and selects category 11. Category 11 has no name, so
// it shows "--", while Kat12Name gives "Zima". Selecting a category above [Global] Categories
// raises the count to that number: 11 here, then 13 after openCategory(3) on this page.
void TestCatalogEditor::pagingRaisesCategoriesAndShowingGoesBack() {
    const CategoryPage page = m_editor->page(+1);
    QCOMPARE(page.offset, 10);
    QVERIFY(page.canPageLeft());
    QCOMPARE(page.captions[1], QString("Zima"));
    QCOMPARE(page.captions[0], QString("--"));
    QCOMPARE(m_editor->currentCategory(), 11);
    QCOMPARE(stored().readInteger("Global", "Categories", 0), 11);
    m_editor->openCategory(3);
    QCOMPARE(m_editor->currentCategory(), 13);
    QCOMPARE(stored().readInteger("Global", "Categories", 0), 13);
    m_editor->openCategory(1); // never lowered
    QCOMPARE(stored().readInteger("Global", "Categories", 0), 13);

    // Showing the screen goes one page back; on the first page unnamed categories show their
    // numerals, as the accounts screen shows them.
    const CatalogEditor::View view = m_editor->showStep();
    QCOMPARE(view.categories.offset, 0);
    QVERIFY(!view.categories.canPageLeft());
    QCOMPARE(view.categories.captions.mid(0, 3), (QStringList{"Pivo", "Nealko", "III."}));
    QCOMPARE(m_editor->currentCategory(), 1);
    QCOMPARE(m_editor->entries(), (QStringList{"A", "S"}));
    // Paging left from offset 0 stays at 0.
    QCOMPARE(m_editor->page(-1).offset, 0);
}

void TestCatalogEditor::showStepReadsTaxesAndRestockCaptions() {
    const CatalogEditor::View view = m_editor->showStep();
    // Five tax captions are built from TaxName and Tax1 to Tax5. The unset Tax3 to Tax5 read as
    // 0%.
    QCOMPARE(view.taxes, (QStringList{"DPH 21%", "DPH 12%", "DPH 0%", "DPH 0%", "DPH 0%"}));
    // There are twenty restock captions. Slot 2 is named "--" in the config, and an unset slot,
    // such as slot 20, also shows "--".
    QCOMPARE(view.restocks.size(), 20);
    QCOMPARE(view.restocks.mid(0, 3), (QStringList{"Sud", "--", "Nové"}));
    QCOMPARE(view.restocks.last(), QString("--"));
    write({"[Global]"});
    // With no TaxName key, the caption falls back to "TAX".
    QCOMPARE(m_editor->showStep().taxes.first(), QString("TAX 0%"));
}

void TestCatalogEditor::codeListHoldsEveryNamedRecordOnce() {
    // A code is the text before the first '_': "x_y" names nothing under "x". A record whose
    // keys are spelled in two letter cases is one record, listed once.
    write({"[Catalog]", "b_Name=small b", "B_Price=3", "Z_Name=Z", "x_y_Name=under", "E_Name=",
           "E_Price=4", "N_Count=3", "10_Name=ten", "9_Name=nine", "a_Name=a", "[Category1]"});
    // Tracing the keys: b_Name and B_Price form the single record "b". x_y_Name belongs to "x",
    // whose key is not a name. E has an empty name and N has only a count, so neither is listed.
    // The result is ordered as text, ignoring case, so "10" comes before "9" and "b" before "Z".
    QCOMPARE(productcode::codeList(stored()), (QStringList{"10", "9", "a", "b", "Z"}));
}

void TestCatalogEditor::codeListIsNeverCut() {
    // Thirteen-digit barcodes with the keys an item has fill the store's key listing after
    // about a hundred items.
    QStringList lines{"[Catalog]"};
    QStringList expected;
    for (int i = 0; i < 1500; ++i) {
        // The codes run from 2000000000000 to 2000000001499. They all have thirteen digits and
        // ascend, so their text order equals insertion order and matches expected.
        const QString code = QString::number(2000000000000LL + i);
        expected << code;
        for (const char* suffix : {"Name=Item", "Count=1", "Price=20", "Purchase=10", "Tax=0",
                                   "Unit=ks", "IsSpecial=0", "HardPrice=0", "CountPrice=1"})
            lines << code + "_" + suffix;
    }
    write(lines);
    // 1500 codes times 9 keys gives 13500 keys. sectionKeys returns fewer than that, while
    // catalogKeys returns them all.
    QVERIFY(stored().sectionKeys("Catalog").size() < 1500 * 9);
    QCOMPARE(productcode::catalogKeys(stored()).size(), 1500 * 9);
    QCOMPARE(productcode::codeList(stored()), expected);
    m_editor->showStep();
    QCOMPARE(m_editor->codes().size(), 1500);
    // The last code lies beyond the point where sectionKeys stops, yet add still finds it and
    // reports Exists.
    QCOMPARE(m_editor->add(expected.last(), "again", {}).outcome, Outcome::Exists);
}

// The outcome column is stored as int, so the rows need no metatype for the Outcome enum. A new
// code is appended after A and S in category 1, which is why the message reports item number 3.
void TestCatalogEditor::add_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("new") << "C" << int(Outcome::Done)
                         << "Přidáno. Kategorie: 1. Produktkód: C Číslo zboží: 3.";
    QTest::newRow("with underscore")
        << "C_1" << int(Outcome::Done) << "Přidáno. Kategorie: 1. Produktkód: C_1 Číslo zboží: 3.";
    QTest::newRow("existing") << "B" << int(Outcome::Exists)
                              << "This product code is exists in Catalog!";
    QTest::newRow("existing in other case")
        << "b" << int(Outcome::Exists) << "This product code is exists in Catalog!";
    QTest::newRow("empty") << "" << int(Outcome::Ignored) << "";
    // These codes have surrounding blanks, the INI characters [ ] = ;, a newline, a tab or an
    // emoji. The row names escape \n and \t so that each name stays on one line.
    for (const char* code : {" C", "C ", "C=1", "[C", "C]", ";C", "C;1", "C\n1", "C\t", "C😀"})
        QTest::newRow(qPrintable("cannot be a key: " +
                                 QString(code).replace('\n', "\\n").replace('\t', "\\t")))
            << QString(code) << int(Outcome::InvalidCode) << "";
}

void TestCatalogEditor::add() {
    QFETCH(QString, code);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    const QByteArray before = readFile(configPath());
    const CatalogEditor::Result result = m_editor->add(code, "Cola", "Kola");
    QCOMPARE(int(result.outcome), outcome);
    // For an invalid code only parts of the message are checked: the field name and the list of
    // forbidden characters.
    if (outcome == int(Outcome::InvalidCode)) {
        QVERIFY(result.message.contains("Produktkód"));
        QVERIFY(result.message.contains("[ ] = ;"));
    } else {
        QCOMPARE(result.message, message);
    }
    // Every outcome other than Done must leave the file byte for byte unchanged.
    if (outcome != int(Outcome::Done)) {
        QCOMPARE(readFile(configPath()), before);
        return;
    }
    const IniFile config = stored();
    QCOMPARE(categoryList(1), (QStringList{"A", "S", code}));
    QCOMPARE(config.readString("Catalog", code + "_Name", {}), QString("Cola"));
    QCOMPARE(config.readString("Catalog", code + "_Speech", {}), QString("Kola"));
    // A new record starts with Count and Price stored as "0".
    QCOMPARE(config.readString("Catalog", code + "_Count", {}), QString("0"));
    QCOMPARE(config.readString("Catalog", code + "_Price", {}), QString("0"));
    // A code with '_' is not in the code list, whose codes end at the first '_'.
    m_editor->showStep();
    // "C_1" is stored but not listed, because the code list would read its code as "C".
    QCOMPARE(m_editor->codes().contains(code), !code.contains('_'));
}

// A record with an empty name is left out of the code list, so add does not see it as existing. A
// second add of E therefore succeeds and appends E again, at position 4.
void TestCatalogEditor::emptyNameCanBeAddedAgain() {
    QCOMPARE(m_editor->add("E", {}, {}).outcome, Outcome::Done);
    QCOMPARE(stored().readString("Catalog", "E_Name", "?"), QString());
    m_editor->showStep();
    QVERIFY(!m_editor->codes().contains("E"));
    const CatalogEditor::Result again = m_editor->add("E", "Espresso", {});
    QCOMPARE(again.outcome, Outcome::Done);
    QCOMPARE(again.message, QString("Přidáno. Kategorie: 1. Produktkód: E Číslo zboží: 4."));
    QCOMPARE(categoryList(1), (QStringList{"A", "S", "E", "E"}));
}

void TestCatalogEditor::assignSharesOneRecord() {
    // Assign appends the existing record B to category 1 as item 3, while category 2 keeps its own
    // entry.
    const CatalogEditor::Result result = m_editor->assign("B");
    QCOMPARE(result.outcome, Outcome::Done);
    QCOMPARE(result.message, QString("Přidáno. Kategorie: 1. Produktkód: B Číslo zboží: 3."));
    // B again, "b" in another case and S, which is already in the list, all give Exists and leave
    // the file untouched.
    for (const char* again : {"B", "b", "S"}) {
        const QByteArray before = readFile(configPath());
        QCOMPARE(m_editor->assign(again).outcome, Outcome::Exists);
        QCOMPARE(readFile(configPath()), before);
    }
    QCOMPARE(categoryList(1), (QStringList{"A", "S", "B"}));
    QCOMPARE(categoryList(2), (QStringList{"B"}));

    // Saved while shown from category 1, seen from category 2.
    ItemDetails item = m_editor->choose("B");
    item.price = 33;
    QCOMPARE(m_editor->save("B", item).outcome, Outcome::Done);
    m_editor->openCategory(2);
    QCOMPARE(m_editor->choose(m_editor->entries().first()).price, 33);
}

void TestCatalogEditor::saveWritesTheRecordInOrder() {
    ItemDetails item;
    item.name = "Nový";
    item.count = 7;
    item.price = 25;
    item.purchase = 12;
    item.tax = 1;
    QCOMPARE(m_editor->save("N", item).outcome, Outcome::Done);
    // A save writes these thirteen keys in this fixed order.
    QCOMPARE(catalogKeysOf("N"),
             (QStringList{"N_Count", "N_Price", "N_Purchase", "N_Tax", "N_IsSpecial", "N_IsHidden",
                          "N_Name", "N_Speech", "N_Unit", "N_CountPrice", "N_HardPrice",
                          "N_PrintBon", "N_Units"}));
    const ItemDetails back = m_editor->choose("N");
    QCOMPARE(back.name, QString("Nový"));
    // No unit was given, and the item reads back with unit "dl", countPrice set and hardPrice
    // clear.
    QCOMPARE(back.unit, QString("dl"));
    QCOMPARE(back.count, 7);
    QCOMPARE(back.purchase, 12);
    QCOMPARE(back.tax, 1);
    QVERIFY(back.countPrice && !back.hardPrice);

    // Nothing is stored without a name, nor under an empty code.
    const QByteArray before = readFile(configPath());
    item.name.clear();
    // An empty name gives NoName and an empty code gives Ignored, and the file is unchanged by
    // either.
    QCOMPARE(m_editor->save("N", item).outcome, Outcome::NoName);
    item.name = "x";
    QCOMPARE(m_editor->save({}, item).outcome, Outcome::Ignored);
    QCOMPARE(readFile(configPath()), before);
    // A missing purchase price reads as the price.
    QCOMPARE(m_editor->choose("B").purchase, 30);
    // An unknown code reads back with the name "--".
    QCOMPARE(m_editor->choose("nothing").name, QString("--"));
}

void TestCatalogEditor::saveSpecialItemAndBack() {
    ItemDetails set = m_editor->choose("S");
    QCOMPARE(set.components, (QStringList{"A", "B", "A"}));
    set.components = {"B", "B"};
    set.hardPrice = true;
    set.countPrice = false;
    set.price = 99;
    QVERIFY(m_editor->save("S", set).outcome == Outcome::Done);
    IniFile config = stored();
    // Saving two components sets S_Items to 2 but leaves S_Item3 in the file.
    QCOMPARE(config.readInteger("SpecialItems", "S_Items", 0), 2);
    QCOMPARE(config.readString("SpecialItems", "S_Item2", {}), QString("B"));
    QCOMPARE(config.readString("SpecialItems", "S_Item3", {}), QString("A")); // past the count

    // Not special any more: _Units is 0 and the components stay in the file, unread.
    set.isSpecial = false;
    m_editor->save("S", set);
    config = stored();
    QCOMPARE(config.readString("Catalog", "S_Units", {}), QString("0"));
    QCOMPARE(config.readInteger("SpecialItems", "S_Items", 0), 2);
    // With isSpecial false, choose returns no components, even though S_Items is still 2.
    QVERIFY(m_editor->choose("S").components.isEmpty());

    // Special again with the (empty) list the panel shows.
    set = m_editor->choose("S");
    set.isSpecial = true;
    m_editor->save("S", set);
    // The panel showed an empty list, so S_Items becomes 0. hardPrice survives from the first save
    // above.
    QCOMPARE(stored().readInteger("SpecialItems", "S_Items", -1), 0);
    QVERIFY(m_editor->choose("S").hardPrice);
}

void TestCatalogEditor::remove_data() {
    QTest::addColumn<bool>("fromCatalog");
    QTest::newRow("only from the list") << false;
    QTest::newRow("from the catalog too") << true;
}

// B is assigned to category 1 and then removed from it. Category 2 still lists B, and the set S
// still counts three components, even when B's record is deleted.
void TestCatalogEditor::remove() {
    QFETCH(bool, fromCatalog);
    m_editor->assign("B");
    m_editor->remove("B", fromCatalog);
    QCOMPARE(m_editor->entries(), (QStringList{"A", "S"}));
    QCOMPARE(categoryList(1), (QStringList{"A", "S"}));
    QCOMPARE(categoryList(2), (QStringList{"B"}));
    QCOMPARE(stored().readInteger("SpecialItems", "S_Items", 0), 3);
    if (fromCatalog) {
        QCOMPARE(catalogKeysOf("B"), QStringList());
        m_editor->remove("A", true);
        // Deleting A's record removes all its keys except A_IsHidden and takes A out of category
        // 1.
        QCOMPARE(catalogKeysOf("A"), QStringList{"A_IsHidden"});
        QCOMPARE(categoryList(1), QStringList{"S"});
    } else {
        QCOMPARE(catalogKeysOf("B"), (QStringList{"B_Name", "B_Count", "B_Price"}));
    }
    // A code the list does not hold takes nothing out of it.
    m_editor->remove("nothing", false);
    // Only S is left when A was removed too, so the count is 1; otherwise A and S remain, so it is
    // 2.
    QCOMPARE(m_editor->entries().size(), fromCatalog ? 1 : 2);
}

// After B is assigned, category 1 reads A, S, B. move returns the new index, or -1 when the item
// is first going up, last going down or no index is selected (-1). The list then stays as it was.
void TestCatalogEditor::move_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("moved");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("up") << 1 << -1 << 0 << QStringList{"S", "A", "B"};
    QTest::newRow("down") << 1 << +1 << 2 << QStringList{"A", "B", "S"};
    QTest::newRow("first up") << 0 << -1 << -1 << QStringList{"A", "S", "B"};
    QTest::newRow("last down") << 2 << +1 << -1 << QStringList{"A", "S", "B"};
    QTest::newRow("nothing selected") << -1 << +1 << -1 << QStringList{"A", "S", "B"};
}

void TestCatalogEditor::move() {
    QFETCH(int, position);
    QFETCH(int, step);
    QFETCH(int, moved);
    QFETCH(QStringList, list);
    m_editor->assign("B");
    m_editor->reopen();
    QCOMPARE(m_editor->move(position, step), moved);
    QCOMPARE(m_editor->entries(), list);
    QCOMPARE(categoryList(1), list);
}

// code and count name the record whose stored count is checked. For an unchanged row that is B at
// its 10. Slot 1 adds 24 to A's 5, giving 29. Slot 2's name is "--", slot 5 has an empty item
// name, and slot 6 names "a=b", which cannot be a key.
void TestCatalogEditor::restock_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::newRow("5 + 24") << 1 << int(Outcome::Done) << "A" << 29;
    QTest::newRow("slot not in use") << 2 << int(Outcome::Ignored) << "B" << 10;
    QTest::newRow("code without a record") << 3 << int(Outcome::Done) << "X" << 6;
    QTest::newRow("quantity 0") << 4 << int(Outcome::Done) << "B" << 10;
    QTest::newRow("no code in a used slot") << 5 << int(Outcome::Ignored) << "B" << 10;
    QTest::newRow("code the store cannot hold") << 6 << int(Outcome::InvalidCode) << "B" << 10;
}

void TestCatalogEditor::restock() {
    QFETCH(int, button);
    QFETCH(int, outcome);
    QFETCH(QString, code);
    QFETCH(int, count);
    const QByteArray before = readFile(configPath());
    m_editor->choose("A");
    const CatalogEditor::Result result = m_editor->restock(button);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(stored().readInteger("Catalog", code + "_Count", -1), count);
    // A refused restock writes nothing and announces nothing.
    if (outcome != int(Outcome::Done)) {
        QCOMPARE(readFile(configPath()), before);
        QVERIFY(result.announcements.isEmpty());
        return;
    }
    // The announcement names the new count and the code. With quantity 0, B's 10 is still
    // announced.
    QCOMPARE(result.count, count);
    QCOMPARE(result.message, QString("Complete."));
    QCOMPARE(result.announcements,
             QStringList{"Skladem " + QString::number(count) + " jednotek " + code});
    QCOMPARE(m_editor->entries(), (QStringList{"A", "S"}));
    // A code without a record gets a count and nothing else: still not in the code list.
    m_editor->showStep();
    QVERIFY(!m_editor->codes().contains("X"));
    // The second press adds the package again.
    if (button == 1)
        QCOMPARE(m_editor->restock(1).count, 53);
}

// A is listed in categories 1, 2, 5 and 14, and every list is rewritten. While A_IsHidden is 1 the
// browser shows only S. After the change, N is visible. N ends with 12 keys, and A keeps only
// A_IsHidden.
void TestCatalogEditor::changeCodeAcrossCategories() {
    write(kConfig + QStringList{"[Category5]", "Items=1", "Item1Name=A", "[Category14]", "Items=1",
                                "Item1Name=A"});
    IniFile config = stored();
    config.writeString("Category2", "Items", "2");
    config.writeString("Category2", "Item2Name", "A");
    // The record as a hidden item: it comes back visible under its new code.
    config.writeString("Catalog", "A_IsHidden", "1");
    // The edits are committed to disk before the browser and the editor read them.
    config.commit();
    CatalogBrowser browser(*m_session);
    browser.showStep();
    QCOMPARE(browser.visibleGoods(), QStringList{"S"});

    m_editor->showStep();
    m_editor->choose("A");
    QCOMPARE(m_editor->changeCode("N").outcome, Outcome::Done);
    QCOMPARE(m_editor->currentItem(), QString("N"));
    QCOMPARE(categoryList(1), (QStringList{"N", "S"}));
    QCOMPARE(categoryList(2), (QStringList{"B", "N"}));
    QCOMPARE(categoryList(5), QStringList{"N"});
    // Also a category above [Global] Categories.
    QCOMPARE(categoryList(14), QStringList{"N"});
    QCOMPARE(catalogKeysOf("A"), QStringList{"A_IsHidden"});
    config = stored();
    QCOMPARE(config.readString("Catalog", "N_Name", {}), QString("Pivo A"));
    QCOMPARE(config.readString("Catalog", "N_Count", {}), QString("5"));
    // Missing keys arrive with the defaults of the move.
    QCOMPARE(config.readString("Catalog", "N_Purchase", "?"), QString("0"));
    QCOMPARE(config.readString("Catalog", "N_Unit", "?"), QString());
    QCOMPARE(config.readString("Catalog", "N_CountPrice", "?"), QString("0"));
    QCOMPARE(catalogKeysOf("N").size(), 12);
    browser.showStep();
    QCOMPARE(browser.visibleGoods(), (QStringList{"N", "S"}));
    m_editor->showStep();
    QVERIFY(m_editor->codes().contains("N"));
    QVERIFY(!m_editor->codes().contains("A"));
}

// T is marked special and lists A; U has a list but no IsSpecial key. Both of S's entries for A
// become N, B stays, T's entry changes and U's does not.
void TestCatalogEditor::changeCodeInsideSets() {
    IniFile config = stored();
    for (const char* key : {"T_Name=Other set", "T_IsSpecial=1", "U_Name=Plain"})
        config.writeString("Catalog", QString(key).section('=', 0, 0),
                           QString(key).section('=', 1));
    for (const char* key : {"T_Items=1", "T_Item1=A", "U_Items=1", "U_Item1=A"})
        config.writeString("SpecialItems", QString(key).section('=', 0, 0),
                           QString(key).section('=', 1));
    config.commit();
    m_editor->showStep();
    m_editor->choose("A");
    m_editor->changeCode("N");
    config = stored();
    QCOMPARE(config.readString("SpecialItems", "S_Item1", {}), QString("N"));
    QCOMPARE(config.readString("SpecialItems", "S_Item2", {}), QString("B"));
    QCOMPARE(config.readString("SpecialItems", "S_Item3", {}), QString("N"));
    QCOMPARE(config.readString("SpecialItems", "T_Item1", {}), QString("N"));
    // Only the lists of special items are visited.
    QCOMPARE(config.readString("SpecialItems", "U_Item1", {}), QString("A"));
}

// The set's own Catalog keys move to T, but its component list stays under S. T shows no
// components until they are saved again.
void TestCatalogEditor::changeCodeOfASet() {
    m_editor->choose("S");
    QCOMPARE(m_editor->changeCode("T").outcome, Outcome::Done);
    const IniFile config = stored();
    QCOMPARE(config.readString("Catalog", "T_IsSpecial", {}), QString("1"));
    QCOMPARE(config.readString("Catalog", "T_Name", {}), QString("Set"));
    QCOMPARE(categoryList(1), (QStringList{"A", "T"}));
    // Its own components stay under the old code until they are entered and saved again.
    QCOMPARE(config.readInteger("SpecialItems", "S_Items", 0), 3);
    QVERIFY(m_editor->choose("T").components.isEmpty());
}

// A restock button or a gift slot naming the item follows it to its new code; other slots stay.
void TestCatalogEditor::changeCodeFollowsRestockAndGiftSlots() {
    IniFile config = stored();
    // Slot 1 now brings 50, so after the change restock(1) gives N 5 + 50 = 55.
    config.writeString("Global", "Store1_Name", "Sud");
    config.writeString("Global", "Store1_ItemName", "A");
    config.writeString("Global", "Store1_Count", "50");
    config.writeString("Global", "Store2_Name", "Bedna");
    config.writeString("Global", "Store2_ItemName", "B");
    config.writeString("Presents", "Present1", "B");
    // Present3 names "a" in lower case, and it still follows A to N.
    config.writeString("Presents", "Present3", "a");
    config.commit();
    m_editor->showStep();
    m_editor->choose("A");
    QCOMPARE(m_editor->changeCode("N").outcome, Outcome::Done);
    config = stored();
    QCOMPARE(config.readString("Global", "Store1_ItemName", {}), QString("N"));
    QCOMPARE(config.readString("Global", "Store2_ItemName", {}), QString("B"));
    QCOMPARE(config.readString("Presents", "Present1", {}), QString("B"));
    QCOMPARE(config.readString("Presents", "Present3", {}), QString("N"));
    QCOMPARE(m_editor->restock(1).count, 55);
    QCOMPARE(catalogKeysOf("A"), QStringList{"A_IsHidden"});
}

// B, "b" and S already exist, so each gives Exists. "N=1" and "N " cannot be keys, so they give
// InvalidCode. The same code, an empty field or no chosen item gives Ignored.
void TestCatalogEditor::changeCodeRefused_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("outcome");
    QTest::newRow("onto another record") << "A"
                                         << "B" << int(Outcome::Exists);
    QTest::newRow("onto another record in other case") << "A"
                                                       << "b" << int(Outcome::Exists);
    QTest::newRow("onto a record without a name") << "A"
                                                  << "S" << int(Outcome::Exists);
    QTest::newRow("a code the store cannot hold") << "A"
                                                  << "N=1" << int(Outcome::InvalidCode);
    QTest::newRow("blank around it") << "A"
                                     << "N " << int(Outcome::InvalidCode);
    QTest::newRow("unchanged") << "A"
                               << "A" << int(Outcome::Ignored);
    QTest::newRow("empty field") << "A"
                                 << "" << int(Outcome::Ignored);
    QTest::newRow("nothing chosen") << ""
                                    << "N" << int(Outcome::Ignored);
}

void TestCatalogEditor::changeCodeRefused() {
    QFETCH(QString, chosen);
    QFETCH(QString, target);
    QFETCH(int, outcome);
    if (!chosen.isEmpty())
        m_editor->choose(chosen);
    const QByteArray before = readFile(configPath());
    const CatalogEditor::Result result = m_editor->changeCode(target);
    QCOMPARE(int(result.outcome), outcome);
    if (outcome == int(Outcome::Exists))
        QCOMPARE(result.message, QString("This product code is exists in Catalog!"));
    // No refused change writes anything, whatever the outcome.
    QCOMPARE(readFile(configPath()), before);
    QCOMPARE(m_editor->currentItem(), chosen);
}

void TestCatalogEditor::changeCodeToANewSpelling() {
    m_editor->choose("A");
    // A change in letter case alone is Done, even though add treats "b" as the existing B. The
    // record is read under "a", and A keeps only A_IsHidden.
    QCOMPARE(m_editor->changeCode("a").outcome, Outcome::Done);
    const ItemDetails item = m_editor->choose("a");
    QCOMPARE(item.name, QString("Pivo A"));
    QCOMPARE(item.count, 5);
    QCOMPARE(categoryList(1), (QStringList{"a", "S"}));
    QCOMPARE(catalogKeysOf("A"), QStringList{"A_IsHidden"});
}

void TestCatalogEditor::changeCodeRenamesOpenAccounts() {
    // Stůl 1 holds A, B and a, which total 110 = 40 + 30 + 40. BAR holds A, and Stůl 2 holds only
    // B.
    write(kConfig + QStringList{"[Client_Stůl 1]", "Items=3", "Item1=A", "Item2=B", "Item3=a",
                                "[Client_Stůl 2]", "Items=1", "Item1=B", "[Client_BAR]", "Items=1",
                                "Item1=A", "[Day1]", "A_Sell=4"});
    testsupport::writeFile(m_dir->file("orvclients.dat"), crlfLines({"Stůl 1", "Stůl 2", "BAR"}));
    m_book->selectAccount("Stůl 1");
    QCOMPARE(m_book->total(), 110);
    QSignalSpy stored_(m_book.get(), &AccountBook::accountStored);
    QSignalSpy current(m_book.get(), &AccountBook::currentChanged);

    m_editor->choose("A");
    QCOMPARE(m_editor->changeCode("N").outcome, Outcome::Done);
    // Both A and a become N. The selected account lists B, N, N, and its total is still 110.
    QCOMPARE(m_book->entries(), (QStringList{"B", "N", "N"}));
    QCOMPARE(m_book->total(), 110);
    QCOMPARE(current.count(), 1);
    // currentChanged fires once for the selected account, and accountStored fires twice, matching
    // the two accounts that hold A.
    QCOMPARE(stored_.count(), 2);
    QCOMPARE(m_book->storedEntries("BAR"), QStringList{"N"});
    QCOMPARE(m_book->storedEntries("Stůl 2"), QStringList{"B"});
    // What was sold keeps its code.
    QCOMPARE(stored().readInteger("Day1", "A_Sell", 0), 4);
}

// FileSizeLimit(16) makes the writes fail. changeCode throws StoreError and leaves the file, the
// selected account's entries and the chosen item as they were.
void TestCatalogEditor::failedChangeLeavesEverything() {
    write(kConfig + QStringList{"[Client_Stůl 1]", "Items=1", "Item1=A"});
    testsupport::writeFile(m_dir->file("orvclients.dat"), crlfLines({"Stůl 1"}));
    m_book->selectAccount("Stůl 1");
    m_editor->choose("A");
    const QByteArray before = readFile(configPath());
    {
        // The limit lasts only for this block, so the checks after it read the file normally.
        testsupport::FileSizeLimit fullDisk(16);
        QVERIFY_THROWS_EXCEPTION(StoreError, m_editor->changeCode("N"));
    }
    QCOMPARE(readFile(configPath()), before);
    QCOMPARE(m_book->entries(), QStringList{"A"});
    QCOMPARE(m_editor->currentItem(), QString("A"));
    // Other operations fail the same way, leaving the shown list as it was.
    {
        testsupport::FileSizeLimit fullDisk(16);
        QVERIFY_THROWS_EXCEPTION(StoreError, m_editor->move(0, +1));
        QVERIFY_THROWS_EXCEPTION(StoreError, m_editor->restock(1));
    }
    // The failed move leaves the shown list A, S, and the failed restock leaves the file
    // unchanged.
    QCOMPARE(m_editor->entries(), (QStringList{"A", "S"}));
    QCOMPARE(readFile(configPath()), before);
}

// No widget is created here, unlike the speech window test, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestCatalogEditor)
#include "tst_catalogeditor.moc"
