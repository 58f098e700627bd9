// Timer tariffs in Timers.dat, the conversion of clock text to seconds, and the timing screen.

#include "Announcer.h"
#include "IniFile.h"
#include "Session.h"
#include "TestSupport.h"
#include "Timers.h"
#include "TimingScreen.h"
#include "Translations.h"
#include "UserInput.h"

#include <QComboBox>
#include <QFile>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Covers CasToInt, TariffFile on a missing and on a growing Timers.dat, and the timing screen's
// starting state.
class TestTimers : public QObject {
    Q_OBJECT
private slots:
    void casToInt_data();
    void casToInt();
    void freshDirectoryListsSlotZero();
    void addAndSaveTariffs();
    void timingScreenShowsTheAccount();
};

// Eight-character text is read as hh:mm:ss; seven characters get a leading zero first, and other
// lengths or non-digits give 0. For example, "9:30:00" becomes "09:30:00", which is 9·3600 + 30·60
// = 34200, and "23:59:59" is 82800 + 3540 + 59 = 86399.
void TestTimers::casToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::newRow("last second of the day") << "23:59:59" << 86399;
    QTest::newRow("midnight") << "00:00:00" << 0;
    QTest::newRow("seven characters get a leading zero") << "9:30:00" << 34200;
    QTest::newRow("seven characters, minutes with zero") << "7:05:00" << 25500;
    QTest::newRow("hour padded with a blank") << " 9:30:00" << 34200;
    QTest::newRow("five characters") << "12:00" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("nine characters") << "123:00:00" << 0;
    QTest::newRow("not a number") << "ab:cd:ef" << 0;
}

void TestTimers::casToInt() {
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QCOMPARE(CasToInt(text), seconds);
}

// A missing file still yields slot 0, named "--" with price 1 and time 1, and reading it never
// creates the file.
void TestTimers::freshDirectoryListsSlotZero() {
    testsupport::TempDir dir;
    const TariffFile tariffs(dir.file("Timers.dat"));
    QCOMPARE(tariffs.names(), QStringList{"--"});
    QCOMPARE(tariffs.tariff(0), (Tariff{"--", 1, 1}));
    QVERIFY(!QFile::exists(dir.file("Timers.dat")));
}

void TestTimers::addAndSaveTariffs() {
    testsupport::TempDir dir;
    const QString path = dir.file("Timers.dat");
    TariffFile tariffs(path);

    // add returns the new slot number and rewrites Items; slot 0 is not counted, so three names
    // give Items=2.
    QCOMPARE(tariffs.add("Kulečník"), std::optional<int>(1));
    QCOMPARE(tariffs.add("Šipky"), std::optional<int>(2));
    QCOMPARE(tariffs.names(), QStringList({"--", "Kulečník", "Šipky"}));
    QCOMPARE(IniFile(path).readInteger("Global", "Items", -1), 2);

    // An empty name creates nothing.
    const QByteArray before = testsupport::readFile(path);
    // An empty name returns nullopt and leaves the file byte for byte as it was.
    QCOMPARE(tariffs.add(""), std::nullopt);
    QCOMPARE(testsupport::readFile(path), before);

    tariffs.save(1, Tariff{"Kulečník stůl 1", 120, 3600});
    tariffs.save(0, Tariff{"Standard", 2, 60});
    QCOMPARE(tariffs.tariff(1), (Tariff{"Kulečník stůl 1", 120, 3600}));
    // A tariff that was only added keeps the defaults, price 1 and time 1.
    QCOMPARE(tariffs.tariff(2), (Tariff{"Šipky", 1, 1}));
    QCOMPARE(tariffs.names(), QStringList({"Standard", "Kulečník stůl 1", "Šipky"}));
    // Keys stay in the order they were first written: Item1Name is updated in place, the saved
    // price and time are appended, and slot 0's keys come last because it was saved last.
    QCOMPARE(testsupport::readFile(path),
             testsupport::crlfLines({"[Global]", "Items=2", "Item1Name=Kulečník stůl 1",
                                     "Item2Name=Šipky", "Item1Price=120", "Item1Time=3600",
                                     "Item0Name=Standard", "Item0Price=2", "Item0Time=60"}));
}

void TestTimers::timingScreenShowsTheAccount() {
    Session session;
    Announcer announcer;
    announcer.stopFlushTimer();
    Context context{session, announcer, {}};
    TimingScreen screen(context);
    int oks = 0;
    screen.onOk = [&] { ++oks; };

    screen.openFor("Stůl 7");
    QVERIFY(screen.isVisible());
    // It opens over the accounts screen, which stays on top: it must stay on top as well.
    QVERIFY(screen.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* host = screen.findChild<QLineEdit*>("host");
    QCOMPARE(host->text(), QString("Stůl 7"));
    QVERIFY(!host->isEnabled());
    QCOMPARE(screen.findChild<QComboBox*>("sazba")->currentText(), QString("Standard"));
    // Eight digits hold a time in the form hh:mm:ss.
    QCOMPARE(screen.findChild<QLCDNumber*>("LCD991")->digitCount(), 8);
    // All three buttons start disabled right after the screen opens.
    for (const char* name : {"StartBut", "StopBut", "ZauctovatBut"})
        QVERIFY2(!screen.findChild<QPushButton*>(name)->isEnabled(), name);

    // English captions come with the language switch.
    QVERIFY(translations::apply("English"));
    QCOMPARE(screen.windowTitle(), QString("Table / guest timing"));
    QCOMPARE(screen.findChild<QPushButton*>("ZauctovatBut")->text(), QString("Charge"));
    translations::apply("Czech");
    QCOMPARE(screen.windowTitle(), QString("Časování stolu / hosta"));

    // OK hides the screen and calls onOk exactly once.
    testsupport::click(screen.findChild<QPushButton*>("OKBut"));
    QVERIFY(screen.isHidden());
    QCOMPARE(oks, 1);
}

QTEST_MAIN(TestTimers)
#include "tst_timers.moc"
