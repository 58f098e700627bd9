// Splitting a bill on the pay screen: moving entries between the account and the split
// ticket, the refusals while a split is in progress and without the right, "Nový lístek" and
// the one operation that moves the entries once the new account is named, "Zpět", and a
// split stopped by a crash or a full disk.

#include "CheckoutFixture.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "LineList.h"
#include "PayScreen.h"
#include "Printer.h"
#include "ReceiptScreen.h"
#include "ScreenTestSupport.h"
#include "StoreError.h"
#include "Translations.h"
#include "UserInput.h"

#include <QFileInfo>
#include <QLCDNumber>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using checkoutfixture::Bar;

namespace {

QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void click(QListWidget* list, int row, QPushButton* button) {
    testsupport::clickRow(list, row);
    testsupport::click(button);
}

class NoPrinter : public TextPrinter {
public:
    void printLines(const QStringList&, const QString&) override { ++jobs; }
    int jobs = 0;
};

// A 100 account: A 20, B 30, C 50; open accounts "Stůl 2" (it) and "Stůl 3".
struct SplitBar : Bar {
    PayScreen screen{context, checkout};
    NoPrinter printer;
    ReceiptScreen receipt{context, printer};
    int newClientShown = 0;

    explicit SplitBar(const QStringList& entries = {"A", "B", "C"}, bool right = true) {
        QStringList tail{"[Client_Stůl 2]", QStringLiteral("Items=%1").arg(entries.size())};
        for (int i = 0; i < entries.size(); ++i)
            tail << QStringLiteral("Item%1=%2").arg(i + 1).arg(entries[i]);
        tail << "[Client_Stůl 3]"
             << "Items=1"
             << "Item1=P";
        config({"A_Price=20", "B_Price=30", "C_Price=50"}, tail);
        clients({"Stůl 2", "Stůl 3"});
        if (right)
            grant({Right::AccountSeparate, Right::AccountPrint});
        screen.setReceiptScreen(&receipt);
        screen.onNewClientForSplit = [this] { ++newClientShown; };
        book.openAccount("Stůl 2");
        screen.openFor("Stůl 2");
        spoken();
    }
    QStringList stored(const QString& account) const {
        const IniFile config(file("orvconfig.cfg"));
        QStringList lines;
        for (const QString& key : config.sectionKeys("Client_" + account))
            lines << key + "=" + config.readString("Client_" + account, key, {});
        return lines;
    }
};

} // namespace

class TestSplit : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::answerDialogsInCzech(); }
    void cleanup() { testsupport::restoreDialogs(); }

    void lastEntryStays();
    void moveRightAndBack();
    void refusedWhileSplit();
    void refusedWithoutRight();
    void newTicketMovesOnceNamed();
    void unnamedTicketLeavesTheAccount_data();
    void unnamedTicketLeavesTheAccount();
    void stoppedTransferLosesNothing_data();
    void stoppedTransferLosesNothing();
    void removedEntryLeavesTheTicket();
};

void TestSplit::lastEntryStays() {
    SplitBar bar({"A"});
    click(bar.screen.Ucet, 0, bar.screen.SRColorButton8);
    QCOMPARE(items(bar.screen.Ucet), QStringList{"A"});
    QCOMPARE(items(bar.screen.ucet2), QStringList{});
    QVERIFY(!bar.screen.isSplitOn());
    QCOMPARE(
        dialogs::takeShown(),
        QStringList{"message: Poslední položku nemá smysl přesunout, ponechejte lístek původní."});
    QCOMPARE(bar.spoken(), QStringList{"ale no tak? pročpak to děláte? přesouvat jedinou položku "
                                       "na nový lístek je přeci nesmysl."});

    // Nothing selected: nothing happens.
    bar.screen.Ucet->clearSelection();
    testsupport::click(bar.screen.SRColorButton8);
    testsupport::click(bar.screen.SRColorButton9);
    QVERIFY(dialogs::takeShown().isEmpty());
    QCOMPARE(bar.newClientShown, 0);
}

void TestSplit::moveRightAndBack() {
    SplitBar bar;
    PayScreen& s = bar.screen;
    const QByteArray config = bar.bytes("orvconfig.cfg");
    click(s.Ucet, 0, s.SRColorButton8); // A 20
    click(s.Ucet, 0, s.SRColorButton8); // B 30
    QCOMPARE(items(s.Ucet), QStringList{"C"});
    QCOMPARE(items(s.ucet2), (QStringList{"A", "B"}));
    QCOMPARE(s.LEDUhradit->value(), 50.0);
    QCOMPARE(s.LEDUhradit2->value(), 50.0);
    QCOMPARE(bar.spoken(), (QStringList{"bylo vytvořeno rozdělení lístku.", "k úhradě je 80",
                                        "k úhradě na novém lístku je 20", "k úhradě je 50",
                                        "k úhradě na novém lístku je 50"}));

    click(s.ucet2, 1, s.SRColorButton10); // B back, to its place in the list
    QVERIFY(s.isSplitOn());
    QCOMPARE(items(s.Ucet), (QStringList{"B", "C"}));
    QVERIFY(dialogs::takeShown().isEmpty());

    click(s.ucet2, 0, s.SRColorButton10); // A back: no split any more
    QVERIFY(!s.isSplitOn());
    QCOMPARE(items(s.Ucet), (QStringList{"A", "B", "C"}));
    QCOMPARE(s.splitAmountText(), QString("0.00"));
    QCOMPARE(s.LEDUhradit2->value(), 0.0);
    QCOMPARE(s.amountText(), QString("100"));
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Účet tedy nebyl rozdělen."});
    QCOMPARE(bar.spoken().last(), QString("k úhradě je 100"));
    QCOMPARE(bar.bytes("orvconfig.cfg"), config); // moving stores nothing
}

void TestSplit::refusedWhileSplit() {
    SplitBar bar;
    const QByteArray config = bar.bytes("orvconfig.cfg");
    click(bar.screen.Ucet, 2, bar.screen.SRColorButton8);
    bar.spoken();
    testsupport::click(bar.screen.ZaplacenoBut);
    testsupport::click(bar.screen.TiskUctenkyBut);
    const QString refusal = Checkout::splitRefusal();
    QCOMPARE(dialogs::takeShown(), (QStringList{"message: " + refusal, "message: " + refusal}));
    QCOMPARE(bar.spoken(), QStringList{refusal.toLower()});
    QVERIFY(bar.screen.isVisible());
    QVERIFY(!bar.receipt.isVisible());
    QCOMPARE(bar.bytes("orvconfig.cfg"), config);
    QVERIFY(!QFileInfo::exists(bar.file("orvsold.dat")));
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), (QStringList{"Stůl 2", "Stůl 3"}));
}

void TestSplit::refusedWithoutRight() {
    SplitBar bar({"A", "B", "C"}, false);
    click(bar.screen.Ucet, 0, bar.screen.SRColorButton8);
    testsupport::click(bar.screen.SRColorButton10); // the split ticket is empty
    testsupport::click(bar.screen.SRColorButton9);
    QCOMPARE(bar.protectedNotices, 3);
    QCOMPARE(items(bar.screen.Ucet), (QStringList{"A", "B", "C"}));
    QVERIFY(!bar.screen.isSplitOn());
}

// "Nový lístek" waits for the new account's name; once it is given, one operation stores
// what stays (in list order) and what moves, once. No stock count or sold quantity changes.
void TestSplit::newTicketMovesOnceNamed() {
    SplitBar bar({"P", "L", "P", "G", "K"});
    const QByteArray catalogBefore =
        bar.bytes("orvconfig.cfg").left(bar.bytes("orvconfig.cfg").indexOf("[Client_"));
    const QStringList before = bar.stored("Stůl 2");
    PayScreen& s = bar.screen;
    QCOMPARE(items(s.Ucet), (QStringList{"G", "K", "L", "P", "P"}));
    click(s.Ucet, 2, s.SRColorButton8); // L
    click(s.Ucet, 0, s.SRColorButton8); // G
    bar.spoken();
    testsupport::click(s.SRColorButton9);

    QCOMPARE(bar.stored("Stůl 2"), before); // nothing stored before the name is known
    QCOMPARE(bar.newClientShown, 1);
    QVERIFY(!s.isVisible());
    QCOMPARE(s.splitAmountText(), QString("0.00"));
    QCOMPARE(bar.spoken(), QStringList{Checkout::newTicketAnnouncement().toLower()});
    QVERIFY(bar.checkout.isNewTicketPending());

    // The new-client screen confirms "Eva".
    const auto result = bar.checkout.confirmSplit("Eva");
    QCOMPARE(result.announcements, QStringList{"Vybrán host jménem Eva"});
    QCOMPARE(bar.stored("Stůl 2"), (QStringList{"Items=3", "Item1=K", "Item2=P", "Item3=P"}));
    QCOMPARE(bar.stored("Eva"), (QStringList{"Items=2", "Item1=L", "Item2=G"}));
    QCOMPARE(bar.book.accountName(), QString("Eva"));
    QCOMPARE(bar.book.entries(), (QStringList{"G", "L"}));
    QVERIFY(!bar.checkout.isNewTicketPending());
    bar.checkout.confirmSplit("Karel");
    QCOMPARE(bar.stored("Karel"), QStringList{});
    QCOMPARE(linelist::load(bar.file("orvclients.dat")),
             (QStringList{"Stůl 2", "Stůl 3", "Eva", "Karel"}));
    QCOMPARE(bar.bytes("orvconfig.cfg").left(catalogBefore.size()), catalogBefore);
}

// Left without a name ("Zpět"), or the pay screen opened again: the source account is as it
// was, and no later account receives the entries.
void TestSplit::unnamedTicketLeavesTheAccount_data() {
    QTest::addColumn<bool>("payScreenAgain");
    QTest::newRow("Zpět") << false;
    QTest::newRow("pay screen opened again") << true;
}

void TestSplit::unnamedTicketLeavesTheAccount() {
    QFETCH(bool, payScreenAgain);
    SplitBar bar;
    const QByteArray config = bar.bytes("orvconfig.cfg");
    click(bar.screen.Ucet, 0, bar.screen.SRColorButton8); // A
    click(bar.screen.Ucet, 0, bar.screen.SRColorButton8); // B
    testsupport::click(bar.screen.SRColorButton9);
    if (payScreenAgain)
        bar.screen.openFor("Stůl 3");
    else
        bar.checkout.cancelSplit();
    QVERIFY(!bar.checkout.isNewTicketPending());
    QCOMPARE(bar.bytes("orvconfig.cfg"), config);
    bar.checkout.confirmSplit("Eva"); // an ordinary opening now
    QCOMPARE(bar.stored("Eva"), QStringList{});
    QCOMPARE(bar.stored("Stůl 2"), (QStringList{"Items=3", "Item1=A", "Item2=B", "Item3=C"}));
}

// The transfer stopped by a crash after the new name was listed, or failed on a full disk:
// the entries are on the source account, once; nothing is lost or doubled.
void TestSplit::stoppedTransferLosesNothing_data() {
    QTest::addColumn<bool>("crash");
    QTest::newRow("crash after listing the name") << true;
    QTest::newRow("full disk") << false;
}

void TestSplit::stoppedTransferLosesNothing() {
    QFETCH(bool, crash);
    SplitBar bar;
    const QByteArray config = bar.bytes("orvconfig.cfg");
    click(bar.screen.Ucet, 0, bar.screen.SRColorButton8); // A
    testsupport::click(bar.screen.SRColorButton9);
    if (crash) {
        bar.book.afterCommit = [](const char* step) {
            if (QByteArray(step) == "listed")
                throw std::runtime_error("killed");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, bar.checkout.confirmSplit("Eva"));
        QCOMPARE(linelist::load(bar.file("orvclients.dat")),
                 (QStringList{"Stůl 2", "Stůl 3", "Eva"}));
    } else {
        testsupport::FileSizeLimit fullDisk(16);
        QVERIFY_THROWS_EXCEPTION(StoreError, bar.checkout.confirmSplit("Eva"));
    }
    QCOMPARE(bar.bytes("orvconfig.cfg"), config);
    QCOMPARE(bar.book.accountName(), QString("Stůl 2"));
    QCOMPARE(bar.book.entries(), (QStringList{"A", "B", "C"}));
}

// An entry taken off the account while it waits on the split ticket returns its stock and
// leaves the ticket too.
void TestSplit::removedEntryLeavesTheTicket() {
    SplitBar bar({"P", "L", "G"});
    click(bar.screen.Ucet, 2, bar.screen.SRColorButton8); // P
    QCOMPARE(items(bar.screen.ucet2), QStringList{"P"});
    QCOMPARE(bar.book.removeEntry("P").outcome,
             AccountBook::Outcome::Done); // from the accounts screen
    QCOMPARE(IniFile(bar.file("orvconfig.cfg")).readInteger("Catalog", "P_Count", 0), 51);
    QCOMPARE(items(bar.screen.ucet2), QStringList{});
    QCOMPARE(items(bar.screen.Ucet), (QStringList{"G", "L"}));
    QVERIFY(!bar.screen.isSplitOn());
}

QTEST_MAIN(TestSplit)
#include "tst_split.moc"
