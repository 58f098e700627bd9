// The settings screen driven through its controls: what a showing reads, what OK writes, the
// pages that save at once, users and rights, backup, restore, reset and autostart.

#include "Announcer.h"
#include "Autostart.h"
#include "CategoriesTab.h"
#include "GeneralTab.h"
#include "GiftsTab.h"
#include "IniFile.h"
#include "LineList.h"
#include "ScreenTestSupport.h"
#include "SettingsScreen.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "UserService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using testsupport::crlfLines;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The screen over a temporary data directory with the default users; dialogs are answered
// Yes/OK, typed input comes from `typed`, file dialogs from `chosenFile`.
struct Fixture {
    TempDir dir;
    TempDir autostartDir;
    Session session;
    Announcer announcer;
    Context context{session, announcer, {}};
    Autostart autostart{autostartDir.path(), QStringLiteral("/opt/orvana/bin/orvana")};
    std::unique_ptr<SettingsScreen> screen;
    QString typed;
    std::optional<QString> chosenFile;
    int restarts = 0;
    int restores = 0;
    int loginsOpened = 0;
    int protectedNotices = 0;

    Fixture() {
        announcer.stopFlushTimer();
        session.setDataDir(DataDir(dir.path()));
        UserService(session).writeDefaultFileIfMissing();
        testsupport::answerDialogsInCzech();
        dialogs::setResponder(
            {[](dialogs::Kind, const QString&) { return true; },
             [this](const QString&, const QString&) { return std::optional<QString>(typed); }});
        dialogs::setFileResponder([this](dialogs::Kind, const QString&) { return chosenFile; });
        context.shell.openLogin = [this] { ++loginsOpened; };
        context.shell.showProtectedNotice = [this] { ++protectedNotices; };
        screen = std::make_unique<SettingsScreen>(context, autostart);
        screen->restartProgram = [this] { ++restarts; };
        screen->afterRestore = [this] { ++restores; };
    }
    ~Fixture() {
        testsupport::restoreDialogs();
        dialogs::setFileResponder({});
    }

    void loginAs(const QString& user) { session.login(user, UserService(session).rights(user)); }
    // Shows the screen (which reads everything) on the tab with that index.
    void open(int tab = 0) {
        screen->hide();
        screen->show();
        QApplication::setActiveWindow(screen.get());
        testsupport::chooseTab(screen->PageControl1, tab);
        announcer.flush();
        dialogs::takeShown();
    }
    template <class T> T* find(const QString& name) const {
        T* w = screen->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* field(const QString& name) const { return find<QLineEdit>(name); }
    void click(const QString& name) {
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }
    IniFile config() const { return IniFile(dir.file("orvconfig.cfg")); }
    // Brings the tab holding the control to the front with a click on its title.
    void bringForward(QWidget* control) {
        QTabWidget* tabs = screen->PageControl1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(control) && tabs->currentIndex() != i)
                testsupport::chooseTab(tabs, i);
    }
    // Types into the named field, or ticks the named box, on whichever tab it is.
    void type(const QString& name, const QString& text) {
        auto* control = find<QWidget>(name);
        bringForward(control);
        testsupport::typeInto(control, text);
    }
    void tick(const QString& name, bool wanted) {
        auto* box = find<QAbstractButton>(name);
        bringForward(box);
        testsupport::setTicked(box, wanted);
    }
};

} // namespace

class TestSettingsScreen : public QObject {
    Q_OBJECT
private slots:
    void emptyDirectoryShowsDefaults();
    void okSavesThroughTheControls();
    void categoryPagesAgreeWithTheirLabels();
    void giftSlotThroughTheControls();
    void giftCodesFollowTheSalesRight();
    void tariffAddedToAnEmptyFile();
    void usersTabFollowsTheRights();
    void onlyAdminChangesAdmin();
    void refusedUserNames();
    void administratorPassword();
    void mailButtonsSayNotAvailableYet();
    void backupAndRestoreThroughTheButtons();
    void resetThroughTheButton();
    void autostartEntry();
    void templateEditor();
    void nightlyBackup();
    void englishCaptions();
    void giftCodesTheFileCannotHoldAreRefused_data();
    void giftCodesTheFileCannotHoldAreRefused();
};

// An empty data directory: "--" in every guest, restock and gift field, "DPH", "Kč", port 25 and
// no tax, the first tab in front.
void TestSettingsScreen::emptyDirectoryShowsDefaults() {
    Fixture f;
    f.screen->PageControl1->setCurrentIndex(5);
    f.screen->show();
    QCOMPARE(f.screen->PageControl1->currentIndex(), 0);
    QCOMPARE(f.screen->PageControl1->count(), 12);
    QCOMPARE(f.screen->PageControl1->tabText(11), QString("Časování stolů"));
    QCOMPARE(f.announcer.queue(), QStringList{"nastavení."});
    for (int n = 1; n <= 46; ++n)
        QCOMPARE(f.field(QString("Host%1").arg(n))->text(), QString("--"));
    for (int n = 1; n <= 20; ++n) {
        QCOMPARE(f.field(QString("Store%1_Name").arg(n))->text(), QString("--"));
        QCOMPARE(f.field(QString("Store%1_ItemName").arg(n))->text(), QString("--"));
        QCOMPARE(f.find<QSpinBox>(QString("Store%1_Count").arg(n))->value(), 0);
    }
    for (int n = 1; n <= 21; ++n)
        QCOMPARE(f.field(QString("Present%1").arg(n))->text(), QString("--"));
    QCOMPARE(f.field("TaxName")->text(), QString("DPH"));
    QCOMPARE(f.field("CurrencyName")->text(), QString("Kč"));
    QCOMPARE(f.find<QSpinBox>("SMTPPort")->value(), 25);
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(f.find<QSpinBox>(QString("Tax%1").arg(i))->value(), 0);
    QCOMPARE(f.field("Kat1")->text(), QString("--"));
    QCOMPARE(testsupport::listed(f.find<QListWidget>("UserList")), (QStringList{"ADMIN", "GUEST"}));
    QCOMPARE(testsupport::listed(f.find<QListWidget>("SazbyList")), QStringList{"--"});
    QVERIFY(!f.find<QCheckBox>("AutoEncoding")->isEnabled());
    QVERIFY(!f.find<QPushButton>("OdstranitSazbuBut")->isEnabled());
    QVERIFY(dialogs::takeShown().isEmpty());
}

// OK writes what the controls hold: an empty restock name becomes "--", an empty guest caption
// stays empty; the session takes the new settings and the save message is spoken.
void TestSettingsScreen::okSavesThroughTheControls() {
    Fixture f;
    f.loginAs("ADMIN");
    f.open();
    f.type("Host1", "Terasa");
    f.type("Host2", {});
    f.type("Store2_Name", {});
    f.type("Store2_ItemName", "2001000000012");
    f.type("Store2_Count", "50");
    f.type("Tax1", "21");
    f.type("CurrencyName", "EUR");
    f.type("Kat3", {});
    f.tick("UseSpeech", true);
    f.tick("AutoBackup", true);
    f.tick("sec_sklad", true);
    f.type("ZnakuNaRadek", "32");
    f.type("SMTP", "smtp.example.com");
    f.click("OKBut");

    QVERIFY(!f.screen->isVisible());
    const IniFile ini = f.config();
    QCOMPARE(ini.readString("Global", "Host1", "x"), QString("Terasa"));
    QVERIFY(ini.hasKey("Global", "Host2"));
    QCOMPARE(ini.readString("Global", "Host2", "x"), QString());
    QCOMPARE(ini.readString("Global", "Store2_Name", "x"), QString("--"));
    QCOMPARE(ini.readString("Global", "Store2_ItemName", "x"), QString("2001000000012"));
    QCOMPARE(ini.readInteger("Global", "Store2_Count", -1), 50);
    QCOMPARE(ini.readInteger("Global", "Tax1", -1), 21);
    QCOMPARE(ini.readString("Global", "CurrencyName", "x"), QString("EUR"));
    QCOMPARE(ini.readBool("Global", "AutoBackup", false), true);
    QCOMPARE(ini.readString("E-Mail", "SMTP", "x"), QString("smtp.example.com"));
    // Category names are saved by their own button, not by OK; the empty field shows "--".
    QVERIFY(!ini.hasKey("Global", "Kat3Name"));
    QCOMPARE(f.field("Kat3")->text(), QString("--"));
    QCOMPARE(f.field("Store2_Name")->text(), QString("--"));
    // The switches are kept in security.dat, where they are read from.
    QCOMPARE(IniFile(f.dir.file("security.dat")).readBool("AdminSettings", "BlockStore", false),
             true);

    QCOMPARE(f.session.settings().taxes[0], 21);
    QCOMPARE(f.session.settings().currencyName, QString("EUR"));
    QVERIFY(f.session.settings().useSpeech);
    QVERIFY(f.session.settings().autoBackup);
    QCOMPARE(f.session.settings().charsPerLine, 32);
    QVERIFY(f.session.adminSwitches().on(AdminSwitch::BlockStore));
    QCOMPARE(f.announcer.queue(), QStringList{"veškeré změny jsou uloženy. "});
    QVERIFY(dialogs::takeShown().isEmpty());
}

// The labels and the fields show the same page, also after the screen was shown again; the
// names are saved under the numbers shown and raise the number of categories.
void TestSettingsScreen::categoryPagesAgreeWithTheirLabels() {
    Fixture f;
    writeFile(f.dir.file("orvconfig.cfg"),
              crlfLines({"[Global]", "Kat1Name=Pivo", "Kat21Name=Víno", "Categories=10"}));
    f.open(2);
    auto* previous = f.find<QPushButton>("KatPrevBut");
    QVERIFY(!previous->isEnabled());
    f.click("KatNextBut");
    f.click("KatNextBut");
    QVERIFY(previous->isEnabled());
    QCOMPARE(f.find<QLabel>("KatOffset")->text(), QString("20"));
    QCOMPARE(f.screen->categories->labels[0]->text(), QString("Kategorie 21.:"));
    QCOMPARE(f.field("Kat1")->text(), QString("Víno"));
    f.type("Kat2", "Nealko");
    f.click("UlozitNazvyBut");
    IniFile ini = f.config();
    QCOMPARE(ini.readInteger("Global", "Categories", -1), 30);
    QCOMPARE(ini.readString("Global", "Kat22Name", "x"), QString("Nealko"));
    QCOMPARE(ini.readString("Global", "Kat1Name", "x"), QString("Pivo"));

    // Shown again: the page stays, labels and fields agree.
    f.open(2);
    QCOMPARE(f.find<QLabel>("KatOffset")->text(), QString("20"));
    QCOMPARE(f.screen->categories->labels[9]->text(), QString("Kategorie 30.:"));
    QCOMPARE(f.field("Kat1")->text(), QString("Víno"));
    f.click("KatPrevBut");
    f.click("KatPrevBut");
    f.click("KatPrevBut");
    QCOMPARE(f.find<QLabel>("KatOffset")->text(), QString("0"));
    QCOMPARE(f.field("Kat1")->text(), QString("Pivo"));
    QVERIFY(!previous->isEnabled());
}

// Touching slot 3 selects it; a code that names no item shows "--", 0 and 0; the new code is
// kept when its field is left; a name is saved when its field is left, count and price by
// "Uložit", and the item's keys are created.
void TestSettingsScreen::giftSlotThroughTheControls() {
    Fixture f;
    f.loginAs("ADMIN");
    Rights withSales = f.session.rights();
    withSales.set(Right::Sales, true);
    f.session.login("ADMIN", withSales);
    f.open(10);
    QLineEdit* slot3 = f.field("Present3");
    testsupport::click(slot3);
    QTRY_VERIFY(slot3->hasFocus());
    QCOMPARE(f.screen->gifts->selectedSlot(), 3);
    testsupport::typeInto(slot3, "999");
    testsupport::click(f.field("GiftName"));
    QTRY_VERIFY(f.field("GiftName")->hasFocus());
    QCOMPARE(f.config().readString("Presents", "Present3", "x"), QString("999"));
    QCOMPARE(f.field("GiftName")->text(), QString("--"));
    QCOMPARE(f.find<QLCDNumber>("GiftCount")->intValue(), 0);
    QCOMPARE(f.find<QLCDNumber>("GiftPrice")->intValue(), 0);

    testsupport::typeInto(f.field("GiftName"), "Lízátko");
    testsupport::click(slot3);
    QTRY_VERIFY(slot3->hasFocus());
    QCOMPARE(f.config().readString("Catalog", "999_Name", "x"), QString("Lízátko"));
    f.click("GiftCountPlus");
    f.click("GiftCountPlus");
    f.click("GiftPriceMinus");
    f.click("UlozitDarekBut");
    const IniFile ini = f.config();
    QCOMPARE(ini.readInteger("Catalog", "999_Count", -1), 2);
    QCOMPARE(ini.readInteger("Catalog", "999_Price", 7), -1);
    // The name field does not select slot 1.
    testsupport::click(f.field("GiftName"));
    QTRY_VERIFY(f.field("GiftName")->hasFocus());
    QCOMPARE(f.screen->gifts->selectedSlot(), 3);
    QVERIFY(dialogs::takeShown().isEmpty());
}

void TestSettingsScreen::giftCodesFollowTheSalesRight() {
    Fixture f;
    f.open(10);
    QVERIFY(!f.field("Present1")->isEnabled());
    Rights sales;
    sales.set(Right::Sales, true);
    f.session.login("Petr", sales);
    QVERIFY(f.field("Present1")->isEnabled());
    QVERIFY(f.field("Present21")->isEnabled());
    f.session.login("GUEST", Rights{});
    QVERIFY(!f.field("Present21")->isEnabled());
}

// A rate added to an empty Timers.dat: Items=1 and Item1Name; the list shows "--" and the new
// rate. An empty name is refused.
void TestSettingsScreen::tariffAddedToAnEmptyFile() {
    Fixture f;
    f.open(11);
    f.typed = "";
    f.click("NovaSazbaBut");
    QCOMPARE(dialogs::takeShown(),
             (QStringList{"input: Označení sazby:", "message: BAD INPUT! (you write nothing)"}));
    f.typed = "Kulečník";
    f.click("NovaSazbaBut");
    const IniFile timers(f.dir.file("Timers.dat"));
    QCOMPARE(timers.readInteger("Global", "Items", -1), 1);
    QCOMPARE(timers.readString("Global", "Item1Name", "x"), QString("Kulečník"));
    auto* list = f.find<QListWidget>("SazbyList");
    QCOMPARE(testsupport::listed(list), (QStringList{"--", "Kulečník"}));
    QCOMPARE(f.screen->PageControl1->currentIndex(), 11);
    QCOMPARE(f.announcer.queue(), QStringList{"sazba kulečník byla v pořádku přidána."});

    testsupport::clickRow(list, "Kulečník");
    QCOMPARE(f.field("SazbaName")->text(), QString("Kulečník"));
    QCOMPARE(f.find<QSpinBox>("SazbaPrice")->value(), 1);
    testsupport::typeInto(f.find<QSpinBox>("SazbaPrice"), "120");
    testsupport::typeInto(f.find<QSpinBox>("SazbaTime"), "3600");
    f.click("UlozitZmenyBut");
    const IniFile saved(f.dir.file("Timers.dat"));
    QCOMPARE(saved.readInteger("Global", "Item1Price", -1), 120);
    QCOMPARE(saved.readInteger("Global", "Item1Time", -1), 3600);
}

// Without UserAdmin nothing on the users tab can be used; with it, the rights that depend on
// "Účet" and "Nastavení" follow those boxes.
void TestSettingsScreen::usersTabFollowsTheRights() {
    Fixture f;
    f.open(1);
    auto* list = f.find<QListWidget>("UserList");
    QVERIFY(!list->isEnabled());
    QVERIFY(!f.find<QPushButton>("NovyBut")->isEnabled());
    f.loginAs("ADMIN");
    QVERIFY(list->isEnabled());
    testsupport::clickRow(list, "GUEST"); // Accounts on, Settings off
    auto* accounts = f.find<QCheckBox>("Right_Accounts");
    QVERIFY(accounts->isChecked());
    QVERIFY(f.find<QCheckBox>("Right_AccountPrint")->isEnabled());
    QVERIFY(!f.find<QCheckBox>("Right_UserAdmin")->isEnabled());
    testsupport::tick(accounts);
    QVERIFY(!accounts->isChecked());
    for (const char* dependent : {"Right_AccountPrint", "Right_AccountGraphicPrint",
                                  "Right_AccountSeparate", "Right_AccountDelete", "Right_Sales"})
        QVERIFY2(!f.find<QCheckBox>(dependent)->isEnabled(), dependent);
    testsupport::tick(f.find<QCheckBox>("Right_Settings"));
    QVERIFY(f.find<QCheckBox>("Right_UserAdmin")->isEnabled());

    // OK writes the selected user's rights.
    testsupport::typeInto(f.field("NoveHeslo"), "1234");
    f.click("OKBut");
    const Rights guest = UserService(f.session).rights("GUEST");
    QVERIFY(!guest.has(Right::Accounts));
    QVERIFY(guest.has(Right::Settings));
    QVERIFY(UserService(f.session).login("GUEST", "1234"));
    QCOMPARE(
        f.announcer.queue(),
        QStringList{"veškeré změny jsou uloženy.  změna hesla uživatele guest byla provedena."});

    // A user chosen with the mouse and left as shown keeps its rights through OK.
    const QByteArray before = readFile(f.dir.file("security.dat"));
    f.open(1);
    testsupport::clickRow(list, "GUEST");
    QVERIFY(f.find<QCheckBox>("Right_Settings")->isChecked());
    f.click("OKBut");
    QCOMPARE(readFile(f.dir.file("security.dat")), before);
}

// A user holding UserAdmin cannot take the administrator over; ADMIN keeps UserAdmin and
// Settings.
void TestSettingsScreen::onlyAdminChangesAdmin() {
    Fixture f;
    UserService users(f.session);
    users.createUser("Petr");
    Rights manager;
    manager.set(Right::Settings, true);
    manager.set(Right::UserAdmin, true);
    users.saveUser("Petr", manager, "1111");
    f.loginAs("Petr");
    f.open(1);
    auto* list = f.find<QListWidget>("UserList");
    testsupport::clickRow(list, "ADMIN");
    QCOMPARE(list->currentItem()->text(), QString("ADMIN"));
    QVERIFY(!f.field("NoveHeslo")->isEnabled());
    for (int i = 0; i < RightCount; ++i)
        QVERIFY(!f.find<QCheckBox>("Right_" + rightKey(Right(i)))->isEnabled());
    // Even typed into the disabled field, the password is not taken.
    f.field("NoveHeslo")->setText("prevzato");
    f.click("OKBut");
    QVERIFY(users.login("ADMIN", "vemlo"));
    QVERIFY(users.rights("ADMIN").has(Right::Store));
    QCOMPARE(dialogs::takeShown().size(), 1);

    f.loginAs("ADMIN");
    f.open(1);
    testsupport::clickRow(list, "ADMIN");
    QVERIFY(f.find<QCheckBox>("Right_Store")->isEnabled());
    QVERIFY(f.find<QCheckBox>("Right_UserAdmin")->isChecked());
    QVERIFY(!f.find<QCheckBox>("Right_UserAdmin")->isEnabled());
    QVERIFY(!f.find<QCheckBox>("Right_Settings")->isEnabled());
    f.click("OdstranitBut");
    QCOMPARE(dialogs::takeShown(), QStringList{"message: This USER You Cannot delete!"});
}

void TestSettingsScreen::refusedUserNames() {
    Fixture f;
    f.loginAs("ADMIN");
    f.open(1);
    auto* list = f.find<QListWidget>("UserList");
    f.typed = " Jana ";
    f.click("NovyBut");
    QCOMPARE(testsupport::listed(list), (QStringList{"ADMIN", "GUEST", "Jana"}));
    QCOMPARE(list->currentItem()->text(), QString("Jana"));
    for (int i = 0; i < RightCount; ++i)
        QVERIFY(!f.find<QCheckBox>("Right_" + rightKey(Right(i)))->isChecked());
    QCOMPARE(f.announcer.queue(), QStringList{"uživatel jana byl vytvořen."});
    dialogs::takeShown();
    for (const QString& name : {QString("JANA"), QString("guest"), QString("Bar=1")}) {
        f.typed = name;
        f.click("NovyBut");
        const QStringList shown = dialogs::takeShown();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[1].startsWith("message: "), qPrintable(shown[1]));
    }
    QCOMPARE(UserService(f.session).users(), (QStringList{"ADMIN", "GUEST", "Jana"}));
    testsupport::clickRow(list, "Jana");
    f.click("OdstranitBut");
    QCOMPARE(testsupport::listed(list), (QStringList{"ADMIN", "GUEST"}));
}

// Only ADMIN changes its own password, and only with the old one; a refused change is also
// shown, so that it is not missed with speech off.
void TestSettingsScreen::administratorPassword() {
    Fixture f;
    f.loginAs("GUEST");
    f.open(7);
    QVERIFY(!f.field("NoveAdminHeslo")->isEnabled());
    QVERIFY(!f.find<QCheckBox>("sec_ucet")->isEnabled());
    f.loginAs("ADMIN");
    QVERIFY(f.field("NoveAdminHeslo")->isEnabled());
    f.type("PuvodniHeslo", "spatne");
    f.type("NoveAdminHeslo", "tajne");
    f.click("OKBut");
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Změna hesla administrátora nebyla "
                                               "provedena. Bylo zadáno chybně původní heslo."});
    QVERIFY(UserService(f.session).login("ADMIN", "vemlo"));
    f.open(7);
    f.type("PuvodniHeslo", "vemlo");
    f.type("NoveAdminHeslo", "tajne");
    f.click("OKBut");
    QVERIFY(dialogs::takeShown().isEmpty());
    QVERIFY(UserService(f.session).login("ADMIN", "tajne"));
    QCOMPARE(f.field("NoveAdminHeslo")->text(), QString());
}

void TestSettingsScreen::mailButtonsSayNotAvailableYet() {
    Fixture f;
    f.open(9);
    f.click("OdeslatZpravuBut");
    f.click("OdeslatTestBut");
    const QString message =
        "message: Odesílání e-mailů zatím není k dispozici. Bude doplněno v některé "
        "z dalších verzí.";
    QCOMPARE(dialogs::takeShown(), (QStringList{message, message}));
    QList<bool> sent;
    f.screen->sendMail = [&](bool test) { sent.append(test); };
    f.click("OdeslatTestBut");
    QCOMPARE(sent, QList<bool>{true});
}

// "Navrhnout cestu", "Zálohovat data" and "Obnovit ze zálohy" through the buttons.
void TestSettingsScreen::backupAndRestoreThroughTheButtons() {
    Fixture f;
    writeFile(f.dir.file("orvconfig.cfg"),
              crlfLines({"[Global]", "EncodeTest=OK", "Host1=Stůl 1"}));
    writeFile(f.dir.file("orvclients.dat"), {});
    f.open();
    f.screen->general->now = [] { return QDateTime(QDate(2008, 12, 24), QTime(12, 34, 56)); };
    f.click("NavrhnoutBut");
    const QString folder = f.dir.file("BackUps/24.12.2008 45296/");
    QCOMPARE(f.field("BackupDir")->text(), folder);
    f.click("ZalohovatBut");
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Zálohování, nebo obnova byla dokončena."});
    QCOMPARE(readFile(folder + "orvconfig.cfg"), readFile(f.dir.file("orvconfig.cfg")));
    QVERIFY(QFileInfo::exists(folder + "security.dat"));

    writeFile(f.dir.file("orvconfig.cfg"), crlfLines({"[Global]", "EncodeTest=OK", "Host1=Jiný"}));
    // A manager restores the data but not the users and passwords the backup was made with.
    UserService(f.session).saveUser("GUEST", UserService(f.session).rights("GUEST"), "4321");
    const QByteArray users = readFile(f.dir.file("security.dat"));
    Rights manager;
    manager.set(Right::Settings, true);
    manager.set(Right::UserAdmin, true);
    f.session.login("GUEST", manager);
    f.open();
    QCOMPARE(f.field("Host1")->text(), QString("Jiný"));
    testsupport::typeInto(f.field("BackupDir"), folder);
    f.click("ObnovitBut");
    QCOMPARE(dialogs::takeShown(),
             (QStringList{"question: Jste si jistý?",
                          "message: Zálohování, nebo obnova byla dokončena. Uživatelé a hesla "
                          "(security.dat) zůstali beze změny: obnovit je smí jen ADMIN."}));
    QCOMPARE(f.restores, 1);
    QCOMPARE(readFile(f.dir.file("security.dat")), users);
    QCOMPARE(f.field("Host1")->text(), QString("Stůl 1"));
    // ADMIN restores them too.
    f.loginAs("ADMIN");
    f.open();
    testsupport::typeInto(f.field("BackupDir"), folder);
    f.click("ObnovitBut");
    QCOMPARE(dialogs::takeShown(),
             (QStringList{"question: Jste si jistý?",
                          "message: Zálohování, nebo obnova byla dokončena."}));
    QCOMPARE(f.restores, 2);
    QCOMPARE(readFile(f.dir.file("security.dat")), readFile(folder + "security.dat"));
    // The screen shows what was restored, so that its OK cannot write the old values back.
    QCOMPARE(f.field("Host1")->text(), QString("Stůl 1"));

    testsupport::typeInto(f.field("BackupDir"), f.dir.file("BackUps/nothing here"));
    f.click("ObnovitBut");
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].contains("není žádný soubor zálohy"), qPrintable(shown[1]));
    testsupport::typeInto(f.field("BackupDir"), {});
    f.click("ZalohovatBut");
    QVERIFY(dialogs::takeShown().constFirst().startsWith("message: Není zadána složka zálohy."));
}

// "RESET SYSTEM": after the question, the empty data set replaces the business data, users
// and passwords stay, and the program is started again.
void TestSettingsScreen::resetThroughTheButton() {
    Fixture f;
    writeFile(f.dir.file("orvconfig.cfg"),
              crlfLines({"[Global]", "EncodeTest=OK", "Host1=Stůl 1"}));
    writeFile(f.dir.file("orvclients.dat"), crlfLines({"Stůl 1"}));
    for (const QString& name :
         {QString("orvconfig.cfg"), QString("orvclients.dat"), QString("orvsold.dat")})
        writeFile(f.dir.file("Help/NoData/" + name),
                  readFile(testsupport::sourceDir() + "/data/Help/NoData/" + name));
    UserService(f.session).saveUser("GUEST", UserService(f.session).rights("GUEST"), "4321");
    const QByteArray users = readFile(f.dir.file("security.dat"));
    // Nobody, and a manager with Settings and UserAdmin, cannot press it; the handler refuses
    // them too.
    const QByteArray config = readFile(f.dir.file("orvconfig.cfg"));
    Rights manager;
    manager.set(Right::Settings, true);
    manager.set(Right::UserAdmin, true);
    for (const QString& user : {QString(), QString("GUEST")}) {
        if (!user.isEmpty())
            f.session.login(user, manager);
        f.open(7);
        QVERIFY(!f.find<QPushButton>("ResetBut")->isEnabled());
        const int notices = f.protectedNotices;
        QMetaObject::invokeMethod(f.find<QPushButton>("ResetBut"), "clicked");
        QCOMPARE(f.protectedNotices, notices + 1);
        QCOMPARE(dialogs::takeShown(), QStringList());
        QCOMPARE(readFile(f.dir.file("orvconfig.cfg")), config);
        QCOMPARE(f.restarts, 0);
    }
    f.loginAs("ADMIN");
    f.open(7);
    f.click("ResetBut");
    QCOMPARE(dialogs::takeShown(),
             (QStringList{
                 "question: Jste si jistý? Tato funkce odstraní všechna data ze systému a nastaví "
                 "systém do základního (prázdného) nastaveni!",
                 "message: OK. System restarting.."}));
    QCOMPARE(f.restarts, 1);
    QCOMPARE(readFile(f.dir.file("orvconfig.cfg")), QByteArray("[Global]\r\nEncodeTest=OK\r\n"));
    QCOMPARE(readFile(f.dir.file("orvclients.dat")), QByteArray());
    QCOMPARE(readFile(f.dir.file("security.dat")), users);

    // Without the empty data set the reset stops, says where, and nothing restarts.
    QVERIFY(QFile::remove(f.dir.file("Help/NoData/orvsold.dat")));
    f.click("ResetBut");
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].startsWith("error: Reset systému se zastavil u souboru " +
                                 f.dir.file("Help/NoData/orvsold.dat")),
             qPrintable(shown[1]));
    QCOMPARE(f.restarts, 1);
}

// The autostart box writes and removes the desktop's autostart entry at once.
void TestSettingsScreen::autostartEntry() {
    Fixture f;
    f.open();
    auto* box = f.find<QCheckBox>("Autostart");
    QVERIFY(!box->isChecked());
    testsupport::tick(box);
    QVERIFY(box->isChecked());
    const QByteArray entry = readFile(f.autostartDir.file("orvana.desktop"));
    QVERIFY2(entry.contains("Exec=\"/opt/orvana/bin/orvana\"\n"), entry.constData());
    QVERIFY2(entry.contains("Path=" + QFile::encodeName(f.dir.prefix()) + "\n"), entry.constData());
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    f.open();
    QVERIFY(box->isChecked());
    testsupport::tick(box);
    QVERIFY(!box->isChecked());
    QVERIFY(!QFileInfo::exists(f.autostartDir.file("orvana.desktop")));
    // An entry switched off in the desktop's own settings is not registered.
    writeFile(f.autostartDir.file("orvana.desktop"), "[Desktop Entry]\nHidden=true\n");
    f.open();
    QVERIFY(!box->isChecked());
}

// The template editor opens and saves any template file; after each dialog LastTemplate is the
// file last chosen in it, and the next showing loads that file.
void TestSettingsScreen::templateEditor() {
    Fixture f;
    writeFile(f.dir.file("Templates/default.tpl"), crlfLines({"[Global]", "Lines=1", "Title=Bar"}));
    f.open(4);
    auto* editor = f.find<QPlainTextEdit>("Sablona");
    QCOMPARE(editor->toPlainText(), QString("[Global]\nLines=1\nTitle=Bar"));
    writeFile(f.dir.file("Templates/jine.tpl"), crlfLines({"[Global]", "Title=Kavárna"}));
    f.chosenFile = f.dir.file("Templates/jine.tpl");
    f.click("OtevritBut");
    QCOMPARE(editor->toPlainText(), QString("[Global]\nTitle=Kavárna"));
    QCOMPARE(f.config().readString("Global", "LastTemplate", "x"),
             f.dir.file("Templates/jine.tpl"));

    editor->setPlainText("[Global]\nTitle=Kavárna U Mostu");
    f.chosenFile = f.dir.file("Templates/novy.tpl");
    f.click("UlozitSablonuBut");
    QCOMPARE(readFile(f.dir.file("Templates/novy.tpl")),
             crlfLines({"[Global]", "Title=Kavárna U Mostu"}));
    QCOMPARE(f.config().readString("Global", "LastTemplate", "x"),
             f.dir.file("Templates/novy.tpl"));
    f.open(4);
    QCOMPARE(editor->toPlainText(), QString("[Global]\nTitle=Kavárna U Mostu"));
}

// The nightly backup goes into BackUps/<date> 0/ with its closing message, without showing the
// screen.
void TestSettingsScreen::nightlyBackup() {
    Fixture f;
    writeFile(f.dir.file("orvconfig.cfg"), crlfLines({"[Global]", "EncodeTest=OK"}));
    f.screen->automaticBackup(QDate(2026, 12, 13));
    QVERIFY(!f.screen->isVisible());
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Zálohování, nebo obnova byla dokončena."});
    QCOMPARE(readFile(f.dir.file("BackUps/13.12.2026 0/orvconfig.cfg")),
             readFile(f.dir.file("orvconfig.cfg")));
}

// The captions follow the UI language.
void TestSettingsScreen::englishCaptions() {
    Fixture f;
    translations::apply("English");
    QCOMPARE(f.screen->windowTitle(), QString("System settings"));
    QCOMPARE(f.screen->PageControl1->tabText(0), QString("General"));
    QCOMPARE(f.find<QCheckBox>("Right_Sales")->text(), QString("Allow discounts"));
    translations::apply("Czech");
    QCOMPARE(f.screen->PageControl1->tabText(0), QString("Všeobecné"));
}

void TestSettingsScreen::giftCodesTheFileCannotHoldAreRefused_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("section header") << "[X]";
    QTest::newRow("equals sign") << "A=B";
    QTest::newRow("blank before") << " 777";
}

// A gift code typed into a slot that the data file cannot hold is refused with the stock
// screen's message when its field is left, by "Uložit" and by OK, and nothing is written; the
// screen stays on the gifts tab with the code to be corrected. A code the file already held
// is shown and kept as it is, and the empty marker stays allowed.
void TestSettingsScreen::giftCodesTheFileCannotHoldAreRefused() {
    QFETCH(QString, code);
    Fixture f;
    writeFile(f.dir.file("orvconfig.cfg"),
              crlfLines({"[Global]", "EncodeTest=OK", "[Presents]", "Present1=999",
                         "Present2=[OLD]", "Present3=--", "[Catalog]", "999_Name=Lízátko"}));
    Rights withSales = UserService(f.session).rights("ADMIN");
    withSales.set(Right::Sales, true);
    f.session.login("ADMIN", withSales);
    f.open(10);
    QCOMPARE(f.field("Present2")->text(), QString("[OLD]"));
    const QByteArray before = readFile(f.dir.file("orvconfig.cfg"));
    const QString refusal = "error: Produktkód \"" + code +
                            "\" nelze uložit. Produktkód nesmí začínat ani končit mezerou a "
                            "nesmí obsahovat znaky [ ] = ; ani konec řádku.";

    QLineEdit* slot3 = f.field("Present3");
    testsupport::typeInto(slot3, code);
    QCOMPARE(f.screen->gifts->selectedSlot(), 3);
    testsupport::click(f.field("GiftName")); // the code's field is left
    QCOMPARE(dialogs::takeShown(), QStringList{refusal});
    QCOMPARE(slot3->text(), code);
    testsupport::click(f.find<QPushButton>("UlozitDarekBut"));
    QCOMPARE(dialogs::takeShown(), QStringList{refusal});
    testsupport::click(f.find<QPushButton>("OKBut"));
    QCOMPARE(dialogs::takeShown(), QStringList{refusal});
    QVERIFY(f.screen->isVisible());
    QCOMPARE(f.screen->PageControl1->currentWidget(), static_cast<QWidget*>(f.screen->gifts));
    QCOMPARE(readFile(f.dir.file("orvconfig.cfg")), before);

    // Corrected, the slot takes the code, and OK saves with the old code of slot 2 as it was.
    testsupport::typeInto(slot3, "777");
    testsupport::click(f.field("GiftName"));
    testsupport::typeInto(f.field("Present4"), "--");
    testsupport::click(f.find<QPushButton>("OKBut"));
    QVERIFY2(dialogs::takeShown().filter("error: ").isEmpty(), "a storable code was refused");
    QVERIFY(!f.screen->isVisible());
    const IniFile ini = f.config();
    QCOMPARE(ini.readString("Presents", "Present2", "x"), QString("[OLD]"));
    QCOMPARE(ini.readString("Presents", "Present3", "x"), QString("777"));
    QCOMPARE(ini.readString("Presents", "Present4", "x"), QString("--"));
    for (const QByteArray& line : readFile(f.dir.file("orvconfig.cfg")).split('\n'))
        QVERIFY2(!line.startsWith(code.trimmed().toUtf8()), line.constData());
}

QTEST_MAIN(TestSettingsScreen)
#include "tst_settingsscreen.moc"
