// The day closing as the administrator meets it in the whole program: the mirror screen from
// the main window, the detailed closing and back, the day closed from there, the main
// window's counters starting the new day at zero, and the statistics screen's days.

#include "Announcer.h"
#include "DetailedClosingScreen.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "MirrorScreen.h"
#include "ScreenRegistry.h"
#include "ScreenTestSupport.h"
#include "Session.h"
#include "StatisticsScreen.h"
#include "TestSupport.h"
#include "UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QLCDNumber>
#include <QPushButton>
#include <QTest>
#include <memory>

using testsupport::crlfLines;

// One walk from the main window through the mirror and detailed closing screens to closing the day
// and opening statistics.
class TestClosingWiring : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::answerDialogsInCzech(); }
    void cleanup() { testsupport::restoreDialogs(); }
    void closingTheDayFromTheDetailedClosing();
};

void TestClosingWiring::closingTheDayFromTheDetailedClosing() {
    testsupport::TempDir dir;
    testsupport::TempDir temp;
    testsupport::writeFile(dir.file("orvclients.dat"), {});
    // Day 7 is current; the item costs 30 and four were sold, yet the single account's total is
    // 100, and that total is what the counters show.
    testsupport::writeFile(
        dir.file("orvconfig.cfg"),
        crlfLines({"[Global]", "Lng=Czech", "Days=7", "Kat1Name=Pivo", "[Catalog]", "P_Name=Plzeň",
                   "P_Price=30", "P_Count=9", "[Category1]", "Item1Name=P", "[Day7]", "P_Sell=4"}));
    testsupport::writeFile(
        dir.file("orvsold.dat"),
        crlfLines({"[Day7]", "Accounts=1", "Account1_Client=Bar", "Account1_Items=4",
                   "Account1_Item1=P", "Account1_Item2=P", "Account1_Item3=P", "Account1_Item4=P",
                   "Account1_Total=100"}));
    QDir::setCurrent(dir.path());
    Session session;
    Announcer announcer;
    announcer.stopFlushTimer();
    ScreenRegistry screens(session, announcer);
    MainWindow* main = screens.mainWindow();
    // The first tick does the start-up; the one after login refreshes the counters to the day's
    // 100.
    main->Timer1Timer(); // start-up
    Rights all;
    // Every right is granted, so no screen on the way is refused.
    all.values.fill(true);
    session.login("ADMIN", all);
    MirrorScreen* mirror = screens.mirror();
    DetailedClosingScreen* closing = screens.detailedClosing();
    QCOMPARE(screens.byForm("TForm8"), static_cast<QWidget*>(mirror));
    QCOMPARE(screens.byForm("TForm22"), static_cast<QWidget*>(closing));
    mirror->report().tempDirectory = temp.path();
    main->Timer1Timer();
    QCOMPARE(main->trzba->value(), 100.0);

    main->show();
    testsupport::click(main->ZrcadloBut);
    QVERIFY(mirror->isVisible());
    QCOMPARE(mirror->AktualniTrzba->intValue(), 100);
    testsupport::click(mirror->PodrobnaUzaverkaBut);
    QVERIFY(closing->isVisible());
    QVERIFY(!mirror->isVisible());
    QCOMPARE(closing->pokladna->intValue(), 100);
    const QDir mirrors(dir.file("Mirrors"));
    // Opening the detailed closing writes one report into Mirrors.
    QCOMPARE(mirrors.entryList({"Report *.html"}, QDir::Files).size(), 1);

    // The closing button lives on tab 2.
    testsupport::chooseTab(closing->PageControl1, 2);
    testsupport::click(closing->UzaverkaBut);
    QVERIFY(mirror->isVisible());
    QVERIFY(!closing->isVisible());
    // Closing moves Days from 7 to 8 and adds two more reports, three in all, then returns to the
    // mirror screen showing day 8.
    QCOMPARE(IniFile(dir.file("orvconfig.cfg")).readInteger("Global", "Days", 0), 8);
    QCOMPARE(mirrors.entryList({"Report *.html"}, QDir::Files).size(), 3);
    QCOMPARE(mirror->AktualniDen->intValue(), 8);

    testsupport::click(mirror->OKBut);
    QVERIFY(main->isVisible());
    // A tick after the closing shows the new day's sales and guest counters at zero.
    main->Timer1Timer();
    QCOMPARE(main->trzba->value(), 0.0);
    QCOMPARE(main->hostu->value(), 0.0);

    testsupport::click(main->StatistikyBut);
    StatisticsScreen* statistics = screens.statistics();
    QVERIFY(statistics->isVisible());
    // Days 1 to 8 are listed, with the new day selected.
    QCOMPARE(statistics->den->count(), 8);
    QCOMPARE(statistics->den->currentText(), QString("8"));
}

QTEST_MAIN(TestClosingWiring)
#include "tst_closingwiring.moc"
