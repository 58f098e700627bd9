// The stock screen driven through its controls on the demo bar's data, with the accounts
// screen beside it showing what the stock screen stores.

#include "AccountBook.h"
#include "AccountsScreen.h"
#include "Announcer.h"
#include "DemoBarContext.h"
#include "IniFile.h"
#include "Session.h"
#include "StockScreen.h"
#include "TestSupport.h"
#include "UserInput.h"

#include "ScreenTestSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testsupport::listed;
using testsupport::readFile;

namespace {

// Product codes from the demo bar's data, used throughout. The list checks below show Plzen and
// Kozel in category 1's list and Kofola and Mattoni in category 2's.
const QString Plzen = "2001000000012";
const QString Kozel = "2001000000036";
const QString Kofola = "2002000000019";
const QString Mattoni = "2002000000026";
const QString Becherovka = "2005000000010";

} // namespace

// init gives each slot a fresh demo bar, account book and shown stock screen, so no test sees
// another's writes. The helpers reach controls only by object name and drive them with mouse and
// key events.
class TestStockScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlsCarryTheirNames();
    void newDrinkToTheAccountsScreen();
    void codeField_data();
    void codeField();
    void panelsFollowTheSpecialFlag_data();
    void panelsFollowTheSpecialFlag();
    void numbersByDisplayAndButtons();
    void restockLeavesNothingToSave();
    void codeListChoiceSelectsItsEntry();
    void choiceShowsTheHiddenMark();
    void saveKeepsWhatHappenedMeanwhile();
    void restockAndAddTraps();
    void moveKeepsTheEntrySelected();
    void removeAnsweredNoStillShows();
    void failedSaveShowsTheError();
    void okSpeakerAndLock();

private:
    // Looks a control up by object name among the screen's children. A missing name aborts the
    // whole run with qFatal instead of failing one test, because callers use the pointer at once.
    template <class W = QPushButton> W* find(const char* name) const {
        W* w = m_screen->findChild<W*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    // Checks that the button is enabled before clicking, so a disabled button is reported by name
    // instead of being clicked to no effect.
    void click(const char* name) const {
        QPushButton* b = find(name);
        QVERIFY2(b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void type(const char* name, const QString& text) const {
        testsupport::typeInto(find<QLineEdit>(name), text);
    }
    void chooseEntry(const QString& code) const;
    void enterNumber(const char* display, int value) const;
    // Every stored value the tests check is read back from this file in the demo bar's directory,
    // not from the screen.
    QString configPath() const { return m_bar->dir.file("orvconfig.cfg"); }
    IniFile config() const { return IniFile(configPath()); }
    // Reads a key of the Catalog section. The default "?" lets a test tell an absent key from any
    // stored value.
    QString catalog(const QString& key) const { return config().readString("Catalog", key, "?"); }

    std::unique_ptr<AccountBook> m_book;
    std::unique_ptr<StockScreen> m_screen;
    std::unique_ptr<testsupport::DemoBarContext> m_bar;
};

// The bar comes first: the book is built on its session, and the screen on its context and the
// book. The test then waits until the window is exposed, so that clicks reach it.
void TestStockScreen::init() {
    m_bar = std::make_unique<testsupport::DemoBarContext>();
    testsupport::answerDialogsInCzech();
    m_book = std::make_unique<AccountBook>(m_bar->session);
    m_screen = std::make_unique<StockScreen>(*m_bar->context, *m_book);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
}

// The screen is destroyed before the book it was built on. The bar stays until the next init
// replaces it.
void TestStockScreen::cleanup() {
    m_screen.reset();
    m_book.reset();
    testsupport::restoreDialogs();
}

// Clicks the item's centre in the viewport instead of setting the current item, so the screen
// reacts as it would to a user's choice. The code must already be listed, or the check fails.
void TestStockScreen::chooseEntry(const QString& code) const {
    auto* list = find<QListWidget>("karta");
    const QList<QListWidgetItem*> found = list->findItems(code, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(code));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
    QCOMPARE(list->currentItem()->text(), code);
}

// Clicking a display opens a line edit named after it plus "Entry". Return takes the typed number,
// hides the edit and shows the number on the display.
void TestStockScreen::enterNumber(const char* display, int value) const {
    QTest::mouseClick(find<QLCDNumber>(display), Qt::LeftButton);
    auto* entry = find<QLineEdit>(qPrintable(QString(display) + "Entry"));
    QVERIFY(entry->isVisible());
    QTest::keyClicks(entry, QString::number(value));
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(!entry->isVisible());
    QCOMPARE(find<QLCDNumber>(display)->intValue(), value);
}

void TestStockScreen::controlsCarryTheirNames() {
    QCOMPARE(m_screen->objectName(), QString("TForm6"));
    QCOMPARE(m_screen->windowTitle(), QString("Sklad"));
    for (const char* name : {"KatIBut",
                             "KatXBut",
                             "katleft",
                             "katright",
                             "katlabel",
                             "katcislo",
                             "zbozilabel",
                             "zbozilabel2",
                             "karta",
                             "prodcode2",
                             "SRColorButton11",
                             "ProdCode",
                             "AddPolozku",
                             "DelPolozku",
                             "deljenzkarty",
                             "SRColorButton10",
                             "SpeedButton1",
                             "SpeedButton2",
                             "UlozitZmeny",
                             "SRColorButton8",
                             "stavpocet",
                             "cenapocet",
                             "cenanakupka",
                             "jmeno",
                             "robot",
                             "jednotka",
                             "dph",
                             "JeSpecial",
                             "PevnaCena",
                             "SpocitatCenu",
                             "bon",
                             "skryt",
                             "novykod",
                             "SpecialCodes",
                             "Image1",
                             "zamekbut",
                             "Skl1",
                             "Skl2",
                             "Skl3",
                             "skl4",
                             "skl20"}) {
        auto* control = m_screen->findChild<QWidget*>(name);
        QVERIFY2(control, name);
        // Each listed control's accessible description must equal its object name.
        QCOMPARE(control->accessibleDescription(), QString(name));
    }
    // Shown: the first page's captions, category 1's list, the taxes, the restock buttons.
    QCOMPARE(find("KatIBut")->text(), QString("Pivo"));
    // Category VIII's button is disabled, and katleft is disabled while the first page is shown.
    QVERIFY(!find("KatVIIIBut")->isEnabled());
    QVERIFY(!find("katleft")->isEnabled());
    // Category 1 is open at start, with its three entries in stored order; zbozilabel2 shows how
    // many there are.
    QCOMPARE(listed(find<QListWidget>("karta")), (QStringList{Plzen, "2001000000029", Kozel}));
    QCOMPARE(find<QLabel>("zbozilabel2")->text(), QString("3"));
    QCOMPARE(find<QComboBox>("dph")->itemText(0), QString("DPH 21%"));
    QCOMPARE(find("Skl3")->text(), QString("Basa Mattoni +24"));
    QVERIFY(!find("skl5")->isEnabled());
    // The code list holds 15 codes, deljenzkarty starts checked, and the price starts out computed
    // rather than fixed.
    QCOMPARE(find<QComboBox>("prodcode2")->count(), 15);
    QVERIFY(find<QCheckBox>("deljenzkarty")->isChecked());
    QVERIFY(find<QRadioButton>("SpocitatCenu")->isChecked());

    // Switching the language retitles the open screen at once. Czech is applied again so that
    // later checks still see Czech captions.
    translations::apply("English");
    QCOMPARE(m_screen->windowTitle(), QString("Store"));
    QCOMPARE(find("UlozitZmeny")->text(), QString("Save changes"));
    translations::apply("Czech");
    QCOMPARE(find("UlozitZmeny")->text(), QString("Uložit změny"));
}

// An administrator adds a drink with price and stock, puts it in a second category, builds a
// set of two items with a fixed price, restocks a crate and renames the drink's code; the
// accounts screen shows each step at once.
void TestStockScreen::newDrinkToTheAccountsScreen() {
    AccountsScreen accounts(*m_bar->context, *m_book);
    accounts.show();
    // This hook lets every stock change refresh the accounts screen at once.
    m_screen->refreshAccounts = [&accounts] { accounts.refresh(); };
    const QString rajec = "2002000000033";

    click("KatIIBut");
    type("ProdCode", rajec);
    type("jmeno", "Rajec 0,33 l");
    type("robot", "Rajec");
    // Category 2 already lists two entries, so the new one becomes item number 3.
    click("AddPolozku");
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Přidáno. Kategorie: 2. Produktkód: " +
                                               rajec + " Číslo zboží: 3."});
    click("KatIIBut");
    QCOMPARE(listed(find<QListWidget>("karta")), (QStringList{Kofola, Mattoni, rajec}));
    chooseEntry(rajec);
    QCOMPARE(find<QLineEdit>("jmeno")->text(), QString("Rajec 0,33 l"));
    // A stock of 23 plus one click on stavpocetPlus is stored as 24; tax choice index 1 is stored
    // as 1.
    enterNumber("cenapocet", 35);
    enterNumber("stavpocet", 23);
    click("stavpocetPlus");
    enterNumber("cenanakupka", 14);
    testsupport::choose(find<QComboBox>("dph"), find<QComboBox>("dph")->itemText(1));
    click("UlozitZmeny");
    QCOMPARE(dialogs::takeShown(), QStringList());
    QCOMPARE(catalog(rajec + "_Price"), QString("35"));
    QCOMPARE(catalog(rajec + "_Count"), QString("24"));
    QCOMPARE(catalog(rajec + "_Purchase"), QString("14"));
    QCOMPARE(catalog(rajec + "_Tax"), QString("1"));

    // A second category: Akce.
    click("KatVIIBut");
    // Choosing an existing code in prodcode2 and clicking SRColorButton11 adds it to the open
    // category 7, where it is also item 3.
    testsupport::choose(find<QComboBox>("prodcode2"), rajec);
    click("SRColorButton11");
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Přidáno. Kategorie: 7. Produktkód: " +
                                               rajec + " Číslo zboží: 3."});

    // A set of two items with a fixed price.
    const QString set = "2007000000045";
    click("KatVIIBut");
    type("ProdCode", set);
    type("jmeno", "Rajec + Becherovka");
    click("AddPolozku");
    dialogs::takeShown();
    click("KatVIIBut");
    chooseEntry(set);
    // JeSpecial turns the entry into a set. Each click on novykodPlus adds the picker's code as a
    // component, typed the first time and chosen the second, so Items is stored as 2.
    testsupport::tick(find<QCheckBox>("JeSpecial"));
    auto* picker = find<QComboBox>("novykod");
    testsupport::typeInto(picker, rajec);
    click("novykodPlus");
    testsupport::choose(picker, Becherovka);
    click("novykodPlus");
    testsupport::tick(find<QRadioButton>("PevnaCena"));
    // For a set with a fixed price, the price display is shown and the count display is hidden.
    QVERIFY(find<QLCDNumber>("cenapocet")->isVisible());
    QVERIFY(!find<QLCDNumber>("stavpocet")->isVisible());
    enterNumber("cenapocet", 99);
    click("UlozitZmeny");
    IniFile stored = config();
    QCOMPARE(stored.readString("SpecialItems", set + "_Items", {}), QString("2"));
    QCOMPARE(stored.readString("SpecialItems", set + "_Item1", {}), rajec);
    QCOMPARE(stored.readString("SpecialItems", set + "_Item2", {}), Becherovka);
    QCOMPARE(catalog(set + "_HardPrice"), QString("1"));
    QCOMPARE(catalog(set + "_Price"), QString("99"));

    // A guest orders the drink on the accounts screen.
    m_book->openAccount("Stůl 5");
    accounts.selectCategory(2);
    // Preset index 2 of category 2 is its third entry, the drink, so the total is its price of 35.
    QTest::mouseClick(accounts.presets[2], Qt::LeftButton);
    QCOMPARE(m_book->entries(), QStringList{rajec});
    QCOMPARE(m_book->totalText(), QString("35"));

    // A crate of Mattoni.
    const int mattoni = catalog(Mattoni + "_Count").toInt();
    // Skl3's caption names Mattoni +24. The stored count grows by 24, and the display, a message
    // and the announcer follow.
    click("Skl3");
    QCOMPARE(catalog(Mattoni + "_Count").toInt(), mattoni + 24);
    QCOMPARE(find<QLCDNumber>("stavpocet")->intValue(), mattoni + 24);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Complete."});
    QCOMPARE(m_bar->announcer.queue().last(),
             "skladem " + QString::number(mattoni + 24) + " jednotek " + Mattoni);

    // The drink's code changes; its lists, the set and the open account follow.
    const QString renamed = "8594000000011";
    click("KatIIBut");
    chooseEntry(rajec);
    type("ProdCode", renamed);
    // SRColorButton10 changes the chosen entry's code after a confirming question. The count moves
    // with the code: the 24 stored, minus the one sold, is 23.
    click("SRColorButton10");
    QCOMPARE(dialogs::takeShown(), QStringList{"question: Jste si jistý?"});
    stored = config();
    QCOMPARE(stored.readString("Category2", "Item3Name", {}), renamed);
    QCOMPARE(stored.readString("Category7", "Item3Name", {}), renamed);
    QCOMPARE(stored.readString("SpecialItems", set + "_Item1", {}), renamed);
    QCOMPARE(catalog(renamed + "_Count"), QString("23"));
    QCOMPARE(m_book->entries(), QStringList{renamed});
    QCOMPARE(listed(accounts.Ucet), QStringList{renamed});
    // The account total stays 35, because only the code changed.
    QCOMPARE(accounts.LEDUhrada->intValue(), 35);

    // The accounts screen's offer: the drink in Nealko with its stock, the set in Akce.
    accounts.selectCategory(2);
    QCOMPARE(accounts.presets[2]->text(), QString("Rajec 0,33 l (23)"));
    accounts.selectCategory(7); // the menu, the hidden gift, the drink, the new set
    QCOMPARE(accounts.presets[1]->text(), QString("Rajec 0,33 l (23)"));
    QCOMPARE(accounts.presets[2]->text(), QString("Rajec + Becherovka"));
    // Ordering the set adds its fixed 99 to 35, giving 134, and takes one Rajec from stock as its
    // component, so 23 becomes 22.
    QTest::mouseClick(accounts.presets[2], Qt::LeftButton);
    QCOMPARE(m_book->totalText(), QString("134"));
    QCOMPARE(catalog(renamed + "_Count"), QString("22"));
}

// Each row types text into ProdCode and gives what the field keeps and whether the refusal message
// appears. A refused character is dropped and the rest stays, so "12!" keeps "12" and "Čaj" keeps
// "aj".
void TestStockScreen::codeField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("refused");
    QTest::newRow("digits and letters") << "Ab12_#<@"
                                        << "Ab12_#<@" << false;
    QTest::newRow("exclamation mark") << "12!"
                                      << "12" << true;
    QTest::newRow("comma") << "1,2"
                           << "12" << true;
    QTest::newRow("Czech letter") << "Čaj"
                                  << "aj" << true;
    QTest::newRow("one of the three accepted") << "Š€"
                                               << "Š€" << false;
    QTest::newRow("not in Windows-1250") << "a😀"
                                         << "a" << true;
}

void TestStockScreen::codeField() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, refused);
    type("ProdCode", typed);
    QCOMPARE(find<QLineEdit>("ProdCode")->text(), kept);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.contains("message: Zadaný znak není možné použít. Prosím změňte poslední znak."),
             refused);
}

// Each row says which panels are visible for the set and fixed-price flags. An ordinary item shows
// count, purchase price and price either way. A set hides count and purchase price, shows its
// components, and shows the price only when it is fixed.
void TestStockScreen::panelsFollowTheSpecialFlag_data() {
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("fixedPrice");
    QTest::addColumn<bool>("countShown");
    QTest::addColumn<bool>("priceShown");
    QTest::addColumn<bool>("componentsShown");
    QTest::newRow("ordinary") << false << false << true << true << false;
    QTest::newRow("ordinary, fixed price") << false << true << true << true << false;
    QTest::newRow("set priced by its components") << true << false << false << false << true;
    QTest::newRow("set with a fixed price") << true << true << false << true << true;
}

void TestStockScreen::panelsFollowTheSpecialFlag() {
    QFETCH(bool, special);
    QFETCH(bool, fixedPrice);
    QFETCH(bool, countShown);
    QFETCH(bool, priceShown);
    QFETCH(bool, componentsShown);
    // By clicks, and by showing a stored item with those flags.
    for (bool stored : {false, true}) {
        if (stored) {
            IniFile file = config();
            file.writeBool("Catalog", Kozel + "_IsSpecial", special);
            file.writeBool("Catalog", Kozel + "_HardPrice", fixedPrice);
            file.commit();
            // JeSpecial is set to the opposite value, so only the load can make it right. Plzen is
            // chosen first, so that choosing Kozel is a change.
            find<QCheckBox>("JeSpecial")->setChecked(!special);
            chooseEntry(Plzen);
            chooseEntry(Kozel);
        } else {
            testsupport::setTicked(find<QCheckBox>("JeSpecial"), special);
            testsupport::setTicked(find<QRadioButton>(fixedPrice ? "PevnaCena" : "SpocitatCenu"),
                                   true);
        }
        QCOMPARE(find<QLCDNumber>("stavpocet")->isVisible(), countShown);
        QCOMPARE(find<QLCDNumber>("cenanakupka")->isVisible(), countShown);
        QCOMPARE(find<QLCDNumber>("cenapocet")->isVisible(), priceShown);
        QCOMPARE(find<QListWidget>("SpecialCodes")->isVisible(), componentsShown);
        QCOMPARE(find<QRadioButton>("PevnaCena")->isChecked(), fixedPrice);
        QCOMPARE(find<QRadioButton>("SpocitatCenu")->isChecked(), !fixedPrice);
    }
}

void TestStockScreen::numbersByDisplayAndButtons() {
    chooseEntry(Plzen);
    // Plzen is stored with a count of 94. Two minus clicks give 92, and one price plus gives 63,
    // so its price was 62.
    QCOMPARE(find<QLCDNumber>("stavpocet")->intValue(), 94);
    click("stavpocetMinus");
    click("stavpocetMinus");
    click("cenapocetPlus");
    QCOMPARE(m_screen->countValue(), 92);
    QCOMPARE(m_screen->priceValue(), 63);
    // A negative purchase price is taken as typed, and the save below stores -5.
    enterNumber("cenanakupka", -5);
    // Text that is no number is not taken: the field waits for a number.
    QTest::mouseClick(find<QLCDNumber>("stavpocet"), Qt::LeftButton);
    auto* entry = find<QLineEdit>("stavpocetEntry");
    entry->selectAll();
    QTest::keyClicks(entry, "1x-");
    QTest::keyClick(entry, Qt::Key_Return);
    // Only the leading digit of "1x-" reaches the field, so Return takes 1. Escape then closes the
    // entry without undoing it, and the save below stores 1.
    QCOMPARE(m_screen->countValue(), 1);
    QTest::keyClick(entry, Qt::Key_Escape);
    // Nothing is stored until saved.
    QCOMPARE(catalog(Plzen + "_Count"), QString("94"));
    click("UlozitZmeny");
    QCOMPARE(catalog(Plzen + "_Count"), QString("1"));
    QCOMPARE(catalog(Plzen + "_Price"), QString("63"));
    QCOMPARE(catalog(Plzen + "_Purchase"), QString("-5"));
}

void TestStockScreen::restockLeavesNothingToSave() {
    chooseEntry(Kozel);
    // Skl2 adds 100 to Kozel's stored count, taking 99 to 199. It writes at once and clears the
    // selection, so a save right after leaves the file byte for byte unchanged.
    click("Skl2"); // Kozel +100
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Complete."});
    QCOMPARE(find<QLCDNumber>("stavpocet")->intValue(), 199);
    QVERIFY(find<QListWidget>("karta")->selectedItems().isEmpty());
    const QByteArray before = readFile(configPath());
    click("UlozitZmeny");
    QCOMPARE(readFile(configPath()), before);
    chooseEntry(Kozel);
    QCOMPARE(m_screen->countValue(), 199);

    // Button 1 shows the list's first entry.
    click("Skl1");
    QCOMPARE(find<QListWidget>("karta")->currentRow(), 0);
    // The restock adds 100 here too: Plzen's 94 becomes 194, and the code field shows Plzen.
    QCOMPARE(m_screen->countValue(), 194);
    QCOMPARE(find<QLineEdit>("ProdCode")->text(), Plzen);
}

void TestStockScreen::codeListChoiceSelectsItsEntry() {
    auto* codes = find<QComboBox>("prodcode2");
    auto* list = find<QListWidget>("karta");
    chooseEntry(Plzen);
    // Choosing a code in prodcode2 selects the matching entry of the open category and loads its
    // fields.
    testsupport::choose(codes, Kozel);
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(), Kozel);
    QCOMPARE(find<QLineEdit>("jmeno")->text(), QString("Kozel 11° 0,5 l"));
    // A code this category does not list: no entry is selected, and Save saves the code shown.
    testsupport::choose(codes, Kofola);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(find<QLineEdit>("ProdCode")->text(), Kofola);
    // The price shown is Kofola's, so saving after one plus click writes Kofola's stored price
    // plus one and leaves Plzen's untouched.
    click("cenapocetPlus");
    const QString price = catalog(Kofola + "_Price");
    const QString plzen = catalog(Plzen + "_Price");
    click("UlozitZmeny");
    QCOMPARE(dialogs::takeShown(), QStringList());
    QCOMPARE(catalog(Kofola + "_Price").toInt(), price.toInt() + 1);
    QCOMPARE(catalog(Plzen + "_Price"), plzen);
}

// Every choice shows the item's own hidden mark, from the list and from the code list, and a
// save keeps it.
void TestStockScreen::choiceShowsTheHiddenMark() {
    IniFile file = config();
    // Kofola is marked hidden in the file before any choice, so the check box has to come from
    // each item's stored value, not from the previous choice.
    file.writeBool("Catalog", Kofola + "_IsHidden", true);
    file.commit();
    auto* codes = find<QComboBox>("prodcode2");
    auto* hidden = find<QCheckBox>("skryt");
    chooseEntry(Plzen);
    QVERIFY(!hidden->isChecked());
    testsupport::choose(codes, Kofola);
    QVERIFY(hidden->isChecked());
    testsupport::choose(codes, Kozel);
    QVERIFY(!hidden->isChecked());
    // Saving Kozel and then Kofola writes each item's own mark: 0 and 1.
    click("UlozitZmeny");
    testsupport::choose(codes, Kofola);
    click("UlozitZmeny");
    QCOMPARE(catalog(Kozel + "_IsHidden"), QString("0"));
    QCOMPARE(catalog(Kofola + "_IsHidden"), QString("1"));
}

// Sales made on the accounts screen while the stock screen shows the item are never undone by
// its Save or OK; a value changed on both sides is not saved but shown as stored.
void TestStockScreen::saveKeepsWhatHappenedMeanwhile() {
    chooseEntry(Plzen);
    QCOMPARE(m_screen->countValue(), 94);
    // A count of 94 is loaded, and this price click is the only change made on the screen.
    click("cenapocetPlus");
    QVERIFY(m_book->openAccount("Stůl 2").outcome == AccountBook::Outcome::Done);
    // Two sales through the book lower the stored count to 92 while the screen still shows 94.
    for (int i = 0; i < 2; ++i)
        QVERIFY(m_book->addItem(Plzen).outcome == AccountBook::Outcome::Done);
    QCOMPARE(catalog(Plzen + "_Count"), QString("92"));
    // SRColorButton8 saves and closes. The price 63 is written, while the untouched count keeps
    // the sales' 92, not the 94 the screen loaded.
    click("SRColorButton8");
    QCOMPARE(dialogs::takeShown(), QStringList());
    QCOMPARE(catalog(Plzen + "_Count"), QString("92"));
    QCOMPARE(catalog(Plzen + "_Price"), QString("63"));
    QVERIFY(!m_screen->isVisible());

    // The count counted on the screen and a sale meanwhile: nothing is written, the screen
    // stays open on the stored values.
    m_screen->show();
    chooseEntry(Plzen);
    enterNumber("stavpocet", 50);
    // One more sale makes the stored 91 differ from both the loaded 92 and the counted 50. The
    // save is refused with an error naming the item, and the display is reset to 91.
    QVERIFY(m_book->addItem(Plzen).outcome == AccountBook::Outcome::Done);
    const QByteArray before = readFile(configPath());
    click("SRColorButton8");
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith("error: Položka " + Plzen + " byla mezitím změněna"),
             qPrintable(shown.first()));
    QCOMPARE(readFile(configPath()), before);
    QVERIFY(m_screen->isVisible());
    QCOMPARE(m_screen->countValue(), 91);
    QCOMPARE(find<QLCDNumber>("stavpocet")->intValue(), 91);
    // Counted again, it is saved.
    enterNumber("stavpocet", 50);
    click("UlozitZmeny");
    QCOMPARE(dialogs::takeShown(), QStringList());
    QCOMPARE(catalog(Plzen + "_Count"), QString("50"));
}

// A restock button without a code changes nothing and says so; units received for a code
// before it was added stay with it; a code added again after its removal is not hidden.
void TestStockScreen::restockAndAddTraps() {
    // An empty code and "--" both count as no code for store button 5. Hiding and showing the
    // screen lets the button take up the new settings, and a click then shows the message and
    // writes nothing.
    for (const QString& code : {QString(), QString("--")}) {
        IniFile file = config();
        file.writeString("Global", "Store5_Name", "Sud Radegast");
        file.writeString("Global", "Store5_ItemName", code);
        file.writeInteger("Global", "Store5_Count", 50);
        file.commit();
        m_screen->hide();
        m_screen->show();
        const QByteArray before = readFile(configPath());
        click("skl5");
        QCOMPARE(dialogs::takeShown(),
                 QStringList{"message: " + CatalogEditor::noRestockCodeMessage("Sud Radegast")});
        QCOMPARE(readFile(configPath()), before);
    }

    const QString radegast = "2001000000043";
    IniFile file = config();
    file.writeString("Global", "Store5_ItemName", radegast);
    file.commit();
    // With a real code, the restock stores 50 for an item not yet in the catalog. Adding the item
    // later keeps that count and sets its name.
    click("skl5");
    QCOMPARE(catalog(radegast + "_Count"), QString("50"));
    dialogs::takeShown();
    type("ProdCode", radegast);
    type("jmeno", "Radegast 12° 0,5 l");
    click("AddPolozku");
    QCOMPARE(catalog(radegast + "_Count"), QString("50"));
    QCOMPARE(catalog(radegast + "_Name"), QString("Radegast 12° 0,5 l"));

    // Kofola hidden, removed from the catalog, and added again.
    file = config();
    file.writeBool("Catalog", Kofola + "_IsHidden", true);
    file.commit();
    click("KatIIBut");
    chooseEntry(Kofola);
    // With deljenzkarty unchecked, removal deletes Kofola's catalog keys, so its name reads "?".
    testsupport::tick(find<QCheckBox>("deljenzkarty"));
    click("DelPolozku");
    QCOMPARE(catalog(Kofola + "_Name"), QString("?"));
    click("KatIIBut");
    type("ProdCode", Kofola);
    type("jmeno", "Kofola 0,5 l");
    // Adding the code again does not bring back the old hidden mark: the key stays absent, and the
    // box shows unchecked.
    click("AddPolozku");
    QCOMPARE(catalog(Kofola + "_IsHidden"), QString("?"));
    click("KatIIBut");
    chooseEntry(Kofola);
    QVERIFY(!find<QCheckBox>("skryt")->isChecked());
}

void TestStockScreen::moveKeepsTheEntrySelected() {
    chooseEntry(Plzen);
    // SpeedButton2 moves the selected entry one place down, so Plzen goes from first to last in
    // two clicks and stays selected. A third click at the end changes nothing, and SpeedButton1
    // moves it back up to second.
    click("SpeedButton2");
    click("SpeedButton2");
    auto* list = find<QListWidget>("karta");
    QCOMPARE(listed(list), (QStringList{"2001000000029", Kozel, Plzen}));
    QCOMPARE(list->selectedItems().first()->text(), Plzen);
    click("SpeedButton2"); // the last stays last
    click("SpeedButton1");
    QCOMPARE(listed(list), (QStringList{"2001000000029", Plzen, Kozel}));
    // The order is stored by 1-based position, so second place is Item2Name.
    QCOMPARE(config().readString("Category1", "Item2Name", {}), Plzen);
}

void TestStockScreen::removeAnsweredNoStillShows() {
    // katright shows the next page of categories, labelled 10; katleft returns to the first page.
    click("katright");
    QCOMPARE(find<QLabel>("katlabel")->text(), QString("10"));
    QVERIFY(find("katleft")->isEnabled());
    click("katleft");
    click("KatIIIBut");
    chooseEntry("2003000000016");
    dialogs::Responder answerNo;
    // The responder returns false for questions and true for every other kind of dialog.
    answerNo.answer = [](dialogs::Kind kind, const QString&) {
        return kind != dialogs::Kind::Question;
    };
    dialogs::setResponder(answerNo);
    // The page is moved away first, so that the reset after the refused removal can be seen.
    click("katright");
    const QByteArray before = readFile(configPath());
    click("DelPolozku");
    QCOMPARE(readFile(configPath()), before);
    // The show step ran: one page back, its first category opened.
    QCOMPARE(find<QLabel>("katlabel")->text(), QString("0"));
    QCOMPARE(find<QLabel>("katcislo")->text(), QString("1"));

    // Yes, with "Jen z karty" unchecked: out of the list and out of the catalog.
    testsupport::answerDialogsInCzech();
    click("KatIIIBut");
    chooseEntry("2003000000016");
    testsupport::tick(find<QCheckBox>("deljenzkarty"));
    click("DelPolozku");
    // Removing the first entry of category 3 moves the next code into Item1Name and deletes the
    // removed code's catalog keys.
    QCOMPARE(config().readString("Category3", "Item1Name", {}), QString("2003000000023"));
    QCOMPARE(catalog("2003000000016_Name"), QString("?"));
}

void TestStockScreen::failedSaveShowsTheError() {
    chooseEntry(Plzen);
    // The price of 62 becomes 63 on screen but is not yet saved.
    click("cenapocetPlus");
    const QByteArray before = readFile(configPath());
    {
        // While the file size is capped at 16 bytes, the save and the Skl1 restock both fail,
        // giving two dialogs, and the file stays as it was.
        testsupport::FileSizeLimit fullDisk(16);
        click("UlozitZmeny");
        click("Skl1");
    }
    QCOMPARE(readFile(configPath()), before);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.first().startsWith("error: ") && shown.first().contains("orvconfig.cfg"),
             qPrintable(shown.join('\n')));
    // The screen goes on: the next save works.
    click("UlozitZmeny");
    QCOMPARE(catalog(Plzen + "_Price"), QString("63"));

    // A code the store cannot hold is refused before anything is written.
    type("ProdCode", "A=1");
    type("jmeno", "Nové");
    click("AddPolozku");
    QVERIFY(dialogs::takeShown().first().startsWith("error: Produktkód \"A=1\" nelze uložit."));
    QCOMPARE(catalog("A=1_Name"), QString("?"));
}

void TestStockScreen::okSpeakerAndLock() {
    chooseEntry(Kozel);
    // Clicking Image1 queues "kozel" on the announcer, and a double click on zamekbut sends "lock"
    // to the shell.
    QTest::mouseClick(find<QLabel>("Image1"), Qt::LeftButton);
    QCOMPARE(m_bar->announcer.queue().last(), QString("kozel"));
    QTest::mouseDClick(find<QLabel>("zamekbut"), Qt::LeftButton);
    QCOMPARE(m_bar->shell, QStringList{"lock"});

    // OK with an empty name: the message, nothing stored, and the screen still closes.
    const QByteArray before = readFile(configPath());
    testsupport::typeInto(find<QLineEdit>("jmeno"), {});
    click("SRColorButton8");
    QCOMPARE(dialogs::takeShown(),
             QStringList{"message: Nejsou zadány všechny povinné údaje! Prosím zadejte všechny "
                         "povinné položky."});
    QCOMPARE(readFile(configPath()), before);
    QCOMPARE(m_bar->shell, (QStringList{"lock", "main window"}));
    QVERIFY(!m_screen->isVisible());
}

QTEST_MAIN(TestStockScreen)
#include "tst_stockscreen.moc"
