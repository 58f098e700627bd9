// The road of one sale through the whole wired program: log in on the keypad, open the
// accounts from the main window, put goods on a table, pay it, and look at the files.

#include "AccountsScreen.h"
#include "AlarmFile.h"
#include "AlarmWatcher.h"
#include "Announcer.h"
#include "Application.h"
#include "ClientsScreen.h"
#include "Dialogs.h"
#include "DiaryScreen.h"
#include "IniFile.h"
#include "LineList.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "NewClientScreen.h"
#include "PayScreen.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "WiredProgram.h"

#include <QDir>
#include <QLCDNumber>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using testsupport::TempDir;

class TestRoadOfSale : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and answers every dialog with true, so confirmation boxes never stop
    // the run; the second handler stays empty, and tests that need typed text install their own
    // responder.
    void init() {
        dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; }, {}});
    }
    // Clears the responder after each test, so a handler that captured a test's local list (such
    // as `told`) is not called once that list is gone.
    void cleanup() { dialogs::setResponder({}); }
    void nothingOpensBeforeLogin();
    void loginOpenAddPay();
    void splitIntoNewTicketForNamedGuest();
    void guestCannotRemoveAndLockLeavesOnlyLogin();
    void choosingFromClientsOnlySelects();
    void reservationWithAReminderAMinuteAhead();
    void alarmOfAnEarlierRunRings();
};

namespace {

// Each test builds its own Program over a fresh copy of the demo bar in a temporary directory. The
// constructor fires one tick of the main window's timer, so the counters it refreshes are set
// before a test acts.
struct Program : testsupport::WiredProgram {
    explicit Program(const QString& dir) : WiredProgram(dir) { main()->Timer1Timer(); }
    // Looks a button up by object name and fails with that name as the message if it is missing or
    // disabled, so a test that expects a key or action to be offered checks that as well.
    void click(QWidget* w, const char* name) {
        auto* b = w->findChild<QAbstractButton*>(name);
        QVERIFY2(b, name);
        QVERIFY2(b->isEnabled(), name);
        testsupport::click(b);
    }
    // Logs in and checks that it took.
    void loginAs(const char* user, const char* password) {
        // Uses the wired program's own login path rather than the keypad, then checks that the
        // session really switched to that user.
        WiredProgram::loginAs(QString::fromLatin1(user), QString::fromLatin1(password));
        QCOMPARE(session.currentUser(), QString::fromLatin1(user));
    }
    // Opens a guest button's account on the accounts screen and puts the first goods of the
    // first category on it `units` times.
    void openAndAdd(const QString& table, int units) {
        // Clicks every non-null host button whose caption matches, then checks that the account
        // really opened before adding goods.
        AccountsScreen* accounts = screens->accounts();
        for (QPushButton* b : accounts->hosts)
            if (b && b->text() == table)
                testsupport::click(b);
        QCOMPARE(accounts->currentAccount(), table);
        testsupport::click(accounts->categoryButtons[0]);
        for (int i = 0; i < units; ++i)
            testsupport::click(accounts->presets[0]);
    }
};

} // namespace

// Before anyone logs in, each of the six main buttons must show the notice form and leave the main
// window up. The notice is hidden after each click so the next click has to show it again.
void TestRoadOfSale::nothingOpensBeforeLogin() {
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    Program p(dir.path());
    p.main()->show();
    QWidget* notice = p.screens->byForm("TForm19");
    for (QPushButton* b : {p.main()->UcetBut, p.main()->SkladBut, p.main()->StatistikyBut,
                           p.main()->ZrcadloBut, p.main()->DiarBut, p.main()->NastaveniBut}) {
        testsupport::click(b);
        QVERIFY2(notice->isVisible(), qPrintable(b->objectName()));
        notice->hide();
        QVERIFY(p.main()->isVisible());
    }
}

// One full sale on the demo data, checked down to the journal, the client list and the config
// file.
void TestRoadOfSale::loginOpenAddPay() {
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    Program p(dir.path());
    p.main()->show();

    // Login as ADMIN on the keypad.
    testsupport::click(p.main()->loginbut);
    // Windows are looked up by their form name in the registry; "TForm15" is the keypad login
    // window.
    auto* login = p.window<LoginWindow>("TForm15");
    QVERIFY(login->isVisible());
    // The name is typed letter by letter on the keypad's letter buttons, reached through
    // "extendedbut".
    p.click(login, "extendedbut");
    for (const char* key : {"butA", "butD", "butM", "butI", "butN"})
        p.click(login, key);
    testsupport::click(login->PIN); // the password field, in lower case
    // The later helper logs in as ADMIN with "vemlo", so ticking capslock here is what makes the
    // keypad's letter keys give lower case.
    testsupport::tick(login->capslock);
    for (const char* key : {"butV", "butE", "butM", "butL", "butO"})
        p.click(login, key);
    p.click(login, "okbut");
    QCOMPARE(p.session.currentUser(), QString("ADMIN"));
    // Right after login the counters show the demo day: two settled accounts taking 313 + 166 =
    // 479.
    QCOMPARE(p.main()->hostu->value(), 2.0);
    QCOMPARE(p.main()->trzba->value(), 479.0);

    // Accounts from the main window; Stůl 1 by its guest button, two beers and a coffee.
    p.main()->show();
    testsupport::click(p.main()->UcetBut);
    auto* accounts = p.screens->accounts();
    QVERIFY(accounts->isVisible());
    // Opening the accounts screen takes the main window off screen.
    QVERIFY(!p.main()->isVisible());
    QPushButton* table = nullptr;
    for (QPushButton* b : accounts->hosts)
        if (b && b->text() == QString("Stůl 1"))
            table = b;
    QVERIFY(table);
    testsupport::click(table);
    QCOMPARE(accounts->currentAccount(), QString("Stůl 1"));
    testsupport::click(accounts->categoryButtons[0]);
    // The code expected from the first preset of the first category; it is checked against the
    // journal after payment.
    const QString beer = accounts->catalog().codeAt(1);
    testsupport::click(accounts->presets[0]);
    testsupport::click(accounts->presets[0]);
    // Two clicks give two separate lines, not one line with a quantity of 2.
    QCOMPARE(accounts->Ucet->count(), 2);
    const IniFile before(dir.file("orvconfig.cfg"));
    // The price is read from "<code>_Price" in the config; the default of 0 makes a missing key
    // fail the next check.
    const int price = before.readInteger("Catalog", beer + "_Price", 0);
    QVERIFY(price > 0);
    QCOMPARE(accounts->LEDUhrada->value(), double(2 * price));

    // Pay it.
    testsupport::click(accounts->zaplatitbut);
    auto* pay = p.window<PayScreen>("TForm3");
    QVERIFY(pay->isVisible());
    // The pay screen must carry the same total as the accounts screen.
    QCOMPARE(pay->LEDUhradit->value(), double(2 * price));
    testsupport::click(pay->ZaplacenoBut);

    const IniFile journal(dir.file("orvsold.dat"));
    const int a = journal.readInteger("Day1", "Accounts", 0);
    // The day's account count rises from 2 to 3, so the new sale is stored under the "Account3_"
    // keys.
    QCOMPARE(a, 3); // the demo day already holds two settled accounts
    QCOMPARE(journal.readString("Day1", "Account3_Client", {}), QString("Stůl 1"));
    QCOMPARE(journal.readInteger("Day1", "Account3_Items", 0), 2);
    // Each unit is its own item, so the second item is the beer again.
    QCOMPARE(journal.readString("Day1", "Account3_Item2", {}), beer);
    // Paying removes the account from the open-client list, leaving the two demo accounts, and
    // deletes its "Client_" section from the config.
    QCOMPARE(linelist::load(dir.file("orvclients.dat")), (QStringList{"Stůl 2", "Terasa 1"}));
    QVERIFY(!IniFile(dir.file("orvconfig.cfg")).hasSection("Client_Stůl 1"));

    // Back on the main window the counters show the two demo accounts still open, and by the
    // next tick of the clock the day's three settled accounts and their takings (the demo
    // day's 313 and 166, and the two beers).
    p.main()->show();
    // FormActivate refreshes only the open-account counters: two open accounts worth 761. The
    // settled count and takings change only on the next timer tick.
    p.main()->FormActivate();
    QCOMPARE(p.main()->hostuted->value(), 2.0);
    QCOMPARE(p.main()->otevreno->value(), 761.0);
    p.main()->Timer1Timer();
    QCOMPARE(p.main()->hostu->value(), 3.0);
    QCOMPARE(p.main()->trzba->value(), 313.0 + 166.0 + 2 * price);
}

// Three units go on Stůl 3, one of them moves to a new ticket named Pan Novák, and both tickets
// are then paid separately.
void TestRoadOfSale::splitIntoNewTicketForNamedGuest() {
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    Program p(dir.path());
    p.main()->show();
    p.loginAs("ADMIN", "vemlo");
    p.main()->show();
    testsupport::click(p.main()->UcetBut);
    p.openAndAdd("Stůl 3", 3);
    AccountsScreen* accounts = p.screens->accounts();
    testsupport::click(accounts->zaplatitbut);
    auto* pay = p.window<PayScreen>("TForm3");
    QVERIFY(pay->isVisible());
    // A row must be selected before units can be moved; SRColorButton8 moves one unit of it to the
    // second list.
    testsupport::clickRow(pay->Ucet, 0);
    testsupport::click(pay->SRColorButton8); // one unit to the new ticket
    QCOMPARE(pay->ucet2->count(), 1);
    testsupport::click(pay->SRColorButton9); // "Nový lístek"
    auto* newClient = p.window<NewClientScreen>("TForm9");
    QVERIFY(newClient->isVisible());
    testsupport::typeInto(newClient->KlientName, "Pan Novák");
    // Creating the client splits the account in the config (2 units stay and 1 goes to Pan Novák,
    // with the same code) and appends both names after the demo accounts.
    testsupport::click(newClient->VytvoritBut);

    const QString code = accounts->catalog().codeAt(1);
    const IniFile cfg(dir.file("orvconfig.cfg"));
    QCOMPARE(cfg.readInteger("Client_Stůl 3", "Items", 0), 2);
    QCOMPARE(cfg.readInteger("Client_Pan Novák", "Items", 0), 1);
    QCOMPARE(cfg.readString("Client_Pan Novák", "Item1", {}), code);
    QCOMPARE(linelist::load(dir.file("orvclients.dat")),
             (QStringList{"Stůl 2", "Terasa 1", "Stůl 3", "Pan Novák"}));

    // Both tickets are chosen from the open accounts and paid; the journal holds them.
    accounts->show();
    // Pan Novák is paid first, so he becomes Account3 in the journal and Stůl 3 becomes Account4.
    auto* clients = p.window<ClientsScreen>("TForm10");
    for (const QString& name : {QString("Pan Novák"), QString("Stůl 3")}) {
        testsupport::click(accounts->vybratbut);
        testsupport::clickRow(clients->hoste, name);
        QCOMPARE(accounts->currentAccount(), name);
        testsupport::click(accounts->zaplatitbut);
        QVERIFY(pay->isVisible());
        testsupport::click(pay->ZaplacenoBut);
        // The accounts screen is shown again before the next choice is made from the clients list.
        accounts->show();
    }
    const IniFile journal(dir.file("orvsold.dat"));
    QCOMPARE(journal.readString("Day1", "Account3_Client", {}), QString("Pan Novák"));
    QCOMPARE(journal.readInteger("Day1", "Account3_Items", 0), 1);
    QCOMPARE(journal.readString("Day1", "Account4_Client", {}), QString("Stůl 3"));
    QCOMPARE(journal.readInteger("Day1", "Account4_Items", 0), 2);
    // Once both tickets are paid, only the two demo accounts remain in the open list.
    QCOMPARE(linelist::load(dir.file("orvclients.dat")), (QStringList{"Stůl 2", "Terasa 1"}));
}

// GUEST may use the diary and the accounts but not the store or removal, and locking must leave
// only the login window showing.
void TestRoadOfSale::guestCannotRemoveAndLockLeavesOnlyLogin() {
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    Program p(dir.path());
    p.main()->show();
    p.loginAs("GUEST", "tarku");
    QWidget* notice = p.screens->byForm("TForm19");

    // GUEST opens the diary and the accounts, not the store.
    p.main()->show();
    testsupport::click(p.main()->SkladBut);
    QVERIFY(notice->isVisible());
    notice->hide();
    testsupport::click(p.main()->DiarBut);
    QVERIFY(p.screens->byForm("TForm12")->isVisible());
    p.screens->byForm("TForm12")->hide();
    p.main()->show();
    testsupport::click(p.main()->UcetBut);
    AccountsScreen* accounts = p.screens->accounts();
    QVERIFY(accounts->isVisible());

    // Removing an entry is refused: the screen hides and the notice shows; nothing changes.
    p.openAndAdd("Stůl 4", 1);
    // The snapshot is taken after the unit is added, so the comparison covers only the refused
    // removal.
    const QByteArray before = testsupport::readFile(dir.file("orvconfig.cfg"));
    testsupport::clickRow(accounts->Ucet, 0);
    testsupport::click(accounts->OdebratBut);
    QVERIFY(notice->isVisible());
    QVERIFY(!accounts->isVisible());
    QCOMPARE(testsupport::readFile(dir.file("orvconfig.cfg")), before);
    notice->hide();

    // The lock from the accounts screen leaves only the login window in front.
    accounts->show();
    // A double click on the lock; afterwards every registered window is checked for visibility,
    // not just the ones the test opened.
    testsupport::doubleClick(accounts->zamekbut);
    QStringList visible;
    for (const auto& e : p.screens->entries())
        if (e.window->isVisible())
            visible << e.form;
    visible.removeAll("TForm16"); // the background stays behind everything
    // "TForm15" is the login window opened in loginOpenAddPay.
    QCOMPARE(visible, QStringList{"TForm15"});
}

void TestRoadOfSale::choosingFromClientsOnlySelects() {
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    Program p(dir.path());
    p.main()->show();
    p.loginAs("GUEST", "tarku");
    p.main()->show();
    testsupport::click(p.main()->UcetBut);
    AccountsScreen* accounts = p.screens->accounts();
    const QByteArray clientsBefore = testsupport::readFile(dir.file("orvclients.dat"));
    testsupport::click(accounts->vybratbut);
    auto* clients = p.window<ClientsScreen>("TForm10");
    QVERIFY(clients->isVisible());
    // The two open demo accounts, Stůl 2 and Terasa 1, in file order.
    QCOMPARE(clients->hoste->count(), 2);
    // Flushing first leaves in the queue only what the choice itself announces.
    p.announcer.flush();
    // Row 1 is the second name, Terasa 1, whose demo account holds four lines.
    testsupport::clickRow(clients->hoste, 1);
    QCOMPARE(accounts->currentAccount(), QString("Terasa 1"));
    QVERIFY(accounts->isVisible());
    QCOMPARE(accounts->Ucet->count(), 4);
    // The announcement is the chosen name in lower case after "zvolen host".
    QCOMPARE(p.announcer.queue(), QStringList{"zvolen host terasa 1"});
    // Choosing only selects: the client file stays byte for byte the same.
    QCOMPARE(testsupport::readFile(dir.file("orvclients.dat")), clientsBefore);
}

void TestRoadOfSale::reservationWithAReminderAMinuteAhead() {
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    Program p(dir.path());
    // A fixed clock is shared by the main window and the alarm watcher; both lambdas capture it by
    // reference, so later changes to `clock` reach both.
    QDateTime clock(QDate(2024, 3, 9), QTime(18, 42, 10));
    p.main()->now = [&] { return clock; };
    p.screens->alarms().now = [&] { return clock; };
    QVERIFY(p.screens->alarms().isActive());
    p.main()->show();
    p.loginAs("GUEST", "tarku");
    p.main()->show();

    testsupport::click(p.main()->DiarBut);
    DiaryScreen* diary = p.screens->diary();
    QVERIFY(diary->isVisible());
    QVERIFY(!p.main()->isVisible());
    // Double-clicking the line for hour 19 opens it for editing; the timer tick that follows is
    // what leaves the alarm button enabled.
    testsupport::doubleClick(diary->hourLines[19]);
    p.main()->Timer1Timer();
    QVERIFY(diary->alarmButton->isEnabled());
    testsupport::typeInto(diary->editor, "Novák, 6 osob ");
    p.click(diary, "ReserveBut");
    // The text prompt answers "18:43:10", exactly one minute after the clock's 18:42:10.
    dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; },
                           [](const QString&, const QString&) { return QString("18:43:10"); }});
    p.click(diary, "AlarmBut");
    QTest::keyClick(diary->editor, Qt::Key_Return);
    QCOMPARE(diary->hourLines[19]->text(), "Novák, 6 osob RESERVE: ");
    QCOMPARE(testsupport::readFile(dir.file("Diary.alm")), "9.3.2024 18:43:10|19\r\n");
    p.main()->Timer1Timer();
    QVERIFY(!diary->reserveButton->isEnabled());
    // SRColorButton5 leaves the diary and brings back the main window.
    p.click(diary, "SRColorButton5");
    QVERIFY(p.main()->isVisible());
    testsupport::click(p.main()->UcetBut);
    QVERIFY(p.screens->accounts()->isVisible());

    // The reminder comes at its second, on the watcher's own timer, with the diary in front of
    // the accounts screen.
    QStringList told;
    dialogs::setResponder({[&](dialogs::Kind, const QString& text) {
                               told << text;
                               return true;
                           },
                           {}});
    // The clock steps from 18:43:08 in half seconds up to 18:43:11.5, eight steps. Each wait is
    // one watcher interval plus 100 ms, so the watcher's own timer fires at every step. There must
    // be no message before 18:43:10 and exactly one from then on, so the alarm rings once and not
    // again.
    for (clock.setTime(QTime(18, 43, 8)); clock.time() < QTime(18, 43, 12);
         clock = clock.addMSecs(500)) {
        QTest::qWait(AlarmWatcher::IntervalMs + 100);
        QCOMPARE(told.size(), clock.time() < QTime(18, 43, 10) ? 0 : 1);
    }
    QCOMPARE(told, QStringList{"Budík: Na tento čas byl v diáři nastaveni budík!"});
    QVERIFY(diary->isVisible());
    QVERIFY(p.screens->accounts()->isVisible());
    // QTRY_COMPARE waits until the diary has become the active window, in front of the still
    // visible accounts screen.
    QTRY_COMPARE(QApplication::activeWindow(), diary);
    QCOMPARE(diary->hourLines[19]->text(), "Novák, 6 osob RESERVE: ");
}

// An alarm set before the program was restarted rings although nobody opened the diary.
void TestRoadOfSale::alarmOfAnEarlierRunRings() {
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    // The alarm file is written before the program is built, so the watcher loads it at start, as
    // the count of 1 shows.
    testsupport::writeFile(dir.file("Diary.alm"), "9.3.2024 18:43:10|19\r\n");
    Program p(dir.path());
    QDateTime clock(QDate(2024, 3, 9), QTime(18, 43, 9));
    p.screens->alarms().now = [&] { return clock; };
    QCOMPARE(p.screens->alarms().count(), 1);
    QStringList told;
    dialogs::setResponder({[&](dialogs::Kind, const QString& text) {
                               told << text;
                               return true;
                           },
                           {}});
    // The first scan at 18:43:09 must not ring; the second, one second later at the alarm's time,
    // rings and brings up the diary.
    p.screens->alarms().scan();
    clock = clock.addSecs(1);
    p.screens->alarms().scan();
    QCOMPARE(told, QStringList{"Budík: Na tento čas byl v diáři nastaveni budík!"});
    QVERIFY(p.screens->diary()->isVisible());
}

// Builds the program's own Application before QTest::qExec runs the private slots in declaration
// order, calling init and cleanup around each one.
int main(int argc, char** argv) {
    Application app(argc, argv);
    TestRoadOfSale t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_roadofsale.moc"
