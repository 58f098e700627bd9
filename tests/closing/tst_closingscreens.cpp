// The mirror, detailed closing and statistics screens through their controls, on real files:
// the daily report and the day closing, counting stock and cash, the PDF reports with their
// preview, and the e-mail and print hand-offs.

#include "Announcer.h"
#include "Context.h"
#include "DetailedClosingScreen.h"
#include "IniFile.h"
#include "MirrorScreen.h"
#include "PdfPreview.h"
#include "PdfPrinter.h"
#include "PdfText.h"
#include "ScreenTestSupport.h"
#include "Session.h"
#include "StatisticsScreen.h"
#include "TakingsChart.h"
#include "TestSupport.h"
#include "UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLCDNumber>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

using testsupport::crlfLines;

namespace {

// Fixed clock for every report built here, so names and announcements can be checked exactly. For
// example, the PDF name ends in "12 12 2026 22 05 09 007" and the closing announcement gives 22
// hours and 5 minutes.
const QDateTime kNow(QDate(2026, 12, 12), QTime(22, 5, 9, 7));

// Day 3; category 1 "Pivo" with P and L, category 2 "Jídlo" with G; sold today: P 2, L 1.
QStringList configLines(int day = 3) {
    // The day number sets both Global Days and the name of the section holding the day's sales, so
    // passing 7 gives a [Day7] section. Category 1 holds the slots P, "--x", an empty one and L.
    // The screens list "--x" but skip the empty slot.
    return {"[Global]",        "Days=" + QString::number(day),
            "Kat1Name=Pivo",   "Kat2Name=Jídlo",
            "[Catalog]",       "P_Name=Plzeň",
            "P_Price=30",      "P_Count=48",
            "L_Name=Limonáda", "L_Price=45",
            "L_Count=20",      "G_Name=Guláš",
            "G_Price=90",      "G_Count=5",
            "[Category1]",     "Item1Name=P",
            "Item2Name=--x",   "Item3Name=",
            "Item4Name=L",     "[Category2]",
            "Item1Name=G",     "[Day" + QString::number(day) + "]",
            "P_Sell=2",        "L_Sell=1"};
}

// Day 3: 120 and 45.
QStringList journalLines() {
    // No account carries a Total key, so each one is valued at catalog prices: P + G = 30 + 90 and
    // L = 45, for 165 over 2 accounts.
    return {"[Day3]",           "Accounts=2",       "Account1_Client=Stůl 1", "Account1_Items=2",
            "Account1_Item1=P", "Account1_Item2=G", "Account2_Client=Bar",    "Account2_Items=1",
            "Account2_Item1=L"};
}

// Records the path of each file sent to print instead of printing it, so the statistics test can
// check what the print button handed over. The second argument is ignored.
struct RecordingPrinter : PdfPrinter {
    QStringList printed;
    void printFile(const QString& path, const QString&) override { printed << path; }
};

// Builds a data folder and a separate temporary folder, a session over them and a context for the
// screens. The context member is declared after session and announcer, so both exist when it is
// built from them.
struct Bar {
    testsupport::TempDir dir;
    testsupport::TempDir temp;
    Session session;
    Announcer announcer;
    Context context{session, announcer, {}};
    // Counts calls to the shell's showMainWindow hook, which the constructor points here.
    int mainShown = 0;
    // The answer the installed responder gives to every text prompt. Tests set it before the
    // double-click that asks for a number.
    std::optional<QString> nextInput;

    // Both files are written in CRLF lines, and the Mirrors folder is made, before the session is
    // pointed at the folder.
    Bar(const QStringList& config = configLines(), const QStringList& journal = journalLines()) {
        testsupport::writeFile(dir.file("orvconfig.cfg"), crlfLines(config));
        testsupport::writeFile(dir.file("orvsold.dat"), crlfLines(journal));
        QDir().mkpath(dir.file("Mirrors"));
        session.setDataDir(DataDir(dir.prefix()));
        announcer.stopFlushTimer();
        context.shell.showMainWindow = [this] { ++mainShown; };
        testsupport::answerDialogsInCzech();
        // The first handler answers yes to every dialog kind. The second returns whatever
        // nextInput holds at the moment of the prompt.
        dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; },
                               [this](const QString&, const QString&) { return nextInput; }});
    }
    // Puts the dialogs back as they were, so the responder capturing this fixture does not outlive
    // it.
    ~Bar() { testsupport::restoreDialogs(); }

    // Only "Report *.html" files are counted, so the FullReport PDFs written to the same folder
    // never change the count.
    QStringList mirrors() const {
        return QDir(dir.file("Mirrors")).entryList({"Report *.html"}, QDir::Files);
    }
    // A new IniFile is made on each call, so every check reads the file after the action under
    // test, not an earlier copy.
    IniFile config() const { return IniFile(dir.file("orvconfig.cfg")); }
    // Fixes the clock and the temporary folder of the mirror's report, so orvout.html lands in
    // bar.temp. Call it before the first show or compute.
    void prepare(MirrorScreen& mirror) {
        mirror.report().now = [] { return kNow; };
        mirror.report().tempDirectory = temp.path();
    }
};

int lcd(const QLCDNumber* display) {
    return display->intValue();
}

// Selects by clicking the row, as a user would.
void select(QListWidget* list, int row) {
    testsupport::clickRow(list, row);
}

} // namespace

class TestClosingScreens : public QObject {
    Q_OBJECT

private slots:
    void mirrorComputesAndShowsTheReport();
    void mirrorDisplaysFollowTheFilesWithoutWriting();
    void mirrorTellsAnUnreadableJournalOnce();
    void mirrorClosesTheDay();
    void mirrorPrintOpensTheBrowser();
    void mirrorReportInAPrivateFolder();
    void detailedClosingShowsTheDay();
    void countingItems();
    void agreeOnTheLastItemStaysThere();
    void countingStoresTheFiguresOfItsMoment();
    void countingIsRefusedWithoutItemOrNumber_data();
    void countingIsRefusedWithoutItemOrNumber();
    void cashAgreedGoesToTheReport();
    void reportWithPreviewAndMail();
    void reportThatCannotBeSavedSaysWhy();
    void statisticsScreen();
};

// Ticking ShowItems before computing makes the report include product lines. Without it, the
// "Product: P Price: 30" line checked below would be missing, as the items-off case of the daily
// report test shows. The figures follow journalLines: day 3, 2 accounts and 120 + 45 = 165.
void TestClosingScreens::mirrorComputesAndShowsTheReport() {
    Bar bar;
    MirrorScreen mirror(bar.context);
    bar.prepare(mirror);
    mirror.show();
    testsupport::tick(mirror.ShowItems);
    QVERIFY(mirror.ShowItems->isChecked());
    testsupport::click(mirror.SpocitatBut);
    // The three displays show the day, the number of accounts and the takings: 3, 2 and 165 for
    // journalLines.
    QCOMPARE(lcd(mirror.AktualniDen), 3);
    QCOMPARE(lcd(mirror.AktualneHostu), 2);
    QCOMPARE(lcd(mirror.AktualniTrzba), 165);
    // The browser shows the temporary orvout.html, not the dated copy in Mirrors.
    QCOMPARE(mirror.Prohlizec->source().toLocalFile(), bar.temp.file("orvout.html"));
    const QString shown = mirror.Prohlizec->toPlainText();
    QVERIFY2(shown.contains("Host Name: Stůl 1"), qPrintable(shown));
    QVERIFY(shown.contains("Product: P Price: 30"));
    QVERIFY(shown.contains("TOTAL ALL ACCOUNTS: 165"));
    // Each compute writes exactly one dated copy into Mirrors.
    QCOMPARE(bar.mirrors().size(), 1);
}

// A third account with only a Total of 10 makes the takings 165 + 10 = 175. A Total of 1234402
// then makes 1234567, seven digits. The config bytes are kept first so the end can prove the
// refresh never wrote to them.
void TestClosingScreens::mirrorDisplaysFollowTheFilesWithoutWriting() {
    Bar bar;
    MirrorScreen mirror(bar.context);
    bar.prepare(mirror);
    const QByteArray config = testsupport::readFile(bar.dir.file("orvconfig.cfg"));
    mirror.show();
    QCOMPARE(lcd(mirror.AktualniTrzba), 165);
    // Another payment: the displays follow within a second.
    IniFile journal(bar.dir.file("orvsold.dat"));
    journal.writeInteger("Day3", "Accounts", 3);
    journal.writeString("Day3", "Account3_Total", "10");
    journal.commit();
    // The timeout is 3000 ms, which leaves room for the refresh beyond a single tick.
    QTRY_COMPARE_WITH_TIMEOUT(lcd(mirror.AktualniTrzba), 175, 3000);
    QCOMPARE(lcd(mirror.AktualneHostu), 3);
    // Takings wider than the display are shown whole, never cut to their last digits.
    journal.writeString("Day3", "Account3_Total", "1234402");
    journal.commit();
    QTRY_COMPARE_WITH_TIMEOUT(lcd(mirror.AktualniTrzba), 1234567, 3000);
    // A digit count of at least 7, with checkOverflow false, proves the whole 1234567 fits the
    // display.
    QVERIFY(mirror.AktualniTrzba->digitCount() >= 7);
    QVERIFY(!mirror.AktualniTrzba->checkOverflow(1234567));
    // Timer mode writes nothing.
    QVERIFY(bar.mirrors().isEmpty());
    QVERIFY(!QFile::exists(bar.temp.file("orvout.html")));
    QCOMPARE(testsupport::readFile(bar.dir.file("orvconfig.cfg")), config);
}

// A folder named orvsold.dat makes the journal unreadable. Waiting 2300 ms lets the refresh run
// more than once, yet exactly one error dialog may appear, and it must name the file.
void TestClosingScreens::mirrorTellsAnUnreadableJournalOnce() {
    Bar bar;
    QFile::remove(bar.dir.file("orvsold.dat"));
    QVERIFY(QDir().mkpath(bar.dir.file("orvsold.dat")));
    MirrorScreen mirror(bar.context);
    // Drains dialogs left from before, so only those shown after show() are counted.
    dialogs::takeShown();
    mirror.show();
    QTest::qWait(2300);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("orvsold.dat"),
             qPrintable(shown[0]));
}

void TestClosingScreens::mirrorClosesTheDay() {
    QStringList journal = journalLines();
    // The journal section is renamed so it matches the day 7 set in the config.
    journal[0] = "[Day7]";
    Bar bar(configLines(7), journal);
    MirrorScreen mirror(bar.context);
    bar.prepare(mirror);
    mirror.show();
    // The quick closing raises Days to 8 and zeroes all three displays and takings(). It writes
    // two dated copies, one for the closed day and one for the new day. The announcement takes its
    // time from the fixed clock set by prepare.
    testsupport::click(mirror.RychlaUzaverkaBut);
    QCOMPARE(bar.config().readInteger("Global", "Days", 0), 8);
    QCOMPARE(lcd(mirror.AktualniDen), 8);
    QCOMPARE(lcd(mirror.AktualneHostu), 0);
    QCOMPARE(lcd(mirror.AktualniTrzba), 0);
    QCOMPARE(mirror.takings(), qint64(0));
    QCOMPARE(bar.mirrors().size(), 2);
    QCOMPARE(bar.announcer.lastText(), QString("den byl uzavřen v 22 hodin a 5 minut"));
    QVERIFY(mirror.Prohlizec->toPlainText().contains("Day number: 8."));
}

void TestClosingScreens::mirrorPrintOpensTheBrowser() {
    Bar bar;
    MirrorScreen mirror(bar.context);
    bar.prepare(mirror);
    QStringList opened;
    // Replaces the browser launch with one that records the path and reports success.
    mirror.openInBrowser = [&](const QString& path) {
        opened << path;
        return true;
    };
    mirror.show();
    // Printing before any compute opens nothing and shows one dialog instead.
    testsupport::click(mirror.TiskBut);
    QVERIFY(opened.isEmpty()); // nothing built yet: said so
    QCOMPARE(dialogs::takeShown().size(), 1);
    testsupport::click(mirror.SpocitatBut);
    testsupport::click(mirror.TiskBut);
    QCOMPARE(opened, QStringList{bar.temp.file("orvout.html")});
    QCOMPARE(bar.announcer.lastText(),
             QString("nyní je zobrazen výstup. pro tisk stiskněte klávesy kontrol a pé."));
}

// As the program runs, without a folder set by the test: the report goes to a folder of the
// process's own, which a name planted in the shared temporary folder cannot block; the screen
// shows it and "Tisk" opens it.
void TestClosingScreens::mirrorReportInAPrivateFolder() {
    Bar bar;
    // TMPDIR is saved first. The scope guard puts it back on every exit, including the early
    // return of a failed QVERIFY, so later tests see the usual temporary folder.
    const std::optional<QByteArray> tmpdirBefore =
        qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
    const auto restoreTmpdir = qScopeGuard([&] {
        if (tmpdirBefore)
            qputenv("TMPDIR", *tmpdirBefore);
        else
            qunsetenv("TMPDIR");
    });
    // prepare is not called, so the report keeps its default folder, which lies under the TMPDIR
    // set here.
    qputenv("TMPDIR", QFile::encodeName(bar.temp.path()));
    QVERIFY(QDir().mkpath(bar.temp.file("orvout.html"))); // another account was there first
    MirrorScreen mirror(bar.context);
    mirror.report().now = [] { return kNow; };
    QStringList opened;
    mirror.openInBrowser = [&](const QString& path) {
        opened << path;
        return true;
    };
    mirror.show();
    dialogs::takeShown();
    testsupport::click(mirror.SpocitatBut);
    // No dialog at all: the folder planted under the report's name did not stop the report.
    QCOMPARE(dialogs::takeShown(), QStringList());
    const QString shownFile = mirror.Prohlizec->source().toLocalFile();
    const QFileInfo info(shownFile);
    QCOMPARE(info.fileName(), QString("orvout.html"));
    QVERIFY(info.isFile());
    // The shown file's folder must be a direct child of the temporary folder, so its parent's path
    // equals temp.
    QCOMPARE(QFileInfo(info.absolutePath()).absolutePath(),
             QFileInfo(bar.temp.path()).absoluteFilePath());
    // The group and other bits of the report's folder must all be zero, leaving access to the
    // owner only.
    QCOMPARE(int(QFileInfo(info.absolutePath()).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                  QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)),
             0);
    QVERIFY(mirror.Prohlizec->toPlainText().contains("TOTAL ALL ACCOUNTS: 165"));
    testsupport::click(mirror.TiskBut);
    QCOMPARE(opened, QStringList{shownFile});
    // The planted folder is still there, untouched.
    QVERIFY(QFileInfo(bar.temp.file("orvout.html")).isDir());
}

void TestClosingScreens::detailedClosingShowsTheDay() {
    Bar bar;
    MirrorScreen mirror(bar.context);
    bar.prepare(mirror);
    DetailedClosingScreen closing(bar.context);
    // Wires the closing screen to the mirror's full compute. If the compute fails the screen gets
    // nullopt, otherwise the mirror's takings, 165 here.
    closing.computeDay = [&]() -> std::optional<qint64> {
        if (!mirror.compute())
            return std::nullopt;
        return mirror.takings();
    };
    // Tab 2 is chosen before showing, to prove that show() returns to the first tab.
    closing.PageControl1->setCurrentIndex(2);
    closing.show();
    QCOMPARE(closing.PageControl1->currentIndex(), 0);
    // Showing writes a daily-report copy through the mirror's full compute.
    QCOMPARE(bar.mirrors().size(), 1);
    QCOMPARE(lcd(closing.pokladna), 165);
    // The category list has 10 rows even though only two category names are configured. Row 1
    // carries the second name.
    QCOMPARE(closing.karta->count(), 10);
    QCOMPARE(closing.karta->item(1)->text(), QString("Jídlo"));
    // With no category selected, both category buttons are disabled.
    QVERIFY(!closing.PredchoziKategorieBut->isEnabled());
    QVERIFY(!closing.DalsiKategorieBut->isEnabled());

    select(closing.karta, 0);
    // The empty Item3 slot is skipped, while "--x" is listed although the catalog has no record
    // for it.
    QCOMPARE(testsupport::listed(closing.zbozi), (QStringList{"P", "--x", "L"}));
    QVERIFY(!closing.PredchoziKategorieBut->isEnabled());
    QVERIFY(closing.DalsiKategorieBut->isEnabled());
    // The next-item button stays disabled until an item is selected.
    QVERIFY(!closing.DalsiZboziBut->isEnabled());
    QTest::mouseClick(closing.DalsiKategorieBut, Qt::LeftButton);
    QCOMPARE(closing.karta->currentRow(), 1);
    QCOMPARE(testsupport::listed(closing.zbozi), QStringList{"G"});
    QVERIFY(closing.PredchoziKategorieBut->isEnabled());
    QTest::mouseClick(closing.PredchoziKategorieBut, Qt::LeftButton);
    // Selecting P shows its catalog stock 48, the 2 sold on day 3 and nothing counted yet.
    select(closing.zbozi, 0);
    QCOMPARE(lcd(closing.skladem), 48);
    QCOMPARE(lcd(closing.prodano), 2);
    QCOMPARE(lcd(closing.zadano), 0);
    QVERIFY(closing.DalsiZboziBut->isEnabled());
    QVERIFY(!closing.PredchoziZboziBut->isEnabled());
}

// Double-clicking the counted display asks for a number, which the responder answers with
// nextInput. Agreeing moves the selection to the next row. Counting P again with 47 replaces its
// entry: Items stays 1, and RealyCount holds 47 beside stock 48 and sold 2.
void TestClosingScreens::countingItems() {
    Bar bar;
    DetailedClosingScreen closing(bar.context);
    closing.show();
    select(closing.karta, 0);
    select(closing.zbozi, 0);
    bar.nextInput = "46";
    QTest::mouseDClick(closing.zadano, Qt::LeftButton);
    QCOMPARE(lcd(closing.zadano), 46);
    // Agreed: the system stock is taken, stored, and the next item comes.
    QTest::mouseClick(closing.ZboziSouhlasiBut, Qt::LeftButton);
    QCOMPARE(closing.zbozi->currentRow(), 1);
    // Counted again: one entry, the last values.
    QTest::mouseClick(closing.PredchoziZboziBut, Qt::LeftButton);
    bar.nextInput = "47";
    QTest::mouseDClick(closing.zadano, Qt::LeftButton);
    const IniFile config = bar.config();
    QCOMPARE(config.readInteger("FullReport_day3", "Items", 0), 1);
    QCOMPARE(config.readString("FullReport_day3", "ProductCode1", {}), QString("P"));
    QCOMPARE(config.readInteger("FullReport_day3_data_P", "RealyCount", 0), 47);
    QCOMPARE(config.readInteger("FullReport_day3_data_P", "Count", 0), 48);
    QCOMPARE(config.readInteger("FullReport_day3_data_P", "Sell", 0), 2);
}

// L is the last row (index 2). Agreeing there without typing copies its stock of 20 into the
// counted display and into storage, and the selection does not move.
void TestClosingScreens::agreeOnTheLastItemStaysThere() {
    Bar bar;
    DetailedClosingScreen closing(bar.context);
    closing.show();
    select(closing.karta, 0);
    select(closing.zbozi, 2);
    QTest::mouseClick(closing.ZboziSouhlasiBut, Qt::LeftButton);
    QCOMPARE(closing.zbozi->currentRow(), 2);
    QCOMPARE(lcd(closing.zadano), 20);
    QCOMPARE(bar.config().readInteger("FullReport_day3_data_L", "RealyCount", 0), 20);
}

// Figures shown before the day was closed, or before more was sold, are never stored: showing
// the screen again reads them again, and storing takes those of its moment.
void TestClosingScreens::countingStoresTheFiguresOfItsMoment() {
    Bar bar;
    DetailedClosingScreen closing(bar.context);
    closing.show();
    select(closing.karta, 0);
    select(closing.zbozi, 0);
    QCOMPARE(lcd(closing.skladem), 48);
    QCOMPARE(lcd(closing.prodano), 2);
    // The day is closed and the next one sells a unit.
    IniFile config = bar.config();
    // The closing is simulated in the files: Days becomes 4, P's stock drops to 47 and Day4
    // records one P sold.
    config.writeInteger("Global", "Days", 4);
    config.writeInteger("Catalog", "P_Count", 47);
    config.writeInteger("Day4", "P_Sell", 1);
    config.commit();
    closing.hide();
    // Showing again re-reads the figures while keeping P selected.
    closing.show();
    QCOMPARE(closing.zbozi->currentItem()->text(), QString("P"));
    QCOMPARE(lcd(closing.skladem), 47);
    QCOMPARE(lcd(closing.prodano), 1);
    // One more sold while the screen is open: the agreed count is the stock of this moment.
    config = bar.config();
    config.writeInteger("Catalog", "P_Count", 46);
    config.writeInteger("Day4", "P_Sell", 2);
    config.commit();
    testsupport::click(closing.ZboziSouhlasiBut);
    const IniFile stored = bar.config();
    QCOMPARE(stored.readInteger("FullReport_day4_data_P", "RealyCount", 0), 46);
    QCOMPARE(stored.readInteger("FullReport_day4_data_P", "Count", 0), 46);
    QCOMPARE(stored.readInteger("FullReport_day4_data_P", "Sell", 0), 2);
    QVERIFY(!stored.hasSection("FullReport_day3_data_P"));
    // The keyboard chooses alike: the next item's figures are shown.
    QCOMPARE(closing.zbozi->currentItem()->text(), QString("--x"));
    QCOMPARE(lcd(closing.skladem), 0);
    QTest::keyClick(closing.zbozi, Qt::Key_Up);
    QCOMPARE(lcd(closing.skladem), 46);
}

// Each row sets whether an item is selected, the text typed at the prompt and the dialog text
// expected among those shown.
void TestClosingScreens::countingIsRefusedWithoutItemOrNumber_data() {
    QTest::addColumn<bool>("selectItem");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no item selected") << false << "5"
                                      << "message: Není vybráno žádné zboží";
    QTest::newRow("not a number") << true << "12a"
                                  << "error: '12a' není platné celé číslo";
}

void TestClosingScreens::countingIsRefusedWithoutItemOrNumber() {
    QFETCH(bool, selectItem);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Bar bar;
    DetailedClosingScreen closing(bar.context);
    closing.show();
    select(closing.karta, 0);
    if (selectItem)
        select(closing.zbozi, 0);
    // The display is preset to 9, so any change made by a refused entry would show.
    closing.zadano->display(9);
    const QByteArray before = testsupport::readFile(bar.dir.file("orvconfig.cfg"));
    dialogs::takeShown();
    bar.nextInput = typed;
    QTest::mouseDClick(closing.zadano, Qt::LeftButton);
    // Agree is clicked after the typed entry. In the no-item row both clicks must be refused. In
    // the other row the agree stores the stock, 48.
    QTest::mouseClick(closing.ZboziSouhlasiBut, Qt::LeftButton);
    const QStringList seen = dialogs::takeShown();
    QVERIFY2(seen.join('|').contains(shown), qPrintable(seen.join('|')));
    if (!selectItem) {
        QCOMPARE(lcd(closing.zadano), 9);
        QCOMPARE(testsupport::readFile(bar.dir.file("orvconfig.cfg")), before);
    } else {
        // The typed text stored nothing; only the agreed value (the second click) is stored.
        QCOMPARE(bar.config().readInteger("FullReport_day3_data_P", "RealyCount", -1), 48);
    }
}

void TestClosingScreens::cashAgreedGoesToTheReport() {
    Bar bar;
    DetailedClosingScreen closing(bar.context);
    // A stub computeDay fixes the computed cash at 165 without touching the journal.
    closing.computeDay = [] { return std::optional<qint64>(165); };
    closing.show();
    testsupport::chooseTab(closing.PageControl1, 1);
    bar.nextInput = "160";
    QTest::mouseDClick(closing.zadanapokladna, Qt::LeftButton);
    // Typing 160 stores it as RealMoney beside the computed Money of 165.
    QCOMPARE(bar.config().readString("FullReport_day3", "RealMoney", {}), QString("160"));
    QCOMPARE(bar.config().readString("FullReport_day3", "Money", {}), QString("165"));
    // Agreeing replaces RealMoney with the computed 165 and moves on to tab 2.
    QTest::mouseClick(closing.SRColorButton6, Qt::LeftButton);
    QCOMPARE(bar.config().readString("FullReport_day3", "RealMoney", {}), QString("165"));
    QCOMPARE(closing.PageControl1->currentIndex(), 2);
}

void TestClosingScreens::reportWithPreviewAndMail() {
    Bar bar;
    DetailedClosingScreen closing(bar.context);
    closing.now = [] { return kNow; };
    closing.computeDay = [] { return std::optional<qint64>(165); };
    closing.show();
    QStringList sent;
    // Sending before any report exists shows only a message.
    QTest::mouseClick(closing.OdeslatBut, Qt::LeftButton);
    QCOMPARE(dialogs::takeShown(),
             QStringList{"message: Report neexistuje. Report does not exists."});

    bar.session.settings().currencyName = "Kč";
    // These set what the report shows for the cash: 160 counted, the computed 165 in parentheses,
    // with the currency appended to each.
    closing.zadanapokladna->display(160);
    // A missing Mirrors folder is made, not an error.
    QVERIFY(QDir(bar.dir.file("Mirrors")).removeRecursively());
    QTest::mouseClick(closing.VytvoritReportBut, Qt::LeftButton);
    // The PDF name comes from the fixed clock down to the milliseconds, 007, and the file goes
    // into the Mirrors folder that was just removed.
    const QString expected = bar.dir.file("Mirrors/FullReport 12 12 2026 22 05 09 007.pdf");
    QCOMPARE(closing.lastReport(), expected);
    // Building the report switches to the preview tab, index 3, which shows its single page.
    QCOMPARE(closing.PageControl1->currentIndex(), 3);
    QCOMPARE(closing.Nahled->pageCount(), 1);
    auto doc = pdftext::open(expected);
    const QString text = pdftext::joined(pdftext::words(*doc, 0));
    QVERIFY2(text.contains("Plzeň") && text.contains("Limonáda") && text.contains("Guláš"),
             qPrintable(text));
    QVERIFY2(text.contains("Stav kasy: 160Kč (165Kč)"), qPrintable(text));
    // Every filled slot is a row, a code without a catalog record too (with an empty name).
    QCOMPARE(IniFile(bar.dir.file("report.dat")).readInteger("ReportData", "Items", 0), 4);

    // No sending yet: said plainly.
    QTest::mouseClick(closing.OdeslatBut, Qt::LeftButton);
    QVERIFY(dialogs::takeShown().join('|').contains("zatím není k dispozici"));
    // Once sendReport is set, sending hands it the path of the last report.
    closing.sendReport = [&](const QString& file) { sent << file; };
    QTest::mouseClick(closing.OdeslatBut, Qt::LeftButton);
    QCOMPARE(sent, QStringList{expected});

    // UzaverkaBut calls onCloseDay and hides the screen. back is still 0 until the later close(),
    // which then counts once, so only close() calls onBack.
    int back = 0, closed = 0;
    closing.onBack = [&] { ++back; };
    closing.onCloseDay = [&] { ++closed; };
    QTest::mouseClick(closing.UzaverkaBut, Qt::LeftButton);
    QCOMPARE(closed, 1);
    QVERIFY(!closing.isVisible());
    closing.show();
    closing.close();
    QCOMPARE(back, 1);
}

void TestClosingScreens::reportThatCannotBeSavedSaysWhy() {
    Bar bar;
    DetailedClosingScreen closing(bar.context);
    closing.show();
    // Tab 2 is chosen first, to check that a failed build leaves the screen on it.
    testsupport::chooseTab(closing.PageControl1, 2);
    // "Mirrors" is a file: no folder can be made there, whoever runs the test.
    QVERIFY(QDir(bar.dir.file("Mirrors")).removeRecursively());
    testsupport::writeFile(bar.dir.file("Mirrors"), "x");
    dialogs::takeShown();
    QTest::mouseClick(closing.VytvoritReportBut, Qt::LeftButton);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("Mirrors"), qPrintable(shown[0]));
    // A failed build keeps no report, so sending afterwards gives the same does-not-exist message
    // as before any build.
    QVERIFY(closing.lastReport().isEmpty());
    QCOMPARE(closing.PageControl1->currentIndex(), 2);
    QTest::mouseClick(closing.OdeslatBut, Qt::LeftButton);
    QCOMPARE(dialogs::takeShown(),
             QStringList{"message: Report neexistuje. Report does not exists."});
}

void TestClosingScreens::statisticsScreen() {
    // The config is on day 5. The journal has takings only for days 2 (50) and 5 (70).
    Bar bar(configLines(5), {"[Day2]", "Accounts=1", "Account1_Total=50", "[Day5]", "Accounts=1",
                             "Account1_Total=70"});
    RecordingPrinter printer;
    StatisticsScreen stats(bar.context, printer);
    stats.report().now = [] { return kNow; };
    stats.show();
    // The day list runs 1 to 5 with the current day chosen, and no report type is chosen yet.
    // Polozky is checked but cannot be changed.
    QCOMPARE(stats.den->count(), 5);
    QCOMPARE(stats.den->itemText(0), QString("1"));
    QCOMPARE(stats.den->currentText(), QString("5"));
    QCOMPARE(stats.typreportu->currentIndex(), -1);
    QCOMPARE(stats.typreportu->itemText(0), QString("Prodej"));
    QVERIFY(stats.Polozky->isChecked() && !stats.Polozky->isEnabled());
    // The chart lists every day up to the chosen one, with 0 for days that have no journal
    // section. Choosing day 2 cuts it to days 1 and 2.
    const QList<StatisticsReport::DayTakings> week{{1, 0}, {2, 50}, {3, 0}, {4, 0}, {5, 70}};
    QCOMPARE(stats.graf->days(), week);
    testsupport::choose(stats.den, "2");
    QCOMPARE(stats.graf->days(), (QList<StatisticsReport::DayTakings>{{1, 0}, {2, 50}}));

    dialogs::takeShown();
    // Without a report type, building only shows a message and writes no report.pdf, and printing
    // then hands nothing to the printer.
    testsupport::click(stats.VytvoritBut);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Je potřeba zvolit typ reportu!"});
    QVERIFY(!QFile::exists(bar.dir.file("report.pdf")));
    testsupport::click(stats.VytisknoutBut);
    QVERIFY(printer.printed.isEmpty());

    testsupport::choose(stats.typreportu, "Příjmy");
    // Ramecek is unticked before building. The page image must then not be dark at 300, 40, as
    // tested by pdftext::dark.
    testsupport::setTicked(stats.Ramecek, false);
    testsupport::click(stats.VytvoritBut);
    QCOMPARE(stats.Nahled->pageCount(), 1);
    auto doc = pdftext::open(bar.dir.file("report.pdf"));
    QVERIFY(pdftext::joined(pdftext::words(*doc, 0)).contains("Strana: 1."));
    QVERIFY(!pdftext::dark(pdftext::image(*doc, 0), 300, 40));
    // The print button hands the printer the report.pdf in the data folder.
    testsupport::click(stats.VytisknoutBut);
    QCOMPARE(printer.printed, QStringList{bar.dir.file("report.pdf")});

    QStringList sent;
    stats.sendReport = [&](const QString& file) { sent << file; };
    testsupport::click(stats.OdeslatBut);
    QCOMPARE(sent, QStringList{bar.dir.file("report.pdf")});
    // OK hides the statistics screen and shows the main window once.
    testsupport::click(stats.OKBut);
    QVERIFY(!stats.isVisible());
    QCOMPARE(bar.mainShown, 1);
}

QTEST_MAIN(TestClosingScreens)
#include "tst_closingscreens.moc"
