// The sales journal: how a settled account is laid out in orvsold.dat, ticket numbers,
// reading a day back and pricing its lines.

#include "CheckoutFixture.h"
#include "ConfigAccess.h"
#include "DateTimeText.h"
#include "IniFile.h"
#include "Journal.h"
#include "Keys.h"

#include <QTest>

using checkoutfixture::Bar;
using testsupport::crlfLines;

namespace {
// Both times fall on one day, with T2 about twenty minutes after T1. That difference is what lets
// DateTimeStart and DateTimeLast be told apart.
const QDateTime T1(QDate(2026, 3, 14), QTime(17, 42, 8));
const QDateTime T2(QDate(2026, 3, 14), QTime(18, 5, 31));
} // namespace

class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void firstAccountOfTheDayLayout();
    void secondAccountKeepsTheStart();
    void recordedLines_data();
    void recordedLines();
    void ticketNumbers_data();
    void ticketNumbers();
    void readDayAndPriceAtCurrentCatalog();
};

// The first payment ever creates the file; the keys stand in the order they were first
// written, a special item as its components.
void TestJournal::firstAccountOfTheDayLayout() {
    Bar bar;
    bar.config();
    IniFile config(bar.file("orvconfig.cfg"));
    IniFile journal(bar.file("orvsold.dat"));
    // The entries P, M, L make ticket 1. M is a special with the parts P and G, so it is written
    // as those two codes, and the account's lines become P, P, G, L with Items=4.
    QCOMPARE(Journal::record(journal, config, 1, "Stůl 2", {"P", "M", "L"}, T1), 1);
    journal.commit();
    // Items is written after the first item line because the keys stay in the order they were
    // first created, while the count is updated as each further line is added.
    QCOMPARE(bar.bytes("orvsold.dat"), crlfLines({
                                           "[Day1]",
                                           "Account1_Client=Stůl 2",
                                           "Account1_DateTime=14.3.2026 17:42:08",
                                           "Accounts=1",
                                           "DateTimeStart=14.3.2026 17:42:08",
                                           "DateTimeLast=14.3.2026 17:42:08",
                                           "Account1_Item1=P",
                                           "Account1_Items=4",
                                           "Account1_Item2=P",
                                           "Account1_Item3=G",
                                           "Account1_Item4=L",
                                       }));
}

void TestJournal::secondAccountKeepsTheStart() {
    Bar bar;
    bar.config();
    IniFile config(bar.file("orvconfig.cfg"));
    IniFile journal(bar.file("orvsold.dat"));
    Journal::record(journal, config, 1, "Stůl 2", {"P"}, T1);
    QCOMPARE(Journal::record(journal, config, 1, "BAR", {"L"}, T2), 2);
    const Journal::Day day = Journal::readDay(journal, 1, QDateTime());
    // The second account moves only DateTimeLast to T2; the day's start stays at the first
    // payment, T1.
    QCOMPARE(day.start, T1);
    QCOMPARE(day.last, T2);
    QCOMPARE(day.accounts.size(), 2);
    QCOMPARE(day.accounts[1].client, QString("BAR"));
    QCOMPARE(day.accounts[1].dateTime, T2);
    QCOMPARE(day.accounts[1].items, QStringList{"L"});
}

void TestJournal::recordedLines_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("itemsKey");
    // S expands to its three parts P, L, G, and the plain L follows them, giving four lines.
    QTest::newRow("set of three and an item") << QStringList{"S", "L"} << QStringList{"P", "L", "G", "L"} << true;
    QTest::newRow("fixed-price set as its parts") << QStringList{"M"} << QStringList{"P", "G"} << true;
    // A special without parts writes no item lines, but the Items key is still written, with a
    // value of 0.
    QTest::newRow("set without parts still counts") << QStringList{"E"} << QStringList{} << true;
    // With no entries at all, no Items key is written, so reading it falls back to the default of
    // -1.
    QTest::newRow("empty account") << QStringList{} << QStringList{} << false;
    QTest::newRow("gift and unknown code as they are") << QStringList{"K", "X"} << QStringList{"K", "X"} << true;
}

void TestJournal::recordedLines() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, lines);
    QFETCH(bool, itemsKey);
    Bar bar;
    bar.config();
    IniFile config(bar.file("orvconfig.cfg"));
    // This IniFile is opened without a file, so everything recorded stays in memory.
    IniFile journal;
    const int a = Journal::record(journal, config, 1, "Stůl 2", entries, T1);
    QCOMPARE(journal.hasKey("Day1", keys::journal::items(a)), itemsKey);
    QCOMPARE(journal.readInteger("Day1", keys::journal::items(a), -1), itemsKey ? int(lines.size()) : -1);
    QCOMPARE(Journal::readDay(journal, 1, T2).accounts.value(0).items, lines);
    QCOMPARE(Journal::journalLines(config, entries), lines);
}

void TestJournal::ticketNumbers_data() {
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("expected");
    // With Days=2 the Day2 section does not exist yet, so the numbers start again at 1. Five
    // accounts in the current day give 6.
    QTest::newRow("no journal yet") << QStringList{} << 1 << 1;
    QTest::newRow("five accounts today") << QStringList{"[Day1]", "Accounts=5"} << 1 << 6;
    QTest::newRow("closed day without payment") << QStringList{"[Day1]", "Accounts=5"} << 2 << 1;
}

void TestJournal::ticketNumbers() {
    QFETCH(QStringList, journal);
    QFETCH(int, days);
    QFETCH(int, expected);
    Bar bar;
    bar.config();
    ConfigAccess cfg = bar.session.config();
    // The day count is committed to the file so that the Journal created from the session reads
    // it.
    cfg->writeInteger("Global", "Days", days);
    cfg.commit();
    if (!journal.isEmpty())
        bar.write("orvsold.dat", journal);
    QCOMPARE(Journal(bar.session).nextTicketNumber(), expected);

    // The payment gets exactly that number, in the current day's section.
    IniFile sold(bar.file("orvsold.dat"));
    QCOMPARE(Journal::record(sold, cfg.ini(), days, "Stůl 1", {"P"}, T1), expected);
    QCOMPARE(sold.readString(keys::section::day(days), keys::journal::client(expected), {}), QString("Stůl 1"));
}

// The journal keeps codes, not prices: a price changed after the sale values the old sale
// at the new price.
void TestJournal::readDayAndPriceAtCurrentCatalog() {
    Bar bar;
    bar.config();
    // Accounts=2 is set, but only Account1 has item lines; Account2 has just a client, so its
    // items read back empty. Account1's date cannot be parsed.
    bar.write("orvsold.dat", {"[Day1]", "Account1_Client=Stůl 5", "Account1_DateTime=nonsense", "Accounts=2",
                              "Account1_Items=2", "Account1_Item1=P", "Account1_Item2=M", "Account2_Client=BAR"});
    const Journal::Day day = Journal(bar.session).readDay(1, T2);
    QCOMPARE(day.accounts.size(), 2);
    QCOMPARE(day.accounts[0].dateTime, T2); // unreadable: the reader's default
    QCOMPARE(day.accounts[0].items, (QStringList{"P", "M"}));
    QCOMPARE(day.accounts[1].items, QStringList{});

    IniFile config(bar.file("orvconfig.cfg"));
    QCOMPARE(Journal::linePrice(config, "P"), 30);
    // M has a hard price, so it costs its fixed 100 rather than its parts, which would be
    // 30+90=120.
    QCOMPARE(Journal::linePrice(config, "M"), 100);
    // S takes its price from its parts, 30+45+90=165, and ignores its own S_Price=1. An unknown
    // code such as X is priced at 0.
    QCOMPARE(Journal::linePrice(config, "S"), 165);
    QCOMPARE(Journal::linePrice(config, "X"), 0);
    // Only the in-memory config is changed here, and linePrice reads the new value at once.
    config.writeInteger("Catalog", "P_Price", 35);
    QCOMPARE(Journal::linePrice(config, "P"), 35);
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
