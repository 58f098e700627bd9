// The accounts screen driven through its controls on the demo bar's data.

#include "AccountBook.h"
#include "AccountTotal.h"
#include "AccountsScreen.h"
#include "Announcer.h"
#include "DemoBarContext.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "LineList.h"
#include "Session.h"
#include "TestSupport.h"
#include "Translations.h"

#include "ScreenTestSupport.h"
#include "UserInput.h"
#include "WidgetTestSupport.h"
#include <QApplication>
#include <QDir>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include <QTest>
#include <optional>

namespace {

// Barcodes from the demo bar's catalog. The tests use them to press or scan items, and to build
// the stock and sold-count keys they check. The account list shows entries sorted by these codes,
// not in the order they were added.
const QString Plzen = "2001000000012";
const QString PlzenSmall = "2001000000029";
const QString Kozel = "2001000000036";
const QString Kofola = "2002000000019";
const QString Gulas = "2006000000017";

// Takes note of what it is asked to record and records nothing.
class NoteRecorder : public SalesRecorder {
public:
    // Every sale gets the number 1, so no check in these tests depends on sale numbering.
    int nextNumber(int) const override { return 1; }
    int record(int, int, int, const QString& account, const QStringList& entries, qint64 amount,
               const IniFile&, const QDateTime&) override {
        // Each call adds one line of the form "account: code,code = amount". payAndPickHandOver
        // compares that line after a payment of 48 on an account with one entry.
        recorded << account + ": " + entries.join(',') + " = " + QString::number(amount);
        return 1;
    }
    // This is a member of the test object and survives from one test function to the next, so init
    // clears it.
    QStringList recorded;
};

} // namespace

using testsupport::listed;

class TestAccountsScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheDemoBar();
    void saleThroughTheControls();
    void kitchenTicketForMarkedItem();
    void failedWriteShowsTheErrorAndTheStoredAccount_data();
    void failedWriteShowsTheErrorAndTheStoredAccount();
    void removalNeedsTheRight();
    void categoryPageAndShowingAgain();
    void payAndPickHandOver();
    void barcodeFieldKeepsTheFocus();
    void englishCaptions();
    void namesShowAsTyped();

private:
    QPushButton* button(const char* name) const { return m_screen->findChild<QPushButton*>(name); }
    // Fails the test, naming the control, when the button is missing or disabled. A press on a
    // dead button therefore cannot pass unnoticed.
    void click(const char* name) const {
        QPushButton* b = button(name);
        QVERIFY2(b, name);
        QVERIFY2(b->isEnabled(), name);
        testsupport::click(b);
    }
    // Builds a new IniFile on the bar's config each call, so the checks see what the screen last
    // wrote.
    IniFile config() const { return IniFile(m_bar->dir.file("orvconfig.cfg")); }
    int stock(const QString& code) const {
        // Stock count of a catalog code. The default of -999 keeps a missing key apart from a real
        // count of 0.
        return config().readInteger("Catalog", code + "_Count", -999);
    }

    // The book is handed this recorder's address through setRecorder. The screen is built on the
    // book and the bar context, so cleanup drops the screen before the book.
    NoteRecorder m_recorder;
    std::unique_ptr<AccountBook> m_book;
    std::unique_ptr<AccountsScreen> m_screen;
    std::unique_ptr<testsupport::DemoBarContext> m_bar;
};

void TestAccountsScreen::init() {
    // A new demo bar context for every test. The counts checked below, such as stock 94 and six
    // entries on the second table, assume it starts from the demo data.
    m_bar = std::make_unique<testsupport::DemoBarContext>();
    // Every dialog is answered with true, so confirmations go through. takeShown then drops
    // anything still recorded from before.
    dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; }, {}});
    dialogs::takeShown();
    m_book = std::make_unique<AccountBook>(m_bar->session);
    m_recorder.recorded.clear();
    // The recorder is set before the screen is built, so any sale the book records ends up in
    // m_recorder.recorded.
    m_book->setRecorder(&m_recorder);
    m_screen = std::make_unique<AccountsScreen>(*m_bar->context, *m_book);
    m_screen->show();
}

void TestAccountsScreen::cleanup() {
    // The screen goes first because it was built on the book. The responder is emptied so that no
    // later code gets automatic answers.
    m_screen.reset();
    m_book.reset();
    dialogs::setResponder({});
}

void TestAccountsScreen::showsTheDemoBar() {
    QCOMPARE(m_screen->windowTitle(), QString("Zákaznické Účty - Orvana 1.29"));
    QCOMPARE(m_screen->objectName(), QString("TForm2"));
    const QStringList names{"KatIBut",       "KatVBut",        "KatXBut",
                            "katleft",       "katright",       "katlabel",
                            "Preset1",       "Preset30",       "zbozileft",
                            "zboziright",    "zbozilabel",     "zbozicelkemlabel",
                            "host1",         "host46",         "host47",
                            "JmenoHosta",    "Ucet",           "LEDUhrada",
                            "Personal",      "barcode",        "cas",
                            "datum",         "NovyUcetBut",    "vybratbut",
                            "zaplatitbut",   "OKBut",          "OdebratBut",
                            "VybratBarmana", "SRColorButton1", "zamekbut",
                            "Image5"};
    // Every listed control must exist, and its accessible description must equal its own object
    // name.
    for (const QString& name : names) {
        auto* control = m_screen->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->accessibleDescription(), name);
    }
    QCOMPARE(button("KatIBut")->text(), QString("Pivo"));
    QCOMPARE(button("KatVIIBut")->text(), QString("Akce"));
    QVERIFY(!button("KatVIIIBut")->isEnabled());
    QCOMPARE(button("host1")->text(), QString("Stůl 1"));
    QCOMPARE(button("host11")->text(), QString("Salonek"));
    QVERIFY(!button("host12")->isEnabled());
    QCOMPARE(button("host47")->text(), QString("BAR"));
    QVERIFY(button("host47")->isEnabled());
    // Category 1 is selected when the screen shows.
    QCOMPARE(button("Preset1")->text(), QString("Plzeň 12° 0,5 l (94)"));
    QVERIFY(!button("Preset4")->isEnabled());
    // zbozicelkemlabel shows the slot count of category 1, which is 3 here.
    QCOMPARE(m_screen->findChild<QLabel*>("zbozicelkemlabel")->text(), QString("3"));
    QCOMPARE(m_screen->findChild<QLabel*>("JmenoHosta")->text(), QString("--"));
    // While no account is chosen, the book's total text reads "0.00".
    QCOMPARE(m_book->totalText(), QString("0.00"));
    QCOMPARE(m_screen->findChild<QLabel*>("Personal")->text(), QString("ADMIN"));
}

// A guest button's caption and a user's name are typed by people: the account's name and the
// staff name show as the characters typed, never as markup.
void TestAccountsScreen::namesShowAsTyped() {
    // markupTexts gives strings that would render differently if they were taken as markup.
    for (const QString& name : testsupport::markupTexts()) {
        IniFile cfg = config();
        // The caption for guest button 12 is written and committed before the screen is shown
        // again. Button 12 is disabled in the plain demo data.
        cfg.writeString("Global", "Host12", name);
        cfg.commit();
        m_screen->hide();
        m_screen->show(); // the captions are read when the screen shows
        QCOMPARE(button("host12")->text(), name);
        // Picking the button makes its caption the current account's name, shown in JmenoHosta.
        click("host12");
        QVERIFY2(testsupport::showsLiterally(m_screen->findChild<QLabel*>("JmenoHosta"), name),
                 qPrintable(name));
        // Logging in with every right set also puts the typed user name into the Personal label.
        Rights all;
        all.values.fill(true);
        m_bar->session.login(name, all);
        QVERIFY2(testsupport::showsLiterally(m_screen->findChild<QLabel*>("Personal"), name),
                 qPrintable(name));
    }
}

void TestAccountsScreen::saleThroughTheControls() {
    auto* led = m_screen->findChild<QLCDNumber*>("LEDUhrada");
    auto* ucet = m_screen->findChild<QListWidget*>("Ucet");

    // Guest button 1 makes its caption the account and announces it in lower case. It also appends
    // the name to orvclients.dat, after the two accounts already open.
    click("host1");
    QCOMPARE(m_screen->findChild<QLabel*>("JmenoHosta")->text(), QString("Stůl 1"));
    QCOMPARE(m_bar->announcer.queue().last(), QString("vybrán host jménem stůl 1"));
    QCOMPARE(linelist::load(m_bar->dir.file("orvclients.dat")),
             (QStringList{"Stůl 2", "Terasa 1", "Stůl 1"}));

    click("KatIBut");
    // One press stores the code as Item1 of the account's section and lowers the stock from 94 to
    // 93. It also raises the day-1 sold count to 7, adds 62 to the total, and rewrites the button
    // caption with the new stock.
    click("Preset1");
    QCOMPARE(config().readString("Client_Stůl 1", "Item1", {}), Plzen);
    QCOMPARE(stock(Plzen), 93);
    QCOMPARE(config().readInteger("Day1", Plzen + "_Sell", 0), 7);
    QCOMPARE(led->intValue(), 62);
    QCOMPARE(button("Preset1")->text(), QString("Plzeň 12° 0,5 l (93)"));
    QCOMPARE(m_bar->announcer.queue().last(), QString("plzeň velká."));

    click("Preset3");
    // The buttons were pressed in the order 1, 3, 2, yet the list reads in code order. The total
    // is 62 + 48 + 42 = 152.
    click("Preset2");
    QCOMPARE(listed(ucet), (QStringList{Plzen, PlzenSmall, Kozel}));
    QCOMPARE(led->intValue(), 62 + 48 + 42);

    // A code typed into the barcode field and ended with Enter.
    auto* field = m_screen->findChild<QLineEdit*>("barcode");
    // A scan ended with Enter clears the field and lowers the stock from 58 to 57. It adds 49,
    // giving 152 + 49 = 201, and counts as a sale exactly as a goods button press would.
    QTest::keyClicks(field, Kofola);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), QString());
    QCOMPARE(stock(Kofola), 57);
    QCOMPARE(config().readInteger("Day1", Kofola + "_Sell", 0), 3); // sold, as by its goods button
    QCOMPARE(led->intValue(), 152 + 49);
    // Goods button 1 shows the scanned item and puts that item on the account.
    QCOMPARE(button("Preset1")->text(), QString("Kofola 0,5 l (57)"));
    // codeAt(1) now returns the scanned code, so pressing goods button 1 adds the scanned item
    // rather than the catalog's first item.
    QCOMPARE(m_screen->catalog().codeAt(1), Kofola);

    // Take the small beer off again.
    testsupport::clickRow(ucet, PlzenSmall);
    click("OdebratBut");
    QCOMPARE(listed(ucet), (QStringList{Plzen, Kozel, Kofola}));
    QCOMPARE(stock(PlzenSmall), 120);
    QCOMPARE(led->intValue(), 62 + 48 + 49);
    const IniFile after = config();
    QCOMPARE(after.readInteger("Client_Stůl 1", "Items", 0), 3);
    QCOMPARE(accounttotal::entries(after, "Stůl 1"), (QStringList{Plzen, Kozel, Kofola}));
    QCOMPARE(button("Preset1")->text(), QString("Plzeň 12° 0,5 l (93)")); // category 1 again
    // The whole sale ran without showing a single dialog.
    QVERIFY(dialogs::takeShown().isEmpty());
}

void TestAccountsScreen::kitchenTicketForMarkedItem() {
    QStringList tickets;
    // The hook receives the code of an item marked for the kitchen. It reads the current account
    // at the moment it is called.
    m_screen->onKitchenTicket = [&](const QString& code) {
        tickets << code + " @ " + m_screen->currentAccount();
    };
    click("host2");
    click("KatVIBut");
    // Category VI, goods button 1: a kitchen-marked dish with 18 in stock.
    QCOMPARE(button("Preset1")->text(), QString("Guláš s knedlíkem (18)"));
    click("Preset1");
    // One press sends one ticket for the second table. The stock goes from 18 to 17, and the total
    // grows from that account's stored 385 by 189.
    QCOMPARE(tickets, QStringList{Gulas + " @ Stůl 2"});
    QCOMPARE(stock(Gulas), 17);
    QCOMPARE(m_book->totalText(), QString::number(385 + 189));
}

// A write that fails while a goods button is pressed (a full disk, a read-only data folder, a
// data file the user may not open): the error box names the file, nothing is written, and the
// screen still shows what is stored.
void TestAccountsScreen::failedWriteShowsTheErrorAndTheStoredAccount_data() {
    // There is one row per way the write can fail. Every row expects the same visible outcome.
    QTest::addColumn<QString>("failure");
    QTest::newRow("full disk") << "full disk";
    QTest::newRow("read-only data folder") << "read-only folder";
    QTest::newRow("no permission for the data file") << "no permission";
}

void TestAccountsScreen::failedWriteShowsTheErrorAndTheStoredAccount() {
    QFETCH(QString, failure);
    click("host2");
    click("KatIBut");
    auto* ucet = m_screen->findChild<QListWidget*>("Ucet");
    // The list, the config bytes and both permission modes are saved first. They are compared, or
    // restored, after the failed press.
    const QStringList before = listed(ucet);
    const QString configFile = m_bar->dir.file("orvconfig.cfg");
    const QByteArray config = testsupport::readFile(configFile);
    const auto folderMode = QFile::permissions(m_bar->dir.path());
    const auto fileMode = QFile::permissions(configFile);
    // Drops the dialogs shown while the account was picked, so only the failure's dialog is
    // counted.
    dialogs::takeShown();
    {
        // Both guards live only inside this block. The file-size limit and the ordinary-user
        // switch therefore end before the permissions are restored and before the second press.
        std::optional<testsupport::FileSizeLimit> fullDisk;
        std::optional<testsupport::AsOrdinaryUser> user;
        if (failure == "full disk") {
            fullDisk.emplace(64);
        } else {
            // Readable for everybody, writable for nobody; or the data file closed to all.
            QFile::setPermissions(m_bar->dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther |
                                                         QFile::ReadGroup | QFile::ExeGroup);
            if (failure == "no permission")
                QFile::setPermissions(configFile, {});
            user.emplace();
        }
        click("Preset1");
    }
    // The permissions are put back before any check runs. A failing check returns from the test
    // early and would otherwise leave the folder locked.
    QFile::setPermissions(m_bar->dir.path(), folderMode);
    QFile::setPermissions(configFile, fileMode);
    const QStringList shown = dialogs::takeShown();
    // Exactly one dialog must appear: an error naming the config file. Only the permission rows
    // must also carry the system text "Permission denied".
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("orvconfig.cfg"),
             qPrintable(shown[0]));
    if (failure != "full disk")
        QVERIFY2(shown[0].contains("Permission denied"), qPrintable(shown[0]));
    // The config file stays byte for byte as it was. No ".orvtmp" file is left in the folder,
    // hidden files included.
    QCOMPARE(testsupport::readFile(configFile), config);
    QCOMPARE(QDir(m_bar->dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".orvtmp"),
             QStringList());
    QCOMPARE(listed(ucet), before);
    click("Preset1"); // the disk has room again
    // Once the limits are gone, the same press adds exactly one entry.
    QCOMPARE(listed(ucet).size(), before.size() + 1);
}

void TestAccountsScreen::removalNeedsTheRight() {
    click("host2");
    Rights none;
    // GUEST logs in with a default-constructed Rights, which the screen treats as lacking the
    // right to remove entries.
    m_bar->session.login("GUEST", none);
    const QByteArray before = testsupport::readFile(m_bar->dir.file("orvconfig.cfg"));
    auto* ucet = m_screen->findChild<QListWidget*>("Ucet");
    testsupport::clickRow(ucet, 0);
    click("OdebratBut");
    // The refused removal hides the screen and leaves "protected notice" in the bar's shell list.
    // The config and the six entries of the second table stay unchanged.
    QVERIFY(m_screen->isHidden());
    QCOMPARE(m_bar->shell, QStringList{"protected notice"});
    QCOMPARE(testsupport::readFile(m_bar->dir.file("orvconfig.cfg")), before);
    QCOMPARE(ucet->count(), 6);
}

void TestAccountsScreen::categoryPageAndShowingAgain() {
    click("katright");
    // One step right makes katlabel show offset 10 and makes category 11 current. KatIBut and
    // Preset1 read "--" and are disabled for that page.
    QCOMPARE(m_screen->findChild<QLabel*>("katlabel")->text(), QString("10"));
    QVERIFY(button("katleft")->isEnabled());
    QCOMPARE(button("KatIBut")->text(), QString("--"));
    QVERIFY(!button("KatIBut")->isEnabled());
    QCOMPARE(m_screen->catalog().currentCategory(), 11);
    QCOMPARE(button("Preset1")->text(), QString("--"));

    // Shown again, the screen is back on the first page: captions and buttons agree.
    m_screen->hide();
    m_screen->show();
    // Showing the screen again returns katlabel to 0 and disables katleft. Category II then shows
    // its first item with 58 in stock.
    QCOMPARE(m_screen->findChild<QLabel*>("katlabel")->text(), QString("0"));
    QVERIFY(!button("katleft")->isEnabled());
    QCOMPARE(button("KatIBut")->text(), QString("Pivo"));
    click("KatIIBut");
    QCOMPARE(button("Preset1")->text(), QString("Kofola 0,5 l (58)"));
}

void TestAccountsScreen::payAndPickHandOver() {
    QStringList paid;
    int clientsShown = 0;
    // Both hooks replace what the screen would otherwise do. onPay reads the book's total at the
    // moment of the call.
    m_screen->onPay = [&](const QString& account) { paid << account + " " + m_book->totalText(); };
    m_screen->onOpenClients = [&] { ++clientsShown; };

    click("host3");
    click("KatIBut");
    click("Preset3");
    // Paying hides the screen and calls onPay once. The argument is the account with the total 48
    // of its one entry.
    click("zaplatitbut");
    QVERIFY(m_screen->isHidden());
    QCOMPARE(paid, QStringList{"Stůl 3 48"});
    // Paid elsewhere: the screen follows the book.
    QStringList gifts;
    // Paying through the book records one sale of 48 through NoteRecorder. The screen, which was
    // not told directly, clears its name and list.
    m_book->pay("Stůl 3", gifts);
    QCOMPARE(m_recorder.recorded, QStringList{"Stůl 3: " + Kozel + " = 48"});
    QCOMPARE(m_screen->findChild<QLabel*>("JmenoHosta")->text(), QString("--"));
    QCOMPARE(m_screen->findChild<QListWidget*>("Ucet")->count(), 0);
    QCOMPARE(m_book->totalText(), QString("0.00")); // the reset text of an empty account

    m_screen->show();
    // While accounts are open, vybratbut calls onOpenClients, hides the screen and asks for a
    // guest by voice.
    click("vybratbut");
    QCOMPARE(clientsShown, 1);
    QVERIFY(m_screen->isHidden());
    QCOMPARE(m_bar->announcer.queue().last(), QString("vyberte hosta prosím."));

    // With an empty client list, vybratbut calls nothing and the screen stays visible. The user
    // gets one announcement and one message box.
    linelist::save(m_bar->dir.file("orvclients.dat"), {});
    m_screen->show();
    click("vybratbut");
    QCOMPARE(clientsShown, 1);
    QVERIFY(m_screen->isVisible());
    QCOMPARE(m_bar->announcer.queue().last(),
             QString("momentálně neexistuje žádný otevřený účet."));
    QCOMPARE(dialogs::takeShown(),
             QStringList{"message: Není zde aktuálně žádný zákaznický účet."});

    // The clients screen makes an account current without opening it anew; a name no longer
    // listed is no open account and selects nothing.
    m_screen->selectAccount("Terasa 1");
    QCOMPARE(m_book->accountName(), QString("--"));
    linelist::save(m_bar->dir.file("orvclients.dat"), {"Terasa 1"});
    m_screen->selectAccount("Terasa 1");
    // Once the name is listed, selecting it makes it current with its stored total of 376. The
    // client list keeps a single line for it.
    QCOMPARE(m_book->totalText(), QString("376"));
    QCOMPARE(linelist::load(m_bar->dir.file("orvclients.dat")), QStringList{"Terasa 1"});
}

void TestAccountsScreen::barcodeFieldKeepsTheFocus() {
    m_screen->activateWindow();
    // The window must be active before the focus checks, and the timer must already be running
    // once the screen shows.
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    QVERIFY(m_screen->isTimerActive());
    auto* ucet = m_screen->findChild<QListWidget*>("Ucet");
    // The list is given strong focus so that it really holds the focus before the tick. Otherwise
    // the check below would pass without the tick moving anything.
    ucet->setFocusPolicy(Qt::StrongFocus);
    ucet->setFocus();
    // The timer slot is called directly instead of waiting for a tick. It gives the focus back to
    // the barcode field and writes the time as hh:mm:ss and the date as d.M.yyyy.
    m_screen->Timer1Timer();
    QVERIFY(m_screen->findChild<QLineEdit*>("barcode")->hasFocus());
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$")
                .match(m_screen->findChild<QLabel*>("cas")->text())
                .hasMatch());
    QCOMPARE(m_screen->findChild<QLabel*>("datum")->text(),
             QDate::currentDate().toString("d.M.yyyy"));

    // Without an account a scan is refused silently; the field is ready for the next one.
    auto* field = m_screen->findChild<QLineEdit*>("barcode");
    QTest::keyClicks(field, Kofola);
    // The keypad Enter key ends a scan, just as Return does in saleThroughTheControls.
    QTest::keyClick(field, Qt::Key_Enter);
    QCOMPARE(
        dialogs::takeShown(),
        QStringList{"message: Není vybrán žádný klient! Zvolte klienta, nebo vytvořte nového."});
    QCOMPARE(field->text(), QString());
    // The refused scan clears the field and announces nothing; the only output is the message box.
    QVERIFY(m_bar->announcer.queue().isEmpty());
}

void TestAccountsScreen::englishCaptions() {
    // The language switch renames fixed captions and the title at once, without showing the screen
    // again.
    QVERIFY(translations::apply("English"));
    QCOMPARE(button("NovyUcetBut")->text(), QString("New account"));
    QCOMPARE(button("zaplatitbut")->text(), QString("PAY"));
    QCOMPARE(m_screen->windowTitle(), QString("Customer Accounts - Orvana 1.29"));
    QCOMPARE(button("KatIBut")->text(), QString("Pivo")); // data stays as stored
    // Czech is applied again at the end, and the check on NovyUcetBut confirms the switch back.
    QVERIFY(translations::apply("Czech"));
    QCOMPARE(button("NovyUcetBut")->text(), QString("Nový účet"));
}

QTEST_MAIN(TestAccountsScreen)
#include "tst_accountsscreen.moc"
