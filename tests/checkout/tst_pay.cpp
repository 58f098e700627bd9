// The pay screen and the payment: amounts and announcements, gifts, what the screen shows
// for the user's rights, settling an account (journal, account section, account list), the
// refusals, an interrupted payment paid again, and the whole road of one sale.

#include "CheckoutFixture.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "Journal.h"
#include "LineList.h"
#include "MessageTable.h"
#include "PayScreen.h"
#include "ScreenTestSupport.h"
#include "StoreError.h"
#include "Translations.h"
#include "UserInput.h"
#include "WidgetTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using checkoutfixture::Bar;
using testsupport::crlfLines;

namespace {

const QDateTime Now(QDate(2026, 3, 14), QTime(20, 1, 2));

// Collects the list widget's row texts top to bottom, so a test can compare what the screen shows
// with a plain list.
QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Builds a config section for one open account: "[Client_<name>]", an Items count, then
// Item1..ItemN numbered from 1. For example, account("Stůl 2", {"P", "L"}) gives Items=2, Item1=P,
// Item2=L.
QStringList account(const QString& name, const QStringList& entries) {
    QStringList lines{"[Client_" + name + "]", QStringLiteral("Items=%1").arg(entries.size())};
    for (int i = 0; i < entries.size(); ++i)
        lines << QStringLiteral("Item%1=%2").arg(i + 1).arg(entries[i]);
    return lines;
}

} // namespace

class TestPay : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with the Czech dialog answers in place, and cleanup puts the dialogs back,
    // so a test that swaps the responder cannot leak it into the next one.
    void init() { testsupport::answerDialogsInCzech(); }
    void cleanup() { testsupport::restoreDialogs(); }

    void amountDue_data();
    void amountDue();
    void giftWithNegativePrice();
    void showRoutine_data();
    void showRoutine();
    void payFifthAccountOfTheDay();
    void noAccountSelectedWritesNothing();
    void barIsSettledAtOnce();
    void interruptedPaymentPaidAgain_data();
    void interruptedPaymentPaidAgain();
    void goodsAddedMeanwhileArePaid();
    void stoppedPaymentIsFinishedOnce_data();
    void stoppedPaymentIsFinishedOnce();
    void failedWriteKeepsScreenAndFilesEqual_data();
    void failedWriteKeepsScreenAndFilesEqual();
    void okLeavesTheAccountOpen();
    void roadOfOneSale();
    void englishCaptions();
    void namesShowAsTyped();
};

// Each row is the account's entry codes and the amount text the screen must show; prices traced
// here are P 30, L 45, M 100.
void TestPay::amountDue_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("display");
    QTest::newRow("30 + 30 + 45") << QStringList{"P", "P", "L"} << "105";
    QTest::newRow("fixed-price set at its own price") << QStringList{"M"} << "100";
    // S is priced as the sum of its parts rather than at a fixed price of its own.
    QTest::newRow("set at the sum of its parts") << QStringList{"S"} << "165";
    // An unknown code adds nothing to the total but is still an entry, so only P's 30 remains.
    QTest::newRow("unknown code prices 0") << QStringList{"X", "P"} << "30";
    // An empty account shows "0.00" rather than "0", while the spoken total below says "0".
    QTest::newRow("empty account") << QStringList{} << "0.00";
}

void TestPay::amountDue() {
    QFETCH(QStringList, entries);
    QFETCH(QString, display);
    Bar bar;
    bar.config({}, account("Stůl 2", entries));
    PayScreen screen(bar.context, bar.checkout);
    screen.openFor("Stůl 2");
    // The screen lists entries in the accounts screen's sort order, not in the order they were
    // added, so the expectation is sorted the same way.
    QStringList listed = entries; // in the accounts screen's order
    AccountBook::sortEntries(listed);
    QCOMPARE(items(screen.Ucet), listed);
    QCOMPARE(screen.amountText(), display);
    // The LCD holds the same amount as a number: "105" becomes 105.0, and "0.00" becomes 0.0.
    QCOMPARE(screen.LEDUhradit->value(), display.toDouble());
    // Nothing has been split off yet, so the split amount stays at zero for every row.
    QCOMPARE(screen.splitAmountText(), QString("0.00"));
    // The announcement uses "0" for an empty account, not the display text "0.00".
    const QString total = display == "0.00" ? "0" : display;
    // bar.spoken() returns the announcements made so far; opening the screen makes exactly one.
    QCOMPARE(bar.spoken(), QStringList{"k úhradě je " + total});
}

// A gift is an entry like any other: its price enters the total, the journal records it.
void TestPay::giftWithNegativePrice() {
    Bar bar;
    bar.config({}, account("Stůl 2", {"P", "P", "L"}));
    bar.clients({"Stůl 2"});
    bar.grant({Right::Sales});
    PayScreen screen(bar.context, bar.checkout);
    // The screen reads its time from this hook, so the journal stamp is the fixed Now.
    screen.now = [] { return Now; };
    screen.openFor("Stůl 2");
    // darek[0] is the gift button; each press adds one K entry at -20: 105 becomes 85, then 65.
    testsupport::click(screen.darek[0]);
    QCOMPARE(screen.amountText(), QString("85"));
    testsupport::click(screen.darek[0]);
    QCOMPARE(screen.amountText(), QString("65"));
    // The gifts appear after the sorted goods, in the order they were pressed.
    QCOMPARE(items(screen.Ucet), (QStringList{"L", "P", "P", "K", "K"}));
    QCOMPARE(bar.spoken().last(), QString("k úhradě je 65"));

    // Paying records the gifts with the goods, so the day's only account lists both K entries.
    testsupport::click(screen.ZaplacenoBut);
    const Journal::Day day = Journal(bar.session).readDay(1);
    QCOMPARE(day.accounts.size(), 1);
    QCOMPARE(day.accounts[0].items, (QStringList{"L", "P", "P", "K", "K"}));
}

void TestPay::showRoutine_data() {
    QTest::addColumn<bool>("sales");
    QTest::newRow("with Sales") << true;
    QTest::newRow("without Sales") << false;
}

void TestPay::showRoutine() {
    QFETCH(bool, sales);
    Bar bar;
    bar.config({}, account("Stůl 2", {"P"}));
    // The journal already holds five accounts, so the account number shown is the next one, 6.
    bar.write("orvsold.dat", {"[Day1]", "Accounts=5"});
    if (sales)
        bar.grant({Right::Sales});
    PayScreen screen(bar.context, bar.checkout);
    screen.openFor("Stůl 2");

    QCOMPARE(screen.AccountNumber->text(), QString("6"));
    // Only slot 0 carries a gift; the others show "--", up to at least slot 20.
    QCOMPARE(screen.darek[0]->text(), QString("Kupon"));
    QCOMPARE(screen.darek[1]->text(), QString("--"));
    QCOMPARE(screen.darek[20]->text(), QString("--"));
    // The gift, slider, percentage and discount controls are enabled only for a user with Sales.
    QCOMPARE(screen.darek[0]->isEnabled(), sales);
    QVERIFY(!screen.darek[1]->isEnabled()); // a slot not in use adds nothing
    QCOMPARE(screen.sleva->isEnabled(), sales);
    for (QPushButton* button : screen.procenta)
        QCOMPARE(button->isEnabled(), sales);
    QCOMPARE(screen.zlevnitbut->isEnabled(), sales);

    // Another user logs in while the screen is open: the controls follow the new rights at once.
    Rights other;
    // The new user gets exactly the opposite Sales right.
    other.set(Right::Sales, !sales);
    // Logging in is enough: no reopening of the screen is needed for the controls to follow.
    bar.session.login("Petr", other);
    QCOMPARE(screen.darek[0]->isEnabled(), !sales);
    QCOMPARE(screen.sleva->isEnabled(), !sales);
    QCOMPARE(screen.procenta[0]->isEnabled(), !sales);
    QVERIFY(!screen.darek[1]->isEnabled());
    // The rest needs Sales, so without it the test ends here.
    if (!sales)
        return;
    // Sales is granted again because the login above left the session with the other user's
    // rights.
    bar.grant({Right::Sales});

    // The percentage only moves the slider; "Zlevnit" says so once per showing.
    testsupport::click(screen.procenta[3]);
    // procenta[3] stands for 20 %: it sets the slider to 20 and the label to "20%".
    QCOMPARE(screen.sleva->value(), 20);
    QCOMPARE(screen.slevalabel->text(), QString("20%"));
    testsupport::click(screen.zlevnitbut);
    // The button disables itself after one press, so the message is shown once.
    QVERIFY(!screen.zlevnitbut->isEnabled());
    QCOMPARE(dialogs::takeShown(),
             QStringList{"message: Funkce je ve vývoji. Použijte pevnou slevu (dárek) níže."});
    // The discount changes nothing: the amount due stays at P's 30.
    QCOMPARE(screen.amountText(), QString("30"));
    // Hiding and showing the screen is a new showing, which enables the button again.
    screen.hide();
    screen.show();
    QVERIFY(screen.zlevnitbut->isEnabled());
}

// The account's name (typed by a person) shows as the characters typed, never as markup.
void TestPay::namesShowAsTyped() {
    // Each markup-like name gets a fresh fixture and account; the name is the failure message, so
    // a failing name is reported.
    for (const QString& name : testsupport::markupTexts()) {
        Bar bar;
        bar.config({}, account(name, {"P"}));
        bar.clients({name});
        PayScreen screen(bar.context, bar.checkout);
        screen.openFor(name);
        QVERIFY2(testsupport::showsLiterally(screen.JmenoHosta, name), qPrintable(name));
    }
}

void TestPay::payFifthAccountOfTheDay() {
    Bar bar;
    bar.config({}, account("Stůl 2", {"L", "P"}) + account("Stůl 3", {"P"}));
    // The list holds the paid name twice and once in lower case; the test expects all three gone
    // after paying, and Stůl 3 kept.
    bar.clients({"Stůl 2", "Stůl 3", "stůl 2", "Stůl 2"});
    // Four accounts already recorded today, and a start time that paying must not overwrite.
    bar.write("orvsold.dat", {"[Day1]", "Accounts=4", "DateTimeStart=14.3.2026 12:00:00"});
    PayScreen screen(bar.context, bar.checkout);
    screen.now = [] { return Now; };
    screen.openFor("Stůl 2");
    // The ticket number is the journal's count plus one: 4 becomes 5.
    QCOMPARE(screen.ticketNumber(), 5);
    // Drains the announcement made on opening, so only the payment's announcement is compared
    // below.
    bar.spoken();
    testsupport::click(screen.ZaplacenoBut);

    const IniFile journal(bar.file("orvsold.dat"));
    // The payment becomes Account5: the count rises to 5, and client and time are stored under
    // that number.
    QCOMPARE(journal.readInteger("Day1", "Accounts", 0), 5);
    QCOMPARE(journal.readString("Day1", "Account5_Client", {}), QString("Stůl 2"));
    QCOMPARE(journal.readString("Day1", "Account5_DateTime", {}), QString("14.3.2026 20:01:02"));
    // DateTimeStart keeps the day's first time (12:00:00), not the time of this payment.
    QCOMPARE(journal.readString("Day1", "DateTimeStart", {}), QString("14.3.2026 12:00:00"));
    // Every spelling of the paid name leaves the list: no ghost of it stays open.
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), (QStringList{"Stůl 3"}));
    const IniFile config(bar.file("orvconfig.cfg"));
    QVERIFY(!config.hasSection("Client_Stůl 2"));
    QVERIFY(config.hasSection("Client_Stůl 3"));

    // After paying, the main window is shown once and the pay screen is hidden.
    QCOMPARE(bar.mainWindowShown, 1);
    QVERIFY(!screen.isVisible());
    QCOMPARE(bar.spoken(), QStringList{"zaplaceno."});
    // Both displays are cleared after paying, so the screen does not keep showing the old total.
    QCOMPARE(screen.LEDUhradit->value(), 0.0);
    QCOMPARE(screen.amountText(), QString("0.00"));
}

// The accounts screen hands over "--" when no account is selected; that is no sale.
void TestPay::noAccountSelectedWritesNothing() {
    Bar bar;
    bar.config();
    bar.clients({"Stůl 2"});
    bar.grant({Right::Sales});
    // Snapshot of the config before anything happens, to prove below that no byte changed.
    const QByteArray config = bar.bytes("orvconfig.cfg");
    PayScreen screen(bar.context, bar.checkout);
    // "--" is what the accounts screen passes when no account is selected.
    screen.openFor("--");
    // A gift pressed before paying must not reach any file either.
    testsupport::click(screen.darek[0]);
    testsupport::click(screen.ZaplacenoBut);
    // The only result is the NoClientSelected message from the message table.
    QCOMPARE(dialogs::takeShown(),
             QStringList{"message: " + MessageTable::text("NoClientSelected")});
    // No journal file is created at all, and the config and the account list keep their exact
    // bytes.
    QVERIFY(!QFileInfo::exists(bar.file("orvsold.dat")));
    QCOMPARE(bar.bytes("orvconfig.cfg"), config);
    QCOMPARE(bar.bytes("orvclients.dat"), crlfLines({"Stůl 2"}));
    // The screen stays open and the main window is not shown, unlike after a real payment.
    QVERIFY(screen.isVisible());
    QCOMPARE(bar.mainWindowShown, 0);
}

void TestPay::barIsSettledAtOnce() {
    Bar bar;
    bar.config({}, account("BAR", {"P", "L"}));
    bar.clients({"BAR"});
    // The book has BAR open before the pay screen takes it.
    bar.book.openAccount("BAR");
    PayScreen screen(bar.context, bar.checkout);
    int settled = 0;
    // Counts calls of the hook that the screen makes when it settles BAR.
    screen.onBarSettled = [&] { ++settled; };
    // Opening the screen for BAR pays it without a press on ZAPLACENO: the hook fires once, and
    // the journal gets the sorted items L, P.
    screen.openFor("BAR");
    QCOMPARE(settled, 1);
    QCOMPARE(Journal(bar.session).readDay(1).accounts.value(0).items, (QStringList{"L", "P"}));
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), QStringList{});
    // The book's current account falls back to "--", and the screen closes itself.
    QCOMPARE(bar.book.accountName(), QString("--"));
    QVERIFY(!screen.isVisible());
}

// A payment stopped between its commits is paid again from the accounts screen: it is
// recorded once, and then closed.
void TestPay::interruptedPaymentPaidAgain_data() {
    // Rows give the journal left by the stopped payment, the account count expected after paying
    // again, and the items the last account must hold.
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("expectedAccounts");
    QTest::addColumn<QStringList>("expectedLines");
    // The stopped payment already wrote Account2 for Stůl 2 with L, P, K, although the config
    // section now holds only L and P.
    const QStringList recorded{
        "[Day1]",           "Account1_Client=Stůl 1", "Account2_Client=Stůl 2", "Accounts=2",
        "Account2_Items=3", "Account2_Item1=L",       "Account2_Item2=P",       "Account2_Item3=K"};
    // The recorded items win: no second account is written and K stays, so there are still 2
    // accounts.
    QTest::newRow("stopped after the journal") << recorded << 2 << QStringList{"L", "P", "K"};
    // Nothing of the payment reached the journal: it is written now as Account2 from the config's
    // L and P.
    QTest::newRow("stopped before the journal")
        << QStringList{"[Day1]", "Account1_Client=Stůl 1", "Accounts=1"} << 2
        << QStringList{"L", "P"};
    // Account2 now belongs to Stůl 9, so the payment must not reuse it: it becomes Account3.
    QTest::newRow("number since taken by another account")
        << QStringList{"[Day1]", "Accounts=2", "Account2_Client=Stůl 9"} << 3
        << QStringList{"L", "P"};
}

void TestPay::interruptedPaymentPaidAgain() {
    QFETCH(QStringList, journal);
    QFETCH(int, expectedAccounts);
    QFETCH(QStringList, expectedLines);
    Bar bar;
    // PaidDay=1 and PaidAccount=2 in the section set the account up as marked paid as account 2 of
    // day 1.
    bar.config({}, account("Stůl 2", {"L", "P"}) + QStringList{"PaidDay=1", "PaidAccount=2"});
    bar.clients({"Stůl 2"});
    bar.write("orvsold.dat", journal);
    PayScreen screen(bar.context, bar.checkout);
    screen.openFor("Stůl 2");
    testsupport::click(screen.ZaplacenoBut);
    const Journal::Day day = Journal(bar.session).readDay(1);
    // The last account must be Stůl 2's whatever its number, and the section and list entry must
    // be gone.
    QCOMPARE(day.accounts.size(), expectedAccounts);
    QCOMPARE(day.accounts.last().client, QString("Stůl 2"));
    QCOMPARE(day.accounts.last().items, expectedLines);
    QVERIFY(!IniFile(bar.file("orvconfig.cfg")).hasSection("Client_Stůl 2"));
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), QStringList{});
}

// F2 from the pay screen, goods put on the account, back to ZAPLACENO: the goods are on the
// screen and are paid with the account.
void TestPay::goodsAddedMeanwhileArePaid() {
    Bar bar;
    bar.config();
    // An empty account list; the book's openAccount below puts Stůl 1 on the account.
    bar.clients({});
    bar.book.openAccount("Stůl 1");
    bar.book.addItem("P");
    PayScreen screen(bar.context, bar.checkout);
    screen.openFor("Stůl 1");
    // Goods added through the book while the pay screen is open still succeed.
    QCOMPARE(bar.book.addItem("L").outcome, AccountBook::Outcome::Done);
    QCOMPARE(items(screen.Ucet), (QStringList{"L", "P"}));
    // The screen updates at once: L joins P in sorted order, and the amount becomes 45 + 30 = 75.
    QCOMPARE(screen.amountText(), QString("75"));
    testsupport::click(screen.ZaplacenoBut);
    const Journal::Day day = Journal(bar.session).readDay(1);
    QCOMPARE(day.accounts.value(0).items, (QStringList{"L", "P"}));
    // The journal stores the amount paid as well as the items, here 75.
    QCOMPARE(day.accounts.value(0).amountPaid, std::optional<qint64>(75));
    QVERIFY(!IniFile(bar.file("orvconfig.cfg")).hasSection("Client_Stůl 1"));
}

// A payment killed between two of its commits, then the program started again: whatever is
// done next with the account first finishes the payment. The sale is in the journal once,
// its stock lowered once, the account closed.
void TestPay::stoppedPaymentIsFinishedOnce_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("next");
    // Every pair of the three commit steps and the four next actions: twelve rows.
    for (const char* step : {"marked", "recorded", "unlisted"})
        for (const char* next : {"pay", "add", "remove", "open"})
            QTest::newRow(qPrintable(QString("killed after %1, then %2").arg(step, next)))
                << step << next;
}

void TestPay::stoppedPaymentIsFinishedOnce() {
    QFETCH(QString, step);
    QFETCH(QString, next);
    Bar bar;
    bar.config();
    bar.clients({"Terasa"});
    bar.grant({Right::Sales});
    bar.book.openAccount("Stůl 1");
    bar.book.addItem("P");
    bar.book.addItem("M");
    // Checkout opens Stůl 1 (P, M) and adds one gift, so the payment to be stopped holds P, M and
    // K.
    bar.checkout.open("Stůl 1");
    bar.checkout.addGift(1);
    // The hook is called after each of the payment's commits with the step's name; throwing after
    // the chosen step leaves the later ones undone.
    bar.book.afterCommit = [step](const char* done) {
        if (step == done)
            throw std::runtime_error("killed");
    };
    // The payment must stop with that exception, not finish or swallow it.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bar.checkout.pay(Now));

    // The program starts again.
    AccountBook book(bar.session);
    // The recorder lets the new book write to the journal when it finishes the payment.
    book.setRecorder(&bar.journal);
    if (next == "pay") {
        QStringList gifts;
        // Paying with no gifts still yields the stored K, since the stopped payment already kept
        // the gift.
        book.pay("Stůl 1", gifts, Now);
    } else if (next == "open") {
        // Opening the name finishes the old payment first, then starts a fresh, empty account
        // under the same name.
        book.openAccount("Stůl 1");
        QCOMPARE(book.accountName(), QString("Stůl 1"));
        QCOMPARE(book.entries(), QStringList{}); // the guests that paid are gone
    } else {
        // When the name was already unlisted, no outcome is required of the selection, so only the
        // other steps check for PaymentFinished.
        if (step != "unlisted")
            QCOMPARE(book.selectAccount("Stůl 1").outcome, AccountBook::Outcome::PaymentFinished);
        QCOMPARE(book.accountName(), QString("--"));
        // The name is selected again as if picked from an old list; either way, the following add
        // or remove must not land on the paid account.
        book.selectAccount("Stůl 1"); // a name picked from a list shown before
        const auto result = next == "add" ? book.addItem("L") : book.removeEntry("P");
        // Any of these three outcomes is accepted; what counts is the file checks below.
        QVERIFY(result.outcome == AccountBook::Outcome::NoClientSelected ||
                result.outcome == AccountBook::Outcome::Ignored ||
                result.outcome == AccountBook::Outcome::PaymentFinished);
    }

    const Journal::Day day = Journal(bar.session).readDay(1);
    QCOMPARE(day.accounts.size(), 1);
    QCOMPARE(day.accounts[0].client, QString("Stůl 1"));
    // The sale is in the journal once, with M as its parts P and G, then P and the gift K.
    QCOMPARE(day.accounts[0].items, (QStringList{"P", "G", "P", "K"}));
    // 30 + 100 - 20 = 110, the amount the stopped payment would have paid.
    QCOMPARE(day.accounts[0].amountPaid, std::optional<qint64>(110));
    const IniFile config(bar.file("orvconfig.cfg"));
    // Stock is lowered once: 50 less the direct P and the P inside M gives 48, and L, not sold,
    // stays at 50.
    QCOMPARE(config.readInteger("Catalog", "P_Count", 0), 48);
    QCOMPARE(config.readInteger("Catalog", "L_Count", 0), 50);
    // The gift counts as sold too, which takes its count to -1.
    QCOMPARE(config.readInteger("Catalog", "K_Count", 0), -1);
    QVERIFY(!config.hasKey("Client_Stůl 1", "PaidDay"));
    QCOMPARE(config.hasSection("Client_Stůl 1"), false); // no goods in a section nobody lists
    const QStringList listed = linelist::load(bar.file("orvclients.dat"));
    // Only after "open" is Stůl 1 listed again, after Terasa, as a new account.
    QCOMPARE(listed, next == "open" ? (QStringList{"Terasa", "Stůl 1"}) : QStringList{"Terasa"});
}

// A write that fails during ZAPLACENO (a full disk, the journal or the account list that
// cannot be written) shows the error; the screen shows what the files hold, and paying again
// once the fault is gone records the sale once.
void TestPay::failedWriteKeepsScreenAndFilesEqual_data() {
    // Rows pick which write fails: a size limit for the whole payment, or the journal or the
    // account list replaced by a folder.
    QTest::addColumn<QString>("fault");
    QTest::newRow("full disk") << "disk";
    QTest::newRow("journal cannot be written") << "journal";
    QTest::newRow("account list cannot be written") << "clients";
}

void TestPay::failedWriteKeepsScreenAndFilesEqual() {
    QFETCH(QString, fault);
    Bar bar;
    bar.config();
    bar.clients({"Stůl 1"});
    bar.grant({Right::Sales});
    bar.book.openAccount("Stůl 1");
    bar.book.addItem("P");
    PayScreen screen(bar.context, bar.checkout);
    screen.now = [] { return Now; };
    screen.openFor("Stůl 1");
    testsupport::click(screen.darek[0]);
    // Config bytes after the gift press but before paying, for the full-disk case to compare with.
    const QByteArray config = bar.bytes("orvconfig.cfg");
    // Clears any dialogs shown so far, so only the payment's error is counted.
    dialogs::takeShown();

    // A folder in place of the file: no write reaches it.
    const QString blocked = bar.file(fault == "journal" ? "orvsold.dat" : "orvclients.dat");
    // Kept so the file can be put back after the fault, if it held anything.
    const QByteArray blockedBytes = testsupport::readFile(blocked);
    // For "journal", the folder appears just after the mark, so the journal commit fails; for
    // "clients", it appears after the journal, so the list commit fails.
    bar.book.afterCommit = [&](const char* done) {
        if ((fault == "journal" && QByteArray(done) == "marked") ||
            (fault == "clients" && QByteArray(done) == "recorded")) {
            QFile::remove(blocked);
            QDir().mkdir(blocked);
        }
    };
    {
        // The limit lives only inside this block, so the retry below runs without it.
        std::optional<testsupport::FileSizeLimit> fullDisk;
        if (fault == "disk")
            fullDisk.emplace(16);
        testsupport::click(screen.ZaplacenoBut);
    }
    // Exactly one dialog, and it is an error.
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: "), qPrintable(shown[0]));
    QVERIFY(screen.isVisible());
    // Under the size limit nothing was committed: the config is unchanged, and the screen keeps
    // the goods with the gift after them.
    if (fault == "disk") {
        QCOMPARE(bar.bytes("orvconfig.cfg"), config);
        QCOMPARE(items(screen.Ucet), (QStringList{"P", "K"}));
    } else {
        // Marked and stored as paid, gift included: the screen shows just that, once.
        QCOMPARE(items(screen.Ucet), (QStringList{"K", "P"}));
        // In the other two cases the mark has committed, so the screen and the book both show the
        // stored entries, sorted, with the gift included once.
        QCOMPARE(bar.book.entries(), (QStringList{"K", "P"}));
    }
    // 30 - 20 = 10 in every case, so a shown total never differs from the stored one.
    QCOMPARE(screen.amountText(), QString("10"));

    // Removes the fault: no more hook, folder gone, original bytes written back.
    bar.book.afterCommit = {};
    // For "disk" the path is a file, not a folder, so this removal leaves it in place.
    QDir().rmdir(blocked);
    if (!blockedBytes.isEmpty())
        testsupport::writeFile(blocked, blockedBytes);
    // The second press finishes the payment without any dialog.
    testsupport::click(screen.ZaplacenoBut);
    QCOMPARE(dialogs::takeShown(), QStringList{});
    const Journal::Day day = Journal(bar.session).readDay(1);
    QCOMPARE(day.accounts.size(), 1);
    QCOMPARE(day.accounts[0].items, (QStringList{"P", "K"}));
    // One sale, one stock change: 50 - 1 = 49 for the single P, and the list is empty.
    QCOMPARE(IniFile(bar.file("orvconfig.cfg")).readInteger("Catalog", "P_Count", 0), 49);
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), QStringList{});
}

void TestPay::okLeavesTheAccountOpen() {
    Bar bar;
    bar.config({}, account("Stůl 2", {"P"}));
    bar.clients({"Stůl 2"});
    bar.grant({Right::Sales});
    // Config bytes before the gift press, to show that OK stores neither the gift nor anything
    // else.
    const QByteArray config = bar.bytes("orvconfig.cfg");
    PayScreen screen(bar.context, bar.checkout);
    screen.openFor("Stůl 2");
    testsupport::click(screen.darek[0]);
    // OK leaves the screen without paying: the main window returns, and the config and journal
    // stay untouched.
    testsupport::click(screen.OKBut);
    QVERIFY(!screen.isVisible());
    QCOMPARE(bar.mainWindowShown, 1);
    QCOMPARE(bar.bytes("orvconfig.cfg"), config);
    QVERIFY(!QFileInfo::exists(bar.file("orvsold.dat")));
}

// A guest opens an account, gets two beers and a menu, a gift at checkout, and pays: every
// file holds exactly what it should.
void TestPay::roadOfOneSale() {
    Bar bar;
    bar.config();
    bar.clients({"Terasa 1"});
    bar.grant({Right::Sales});
    AccountBook& accounts = bar.book;
    // Opening and adding through the book lists Stůl 1 after the existing Terasa 1.
    accounts.openAccount("Stůl 1");
    QCOMPARE(accounts.addItem("P").outcome, AccountBook::Outcome::Done);
    QCOMPARE(accounts.addItem("M").outcome, AccountBook::Outcome::Done);
    QCOMPARE(accounts.addItem("P").outcome, AccountBook::Outcome::Done);
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), (QStringList{"Terasa 1", "Stůl 1"}));

    PayScreen screen(bar.context, bar.checkout);
    screen.now = [] { return Now; };
    screen.openFor("Stůl 1");
    QCOMPARE(items(screen.Ucet), (QStringList{"M", "P", "P"}));
    // M 100 + 2 × P 30 = 160, listed sorted as M, P, P.
    QCOMPARE(screen.amountText(), QString("160"));
    testsupport::click(screen.darek[0]);
    // One gift of -20 gives 140.
    QCOMPARE(screen.amountText(), QString("140"));
    // No journal yet, so this is ticket 1.
    QCOMPARE(screen.ticketNumber(), 1);
    testsupport::click(screen.ZaplacenoBut);

    // Exact file bytes with CRLF line ends; the key order is the order in which the journal writes
    // them.
    QCOMPARE(
        bar.bytes("orvsold.dat"),
        crlfLines({
            "[Day1]", "Account1_Client=Stůl 1", "Account1_DateTime=14.3.2026 20:01:02",
            "Accounts=1", "DateTimeStart=14.3.2026 20:01:02", "DateTimeLast=14.3.2026 20:01:02",
            "Account1_Item1=P", // the menu as its parts
            "Account1_Item2=G", "Account1_Items=5", "Account1_Item3=P", "Account1_Item4=P",
            "Account1_Item5=K",
            "Account1_Total=140", // what the guest paid
        }));
    // Only the paid account leaves the list.
    QCOMPARE(bar.bytes("orvclients.dat"), crlfLines({"Terasa 1"}));
    QStringList config = checkoutfixture::catalogLines();
    // Three P leave the stock, two direct and one inside M: 50 becomes 47, and G goes from 20 to
    // 19.
    config.replace(config.indexOf("P_Count=50"), "P_Count=47");
    config.replace(config.indexOf("G_Count=20"), "G_Count=19");
    // The gift left the stock and counts as sold.
    config.insert(config.indexOf("[SpecialItems]"), "K_count=-1");
    // A Day1 section of sold counts is appended to the config: 3 P, 1 G, 1 K.
    config += QStringList{"[Day1]", "P_Sell=3", "G_Sell=1", "K_Sell=1"};
    QCOMPARE(QString::fromUtf8(bar.bytes("orvconfig.cfg")), QString::fromUtf8(crlfLines(config)));
    // After paying, the book's current account is "--".
    QCOMPARE(accounts.accountName(), QString("--"));
}

void TestPay::englishCaptions() {
    Bar bar;
    PayScreen screen(bar.context, bar.checkout);
    QCOMPARE(screen.windowTitle(), QString("Zaplatit účet hosta"));
    // Applying a translation renames an already-built screen's title and buttons without reopening
    // it; ZAPLACENO becomes "PAID".
    QVERIFY(translations::apply("English"));
    QCOMPARE(screen.windowTitle(), QString("Pay guest account"));
    QCOMPARE(screen.ZaplacenoBut->text(), QString("PAID"));
    QCOMPARE(screen.SRColorButton8->text(), QString("Move >>"));
    // Switching back to Czech restores the captions, and leaves the next tests in Czech.
    translations::apply("Czech");
    QCOMPARE(screen.ZaplacenoBut->text(), QString("ZAPLACENO"));
}

QTEST_MAIN(TestPay)
#include "tst_pay.moc"
