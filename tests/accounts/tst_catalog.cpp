// The offer of the accounts screen: category captions and paging, goods buttons and paging.

#include "CatalogBrowser.h"
#include "Session.h"
#include "TestSupport.h"

#include <QTest>

using testsupport::crlfLines;

namespace {

// Captions of every button on the page, in button order, so a slice can be compared with a list.
QStringList captions(const GoodsPage& page) {
    QStringList out;
    for (const GoodsButton& b : page.buttons)
        out.append(b.caption);
    return out;
}

// Active flags of every button, in the same order as captions.
QList<bool> activity(const GoodsPage& page) {
    QList<bool> out;
    for (const GoodsButton& b : page.buttons)
        out.append(b.active);
    return out;
}

// n copies of "--", which is what an unused goods or category button shows.
QStringList inactive(int n) {
    return QStringList(n, QStringLiteral("--"));
}

// Category 1 holds `count` ordinary goods G1..G<count> named N1..N<count>, stock 1.
QStringList manyGoods(int count) {
    QStringList lines{"[Catalog]"};
    for (int i = 1; i <= count; ++i)
        lines << QString("G%1_Name=N%1").arg(i) << QString("G%1_Count=1").arg(i);
    // Category 1 lists its goods in Item<i>Name order, so on the first page goods button i shows
    // G<i> as "N<i> (1)".
    lines << "[Category1]" << QString("Items=%1").arg(count);
    for (int i = 1; i <= count; ++i)
        lines << QString("Item%1Name=G%1").arg(i);
    return lines;
}

} // namespace

class TestCatalog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void goodsButtonCaption_data();
    void goodsButtonCaption();
    void hiddenGoodsLeaveNoGap();
    void goodsPaging();
    void categoryPaging();
    void showingReturnsToFirstPage();
    void freshDataDirectory();
    void barcodeItemOnFirstButton();

private:
    // Writes the lines, each ended with CRLF, as orvconfig.cfg in the folder the session reads.
    void writeConfig(const QStringList& lines) {
        testsupport::writeFile(m_dir->file("orvconfig.cfg"), crlfLines(lines));
    }

    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<Session> m_session;
};

void TestCatalog::init() {
    // A fresh temporary folder and session for every test. No config exists until a test writes
    // one.
    m_dir = std::make_unique<testsupport::TempDir>();
    m_session = std::make_unique<Session>();
    m_session->setDataDir(DataDir(m_dir->prefix()));
}

void TestCatalog::goodsButtonCaption_data() {
    QTest::addColumn<QStringList>("catalog");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("active");
    // The caption is the name plus the stock in parentheses: a negative stock shows as it is and a
    // missing one as 0. A special item shows its name only. A missing name, the name "--" or the
    // slot "--" gives an inactive "--" button.
    QTest::newRow("ordinary item with its stock") << QStringList{"P_Name=Pivo", "P_Count=12"} << "P"
                                                  << "Pivo (12)" << true;
    QTest::newRow("stock below zero") << QStringList{"P_Name=Pivo", "P_Count=-2"} << "P"
                                      << "Pivo (-2)" << true;
    QTest::newRow("no stock key") << QStringList{"P_Name=Pivo"} << "P"
                                  << "Pivo (0)" << true;
    QTest::newRow("special item without count")
        << QStringList{"M_Name=Menu", "M_Count=7", "M_IsSpecial=1"} << "M"
        << "Menu" << true;
    QTest::newRow("item without a name") << QStringList{"P_Count=3"} << "P"
                                         << "--" << false;
    QTest::newRow("name is the empty marker") << QStringList{"P_Name=--", "P_Count=3"} << "P"
                                              << "--" << false;
    QTest::newRow("empty slot") << QStringList{"P_Name=Pivo"} << "--"
                                << "--" << false;
}

void TestCatalog::goodsButtonCaption() {
    QFETCH(QStringList, catalog);
    QFETCH(QString, slot);
    QFETCH(QString, caption);
    QFETCH(bool, active);
    // One category holding one slot, so button 1 shows that slot and the other 29 of the 30
    // buttons stay "--".
    writeConfig(QStringList{"[Catalog]"} + catalog +
                QStringList{"[Category1]", "Items=1", "Item1Name=" + slot});
    CatalogBrowser browser(*m_session);
    const GoodsPage page = browser.selectCategory(1);
    QCOMPARE(page.buttons[0].caption, caption);
    QCOMPARE(page.buttons[0].active, active);
    // codeAt(1) gives the slot's code only when the button is active. An inactive button maps to
    // an empty code.
    QCOMPARE(browser.codeAt(1), active ? slot : QString());
    QCOMPARE(captions(page).mid(1), inactive(29));
}

void TestCatalog::hiddenGoodsLeaveNoGap() {
    // A (hidden), B, an empty slot, C: the hidden item takes no button, the empty slot does.
    writeConfig({"[Catalog]", "A_Name=Alfa", "A_IsHidden=1", "B_Name=Beta", "B_Count=4",
                 "C_Name=Gama", "C_Count=1", "C_IsHidden=0", "[Category1]", "Items=4",
                 "Item1Name=A", "Item2Name=B", "Item3Name=--", "Item4Name=C"});
    CatalogBrowser browser(*m_session);
    const GoodsPage page = browser.selectCategory(1);
    // visibleGoods drops the hidden A but keeps the "--" slot. The buttons are filled from this
    // list, so B lands on button 1 and the fourth button is unused.
    QCOMPARE(browser.visibleGoods(), (QStringList{"B", "--", "C"}));
    QCOMPARE(captions(page).mid(0, 4), (QStringList{"Beta (4)", "--", "Gama (1)", "--"}));
    QCOMPARE(activity(page).mid(0, 3), (QList<bool>{true, false, true}));
    QCOMPARE(page.slotCount, 4); // zbozicelkemlabel counts every slot, the hidden one too
    // codeAt counts buttons from 1: button 1 is B and button 2 is the empty slot.
    QCOMPARE(browser.codeAt(1), QString("B"));
    QCOMPARE(browser.codeAt(2), QString());
}

void TestCatalog::goodsPaging() {
    // The 35 goods of category 1 span two pages of 30. Category 2 holds a single item.
    writeConfig(manyGoods(35) + QStringList{"[Category2]", "Items=1", "Item1Name=G1"});
    CatalogBrowser browser(*m_session);
    GoodsPage page = browser.selectCategory(1);
    QCOMPARE(page.buttons[29].caption, QString("N30 (1)"));
    QVERIFY(!page.canPageLeft());

    page = browser.pageGoods(-1); // at 0 it stays at 0
    QCOMPARE(page.offset, 0);
    QCOMPARE(page.buttons[0].caption, QString("N1 (1)"));

    // One step right moves the offset by 30. Buttons 1 to 5 show goods 31 to 35, the other 25 are
    // inactive, and codeAt(5) is G35.
    page = browser.pageGoods(+1);
    QCOMPARE(page.offset, 30);
    QVERIFY(page.canPageLeft());
    QCOMPARE(captions(page).mid(0, 5),
             (QStringList{"N31 (1)", "N32 (1)", "N33 (1)", "N34 (1)", "N35 (1)"}));
    QCOMPARE(captions(page).mid(5), inactive(25));
    QCOMPARE(activity(page).mid(5), QList<bool>(25, false));
    QCOMPARE(browser.codeAt(5), QString("G35"));
    // slotCount counts all 35 slots of the category, not only those on this page.
    QCOMPARE(page.slotCount, 35);

    // Choosing another category keeps the goods page: category 2 has nothing on page 2.
    page = browser.selectCategory(2);
    QCOMPARE(page.offset, 30);
    QCOMPARE(captions(page), inactive(30));

    // Paging right has no upper stop: the offset reaches 60 although there are only 35 goods.
    page = browser.pageGoods(+1); // beyond the list: thirty inactive buttons
    QCOMPARE(page.offset, 60);
    QCOMPARE(captions(page), inactive(30));
}

void TestCatalog::categoryPaging() {
    writeConfig(manyGoods(35) + QStringList{"[Global]", "Kat1Name=Pivo", "Kat2Name=--",
                                            "Kat21Name=Sezóna", "[Category21]", "Items=1",
                                            "Item1Name=G2"});
    CatalogBrowser browser(*m_session);
    browser.selectCategory(1);
    // Category 1 is left on its second goods page before the categories are paged.
    browser.pageGoods(+1);

    // Two steps right move the offset from 0 to 10 to 20. The first category of that page, 21,
    // becomes current, and its goods start again at offset 0 with G2 on button 1.
    browser.pageCategories(+1);
    const CatalogBrowser::View view = browser.pageCategories(+1);
    QCOMPARE(view.categories.offset, 20);
    QVERIFY(view.categories.canPageLeft());
    // Category 21 is named; categories 22 to 30 have no name and read "--".
    QCOMPARE(view.categories.captions, QStringList{"Sezóna"} + inactive(9));
    QCOMPARE(browser.currentCategory(), 21);
    QCOMPARE(view.goods.offset, 0); // category paging starts the goods on their first page
    QCOMPARE(view.goods.buttons[0].caption, QString("N2 (1)"));

    // Paged back to the first page, unnamed categories read "--" like on every other page
    // (only showing the screen gives them their numerals).
    browser.pageCategories(-1);
    const CatalogBrowser::View first = browser.pageCategories(-1);
    QCOMPARE(first.categories.offset, 0);
    QVERIFY(!first.categories.canPageLeft());
    // Category 2, named "--", reads the same as the unnamed categories 3 to 10.
    QCOMPARE(first.categories.captions, QStringList{"Pivo"} + inactive(9));
    QCOMPARE(browser.currentCategory(), 1);
    // Paging left at offset 0 stays at 0.
    QCOMPARE(browser.pageCategories(-1).categories.offset, 0);
}

void TestCatalog::showingReturnsToFirstPage() {
    // Shown again while a later page is active, the screen is back on categories 1..10, so
    // the captions it reads are those of the categories its buttons stand for.
    writeConfig(manyGoods(35) + QStringList{"[Global]", "Kat1Name=Pivo", "Kat11Name=Víno",
                                            "[Category12]", "Items=1", "Item1Name=G3"});
    CatalogBrowser browser(*m_session);
    // After one step right, selectCategory(2) picks the second button of that page: 10 + 2 = 12.
    browser.pageCategories(+1);
    browser.selectCategory(2);
    QCOMPARE(browser.currentCategory(), 12);
    browser.pageGoods(+1);

    // showStep sets category offset 0, category 1 and goods offset 0, whatever paging came before.
    const CatalogBrowser::View view = browser.showStep();
    QCOMPARE(view.categories.offset, 0);
    QCOMPARE(view.categories.captions.first(), QString("Pivo"));
    QCOMPARE(browser.currentCategory(), 1);
    QCOMPARE(view.goods.category, 1);
    QCOMPARE(view.goods.offset, 0);
    QCOMPARE(view.goods.buttons[0].caption, QString("N1 (1)"));
    browser.selectCategory(1);
    QCOMPARE(browser.currentCategory(), 1);
}

void TestCatalog::freshDataDirectory() {
    CatalogBrowser browser(*m_session);
    // With no config file, the category buttons show the Roman numerals I. to X. There are no
    // slots, and all 30 goods buttons are inactive.
    const CatalogBrowser::View view = browser.showStep();
    QCOMPARE(view.categories.captions,
             (QStringList{"I.", "II.", "III.", "IV.", "V.", "VI.", "VII.", "VIII.", "IX.", "X."}));
    QCOMPARE(view.goods.slotCount, 0);
    QCOMPARE(captions(view.goods), inactive(30));
    QVERIFY(!QFile::exists(m_dir->file("orvconfig.cfg"))); // reading creates no file
}

void TestCatalog::barcodeItemOnFirstButton() {
    writeConfig(manyGoods(2));
    CatalogBrowser browser(*m_session);
    browser.selectCategory(1);
    // The given code and caption replace button 1 of the current page in memory only.
    browser.showOnFirstButton("X", "Kofola (3)");
    QCOMPARE(browser.codeAt(1), QString("X"));
    QCOMPARE(browser.goodsPage().buttons[0].caption, QString("Kofola (3)"));
    browser.reload(); // the next load puts the page back
    QCOMPARE(browser.codeAt(1), QString("G1"));
}

QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
