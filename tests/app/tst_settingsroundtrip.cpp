// The settings screen in the whole wired program: an administrator changes guest buttons,
// taxes, currency and a gift, sees them on the accounts and pay screens, backs up, resets to
// the empty data set (the program starts itself again), restores the backup and finds
// everything back. And the nightly backup that the clock runs at midnight.

#include "AccountsScreen.h"
#include "Announcer.h"
#include "DataDirLock.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "PayScreen.h"
#include "ProgramRestart.h"
#include "ReceiptScreen.h"
#include "ScreenRegistry.h"
#include "ScreenTestSupport.h"
#include "Session.h"
#include "SettingsScreen.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "WiredProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLCDNumber>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using testsupport::crlfLines;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Records the restart instead of starting a program, and whether the new copy would find the
// data directory held by an ending copy (and so wait for it rather than refuse to start).
struct RecordingRestart : ProgramRestart {
    QStringList* started;
    explicit RecordingRestart(QStringList* list) : started(list) {}
    bool start(const QString& workingDirectory) override {
        DataDirLock next(workingDirectory);
        const bool waits = !next.acquire(0) && next.holderIsEnding();
        started->append(workingDirectory + (waits ? "" : " (not waiting for the ending copy)"));
        return true;
    }
};

// One run of the program over a data directory, started and ticked by hand.
struct Run {
    Run(const QString& dir, QStringList* restarts) {
        QDir::setCurrent(dir);
        lock = std::make_unique<DataDirLock>(dir);
        if (!ScreenRegistry::claimDataDirectory(*lock))
            qFatal("the data directory is in use");
        announcer.stopFlushTimer();
        screens = std::make_unique<ScreenRegistry>(session, announcer);
        screens->setProgramRestart(std::make_unique<RecordingRestart>(restarts));
        screens->setDataDirLock(lock.get());
        main()->now = [this] { return clock; };
        main()->Timer1Timer();
    }
    MainWindow* main() const { return screens->mainWindow(); }
    SettingsScreen* settings() const { return screens->settings(); }
    PayScreen* pay() const { return static_cast<PayScreen*>(screens->byForm("TForm3")); }
    template <class T> T* inSettings(const QString& name) const {
        T* w = settings()->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QString hostCaption(int n) const {
        return screens->accounts()->findChild<QPushButton*>(QString("host%1").arg(n))->text();
    }
    void loginAs(const QString& user, const QString& password) {
        auto* login = static_cast<LoginWindow*>(screens->byForm("TForm15"));
        main()->show();
        testsupport::click(main()->loginbut);
        testsupport::typeInto(login->user, user);
        testsupport::typeInto(login->PIN, password);
        testsupport::click(login->okbut);
        // ADMIN on its default password is asked for a new one; these runs put it off.
        if (user == "ADMIN" && password == "vemlo")
            QCOMPARE(dialogs::takeShown(), testsupport::askedForAdminPassword());
    }
    void openSettings(int tab) {
        main()->show();
        testsupport::click(main()->NastaveniBut);
        QVERIFY(settings()->isVisible());
        QApplication::setActiveWindow(settings());
        testsupport::chooseTab(settings()->PageControl1, tab);
    }
    void clickInSettings(const QString& name) { testsupport::click(inSettings<QPushButton>(name)); }

    std::unique_ptr<DataDirLock> lock;
    Session session;
    Announcer announcer;
    std::unique_ptr<ScreenRegistry> screens;
    QDateTime clock{QDate(2026, 12, 12), QTime(10, 15, 7)};
};

void makeDataDirectory(const QString& dir) {
    testsupport::copyDemoBar(dir);
    QCOMPARE(QProcess::execute("cp", {"-r", testsupport::sourceDir() + "/data/Help",
                                      testsupport::sourceDir() + "/data/Templates", dir}),
             0);
}

} // namespace

class TestSettingsRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::answerDialogsInCzech(); }
    void cleanup() { testsupport::restoreDialogs(); }
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }

    void changeBackUpResetRestore();
    void nightlyBackupAtMidnight();
    void secondCopyOnOneDataDirectoryEnds();

private:
    TempDir m_config;
};

void TestSettingsRoundTrip::changeBackUpResetRestore() {
    TempDir dir;
    TempDir backup;
    makeDataDirectory(dir.path());
    QStringList restarts;
    const QString gift = "2099000000011";
    {
        Run run(dir.path(), &restarts);
        run.loginAs("ADMIN", "vemlo");
        // The administrator gives itself the discount right first, and logs in again.
        run.openSettings(1);
        auto* users = run.inSettings<QListWidget>("UserList");
        testsupport::clickRow(users, 0);
        testsupport::tick(run.inSettings<QCheckBox>("Right_Sales"));
        run.clickInSettings("OKBut");
        run.loginAs("ADMIN", "vemlo");

        run.openSettings(6);
        testsupport::typeInto(run.inSettings<QLineEdit>("Host1"), "Zahrádka");
        testsupport::chooseTab(run.settings()->PageControl1, 5);
        testsupport::typeInto(run.inSettings<QSpinBox>("Tax1"), "15");
        testsupport::typeInto(run.inSettings<QLineEdit>("CurrencyName"), "EUR");
        testsupport::chooseTab(run.settings()->PageControl1, 10);
        QLineEdit* slot2 = run.inSettings<QLineEdit>("Present2");
        QVERIFY(slot2->isEnabled());
        testsupport::click(slot2);
        QTRY_VERIFY(slot2->hasFocus());
        testsupport::typeInto(slot2, gift);
        QLineEdit* giftName = run.inSettings<QLineEdit>("GiftName");
        testsupport::click(giftName);
        QTRY_VERIFY(giftName->hasFocus());
        testsupport::typeInto(giftName, "Káva zdarma");
        for (int i = 0; i < 3; ++i)
            run.clickInSettings("GiftCountPlus");
        run.clickInSettings("UlozitDarekBut");
        run.clickInSettings("OKBut");
        QVERIFY(!run.settings()->isVisible());

        // The accounts screen and the pay screen show the changes.
        testsupport::click(run.main()->UcetBut);
        QCOMPARE(run.hostCaption(1), QString("Zahrádka"));
        run.pay()->openFor("Stůl 2");
        QCOMPARE(run.pay()->findChild<QPushButton*>("darek2")->text(), QString("Káva zdarma"));
        testsupport::click(run.pay()->TiskUctenkyBut);
        auto* receipt = static_cast<ReceiptScreen*>(run.screens->byForm("TForm13"));
        const QString text = receipt->Nahled->toPlainText();
        QVERIFY2(text.contains("EUR") && !text.contains("Kč"), qPrintable(text));
        QVERIFY2(text.contains("DPH: 15% ("), qPrintable(text));
        receipt->hide();
        run.pay()->hide();
        run.screens->accounts()->hide();

        // Back up, then reset: the program ends and is started again in the data directory.
        run.openSettings(0);
        testsupport::typeInto(run.inSettings<QLineEdit>("BackupDir"), backup.file("zaloha"));
        run.clickInSettings("ZalohovatBut");
        testsupport::chooseTab(run.settings()->PageControl1, 7);
        run.clickInSettings("ResetBut");
        QCOMPARE(restarts, QStringList{dir.prefix()});
        QCOMPARE(run.main()->runState(), QString("KONEC"));
        QVERIFY(!run.settings()->isVisible());
        QCOMPARE(
            dialogs::takeShown(),
            (QStringList{"message: Zálohování, nebo obnova byla dokončena.",
                         "question: Jste si jistý? Tato funkce odstraní všechna data ze systému a "
                         "nastaví systém do základního (prázdného) nastaveni!",
                         "message: OK. System restarting.."}));
    }
    {
        // The new instance: the empty data set, with users and passwords as they were.
        Run run(dir.path(), &restarts);
        run.loginAs("ADMIN", "vemlo");
        QCOMPARE(run.session.currentUser(), QString("ADMIN"));
        QVERIFY(run.session.has(Right::Sales));
        testsupport::click(run.main()->UcetBut);
        QCOMPARE(run.hostCaption(1), QString("--"));
        run.screens->accounts()->hide();
        run.openSettings(0);
        QCOMPARE(run.inSettings<QLineEdit>("Host1")->text(), QString("--"));
        QCOMPARE(run.inSettings<QLineEdit>("CurrencyName")->text(), QString("Kč"));

        testsupport::typeInto(run.inSettings<QLineEdit>("BackupDir"), backup.file("zaloha"));
        run.clickInSettings("ObnovitBut");
        QCOMPARE(run.inSettings<QLineEdit>("Host1")->text(), QString("Zahrádka"));
        QCOMPARE(run.session.settings().currencyName, QString("EUR"));
        QCOMPARE(run.session.settings().taxes[0], 15);
        run.clickInSettings("OKBut");

        testsupport::click(run.main()->UcetBut);
        QCOMPARE(run.hostCaption(1), QString("Zahrádka"));
        run.pay()->openFor("Stůl 2");
        QCOMPARE(run.pay()->findChild<QPushButton*>("darek2")->text(), QString("Káva zdarma"));
        QCOMPARE(run.pay()->LEDUhradit->intValue(), 385);
        run.pay()->hide();
        run.screens->accounts()->hide();
    }
}

// With AutoBackup on, the clock passing midnight backs the data up into BackUps/<date> 0/
// once, without showing the settings screen.
void TestSettingsRoundTrip::nightlyBackupAtMidnight() {
    TempDir dir;
    makeDataDirectory(dir.path());
    QByteArray config = readFile(dir.file("orvconfig.cfg"));
    config.replace("AutoBackup=0", "AutoBackup=1");
    writeFile(dir.file("orvconfig.cfg"), config);
    QStringList restarts;
    Run run(dir.path(), &restarts);
    QVERIFY(run.session.settings().autoBackup);
    dialogs::takeShown();
    for (const char* at :
         {"2026-12-12T23:59:59.600", "2026-12-13T00:00:00.700", "2026-12-13T00:00:01.600"}) {
        run.clock = QDateTime::fromString(QLatin1String(at), Qt::ISODateWithMs);
        run.main()->Timer1Timer();
    }
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Zálohování, nebo obnova byla dokončena."});
    QVERIFY(!run.settings()->isVisible());
    QCOMPARE(readFile(dir.file("BackUps/13.12.2026 0/orvsold.dat")),
             readFile(dir.file("orvsold.dat")));
    QVERIFY(QFileInfo::exists(dir.file("BackUps/13.12.2026 0/security.dat")));
}

// A second copy started on a data directory in use says so and must end; the running copy's
// files are untouched.
void TestSettingsRoundTrip::secondCopyOnOneDataDirectoryEnds() {
    TempDir dir;
    makeDataDirectory(dir.path());
    QStringList restarts;
    Run run(dir.path(), &restarts);
    const QByteArray config = readFile(dir.file("orvconfig.cfg"));
    dialogs::takeShown();
    DataDirLock second(dir.path());
    QVERIFY(!ScreenRegistry::claimDataDirectory(second));
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("message: Datový adresář " + dir.path() +
                                 " už používá jiná spuštěná kopie programu Orvana (proces " +
                                 QString::number(QCoreApplication::applicationPid()) + ")"),
             qPrintable(shown[0]));
    QCOMPARE(readFile(dir.file("orvconfig.cfg")), config);
}

QTEST_MAIN(TestSettingsRoundTrip)
#include "tst_settingsroundtrip.moc"
