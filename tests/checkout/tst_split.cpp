// Splitting a bill on the pay screen: moving entries between the account and the split
// ticket, the refusals while a split is in progress and without the right, "Nový lístek"
// and the hand-over to the next account opened by name, and split entries nobody took over.

#include "CheckoutFixture.h"
#include "ScreenTestSupport.h"
#include "Dialogs.h"
#include "GuestAccounts.h"
#include "IniFile.h"
#include "LineList.h"
#include "PayScreen.h"
#include "Payment.h"
#include "Printer.h"
#include "ReceiptScreen.h"
#include "Split.h"
#include "Translations.h"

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
    list->setCurrentRow(row);
    QTest::mouseClick(button, Qt::LeftButton);
}

class NoPrinter : public TextPrinter {
public:
    void printLines(const QStringList&, const QString&) override { ++jobs; }
    int jobs = 0;
};

// A 100 account: A 20, B 30, C 50; open accounts "Stůl 2" (it) and "Stůl 3".
struct SplitBar : Bar {
    GuestAccounts accounts{session};
    PayScreen screen{context};
    NoPrinter printer;
    ReceiptScreen receipt{context, printer};
    int newClientShown = 0;
    QStringList givenBack;

    explicit SplitBar(const QStringList& entries = {"A", "B", "C"}, bool right = true) {
        QStringList tail{"[Client_Stůl 2]", QStringLiteral("Items=%1").arg(entries.size())};
        for (int i = 0; i < entries.size(); ++i)
            tail << QStringLiteral("Item%1=%2").arg(i + 1).arg(entries[i]);
        tail << "[Client_Stůl 3]" << "Items=1" << "Item1=P";
        config({"A_Price=20", "B_Price=30", "C_Price=50"}, tail);
        clients({"Stůl 2", "Stůl 3"});
        if (right)
            grant({Right::AccountSeparate, Right::AccountPrint});
        screen.setGuestAccounts(&accounts);
        screen.setReceiptScreen(&receipt);
        screen.onNewClientForSplit = [this] { ++newClientShown; };
        screen.onSplitGivenBack = [this](const QString& account) { givenBack << account; };
        accounts.NovyUcet("Stůl 2");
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
    void newTicketHandsOverOnce();
    void unclaimedEntriesGoBack_data();
    void unclaimedEntriesGoBack();
};

void TestSplit::lastEntryStays() {
    SplitBar bar({"A"});
    click(bar.screen.Ucet, 0, bar.screen.SRColorButton8);
    QCOMPARE(items(bar.screen.Ucet), QStringList{"A"});
    QCOMPARE(items(bar.screen.ucet2), QStringList{});
    QVERIFY(!bar.screen.isSplitOn());
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Poslední položku nemá smysl přesunout, ponechejte lístek původní."});
    QCOMPARE(bar.spoken(),
             QStringList{"ale no tak? pročpak to děláte? přesouvat jedinou položku na nový lístek je přeci nesmysl."});

    // Nothing selected: nothing happens.
    bar.screen.Ucet->clearSelection();
    QTest::mouseClick(bar.screen.SRColorButton8, Qt::LeftButton);
    QTest::mouseClick(bar.screen.SRColorButton9, Qt::LeftButton);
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

    click(s.ucet2, 1, s.SRColorButton10); // B back
    QVERIFY(s.isSplitOn());
    QCOMPARE(items(s.Ucet), (QStringList{"C", "B"}));
    QVERIFY(dialogs::takeShown().isEmpty());

    click(s.ucet2, 0, s.SRColorButton10); // A back: no split any more
    QVERIFY(!s.isSplitOn());
    QCOMPARE(items(s.Ucet), (QStringList{"C", "B", "A"}));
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
    QTest::mouseClick(bar.screen.ZaplacenoBut, Qt::LeftButton);
    QTest::mouseClick(bar.screen.TiskUctenkyBut, Qt::LeftButton);
    const QString refusal = Payment::splitRefusal();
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
    click(bar.screen.ucet2, 0, bar.screen.SRColorButton10);
    QTest::mouseClick(bar.screen.SRColorButton9, Qt::LeftButton);
    QCOMPARE(bar.protectedNotices, 3);
    QCOMPARE(items(bar.screen.Ucet), (QStringList{"A", "B", "C"}));
    QVERIFY(!bar.screen.isSplitOn());
}

// "Nový lístek" stores what stays, in list order, and the next account opened by name takes
// the split entries over, once. No stock count or sold quantity changes.
void TestSplit::newTicketHandsOverOnce() {
    SplitBar bar({"P", "L", "P", "G", "K"});
    const QString catalog = IniFile(bar.file("orvconfig.cfg")).sectionKeys("Catalog").join(',');
    const QByteArray catalogBefore = bar.bytes("orvconfig.cfg").left(bar.bytes("orvconfig.cfg").indexOf("[Client_"));
    PayScreen& s = bar.screen;
    QCOMPARE(items(s.Ucet), (QStringList{"G", "K", "L", "P", "P"}));
    click(s.Ucet, 2, s.SRColorButton8); // L
    click(s.Ucet, 0, s.SRColorButton8); // G
    bar.spoken();
    QTest::mouseClick(s.SRColorButton9, Qt::LeftButton);

    QCOMPARE(bar.stored("Stůl 2"), (QStringList{"Items=3", "Item1=K", "Item2=P", "Item3=P"}));
    QCOMPARE(bar.newClientShown, 1);
    QVERIFY(!s.isVisible());
    QCOMPARE(s.splitAmountText(), QString("0.00"));
    QCOMPARE(bar.spoken(), QStringList{SplitTicket::newTicketAnnouncement().toLower()});
    QVERIFY(bar.accounts.pendingSplit().on);
    QCOMPARE(bar.accounts.pendingSplit().entries, (QStringList{"L", "G"}));

    // The new-client screen confirms "Eva".
    bar.accounts.NovyUcet("Eva");
    QCOMPARE(bar.stored("Eva"), (QStringList{"Items=2", "Item1=L", "Item2=G"}));
    QVERIFY(!bar.accounts.pendingSplit().on);
    bar.accounts.NovyUcet("Karel");
    QCOMPARE(bar.stored("Karel"), QStringList{});
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), (QStringList{"Stůl 2", "Stůl 3", "Eva", "Karel"}));

    // Nothing goes back later: the entries were taken over.
    s.openFor("Stůl 3");
    QCOMPARE(bar.stored("Stůl 2"), (QStringList{"Items=3", "Item1=K", "Item2=P", "Item3=P"}));
    QVERIFY(bar.givenBack.isEmpty());
    QCOMPARE(bar.bytes("orvconfig.cfg").left(catalogBefore.size()), catalogBefore);
    QCOMPARE(IniFile(bar.file("orvconfig.cfg")).sectionKeys("Catalog").join(','), catalog);
}

// The new-client screen was left without a name, and the pay screen is opened again: the
// split entries go back to the account they came from instead of vanishing.
void TestSplit::unclaimedEntriesGoBack_data() {
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("pay screen for another account") << "Stůl 3" << QStringList{"P"};
    QTest::newRow("pay screen for the same account") << "Stůl 2" << QStringList{"A", "B", "C"};
}

void TestSplit::unclaimedEntriesGoBack() {
    QFETCH(QString, next);
    QFETCH(QStringList, listed);
    SplitBar bar;
    click(bar.screen.Ucet, 0, bar.screen.SRColorButton8); // A
    click(bar.screen.Ucet, 0, bar.screen.SRColorButton8); // B
    QTest::mouseClick(bar.screen.SRColorButton9, Qt::LeftButton);
    QCOMPARE(bar.stored("Stůl 2"), (QStringList{"Items=1", "Item1=C"}));

    if (next == "Stůl 3")
        bar.accounts.selectAccount("Stůl 3");
    bar.screen.openFor(next);
    QCOMPARE(bar.stored("Stůl 2"), (QStringList{"Items=3", "Item1=C", "Item2=A", "Item3=B"}));
    QVERIFY(!bar.accounts.pendingSplit().on);
    QCOMPARE(bar.givenBack, QStringList{"Stůl 2"});
    QCOMPARE(items(bar.screen.Ucet), listed);
    QCOMPARE(linelist::load(bar.file("orvclients.dat")), (QStringList{"Stůl 2", "Stůl 3"}));

    // Given back once: a later account opened by name gets nothing.
    bar.accounts.NovyUcet("Eva");
    QCOMPARE(bar.stored("Eva"), QStringList{});
}

QTEST_MAIN(TestSplit)
#include "tst_split.moc"
