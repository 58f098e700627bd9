// The pay screen and the payment: amounts and announcements, gifts, what the screen shows
// for the user's rights, settling an account (journal, account section, account list), the
// refusals, an interrupted payment paid again, and the whole road of one sale.

#include "CheckoutFixture.h"
#include "ScreenTestSupport.h"
#include "Dialogs.h"
#include "GuestAccounts.h"
#include "IniFile.h"
#include "Journal.h"
#include "LineList.h"
#include "MessageTable.h"
#include "PayScreen.h"
#include "Payment.h"
#include "Translations.h"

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

QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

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
    void okLeavesTheAccountOpen();
    void roadOfOneSale();
    void englishCaptions();
};

void TestPay::amountDue_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("display");
    QTest::newRow("30 + 30 + 45") << QStringList{"P", "P", "L"} << "105";
    QTest::newRow("fixed-price set at its own price") << QStringList{"M"} << "100";
    QTest::newRow("set at the sum of its parts") << QStringList{"S"} << "165";
    QTest::newRow("unknown code prices 0") << QStringList{"X", "P"} << "30";
    QTest::newRow("empty account") << QStringList{} << "0.00";
}

void TestPay::amountDue() {
    QFETCH(QStringList, entries);
    QFETCH(QString, display);
    Bar bar;
    bar.config({}, account("Stůl 2", entries));
    PayScreen screen(bar.context);
    screen.openFor("Stůl 2");
    QStringList listed = entries; // in the accounts screen's order
    GuestAccounts::sortEntries(listed);
    QCOMPARE(items(screen.Ucet), listed);
    QCOMPARE(screen.amountText(), display);
    QCOMPARE(screen.LEDUhradit->value(), display.toDouble());
    QCOMPARE(screen.splitAmountText(), QString("0.00"));
    const QString total = display == "0.00" ? "0" : display;
    QCOMPARE(bar.spoken(), QStringList{"k úhradě je " + total});
}

// A gift is an entry like any other: its price enters the total, the journal records it.
void TestPay::giftWithNegativePrice() {
    Bar bar;
    bar.config({}, account("Stůl 2", {"P", "P", "L"}));
    bar.clients({"Stůl 2"});
    bar.grant({Right::Sales});
    PayScreen screen(bar.context);
    screen.now = [] { return Now; };
    screen.openFor("Stůl 2");
    QTest::mouseClick(screen.darek[0], Qt::LeftButton);
    QCOMPARE(screen.amountText(), QString("85"));
    QTest::mouseClick(screen.darek[0], Qt::LeftButton);
    QCOMPARE(screen.amountText(), QString("65"));
    QCOMPARE(items(screen.Ucet), (QStringList{"L", "P", "P", "K", "K"}));
    QCOMPARE(bar.spoken().last(), QString("k úhradě je 65"));

    QTest::mouseClick(screen.ZaplacenoBut, Qt::LeftButton);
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
    bar.write("orvsold.dat", {"[Day1]", "Accounts=5"});
    if (sales)
        bar.grant({Right::Sales});
    PayScreen screen(bar.context);
    screen.openFor("Stůl 2");

    QCOMPARE(screen.AccountNumber->text(), QString("6"));
    QCOMPARE(screen.darek[0]->text(), QString("Kupon"));
    QCOMPARE(screen.darek[1]->text(), QString("--"));
    QCOMPARE(screen.darek[20]->text(), QString("--"));
    QCOMPARE(screen.darek[0]->isEnabled(), sales);
    QVERIFY(!screen.darek[1]->isEnabled()); // a slot not in use adds nothing
    QCOMPARE(screen.sleva->isEnabled(), sales);
    for (QPushButton* button : screen.procenta)
        QCOMPARE(button->isEnabled(), sales);
    QCOMPARE(screen.zlevnitbut->isEnabled(), sales);
    if (!sales)
        return;

    // The percentage only moves the slider; "Zlevnit" says so once per showing.
    QTest::mouseClick(screen.procenta[3], Qt::LeftButton);
    QCOMPARE(screen.sleva->value(), 20);
    QCOMPARE(screen.slevalabel->text(), QString("20%"));
    QTest::mouseClick(screen.zlevnitbut, Qt::LeftButton);
    QVERIFY(!screen.zlevnitbut->isEnabled());
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Funkce je ve vývoji. Použijte pevnou slevu (dárek) níže."});
    QCOMPARE(screen.amountText(), QString("30"));
    screen.hide();
    screen.show();
    QVERIFY(screen.zlevnitbut->isEnabled());
}

void TestPay::payFifthAccountOfTheDay() {
    Bar bar;
    bar.config({}, account("Stůl 2", {"L", "P"}) + account("Stůl 3", {"P"}));
    bar.clients({"Stůl 2", "Stůl 3", "stůl 2", "Stůl 2"});
    bar.write("orvsold.dat", {"[Day1]", "Accounts=4", "DateTimeStart=14.3.2026 12:00:00"});
    PayScreen screen(bar.context);
    int paid = 0;
    screen.onPaid = [&] { ++paid; };
    screen.now = [] { return Now; };
    screen.openFor("Stůl 2");
    QCOMPARE(screen.ticketNumber(), 5);
    bar.spoken();
    QTest::mouseClick(screen.ZaplacenoBut, Qt::LeftButton);

    const IniFile journal(bar.file("orvsold.dat"));
    QCOMPARE(journal.readInteger("Day1", "Accounts", 0), 5);
    QCOMPARE(journal.readString("Day1", "Account5_Client", {}), QString("Stůl 2"));
    QCOMPARE(journal.readString("Day1", "Account5_DateTime", {}), QString("14.3.2026 20:01:02"));
    QCOMPARE(journal.readString("Day1", "DateTimeStart", {}), QString("14.3.2026 12:00:00"));
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), (QStringList{"Stůl 3", "stůl 2"}));
    const IniFile config(bar.file("orvconfig.cfg"));
    QVERIFY(!config.hasSection("Client_Stůl 2"));
    QVERIFY(config.hasSection("Client_Stůl 3"));

    QCOMPARE(paid, 1);
    QCOMPARE(bar.mainWindowShown, 1);
    QVERIFY(!screen.isVisible());
    QCOMPARE(bar.spoken(), QStringList{"zaplaceno."});
    QCOMPARE(screen.LEDUhradit->value(), 0.0);
    QCOMPARE(screen.amountText(), QString("0.00"));
}

// The accounts screen hands over "--" when no account is selected; that is no sale.
void TestPay::noAccountSelectedWritesNothing() {
    Bar bar;
    bar.config();
    bar.clients({"Stůl 2"});
    bar.grant({Right::Sales});
    const QByteArray config = bar.bytes("orvconfig.cfg");
    PayScreen screen(bar.context);
    screen.openFor("--");
    QTest::mouseClick(screen.darek[0], Qt::LeftButton);
    QTest::mouseClick(screen.ZaplacenoBut, Qt::LeftButton);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: " + MessageTable::text("NoClientSelected")});
    QVERIFY(!QFileInfo::exists(bar.file("orvsold.dat")));
    QCOMPARE(bar.bytes("orvconfig.cfg"), config);
    QCOMPARE(bar.bytes("orvclients.dat"), crlfLines({"Stůl 2"}));
    QVERIFY(screen.isVisible());
    QCOMPARE(bar.mainWindowShown, 0);
}

void TestPay::barIsSettledAtOnce() {
    Bar bar;
    bar.config({}, account("BAR", {"P", "L"}));
    bar.clients({"BAR"});
    GuestAccounts accounts(bar.session);
    accounts.NovyUcet("BAR");
    PayScreen screen(bar.context);
    screen.setGuestAccounts(&accounts);
    QStringList calls;
    screen.onPaid = [&] { calls << "paid"; };
    screen.onBarSettled = [&] { calls << "accounts"; };
    screen.openFor("BAR");
    QCOMPARE(calls, (QStringList{"paid", "accounts"}));
    QCOMPARE(Journal(bar.session).readDay(1).accounts.value(0).items, (QStringList{"L", "P"}));
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), QStringList{});
    QCOMPARE(accounts.accountName(), QString("--"));
    QVERIFY(!screen.isVisible());
}

// A payment stopped between its commits is paid again from the accounts screen (gifts
// added on the pay screen are gone by then): it is recorded once, and then closed.
void TestPay::interruptedPaymentPaidAgain_data() {
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("expectedAccounts");
    QTest::addColumn<QStringList>("expectedLines");
    const QStringList recorded{"[Day1]", "Account1_Client=Stůl 1", "Account2_Client=Stůl 2",
                               "Accounts=2", "Account2_Items=3",   "Account2_Item1=L", "Account2_Item2=P",
                               "Account2_Item3=K"};
    QTest::newRow("stopped after the journal") << recorded << 2 << QStringList{"L", "P", "K"};
    QTest::newRow("stopped before the journal") << QStringList{"[Day1]", "Account1_Client=Stůl 1", "Accounts=1"} << 2
                                                << QStringList{"L", "P"};
    QTest::newRow("number since taken by another account")
        << QStringList{"[Day1]", "Accounts=2", "Account2_Client=Stůl 9"} << 3 << QStringList{"L", "P"};
}

void TestPay::interruptedPaymentPaidAgain() {
    QFETCH(QStringList, journal);
    QFETCH(int, expectedAccounts);
    QFETCH(QStringList, expectedLines);
    Bar bar;
    bar.config({}, account("Stůl 2", {"L", "P"}) + QStringList{"PaidDay=1", "PaidAccount=2"});
    bar.clients({"Stůl 2"});
    bar.write("orvsold.dat", journal);
    const Payment::PayResult result = Payment(bar.session).pay("Stůl 2", {"L", "P"}, false, Now);
    QCOMPARE(result.outcome, Payment::PayResult::Outcome::Paid);
    QCOMPARE(result.recordedBefore, expectedAccounts == 2 && expectedLines.size() == 3);
    const Journal::Day day = Journal(bar.session).readDay(1);
    QCOMPARE(day.accounts.size(), expectedAccounts);
    QCOMPARE(day.accounts.last().client, QString("Stůl 2"));
    QCOMPARE(day.accounts.last().items, expectedLines);
    QVERIFY(!IniFile(bar.file("orvconfig.cfg")).hasSection("Client_Stůl 2"));
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), QStringList{});
}

void TestPay::okLeavesTheAccountOpen() {
    Bar bar;
    bar.config({}, account("Stůl 2", {"P"}));
    bar.clients({"Stůl 2"});
    bar.grant({Right::Sales});
    const QByteArray config = bar.bytes("orvconfig.cfg");
    PayScreen screen(bar.context);
    screen.openFor("Stůl 2");
    QTest::mouseClick(screen.darek[0], Qt::LeftButton);
    QTest::mouseClick(screen.OKBut, Qt::LeftButton);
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
    GuestAccounts accounts(bar.session);
    accounts.NovyUcet("Stůl 1");
    QCOMPARE(accounts.PridatZboziDoKosiku("P").outcome, GuestAccounts::AddResult::Outcome::Added);
    QCOMPARE(accounts.PridatZboziDoKosiku("M").outcome, GuestAccounts::AddResult::Outcome::Added);
    QCOMPARE(accounts.PridatZboziDoKosiku("P").outcome, GuestAccounts::AddResult::Outcome::Added);
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), (QStringList{"Terasa 1", "Stůl 1"}));

    PayScreen screen(bar.context);
    screen.setGuestAccounts(&accounts);
    screen.now = [] { return Now; };
    screen.openFor("Stůl 1");
    QCOMPARE(items(screen.Ucet), (QStringList{"M", "P", "P"}));
    QCOMPARE(screen.amountText(), QString("160"));
    QTest::mouseClick(screen.darek[0], Qt::LeftButton);
    QCOMPARE(screen.amountText(), QString("140"));
    QCOMPARE(screen.ticketNumber(), 1);
    QTest::mouseClick(screen.ZaplacenoBut, Qt::LeftButton);

    QCOMPARE(bar.bytes("orvsold.dat"), crlfLines({
                                           "[Day1]",
                                           "Account1_Client=Stůl 1",
                                           "Account1_DateTime=14.3.2026 20:01:02",
                                           "Accounts=1",
                                           "DateTimeStart=14.3.2026 20:01:02",
                                           "DateTimeLast=14.3.2026 20:01:02",
                                           "Account1_Item1=P", // the menu as its parts
                                           "Account1_Item2=G",
                                           "Account1_Items=5",
                                           "Account1_Item3=P",
                                           "Account1_Item4=P",
                                           "Account1_Item5=K",
                                       }));
    QCOMPARE(bar.bytes("orvclients.dat"), crlfLines({"Terasa 1"}));
    QStringList config = checkoutfixture::catalogLines();
    config.replace(config.indexOf("P_Count=50"), "P_Count=47");
    config.replace(config.indexOf("G_Count=20"), "G_Count=19");
    config += QStringList{"[Day1]", "P_Sell=3", "G_Sell=1"};
    QCOMPARE(QString::fromUtf8(bar.bytes("orvconfig.cfg")), QString::fromUtf8(crlfLines(config)));
    QCOMPARE(accounts.accountName(), QString("--"));
}

void TestPay::englishCaptions() {
    Bar bar;
    PayScreen screen(bar.context);
    QCOMPARE(screen.windowTitle(), QString("Zaplatit účet hosta"));
    QVERIFY(translations::apply("English"));
    QCOMPARE(screen.windowTitle(), QString("Pay guest account"));
    QCOMPARE(screen.ZaplacenoBut->text(), QString("PAID"));
    QCOMPARE(screen.SRColorButton8->text(), QString("Move >>"));
    translations::apply("Czech");
    QCOMPARE(screen.ZaplacenoBut->text(), QString("ZAPLACENO"));
}

QTEST_MAIN(TestPay)
#include "tst_pay.moc"
