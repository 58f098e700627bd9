/*
 * Drives the main window of the fully wired program through its timer handler by hand, with the
 * clock replaced by a value the test sets. Each test builds a fresh temporary data directory,
 * constructs Program over it and calls tick(): the first tick moves the run state from START to
 * RUN, and later ticks act as the running clock. The tests then click buttons, send hot keys or
 * change data files, and check the screens shown, the LCD counters, the announcer's queue, the
 * dialogs recorded by dialogs::takeShown() and the files written. The tests also cover language,
 * display mode, exit, time announcements, midnight backup and damaged data files.
 */
#include "Announcer.h"
#include "Application.h"
#include "BackgroundWindow.h"
#include "Dialogs.h"
#include "EncodedForm.h"
#include "FileIo.h"
#include "IniFile.h"
#include "LineList.h"
#include "MainWindow.h"
#include "ScreenRegistry.h"
#include "ScreenTestSupport.h"
#include "Session.h"
#include "StoreError.h"
#include "TestSupport.h"
#include "Translations.h"
#include "UserInput.h"
#include "WiredProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLCDNumber>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using testsupport::crlfLines;
using testsupport::garbage;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// The whole program's windows over a temporary data directory, started by hand tick by tick.
struct Program : testsupport::WiredProgram {
    // Replaces the main window's time source with the clock member, so a test sets the time by
    // assigning clock and the handler never sees the real time.
    explicit Program(const QString& dir) : WiredProgram(dir) {
        main()->now = [this] { return clock; };
    }
    // Calls the timer's handler directly instead of waiting for Timer1 to fire, so each test
    // decides exactly how many ticks run and at what clock value.
    void tick() { main()->Timer1Timer(); }
    // Prints the display's double value with QString::number, so a whole value has no decimals:
    // 761.0 gives "761" and 0.0 gives "0".
    QString lcd(QLCDNumber* led) const { return QString::number(led->value()); }

    // Start-up time of every test; timeAnnouncements changes only its time,
    // boundariesAreCrossedNotHit replaces the whole value.
    QDateTime clock{QDate(2026, 12, 12), QTime(10, 15, 7)};
};

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // init and cleanup bracket every test, so a dialog responder installed by one test does not
    // carry into the next.
    void init() { testsupport::answerDialogsInCzech(); }
    void cleanup() { testsupport::restoreDialogs(); }

    void screensAreCreatedOnceInFormOrder();
    void firstStartInEmptyDirectory();
    void storedLanguage_data();
    void storedLanguage();
    void countersShowOpenAccounts();
    void guardedButtons_data();
    void guardedButtons();
    void menuButtonsAndHotKeys_data();
    void menuButtonsAndHotKeys();
    void desktopHotKeyWaitsForAnOpenQuestion();
    void startupErrorShowsOneBoxAtATime();
    void timeAnnouncements_data();
    void timeAnnouncements();
    void exitEndsThreeSecondsLater();
    void languageFlagsSwitchCaptionsAndStoreTheChoice();
    void displayModeToggle();
    void errorInHandlerReachesErrorBox();
    void encodedFileFromEarlierRunIsRead();
    void boundariesAreCrossedNotHit_data();
    void boundariesAreCrossedNotHit();
    void startupStoresLanguageAndExplainsUnmarkedFile();
    void activationStepWhenActiveAgain();
    void startsOnHostileFiles_data();
    void startsOnHostileFiles();
    void noDesktopBringsBackTheWindowLastUsed();
};

void TestMainWindow::screensAreCreatedOnceInFormOrder() {
    TempDir dir;
    // An empty account list is written first because a missing orvclients.dat raises an error box,
    // as errorInHandlerReachesErrorBox shows.
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    QStringList forms;
    for (const auto& e : p.screens->entries())
        forms << e.form;
    // Twenty-five forms in ascending number, with no TForm11; the order is the registry's order of
    // entries.
    QCOMPARE(forms, (QStringList{"TForm1",  "TForm2",  "TForm3",  "TForm4",  "TForm5",
                                 "TForm6",  "TForm7",  "TForm8",  "TForm9",  "TForm10",
                                 "TForm12", "TForm13", "TForm14", "TForm15", "TForm16",
                                 "TForm17", "TForm18", "TForm19", "TForm20", "TForm21",
                                 "TForm22", "TForm23", "TForm24", "TForm25", "TForm26"}));
}

void TestMainWindow::firstStartInEmptyDirectory() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    // Before the first tick nothing has started; that tick runs the start-up.
    QCOMPARE(p.main()->runState(), QString("START"));
    p.tick();
    QCOMPARE(p.main()->runState(), QString("RUN"));
    // With no stored language the start-up picks English, and the captions follow it.
    QCOMPARE(p.session.language(), QString("English"));
    QCOMPARE(translations::current(), QString("English"));
    QCOMPARE(p.main()->UcetBut->text(), QString("Accounts"));
    for (QLCDNumber* led :
         {p.main()->hostuted, p.main()->otevreno, p.main()->hostu, p.main()->trzba})
        QCOMPARE(p.lcd(led), QString("0"));
    // The data directory's prefix is the process's current directory with a trailing slash, and it
    // is compared as such.
    QCOMPARE(p.session.dataDir().prefix(), QDir::currentPath() + '/');
    // Rights are stored as CRLF lines in this fixed order, and each user's section ends with an
    // empty line.
    const QByteArray adminRights =
        "Store=1\r\nDiary=1\r\nSettings=1\r\nUserAdmin=1\r\nMirrors=1\r\nStatistics=1\r\n"
        "Accounts=1\r\nAccountPrint=1\r\nAccountGraphicPrint=1\r\nAccountDelete=1\r\n"
        "AccountSeparate=1\r\nNoDesktop=0\r\nNoStartMenu=0\r\n\r\n";
    const QByteArray guestRights =
        "Store=0\r\nDiary=1\r\nSettings=0\r\nUserAdmin=0\r\nMirrors=0\r\nStatistics=0\r\n"
        "Accounts=1\r\nAccountPrint=1\r\nAccountGraphicPrint=1\r\nAccountDelete=0\r\n"
        "AccountSeparate=1\r\nNoDesktop=0\r\nNoStartMenu=0\r\n\r\n";
    // The whole file is compared byte for byte, so the order of sections and keys and the CRLF
    // line ends must all stay as they are.
    QCOMPARE(readFile(dir.file("security.dat")),
             "[Global]\r\nUsers=2\r\nUser1=ADMIN\r\nUser2=GUEST\r\n\r\n"
             "[ADMIN]\r\nPassword=\xea\xd4\xe3\xcd\xdc\r\n" +
                 adminRights + "[GUEST]\r\nPassword=\xe8\xd0\xe8\xcc\xe2\r\n" + guestRights);
    // The mask 0x0077 keeps the group and other bits of QFileDevice::Permissions; none of them may
    // be set, leaving access to the owner alone.
    QCOMPARE(QFile::permissions(dir.file("security.dat")) & 0x0077, QFileDevice::Permissions());
    QCOMPARE(p.announcer.queue(), (QStringList{"orvana.", "systém je připraven."}));
    QVERIFY(dialogs::takeShown().isEmpty());
    // No user is logged in: every right is off.
    QCOMPARE(p.session.rights(), Rights{});
    QVERIFY(p.session.currentUser().isEmpty());
}

void TestMainWindow::storedLanguage_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("captions");
    QTest::newRow("Czech") << "Czech"
                           << "Czech";
    QTest::newRow("English") << "English"
                             << "English";
    // A stored German or unknown value leaves the captions in Czech, yet the stored value is
    // written back unchanged, as the last check shows.
    QTest::newRow("German stays German, captions unchanged") << "German"
                                                             << "Czech";
    QTest::newRow("unknown value changes nothing") << "Klingon"
                                                   << "Czech";
}

void TestMainWindow::storedLanguage() {
    QFETCH(QString, stored);
    QFETCH(QString, captions);
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    writeFile(dir.file("orvconfig.cfg"), crlfLines({"[Global]", "Lng=" + stored}));
    Program p(dir.path());
    p.tick();
    QCOMPARE(translations::current(), captions);
    QCOMPARE(IniFile(dir.file("orvconfig.cfg")).readString("Global", "Lng", {}), stored);
}

void TestMainWindow::countersShowOpenAccounts() {
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    Program p(dir.path());
    p.tick();
    // The demo bar has two open accounts totalling 761.
    QCOMPARE(p.lcd(p.main()->hostuted), QString("2"));
    QCOMPARE(p.lcd(p.main()->otevreno), QString("761"));
    // A new open account shows after the next activation.
    linelist::save(dir.file("orvclients.dat"), {"Stůl 2", "Terasa 1", "Nový"});
    // Calling the activation handler directly recounts from the file: three accounts now, and the
    // total stays 761, so the added account adds nothing to it.
    p.main()->FormActivate();
    QCOMPARE(p.lcd(p.main()->hostuted), QString("3"));
    QCOMPARE(p.lcd(p.main()->otevreno), QString("761"));
}

// The BlockStore switch lets in only the user named exactly ADMIN, and even then only with the
// Store right; "admin" in lower case is refused.
void TestMainWindow::guardedButtons_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("storeRight");
    QTest::addColumn<bool>("blockStore");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no login") << "" << false << false << false;
    QTest::newRow("right") << "GUEST" << true << false << true;
    QTest::newRow("no right") << "GUEST" << false << false << false;
    QTest::newRow("switch on, other user") << "GUEST" << true << true << false;
    QTest::newRow("switch on, ADMIN") << "ADMIN" << true << true << true;
    QTest::newRow("switch on, ADMIN without right") << "ADMIN" << false << true << false;
    QTest::newRow("switch on, admin in other case") << "admin" << true << true << false;
}

void TestMainWindow::guardedButtons() {
    QFETCH(QString, user);
    QFETCH(bool, storeRight);
    QFETCH(bool, blockStore);
    QFETCH(bool, opens);
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    p.tick();
    Rights rights;
    rights.set(Right::Store, storeRight);
    // Logs in through the session with hand-made rights instead of the login window; an empty user
    // name stands for nobody logged in.
    p.session.login(user, rights);
    AdminSwitches switches;
    switches.set(AdminSwitch::BlockStore, blockStore);
    p.session.setAdminSwitches(switches);
    p.main()->show();
    // The queue's contents so far are dropped; the check below only asks whether the store
    // announcement is among them.
    p.announcer.queue();
    QWidget* store = p.screens->byForm("TForm6");
    QWidget* notice = p.screens->byForm("TForm19");
    // Either the store opens and the main window hides, or the protected-function notice shows and
    // the main window stays.
    testsupport::click(p.main()->SkladBut);
    QCOMPARE(store->isVisible(), opens);
    QCOMPARE(notice->isVisible(), !opens);
    QCOMPARE(p.main()->isVisible(), !opens);
    QCOMPARE(p.announcer.queue().contains("správa skladu."), opens);
    // Both are hidden so that no window is left shown when the test ends.
    store->hide();
    notice->hide();
}

// Each row gives a menu button, its hot key (F2 to F9), its Czech and English captions, the form
// it opens, what is announced, and whether the main window hides; the login and settings rows
// leave it shown.
void TestMainWindow::menuButtonsAndHotKeys_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("czech");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("announcement");
    QTest::addColumn<bool>("hidesMain");
    QTest::newRow("accounts") << "UcetBut" << int(Qt::Key_F2) << "Účty"
                              << "Accounts"
                              << "TForm2"
                              << "správa účtů." << true;
    QTest::newRow("store") << "SkladBut" << int(Qt::Key_F3) << "Sklad"
                           << "Store"
                           << "TForm6"
                           << "správa skladu." << true;
    QTest::newRow("login") << "loginbut" << int(Qt::Key_F4) << "Přihlásit"
                           << "Login"
                           << "TForm15"
                           << "zadejte své přihlašovací údaje." << false;
    QTest::newRow("diary") << "DiarBut" << int(Qt::Key_F5) << "Diář"
                           << "Diary"
                           << "TForm12"
                           << "diář." << true;
    // The main window says nothing; the settings screen announces itself when it shows.
    QTest::newRow("settings") << "NastaveniBut" << int(Qt::Key_F6) << "Nastavení"
                              << "Settings"
                              << "TForm5"
                              << "nastavení." << false;
    QTest::newRow("statistics") << "StatistikyBut" << int(Qt::Key_F7) << "Statistiky"
                                << "Statistics"
                                << "TForm7"
                                << "statistika a reporty." << true;
    QTest::newRow("update") << "updatebut" << int(Qt::Key_F8) << "UpDate"
                            << "UpDate"
                            << "TForm17"
                            << "automatická aktualizace systému." << true;
    QTest::newRow("mirror") << "ZrcadloBut" << int(Qt::Key_F9) << "Zrcadlo"
                            << "Mirror"
                            << "TForm8"
                            << "zrcadlo. Účetní uzávěrka při předávání směny." << true;
}

// Every menu button carries its caption as it stands, and the button and its hot key both open
// the button's screen with its announcement. The hot key acts from the main window and as well
// from the accounts screen and the pay screen, while the main window is hidden.
void TestMainWindow::menuButtonsAndHotKeys() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, czech);
    QFETCH(QString, english);
    QFETCH(QString, form);
    QFETCH(QString, announcement);
    QFETCH(bool, hidesMain);
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    // Czech is stored so that the captions start in Czech before the switch below.
    writeFile(dir.file("orvconfig.cfg"), crlfLines({"[Global]", "Lng=Czech"}));
    Program p(dir.path());
    p.tick();
    Rights all;
    // Every right is granted, so no button ends at the protected-function notice instead of its
    // screen.
    all.values.fill(true);
    p.session.login("ADMIN", all);
    auto* b = p.main()->findChild<QPushButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), czech);
    translations::apply("English");
    QCOMPARE(b->text(), english);
    QWidget* target = p.screens->byForm(form);
    QWidget* accounts = p.screens->byForm("TForm2");
    QWidget* pay = p.screens->byForm("TForm3");
    // Each row is tried four ways: the button itself, then the hot key sent to the main window, to
    // the accounts screen and to the pay screen.
    for (const char* way :
         {"button", "key on main window", "key on accounts", "key on pay screen"}) {
        const QString how = QLatin1String(way);
        // The target starts hidden each round, so the visibility check afterwards proves that this
        // round opened it.
        target->hide();
        p.main()->show();
        QWidget* front = p.main();
        if (how.endsWith("accounts"))
            front = accounts;
        else if (how.endsWith("pay screen"))
            front = pay;
        // The main window hides when another window is in front; that window is not shown when it
        // is the target itself, since showing it would make the check below pass without the key
        // doing anything.
        if (front != p.main()) {
            p.main()->hide();
            if (front != target)
                front->show();
        }
        QApplication::setActiveWindow(front);
        // Empties the announcer so the comparison below sees only what this round added.
        p.announcer.flush();
        if (how == "button")
            testsupport::click(b);
        else
            QTest::keyClick(front, Qt::Key(key));
        QVERIFY2(target->isVisible(), way);
        // Only when the main window was in front is its visibility checked; in the other rounds it
        // was hidden by hand already.
        if (front == p.main())
            QCOMPARE(p.main()->isVisible(), !hidesMain);
        QCOMPARE(p.announcer.queue(),
                 announcement.isEmpty() ? QStringList() : QStringList{announcement});
        // Resets the windows used as fronts before the next round.
        accounts->hide();
        pay->hide();
    }
    QVERIFY(dialogs::takeShown().isEmpty());
    target->hide();
    p.screens->byForm("TForm21")->hide();
}

// A hot key grabbed from the desktop does not open a screen over an unanswered question (the
// one before a restore, say): it waits as the program's own keys do.
void TestMainWindow::desktopHotKeyWaitsForAnOpenQuestion() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    p.tick();
    Rights all;
    all.values.fill(true);
    p.session.login("ADMIN", all);
    QWidget* accounts = p.screens->byForm("TForm2");
    p.main()->show();
    {
        // An application-modal question stands open over the main window while the desktop hot key
        // arrives.
        QMessageBox question(QMessageBox::Question, "Orvana", "Jste si jistý?",
                             QMessageBox::Yes | QMessageBox::No, p.main());
        question.setWindowModality(Qt::ApplicationModal);
        question.show();
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        // Makes sure the box really is the active modal widget before the key, so the check below
        // cannot pass merely because the box was not up yet.
        QCOMPARE(QApplication::activeModalWidget(), &question);
        // systemHotKey is the entry point for keys grabbed from the desktop rather than typed into
        // a window of the program.
        p.main()->systemHotKey(Qt::Key_F2);
        QVERIFY(!accounts->isVisible());
    }
    // The question box was destroyed at the end of the block, so the same key now opens the
    // accounts screen.
    p.main()->systemHotKey(Qt::Key_F2);
    QVERIFY(accounts->isVisible());
    accounts->hide();
    p.screens->byForm("TForm21")->hide();
}

// A start-up that fails (security.dat is a folder, so the settings cannot be read) reports the
// file in the error box and tries again on a later tick; ticks that come while that box is
// open do not stack further boxes on it.
void TestMainWindow::startupErrorShowsOneBoxAtATime() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    // A directory named security.dat stands where the start-up expects a file it can read or
    // create.
    QVERIFY(QDir().mkpath(dir.file("security.dat")));
    Program p(dir.path());
    QStringList errors;
    // On every error box the responder records the text and ticks twice from inside it, as the
    // timer would while the box waits; without a guard those ticks would start again and stack
    // more boxes.
    dialogs::setResponder({[&](dialogs::Kind kind, const QString& text) {
                               if (kind == dialogs::Kind::Error) {
                                   errors << text;
                                   // The clock goes on ticking while the box is open.
                                   p.tick();
                                   p.tick();
                               }
                               return true;
                           },
                           {}});
    p.tick();
    // Exactly one box for one failing tick, despite the two nested ticks.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(dir.file("security.dat")), qPrintable(errors.first()));
    QCOMPARE(p.main()->runState(), QString("START"));
    // Once the folder is gone, the next tick starts the program.
    QVERIFY(QDir(dir.file("security.dat")).removeRecursively());
    // The directory is gone, so this tick succeeds and creates security.dat as a file, with no
    // further error.
    p.tick();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(p.main()->runState(), QString("RUN"));
    QVERIFY(QFile::exists(dir.file("security.dat")));
}

void TestMainWindow::timeAnnouncements_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("sentence");
    // Each row jumps straight from the start-up time to the row's time; only a clock standing
    // exactly on a full or half hour speaks, and one second past says nothing.
    QTest::newRow("half past") << QTime(14, 30, 0) << "Je 14 hodin a 30 minut";
    QTest::newRow("a second later") << QTime(14, 30, 1) << "";
    QTest::newRow("full hour") << QTime(14, 0, 0) << "Je 14 hodin";
    QTest::newRow("morning") << QTime(9, 0, 0) << "Je 9 hodin";
    QTest::newRow("five past midnight") << QTime(0, 5, 0) << "";
    QTest::newRow("midnight") << QTime(0, 0, 0) << "Je 0 hodin";
}

void TestMainWindow::timeAnnouncements() {
    QFETCH(QTime, time);
    QFETCH(QString, sentence);
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    p.tick();
    p.announcer.flush();
    p.clock.setTime(time);
    p.tick();
    QCOMPARE(p.announcer.queue(), sentence.isEmpty() ? QStringList() : QStringList{sentence});
    // The spoken hour has no leading zero ("Je 9 hodin"), while the clock label always shows two
    // digits per field, 09:00:00.
    QCOMPARE(p.screens->background()->hodinky->text(), time.toString("HH:mm:ss"));
}

void TestMainWindow::exitEndsThreeSecondsLater() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    bool ended = false;
    // The program's ending is replaced by a flag, so the test process is not ended.
    p.main()->links.endProgram = [&] { ended = true; };
    p.tick();
    p.main()->show();
    p.screens->background()->show();
    testsupport::click(p.main()->KonecBut);
    QVERIFY(!ended);
    QVERIFY(!p.main()->isVisible());
    QVERIFY(!p.screens->background()->isVisible());
    QVERIFY(p.announcer.queue().contains("na schledanou."));
    QCOMPARE(p.main()->runState(), QString("KONEC"));
    // Exit does not end at once: it sets Timer1 to 3000 ms and the state to KONEC, and the real
    // timer ends the program.
    QCOMPARE(p.main()->Timer1.interval(), 3000);
    QElapsedTimer waited;
    waited.start();
    // Waits with events processed so the real timer can fire; 2500 ms allows some slack below the
    // 3000 ms interval.
    QTRY_VERIFY_WITH_TIMEOUT(ended, 5000);
    QVERIFY2(waited.elapsed() >= 2500, qPrintable(QString::number(waited.elapsed())));
}

void TestMainWindow::languageFlagsSwitchCaptionsAndStoreTheChoice() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    // The EncodeTest=OK marker is present, so the start-up shows no notice about an unmarked file.
    writeFile(dir.file("orvconfig.cfg"), crlfLines({"[Global]", "EncodeTest=OK", "Lng=Czech"}));
    Program p(dir.path());
    p.tick();
    QCOMPARE(p.main()->KonecBut->text(), QString("Konec"));
    QWidget* store = p.screens->byForm("TForm6");
    p.main()->show();
    // The English flag switches the captions of the main window and of other screens, such as the
    // store's title, and writes Lng to the configuration.
    testsupport::click(p.main()->envlajka);
    QCOMPARE(p.main()->KonecBut->text(), QString("Exit"));
    QCOMPARE(store->windowTitle(), QString("Store"));
    QCOMPARE(IniFile(dir.file("orvconfig.cfg")).readString("Global", "Lng", {}),
             QString("English"));
    testsupport::click(p.main()->czvlajka);
    QCOMPARE(p.main()->KonecBut->text(), QString("Konec"));
    QCOMPARE(store->windowTitle(), QString("Sklad"));
    QCOMPARE(IniFile(dir.file("orvconfig.cfg")).readString("Global", "Lng", {}), QString("Czech"));
    // The hidden German flag only stores the choice.
    QVERIFY(p.main()->devlajka->isHidden());
    // A hidden button cannot be clicked with the mouse, so its clicked signal is emitted directly;
    // German is stored but the captions stay Czech.
    emit p.main()->devlajka->clicked();
    QCOMPARE(p.main()->KonecBut->text(), QString("Konec"));
    QCOMPARE(IniFile(dir.file("orvconfig.cfg")).readString("Global", "Lng", {}), QString("German"));
}

void TestMainWindow::displayModeToggle() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    p.tick();
    BackgroundWindow* background = p.screens->background();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Starts from the borderless state covering the whole primary screen.
    background->coverScreen();
    QVERIFY(background->isBorderless());
    p.main()->show();
    testsupport::click(p.main()->RezimBut);
    QVERIFY(!background->isBorderless());
    // The bordered mode is 60 pixels smaller each way: on a 1920×1080 screen, 1860×1020.
    QCOMPARE(background->geometry().size(), QSize(screen.width() - 60, screen.height() - 60));
    QVERIFY(p.main()->isVisible());
    testsupport::click(p.main()->RezimBut);
    QVERIFY(background->isBorderless());
    // The second click goes back to borderless at the full screen size.
    QCOMPARE(background->geometry().size(), screen.size());
    // Touching the background brings the main window back.
    background->show();
    p.main()->hide();
    testsupport::click(background->hodinky);
    QVERIFY(p.main()->isVisible());
}

// A data file that cannot be read (here orvclients.dat is missing) raises a store error in the
// handler; the error box names the file and the program goes on.
void TestMainWindow::errorInHandlerReachesErrorBox() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    p.tick();
    // The file is removed after the start-up has read it, so only the handler below meets its
    // absence.
    QFile::remove(dir.file("orvclients.dat"));
    p.main()->show();
    dialogs::takeShown();
    // Clicking the total display makes the handler read the account list; the error box begins
    // "error: " and names the full path.
    testsupport::click(p.main()->otevreno);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith("error: ") &&
                 shown.first().contains(dir.file("orvclients.dat")),
             qPrintable(shown.first()));
    // Still running: the clock ticks on and the counters work again once the file is back.
    writeFile(dir.file("orvclients.dat"), crlfLines({"X"}));
    p.tick();
    testsupport::click(p.main()->otevreno);
    QCOMPARE(p.lcd(p.main()->hostuted), QString("1"));
}

void TestMainWindow::encodedFileFromEarlierRunIsRead() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), crlfLines({"Stůl 1"}));
    const QByteArray plain =
        crlfLines({"[Global]", "EncodeTest=OK", "AutoEncoding=1", "UseSpeech=1", "Tax1=21",
                   "[Catalog]", "1_Price=40", "[Client_Stůl 1]", "Items=2", "Item1=1", "Item2=1"});
    writeFile(dir.file("orvconfig.cfg"), plain);
    // Encodes the file in place before the program starts, as an earlier run with automatic
    // encoding would have left it.
    QVERIFY(zakodovat(dir.file("orvconfig.cfg")));
    Program p(dir.path());
    p.tick();
    QVERIFY(p.session.settings().autoEncoding);
    QVERIFY(p.session.settings().useSpeech);
    QVERIFY(p.announcer.isSpeechEnabled());
    QCOMPARE(p.session.settings().taxes[0], 21);
    // The one open account holds item 1 twice at price 40, so the total is 2 × 40 = 80.
    QCOMPARE(p.lcd(p.main()->otevreno), QString("80"));
    // Automatic encoding is on: the file is encoded again between operations.
    QVERIFY(readFile(dir.file("orvconfig.cfg")) != plain);
    // Decoding lets the content be compared: the only change is Lng=English, added as the last key
    // of [Global], before [Catalog].
    QVERIFY(dekodovat(dir.file("orvconfig.cfg")));
    // The start-up's language flag stored the language it found (none: English).
    QCOMPARE(readFile(dir.file("orvconfig.cfg")),
             crlfLines({"[Global]", "EncodeTest=OK", "AutoEncoding=1", "UseSpeech=1", "Tax1=21",
                        "Lng=English", "[Catalog]", "1_Price=40", "[Client_Stůl 1]", "Items=2",
                        "Item1=1", "Item2=1"}));
    // Settings saved later switch speech as well.
    Settings quiet = p.session.settings();
    // Saving settings with speech off also turns the announcer's speech off, not only the
    // start-up's reading.
    quiet.useSpeech = false;
    p.session.setSettings(quiet);
    QVERIFY(!p.announcer.isSpeechEnabled());
}

void TestMainWindow::boundariesAreCrossedNotHit_data() {
    QTest::addColumn<QStringList>("ticks"); // after the start-up tick, ISO date and time
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<int>("backups");
    // Each row lists ticks after the start-up; a sentence or backup is expected only when
    // consecutive ticks cross a half hour, full hour or midnight.
    QTest::newRow("late tick past half past")
        << QStringList{"2026-12-12T14:29:59.970", "2026-12-12T14:30:01.020",
                       "2026-12-12T14:30:02.000"}
        << QStringList{"Je 14 hodin a 30 minut"} << 0;
    // Both ticks fall within the boundary second, yet the sentence is said once.
    QTest::newRow("two ticks in the boundary second")
        << QStringList{"2026-12-12T14:29:59.970", "2026-12-12T14:30:00.010",
                       "2026-12-12T14:30:00.990"}
        << QStringList{"Je 14 hodin a 30 minut"} << 0;
    QTest::newRow("full hour skipped over")
        << QStringList{"2026-12-12T14:59:59.500", "2026-12-12T15:00:01.500"}
        << QStringList{"Je 15 hodin"} << 0;
    QTest::newRow("no boundary") << QStringList{"2026-12-12T14:30:01.500",
                                                "2026-12-12T14:30:02.500"}
                                 << QStringList{} << 0;
    // Crossing midnight speaks the hour and runs one backup; the other rows cross no midnight and
    // run none.
    QTest::newRow("midnight skipped over")
        << QStringList{"2026-12-12T23:59:59.980", "2026-12-13T00:00:01.010",
                       "2026-12-13T00:00:02.000"}
        << QStringList{"Je 0 hodin"} << 1;
    QTest::newRow("midnight in two ticks")
        << QStringList{"2026-12-12T23:59:59.980", "2026-12-13T00:00:00.010",
                       "2026-12-13T00:00:00.990"}
        << QStringList{"Je 0 hodin"} << 1;
}

// The half hour and the midnight backup run once when the clock passes them, whether the tick
// comes a little late (the second itself is never shown) or twice within that second.
void TestMainWindow::boundariesAreCrossedNotHit() {
    QFETCH(QStringList, ticks);
    QFETCH(QStringList, sentences);
    QFETCH(int, backups);
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    // A precise timer keeps real ticks close to whole seconds, which the boundary logic is tested
    // against here.
    QVERIFY(p.main()->Timer1.timerType() == Qt::PreciseTimer);
    p.tick();
    Settings s = p.session.settings();
    // Automatic backup is switched on, and its link is replaced by a counter, so midnight shows up
    // as a count rather than a real backup.
    s.autoBackup = true;
    p.session.setSettings(s);
    int backedUp = 0;
    p.main()->links.automaticBackup = [&] { ++backedUp; };
    p.announcer.flush();
    for (const QString& at : ticks) {
        // Qt::ISODateWithMs reads the millisecond part; the validity check catches a mistyped row.
        p.clock = QDateTime::fromString(at, Qt::ISODateWithMs);
        QVERIFY(p.clock.isValid());
        p.tick();
    }
    QCOMPARE(p.announcer.queue(), sentences);
    QCOMPARE(backedUp, backups);
}

// Start-up runs the flag of the stored language, which stores it (none stored: English), and
// tells once that a file without the encoding marker stays readable although encoding is on.
void TestMainWindow::startupStoresLanguageAndExplainsUnmarkedFile() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    // The file lacks EncodeTest=OK while automatic encoding is on, which is the case the notice
    // explains.
    const QByteArray unmarked = crlfLines({"[Global]", "AutoEncoding=1", "Tax1=21"});
    writeFile(dir.file("orvconfig.cfg"), unmarked);
    Program p(dir.path());
    // The first start-up fails later on (security.dat is a folder) and is tried again.
    QVERIFY(QDir().mkpath(dir.file("security.dat")));
    p.tick();
    QVERIFY(QDir(dir.file("security.dat")).removeRecursively());
    p.tick();
    QCOMPARE(p.main()->runState(), QString("RUN"));
    const QStringList shown = dialogs::takeShown();
    // The notice is picked out by its mention of EncodeTest=OK; exactly one must be found, and it
    // must be a message naming the file.
    const QStringList notices = shown.filter("EncodeTest=OK");
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().startsWith("message: ") && notices.first().contains("orvconfig.cfg"),
             qPrintable(notices.first()));
    QCOMPARE(IniFile(dir.file("orvconfig.cfg")).readString("Global", "Lng", {}),
             QString("English"));
    // The unmarked file stays readable: Tax1 is still 21 after the start-up wrote Lng into it.
    QCOMPARE(IniFile(dir.file("orvconfig.cfg")).readInteger("Global", "Tax1", 0), 21);
    // A further running tick does not repeat the notice.
    p.tick();
    QVERIFY(dialogs::takeShown().filter("EncodeTest=OK").isEmpty());

    // A file with the marker is encoded without a word.
    TempDir marked;
    writeFile(marked.file("orvclients.dat"), {});
    writeFile(marked.file("orvconfig.cfg"),
              crlfLines({"[Global]", "EncodeTest=OK", "AutoEncoding=1"}));
    Program q(marked.path());
    q.tick();
    QVERIFY(dialogs::takeShown().filter("EncodeTest=OK").isEmpty());
    // A marked file is encoded silently: EncodeTest no longer appears in its bytes.
    QVERIFY(!readFile(marked.file("orvconfig.cfg")).contains("EncodeTest"));
}

namespace {

// True when every line of `part` stands in `whole`, in the same order.
bool keepsEveryLine(const QByteArray& whole, const QByteArray& part) {
    // Lines of part are matched in order: at advances over whole until the line is found and then
    // steps past it, so a line repeated in part needs a repeat in whole.
    const QList<QByteArray> all = fileio::splitLines(whole);
    qsizetype at = 0;
    for (const QByteArray& line : fileio::splitLines(part)) {
        while (at < all.size() && all[at] != line)
            ++at;
        // at equal to the size before the increment means the search ran off the end; with whole
        // a,b,c and part c,a, c matches at 2 leaving at at 3, and a then fails.
        if (at++ == all.size())
            return false;
    }
    return true;
}

} // namespace

void TestMainWindow::startsOnHostileFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("notice");   // the unreadable-file notice is shown
    QTest::addColumn<int>("guests");    // the open accounts counter afterwards
    QTest::addColumn<QString>("total"); // the open total afterwards
    // A readable file turned by testsupport::withWrongKey into one the program cannot decode.
    const QByteArray wrongKey = testsupport::withWrongKey(
        crlfLines({"[Global]", "EncodeTest=OK", "[Catalog]", "1_Price=45"}));
    // Account BAR holds item 1 twice; at 1_Price=45 its total is 2 × 45 = 90, and a total of 0
    // means the price was not taken.
    const QByteArray account = crlfLines({"[Client_BAR]", "Items=2", "Item1=1", "Item2=1"});
    QTest::newRow("data file of garbage")
        << QString("orvconfig.cfg") << garbage(32 * 1024) << true << 1 << QString("0");
    QTest::newRow("data file encoded with a wrong key")
        << QString("orvconfig.cfg") << wrongKey << true << 1 << QString("0");
    // The line holds 1 << 20 = 1,048,576 characters, and the keys after it are still read, giving
    // 90.
    QTest::newRow("1 MB line in the data file") << QString("orvconfig.cfg")
                                                << "[Global]\r\nTitle=" + QByteArray(1 << 20, 'x') +
                                                       "\r\n[Catalog]\r\n1_Price=45\r\n" + account
                                                << false << 1 << QString("90");
    QTest::newRow("section header without its bracket")
        << QString("orvconfig.cfg") << "[Catalog\r\n1_Price=45\r\n" + account << false << 1
        << QString("0");
    QTest::newRow("number with 40 digits")
        << QString("orvconfig.cfg")
        << crlfLines({"[Global]", "Days=1234567890123456789012345678901234567890", "[Catalog]",
                      "1_Price=1234567890123456789012345678901234567890"}) +
               account
        << false << 1 << QString("0");
    QTest::newRow("negative count")
        << QString("orvconfig.cfg")
        << crlfLines({"[Catalog]", "1_Price=45", "[Client_BAR]", "Items=-2", "Item1=1"}) << false
        << 1 << QString("0");
    // Counts no real file holds: the program starts at once and takes them as what is there.
    QTest::newRow("category list far beyond its goods")
        << QString("orvconfig.cfg")
        << crlfLines({"[Catalog]", "1_Price=45", "1_Name=Pivo", "[Category1]", "Items=2147483647",
                      "Item1Name=1"}) +
               account
        << false << 1 << QString("90");
    QTest::newRow("business day far beyond a hundred years")
        << QString("orvconfig.cfg")
        << crlfLines({"[Global]", "Days=2147483647", "[Catalog]", "1_Price=45"}) + account << false
        << 1 << QString("90");
    QTest::newRow("categories far beyond any page")
        << QString("orvconfig.cfg")
        << crlfLines({"[Global]", "Categories=2147483647", "[Catalog]", "1_Price=45"}) + account
        << false << 1 << QString("90");
    QTest::newRow("tariff list far beyond its tariffs")
        << QString("Timers.dat") << crlfLines({"[Global]", "Items=2147483647", "Item1Name=Stůl"})
        << false << 1 << QString("90");
    // A guests value of -1 skips the counter checks for this row.
    QTest::newRow("account list of garbage")
        << QString("orvclients.dat") << garbage(4096) << false << -1 << QString("");
    QTest::newRow("NUL bytes in the account list")
        << QString("orvclients.dat") << QByteArray("BAR\r\n\0\0\r\nBAR\0\r\n", 15) << false << 3
        << QString("90");
    QTest::newRow("journal of garbage")
        << QString("orvsold.dat") << garbage(32 * 1024) << false << 1 << QString("90");
}

// The program starts on a data directory holding a damaged file: it runs, shows no error, says
// so where a whole file cannot be read, and every line the file held is still in it.
void TestMainWindow::startsOnHostileFiles() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, notice);
    QFETCH(int, guests);
    QFETCH(QString, total);
    TempDir dir;
    // The baseline is one account, BAR, holding item 1 twice at 45; the row's file then overwrites
    // one of these or adds another.
    writeFile(dir.file("orvclients.dat"), crlfLines({"BAR"}));
    writeFile(dir.file("orvconfig.cfg"),
              crlfLines({"[Global]", "EncodeTest=OK", "[Catalog]", "1_Price=45", "[Client_BAR]",
                         "Items=2", "Item1=1", "Item2=1"}));
    writeFile(dir.file(file), content);
    // Clears IniFile's record of loaded files before the program starts, so content loaded for an
    // earlier row does not stand in for this row's file.
    IniFile::forgetLoadedFiles();
    dialogs::takeShown();
    Program p(dir.path());
    // The first tick runs the start-up, the second a running tick on the loaded data.
    p.tick();
    p.tick();
    QCOMPARE(p.main()->runState(), QString("RUN"));
    const QStringList shown = dialogs::takeShown();
    // No error box may appear; the only allowed message is the unreadable-file notice, which names
    // the full path.
    QVERIFY2(shown.filter("error: ").isEmpty(), qPrintable(shown.join('\n')));
    const QStringList notices = shown.filter("nelze přečíst");
    QCOMPARE(notices.size(), notice ? 1 : 0);
    if (notice)
        QVERIFY2(notices.first().contains(dir.file(file)), qPrintable(notices.first()));
    if (guests >= 0) {
        QCOMPARE(p.lcd(p.main()->hostuted), QString::number(guests));
        QCOMPARE(p.lcd(p.main()->otevreno), total);
    }
    // The file may have been rewritten, but every line the row wrote is still there in its order.
    QVERIFY(keepsEveryLine(readFile(dir.file(file)), content));
}

// The counters are brought up to date whenever the main window becomes active again, not only
// when it is shown.
void TestMainWindow::activationStepWhenActiveAgain() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    p.tick();
    p.main()->show();
    // Activating the main window counts the empty account list: 0.
    QApplication::setActiveWindow(p.main());
    QCOMPARE(p.lcd(p.main()->hostuted), QString("0"));
    QWidget* settings = p.screens->byForm("TForm5");
    settings->show();
    QApplication::setActiveWindow(settings);
    // The list changes while another window is active.
    linelist::save(dir.file("orvclients.dat"), {"Stůl 1", "Stůl 2"});
    // Only the activation runs between the change and the check; there is no show and no direct
    // handler call, and the count becomes 2.
    QApplication::setActiveWindow(p.main());
    QCOMPARE(p.lcd(p.main()->hostuted), QString("2"));
    settings->hide();
}

// A user who must not reach the desktop gets the program's window back that they last worked
// in, also when that is not the main window.
void TestMainWindow::noDesktopBringsBackTheWindowLastUsed() {
    TempDir dir;
    writeFile(dir.file("orvclients.dat"), {});
    Program p(dir.path());
    p.tick();
    Rights rights;
    rights.set(Right::Accounts, true);
    rights.set(Right::NoDesktop, true);
    // The user may open accounts but must not reach the desktop.
    p.session.login("Petr", rights);
    p.main()->show();
    testsupport::click(p.main()->UcetBut);
    QWidget* accounts = p.screens->byForm("TForm2");
    QVERIFY(accounts->isVisible());
    QVERIFY(!p.main()->isVisible());
    QApplication::setActiveWindow(accounts);
    // No active window stands for the desktop or another program having taken the focus.
    QApplication::setActiveWindow(nullptr); // another program took the desktop
    p.tick();
    // After the tick the accounts screen, the window last active, comes back, not the main window;
    // QTRY_COMPARE waits for the activation to arrive.
    QTRY_COMPARE(QApplication::activeWindow(), accounts);
    accounts->hide();
}

int main(int argc, char** argv) {
    // The program's own Application is constructed before QTest::qExec, so the widgets have their
    // application object for every test.
    Application app(argc, argv);
    TestMainWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mainwindow.moc"
