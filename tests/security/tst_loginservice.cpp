// The login of the login window: the login mode, OK, X, the administrator shortcut, the lock,
// and the keypad's letters.

#include "Announcer.h"
#include "Gates.h"
#include "IniFile.h"
#include "Keypad.h"
#include "StoreError.h"
#include "LoginService.h"
#include "Taskbar.h"
#include "TestSupport.h"
#include "UserService.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A data directory with the default users file, a session on it and the login service.
struct Fixture {
    testsupport::TempDir dir;
    testsupport::TempDir markerDir;
    Session session;
    Announcer announcer;
    Taskbar taskbar;
    LoginService login{session, announcer, taskbar, markerDir.path()};
    UserService users{dir.file("security.dat")};

    Fixture() {
        announcer.stopFlushTimer();
        session.setDataDir(DataDir(dir.path()));
        users.writeDefaultFileIfMissing();
    }
    void putMarker() { testsupport::writeFile(markerDir.file("sxsnuxccg.hzh"), "x"); }
    Rights rightsOf(const QString& user) const { return users.rights(user); }
};

} // namespace

class TestLoginService : public QObject {
    Q_OBJECT
private slots:
    void nothingHappensBeforeTheLoginEntryPoint_data();
    void nothingHappensBeforeTheLoginEntryPoint();
    void emptyFieldsLogGuestIn();
    void nameInOtherLetterCaseGetsAdminRightsOnly();
    void wrongPasswordChangesNothing_data();
    void wrongPasswordChangesNothing();
    void adminShortcutNeedsMarkerAndDefaultPassword();
    void taskbarFollowsNoStartMenu();
    void lockLogsGuestInAndEmptiesFields();
    void lockWhenGuestCannotLogInLeavesNobody();
    void lockWhenUsersFileCannotBeReadLeavesNobody();
    void letterCaptions_data();
    void letterCaptions();
    void backspaceAndWidth();
};

void TestLoginService::nothingHappensBeforeTheLoginEntryPoint_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("OK with ADMIN's password") << "ok";
    QTest::newRow("OK with empty fields") << "empty";
    QTest::newRow("X") << "x";
    QTest::newRow("administrator shortcut") << "shortcut";
}

void TestLoginService::nothingHappensBeforeTheLoginEntryPoint() {
    QFETCH(QString, action);
    Fixture f;
    f.putMarker();
    LoginFields fields{"ADMIN", "vemlo"};
    if (action == "empty")
        fields = {};
    const LoginFields before = fields;
    LoginService::Result result = LoginService::Result::LoggedIn;
    if (action == "ok" || action == "empty")
        result = f.login.ok(fields);
    else if (action == "x")
        result = f.login.guestLogin(fields);
    else
        result = f.login.adminShortcut(fields);

    QCOMPARE(result, LoginService::Result::Ignored);
    QCOMPARE(f.session.currentUser(), QString());
    QCOMPARE(f.session.rights(), Rights{});
    QCOMPARE(fields.user, before.user);
    QCOMPARE(fields.pin, before.pin);
    QVERIFY(f.announcer.queue().isEmpty());
    QVERIFY(f.taskbar.requests().isEmpty());
}

void TestLoginService::emptyFieldsLogGuestIn() {
    Fixture f;
    f.login.enterLoginMode();
    QCOMPARE(f.login.mode(), QString("LOGIN"));
    LoginFields fields;
    QCOMPARE(f.login.ok(fields), LoginService::Result::LoggedIn);
    // The name stays; the password does not wait in the keypad for the next person.
    QCOMPARE(fields.user, QString("GUEST"));
    QCOMPARE(fields.pin, QString());
    QCOMPARE(f.session.currentUser(), QString("GUEST"));
    QCOMPARE(f.session.rights(), f.rightsOf("GUEST"));
    QCOMPARE(f.announcer.queue(), QStringList({"zadejte své přihlašovací údaje.",
                                               "přihlášení uživatele guest proběhlo úspěšně"}));
}

void TestLoginService::nameInOtherLetterCaseGetsAdminRightsOnly() {
    Fixture f;
    f.login.enterLoginMode();
    AdminSwitches switches;
    switches.set(AdminSwitch::BlockStore, true);
    f.session.setAdminSwitches(switches);

    LoginFields fields{"Admin", "vemlo"};
    QCOMPARE(f.login.ok(fields), LoginService::Result::LoggedIn);
    QCOMPARE(f.session.currentUser(), QString("Admin"));
    QCOMPARE(f.session.rights(), f.rightsOf("ADMIN"));
    QVERIFY(!f.session.isAdmin());
    QVERIFY(!mayOpenModule(f.session, Module::Store));
    QVERIFY(mayOpenModule(f.session, Module::Diary));

    // The password itself is compared exactly.
    fields = {"ADMIN", "Vemlo"};
    QCOMPARE(f.login.ok(fields), LoginService::Result::BadPassword);
    fields = {"ADMIN", "vemlo"};
    QCOMPARE(f.login.ok(fields), LoginService::Result::LoggedIn);
    QVERIFY(f.session.isAdmin());
    QVERIFY(mayOpenModule(f.session, Module::Store));
}

void TestLoginService::wrongPasswordChangesNothing_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("pin");
    QTest::newRow("wrong password") << "ADMIN" << "tarku";
    QTest::newRow("no such user") << "Nikdo" << "vemlo";
    QTest::newRow("name only") << "ADMIN" << "";
    // Users without a password: the stand-in "-" deciphers to "ą", which must not open them.
    QTest::newRow("no section") << "Nikdo" << QString::fromUtf8("ą");
    QTest::newRow("no Password key") << "Petr" << QString::fromUtf8("ą");
    QTest::newRow("no Password key, empty password") << "Petr" << "";
    QTest::newRow("empty Password value") << "Jana" << "";
}

void TestLoginService::wrongPasswordChangesNothing() {
    QFETCH(QString, user);
    QFETCH(QString, pin);
    Fixture f;
    IniFile ini(f.users.file());
    ini.writeString("Petr", "Store", "1");
    ini.writeString("Jana", "Password", "");
    ini.writeString("Jana", "Store", "1");
    ini.commit();
    f.login.enterLoginMode();
    LoginFields guest;
    f.login.guestLogin(guest);

    LoginFields fields{user, pin};
    QCOMPARE(f.login.ok(fields), LoginService::Result::BadPassword);
    QCOMPARE(fields.user, user);
    QCOMPARE(fields.pin, pin);
    QCOMPARE(f.session.currentUser(), QString("GUEST"));
    QCOMPARE(f.session.rights(), f.rightsOf("GUEST"));
    QCOMPARE(f.announcer.queue().last(), QString("zadané heslo nesouhlasí."));
}

void TestLoginService::adminShortcutNeedsMarkerAndDefaultPassword() {
    Fixture f;
    f.login.enterLoginMode();
    LoginFields fields{"Petr", "1234"};
    QVERIFY(!f.login.adminShortcutAvailable());
    QCOMPARE(f.login.adminShortcut(fields), LoginService::Result::Ignored);
    QCOMPARE(fields.user, QString("Petr"));

    f.putMarker();
    QVERIFY(f.login.defaultPasswordTipsWanted());
    QCOMPARE(f.login.adminShortcut(fields), LoginService::Result::LoggedIn);
    QCOMPARE(f.session.currentUser(), QString("ADMIN"));

    f.users.changeAdminPassword("vemlo", "tajne");
    QVERIFY(!f.login.defaultPasswordTipsWanted());
    QCOMPARE(f.login.adminShortcut(fields), LoginService::Result::BadPassword);
}

void TestLoginService::taskbarFollowsNoStartMenu() {
    Fixture f;
    f.login.enterLoginMode();
    Rights kiosk = f.rightsOf("GUEST");
    kiosk.set(Right::NoStartMenu, true);
    f.users.createUser("Bar");
    f.users.saveUser("Bar", kiosk, "1111");

    LoginFields fields{"Bar", "1111"};
    QCOMPARE(f.login.ok(fields), LoginService::Result::LoggedIn);
    QVERIFY(f.taskbar.isHidden());
    f.login.guestLogin(fields);
    QCOMPARE(f.taskbar.requests(), QList<bool>({true, false}));
}

void TestLoginService::lockLogsGuestInAndEmptiesFields() {
    Fixture f;
    f.login.enterLoginMode();
    LoginFields fields{"ADMIN", "vemlo"};
    f.login.ok(fields);

    QCOMPARE(f.login.lock(fields), LoginService::Result::LoggedIn);
    QCOMPARE(f.session.currentUser(), QString("GUEST"));
    QCOMPARE(f.session.rights(), f.rightsOf("GUEST"));
    QCOMPARE(fields.user, QString());
    QCOMPARE(fields.pin, QString());
    QCOMPARE(f.announcer.queue().last(), QString("systém je uzamčen."));
    // Locked until someone logs in; a wrong password does not open it.
    QVERIFY(f.session.isLocked());
    fields = {"ADMIN", "spatne"};
    f.login.ok(fields);
    QVERIFY(f.session.isLocked());
    fields = {"ADMIN", "vemlo"};
    f.login.ok(fields);
    QVERIFY(!f.session.isLocked());
}

void TestLoginService::lockWhenGuestCannotLogInLeavesNobody() {
    Fixture f;
    f.users.saveUser("GUEST", f.rightsOf("GUEST"), "jine");
    f.login.enterLoginMode();
    LoginFields fields{"ADMIN", "vemlo"};
    f.login.ok(fields);

    QCOMPARE(f.login.lock(fields), LoginService::Result::BadPassword);
    // ADMIN's rights do not outlast the lock: nothing opens until someone logs in.
    QCOMPARE(f.session.currentUser(), QString());
    QCOMPARE(f.session.rights(), Rights{});
    QVERIFY(!mayOpenModule(f.session, Module::Settings));
    QCOMPARE(fields.user, QString());
    QCOMPARE(fields.pin, QString());
    QCOMPARE(f.announcer.queue().mid(f.announcer.queue().size() - 2),
             QStringList({"zadané heslo nesouhlasí.", "systém je uzamčen."}));
}

// The users file turned into something that cannot be read between the login and the lock.
void TestLoginService::lockWhenUsersFileCannotBeReadLeavesNobody() {
    Fixture f;
    f.login.enterLoginMode();
    LoginFields fields{"ADMIN", "vemlo"};
    QCOMPARE(f.login.ok(fields), LoginService::Result::LoggedIn);
    QVERIFY(QFile::remove(f.users.file()));
    QVERIFY(QDir().mkpath(f.users.file()));

    fields = {"ADMIN", "vemlo"};
    QVERIFY_THROWS_EXCEPTION(StoreError, f.login.lock(fields));
    QCOMPARE(f.session.currentUser(), QString());
    QCOMPARE(f.session.rights(), Rights{});
    QVERIFY(f.session.isLocked());
    QCOMPARE(fields.user, QString());
    QCOMPARE(fields.pin, QString());
    QCOMPARE(f.announcer.queue().last(), QString("systém je uzamčen."));
}

void TestLoginService::letterCaptions_data() {
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<bool>("qwertz");
    QTest::addColumn<QString>("yKey");
    QTest::addColumn<QString>("zKey");
    QTest::addColumn<QString>("aKey");
    QTest::newRow("QWERTY, CapsLock") << true << false << "Y" << "Z" << "A";
    QTest::newRow("QWERTY, small") << false << false << "y" << "z" << "a";
    QTest::newRow("QWERTZ, CapsLock") << true << true << "Z" << "Y" << "A";
    QTest::newRow("QWERTZ, small") << false << true << "z" << "y" << "a";
}

void TestLoginService::letterCaptions() {
    QFETCH(bool, capsLock);
    QFETCH(bool, qwertz);
    Keypad keypad;
    keypad.setCapsLock(capsLock);
    keypad.setQwertz(qwertz);
    QTEST(keypad.caption('Y'), "yKey");
    QTEST(keypad.caption('Z'), "zKey");
    QTEST(keypad.caption('A'), "aKey");
}

void TestLoginService::backspaceAndWidth() {
    QCOMPARE(Keypad::backspace(""), QString());
    QCOMPARE(Keypad::backspace("ab"), QString("a"));
    QCOMPARE(Keypad::backspace(QString::fromUtf8("a😀")), QString("a"));
    QCOMPARE(Keypad::toggledWidth(275), 783);
    QCOMPARE(Keypad::toggledWidth(783), 275);
}

QTEST_GUILESS_MAIN(TestLoginService)
#include "tst_loginservice.moc"
