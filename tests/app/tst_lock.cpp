// The lock through the whole wired program: whatever windows are open, afterwards only the
// login window takes input, and only a correct login opens the program again.

#include "AlarmWatcher.h"
#include "Announcer.h"
#include "Application.h"
#include "BackgroundWindow.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "ScreenRegistry.h"
#include "ScreenTestSupport.h"
#include "Session.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "UserService.h"
#include "WiredProgram.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using testsupport::TempDir;

namespace {

struct Program : testsupport::WiredProgram {
    explicit Program(const QString& dir) : WiredProgram(dir) {
        main()->Timer1Timer();
        screens->background()->show();
        main()->show();
    }
    // The windows that can be seen, the background left out.
    QStringList visible() const {
        QStringList forms;
        for (const auto& e : screens->entries())
            if (e.window->isVisible() && e.form != QLatin1String("TForm16"))
                forms << e.form;
        return forms;
    }
};

} // namespace

class TestLock : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::answerDialogsInCzech(); }
    void cleanup() { testsupport::restoreDialogs(); }
    void lockLeavesOnlyTheLoginWindow_data();
    void lockLeavesOnlyTheLoginWindow();
    void noStartMenuCoversTheDesktopPanels();
};

void TestLock::lockLeavesOnlyTheLoginWindow_data() {
    QTest::addColumn<bool>("guestLogsIn");
    QTest::newRow("GUEST logged in by the lock") << true;
    QTest::newRow("GUEST's password changed: nobody") << false;
}

// With the accounts screen, a table-timer window, the pay screen, the receipt, the kitchen
// ticket, the client lists and the protected-function notice all open, the lock from the pay
// screen leaves the login window alone in front. Touching the background and the hot keys
// then open nothing; a wrong password neither; ADMIN's login brings the main window back.
void TestLock::lockLeavesOnlyTheLoginWindow() {
    QFETCH(bool, guestLogsIn);
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    if (!guestLogsIn) {
        UserService users(dir.file("security.dat"));
        users.writeDefaultFileIfMissing();
        users.saveUser("GUEST", users.rights("GUEST"), "jine");
    }
    Program p(dir.path());
    p.loginAs("ADMIN", "vemlo");
    QCOMPARE(p.session.currentUser(), QString("ADMIN"));
    p.main()->show();
    testsupport::click(p.main()->UcetBut);
    QVERIFY(p.form("TForm2")->isVisible());
    for (const char* form :
         {"TForm25", "TForm10", "TForm9", "TForm13", "TForm23", "TForm19", "TForm3"})
        p.form(form)->show();

    auto* lock = p.form("TForm3")->findChild<LockPicture*>("zamekbut");
    QVERIFY(lock);
    testsupport::doubleClick(lock);
    QCOMPARE(p.visible(), QStringList{"TForm15"});
    QVERIFY(p.screens->background()->isVisible());
    QVERIFY(p.session.isLocked());
    QCOMPARE(p.session.currentUser(), guestLogsIn ? QString("GUEST") : QString());

    // The background, its labels and the hot keys open nothing while locked.
    BackgroundWindow* background = p.screens->background();
    QTest::mouseClick(background, Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::click(background->hodinky);
    testsupport::doubleClick(background->Label1);
    for (int key : MainWindow::hotKeys())
        if (key != Qt::Key_F1 && key != Qt::Key_F4)
            QTest::keyClick(p.login(), Qt::Key(key));
    QCOMPARE(p.visible(), QStringList{"TForm15"});

    // A diary alarm while locked is told, and its diary waits for the login.
    dialogs::takeShown();
    emit p.screens->alarms().alarm("19");
    QCOMPARE(dialogs::takeShown(),
             QStringList{"message: Budík: Na tento čas byl v diáři nastaveni budík!"});
    QCOMPARE(p.visible(), QStringList{"TForm15"});

    // Only a correct login opens the program.
    testsupport::typeInto(p.login()->user, "ADMIN");
    testsupport::typeInto(p.login()->PIN, "spatne");
    testsupport::click(p.login()->okbut);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: BAD PASSWORD!"});
    QCOMPARE(p.visible(), QStringList{"TForm15"});
    testsupport::typeInto(p.login()->PIN, "vemlo");
    testsupport::click(p.login()->okbut);
    QVERIFY(!p.session.isLocked());
    QVERIFY(p.main()->isVisible());
    QVERIFY(!p.login()->isVisible());
    QVERIFY(p.form("TForm12")->isVisible());
    p.form("TForm12")->hide();
    p.form("TForm18")->hide();
    p.main()->hide();
    testsupport::click(background->hodinky);
    QVERIFY(p.main()->isVisible());
}

// A user with NoStartMenu gets the background in full-screen state over the desktop's panels,
// also after the display mode key; the next user without it gets the panels back.
void TestLock::noStartMenuCoversTheDesktopPanels() {
    TempDir dir;
    testsupport::copyDemoBar(dir.path());
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    Rights kiosk = users.rights("GUEST");
    kiosk.set(Right::NoStartMenu, true);
    users.createUser("Bar");
    users.saveUser("Bar", kiosk, "1111");
    Program p(dir.path());
    BackgroundWindow* background = p.screens->background();
    QVERIFY(!(background->windowState() & Qt::WindowFullScreen));

    p.loginAs("Bar", "1111");
    QCOMPARE(p.session.currentUser(), QString("Bar"));
    QVERIFY(background->coversPanels());
    QVERIFY(background->windowState() & Qt::WindowFullScreen);
    p.main()->show();
    testsupport::click(p.main()->RezimBut);
    QVERIFY(background->isBorderless());
    QVERIFY(background->windowState() & Qt::WindowFullScreen);

    p.loginAs("GUEST", "tarku");
    QVERIFY(!background->coversPanels());
    QVERIFY(!(background->windowState() & Qt::WindowFullScreen));
    p.main()->show();
    testsupport::click(p.main()->RezimBut);
    QVERIFY(!background->isBorderless());
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    TestLock t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_lock.moc"
