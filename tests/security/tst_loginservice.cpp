// The login of the login window: the login mode, OK, X, the administrator shortcut, the lock,
// the wait after wrong passwords, and the keypad's letters.

#include "Announcer.h"
#include "Gates.h"
#include "IniFile.h"
#include "Keypad.h"
#include "LoginService.h"
#include "StoreError.h"
#include "Taskbar.h"
#include "TestSupport.h"
#include "UserService.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// A data directory with the default users file, a session on it and the login service.
struct Fixture {
    // dir holds the users file and the data directory. markerDir is kept separate and receives the
    // marker file that the administrator shortcut looks for.
    testsupport::TempDir dir;
    testsupport::TempDir markerDir;
    Session session;
    Announcer announcer;
    Taskbar taskbar;
    // Members are initialized in declaration order, so session, announcer, taskbar and markerDir
    // must stay above login, which is built from them.
    LoginService login{session, announcer, taskbar, markerDir.path()};
    UserService users{dir.file("security.dat")};

    Fixture() {
        // Stops the announcer's flush timer, so the announcements stay in queue() for the checks
        // below.
        announcer.stopFlushTimer();
        session.setDataDir(DataDir(dir.path()));
        // The tests below rely on the default users this writes, above all ADMIN and GUEST with
        // their default passwords.
        users.writeDefaultFileIfMissing();
    }
    // The marker's presence in markerDir is what adminShortcutAvailable depends on; the file's
    // content does not matter.
    void putMarker() { testsupport::writeFile(markerDir.file("sxsnuxccg.hzh"), "x"); }
    Rights rightsOf(const QString& user) const { return users.rights(user); }

    // The login's clock, moved by hand.
    LoginService::Clock::time_point start{std::chrono::hours(1000)};
    std::chrono::milliseconds elapsed{0};
    void useFakeClock() {
        // Replaces the service's time source with start plus elapsed, so a test moves time just by
        // setting elapsed. The lambda captures this, which is fine because login is a member of
        // the same fixture.
        login.now = [this] { return start + elapsed; };
    }
};

// One press of a login key at a moment of the fake clock, and what it must give.
struct Try {
    // Milliseconds of the fake clock measured from start, not from the previous try.
    int atMs;
    QString action; // "ok", "x" (the GUEST key), "shortcut" (the administrator shortcut)
    QString user;
    QString pin;
    LoginService::Result result;
    int waitAfter; // secondsToWait(user) right after the try
};
using Tries = QList<Try>;

// Short aliases that keep the rows of the data tables readable.
constexpr auto Bad = LoginService::Result::BadPassword;
constexpr auto In = LoginService::Result::LoggedIn;
constexpr auto Wait = LoginService::Result::MustWait;

// Up to four wrong passwords at one moment for a name without failures: the fourth makes
// the name wait 1 s.
Tries wrong(int times, int atMs, const QString& user = "ADMIN") {
    Tries tries;
    for (int i = 0; i < times; ++i)
        tries.append({atMs, "ok", user, "1234", Bad, i < 3 ? 0 : 1});
    return tries;
}

} // namespace

// Registers Try and Tries so that a whole sequence of tries can be one data-table column.
Q_DECLARE_METATYPE(Try)
Q_DECLARE_METATYPE(Tries)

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
    void wrongPasswordsMakeTheNameWait_data();
    void wrongPasswordsMakeTheNameWait();
    void lockAndGuestKeyNeitherWaitNorCount();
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

// Before enterLoginMode every entry point returns Ignored and touches nothing: no user, no rights,
// unchanged fields, no announcement and no taskbar request. The marker is put in place so that the
// shortcut is refused for that reason alone.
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
    // enterLoginMode sets the mode to "LOGIN" and queues the login prompt, the first of the two
    // expected announcements.
    f.login.enterLoginMode();
    QCOMPARE(f.login.mode(), QString("LOGIN"));
    LoginFields fields;
    // OK with both fields empty is treated as a GUEST login, and the user field is filled with
    // "GUEST".
    QCOMPARE(f.login.ok(fields), LoginService::Result::LoggedIn);
    // The name stays; the password does not wait in the keypad for the next person.
    QCOMPARE(fields.user, QString("GUEST"));
    QCOMPARE(fields.pin, QString());
    QCOMPARE(f.session.currentUser(), QString("GUEST"));
    QCOMPARE(f.session.rights(), f.rightsOf("GUEST"));
    QCOMPARE(f.announcer.queue(), QStringList({"zadejte své přihlašovací údaje.",
                                               "přihlášení uživatele guest proběhlo úspěšně"}));
}

// A name matching ADMIN only apart from letter case gets ADMIN's rights, but isAdmin stays false.
// So Store, guarded here by its admin switch, stays closed while Diary opens.
void TestLoginService::nameInOtherLetterCaseGetsAdminRightsOnly() {
    Fixture f;
    f.login.enterLoginMode();
    AdminSwitches switches;
    switches.set(AdminSwitch::BlockStore, true);
    f.session.setAdminSwitches(switches);

    // The user is found regardless of letter case, and the session keeps the name as typed.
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
    QTest::newRow("wrong password") << "ADMIN"
                                    << "tarku";
    QTest::newRow("no such user") << "Nikdo"
                                  << "vemlo";
    QTest::newRow("name only") << "ADMIN"
                               << "";
    // Users without a password: the stand-in "-" deciphers to "ą", which must not open them.
    QTest::newRow("no section") << "Nikdo" << QString::fromUtf8("ą");
    QTest::newRow("no Password key") << "Petr" << QString::fromUtf8("ą");
    QTest::newRow("no Password key, empty password") << "Petr"
                                                     << "";
    QTest::newRow("empty Password value") << "Jana"
                                          << "";
}

void TestLoginService::wrongPasswordChangesNothing() {
    QFETCH(QString, user);
    QFETCH(QString, pin);
    Fixture f;
    IniFile ini(f.users.file());
    // Petr gets a section with no Password key, and Jana an empty Password value. commit writes
    // them to disk before the service reads the file.
    ini.writeString("Petr", "Store", "1");
    ini.writeString("Jana", "Password", "");
    ini.writeString("Jana", "Store", "1");
    ini.commit();
    f.login.enterLoginMode();
    // GUEST is logged in first, so the test can show that a failed OK leaves the previous login
    // and its rights in place.
    LoginFields guest;
    f.login.guestLogin(guest);

    LoginFields fields{user, pin};
    QCOMPARE(f.login.ok(fields), LoginService::Result::BadPassword);
    QCOMPARE(fields.user, user);
    QCOMPARE(fields.pin, pin);
    QCOMPARE(f.session.currentUser(), QString("GUEST"));
    QCOMPARE(f.session.rights(), f.rightsOf("GUEST"));
    // Only the last announcement is checked: the password-mismatch message.
    QCOMPARE(f.announcer.queue().last(), QString("zadané heslo nesouhlasí."));
}

void TestLoginService::adminShortcutNeedsMarkerAndDefaultPassword() {
    Fixture f;
    f.login.enterLoginMode();
    LoginFields fields{"Petr", "1234"};
    // Without the marker file the shortcut is unavailable, returns Ignored and leaves the typed
    // name alone.
    QVERIFY(!f.login.adminShortcutAvailable());
    QCOMPARE(f.login.adminShortcut(fields), LoginService::Result::Ignored);
    QCOMPARE(fields.user, QString("Petr"));

    f.putMarker();
    // With the marker present and ADMIN still on its default password, the shortcut logs in as
    // ADMIN and ignores the typed name "Petr".
    QVERIFY(f.login.defaultPasswordTipsWanted());
    QCOMPARE(f.login.adminShortcut(fields), LoginService::Result::LoggedIn);
    QCOMPARE(f.session.currentUser(), QString("ADMIN"));

    // Once ADMIN's password changes, the shortcut's default password no longer matches. Tips are
    // no longer wanted and the shortcut gets BadPassword.
    f.users.changeAdminPassword("vemlo", "tajne");
    QVERIFY(!f.login.defaultPasswordTipsWanted());
    QCOMPARE(f.login.adminShortcut(fields), LoginService::Result::BadPassword);
}

void TestLoginService::taskbarFollowsNoStartMenu() {
    Fixture f;
    f.login.enterLoginMode();
    // kiosk is GUEST's rights plus NoStartMenu, saved for a new user "Bar".
    Rights kiosk = f.rightsOf("GUEST");
    kiosk.set(Right::NoStartMenu, true);
    f.users.createUser("Bar");
    f.users.saveUser("Bar", kiosk, "1111");

    LoginFields fields{"Bar", "1111"};
    QCOMPARE(f.login.ok(fields), LoginService::Result::LoggedIn);
    // requests records each taskbar request in order. It holds true when Bar's login hides the
    // taskbar, then false when the GUEST login, lacking NoStartMenu, shows it again.
    QVERIFY(f.taskbar.isHidden());
    f.login.guestLogin(fields);
    QCOMPARE(f.taskbar.requests(), QList<bool>({true, false}));
}

void TestLoginService::lockLogsGuestInAndEmptiesFields() {
    Fixture f;
    f.login.enterLoginMode();
    LoginFields fields{"ADMIN", "vemlo"};
    f.login.ok(fields);

    // The lock logs GUEST in, empties both fields, announces the lock and marks the session
    // locked.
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
    // GUEST's password is changed, so the guest login that the lock performs fails.
    f.users.saveUser("GUEST", f.rightsOf("GUEST"), "jine");
    f.login.enterLoginMode();
    LoginFields fields{"ADMIN", "vemlo"};
    f.login.ok(fields);

    // The lock reports the failed guest login as BadPassword, yet still clears the user, rights
    // and fields. It announces the mismatch followed by the lock message.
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
    // Replacing the users file with a directory of the same path makes every later read of it
    // fail.
    QVERIFY(QFile::remove(f.users.file()));
    QVERIFY(QDir().mkpath(f.users.file()));

    fields = {"ADMIN", "vemlo"};
    // The lock throws StoreError, but it has already cleared the user and rights, locked the
    // session, emptied the fields and announced the lock.
    QVERIFY_THROWS_EXCEPTION(StoreError, f.login.lock(fields));
    QCOMPARE(f.session.currentUser(), QString());
    QCOMPARE(f.session.rights(), Rights{});
    QVERIFY(f.session.isLocked());
    QCOMPARE(fields.user, QString());
    QCOMPARE(fields.pin, QString());
    QCOMPARE(f.announcer.queue().last(), QString("systém je uzamčen."));
}

void TestLoginService::wrongPasswordsMakeTheNameWait_data() {
    QTest::addColumn<Tries>("tries");

    // Each row is a sequence of tries played in order on one fixture. Each try gives its expected
    // result and the wait reported right after it.
    QTest::newRow("three wrong passwords cost nothing")
        << (wrong(3, 0) + Tries{{0, "ok", "ADMIN", "vemlo", In, 0}});

    QTest::newRow("the fourth waits 1 s")
        << (wrong(3, 0) + Tries{{0, "ok", "ADMIN", "1234", Bad, 1},
                                {500, "ok", "ADMIN", "vemlo", Wait, 1},
                                {999, "ok", "ADMIN", "vemlo", Wait, 1},
                                {1000, "ok", "ADMIN", "vemlo", In, 0}});

    // Trace: the fourth failure at 0 ms sets 1 s. At 1000 ms the wait is over, and the fifth
    // failure sets 2 s, then 4 s at 3000 and 8 s at 7000. At 7500 ms the try is still inside the 8
    // s, so it waits. Then 16 s at 15000, and at 31000 the doubling to 32 is capped at 30. At
    // 90001 ms, 999 ms remain of the wait set at 61000, which reports as 1 s, so the remainder
    // rounds up.
    QTest::newRow("each further one doubles the wait up to 30 s")
        << (wrong(3, 0) + Tries{{0, "ok", "ADMIN", "1", Bad, 1},
                                {1000, "ok", "ADMIN", "2", Bad, 2},
                                {3000, "ok", "ADMIN", "3", Bad, 4},
                                {7000, "ok", "ADMIN", "4", Bad, 8},
                                {7500, "ok", "ADMIN", "vemlo", Wait, 8},
                                {15000, "ok", "ADMIN", "5", Bad, 16},
                                {31000, "ok", "ADMIN", "6", Bad, 30},
                                {61000, "ok", "ADMIN", "7", Bad, 30},
                                {90001, "ok", "ADMIN", "vemlo", Wait, 1},
                                {91000, "ok", "ADMIN", "8", Bad, 30},
                                {121000, "ok", "ADMIN", "vemlo", In, 0}});

    // A refused try is not tried at all: the right password does not log in, a wrong one
    // neither counts nor lengthens the wait.
    QTest::newRow("tries during the wait are refused and not counted")
        << (wrong(3, 0) + Tries{{0, "ok", "ADMIN", "1234", Bad, 1},
                                {200, "ok", "ADMIN", "9999", Wait, 1},
                                {300, "ok", "ADMIN", "9999", Wait, 1},
                                {400, "ok", "ADMIN", "vemlo", Wait, 1},
                                {1000, "ok", "ADMIN", "1234", Bad, 2},
                                {3000, "ok", "ADMIN", "vemlo", In, 0}});

    // The login at 1000 ms, right when the 1 s wait ends, resets the count. Three more failures
    // cost nothing, and the fourth again sets 1 s.
    QTest::newRow("a successful login starts the count again")
        << (wrong(4, 0) + Tries{{1000, "ok", "ADMIN", "vemlo", In, 0}} + wrong(3, 1000) +
            Tries{{1000, "ok", "ADMIN", "1234", Bad, 1}});

    // Waits are kept per name. GUEST logs in at once despite ADMIN's wait. Nikdo's single failure
    // costs nothing, and Petr's fourth failure sets Petr's own 1 s.
    QTest::newRow("other names do not wait")
        << (wrong(4, 0) + Tries{{0, "ok", "GUEST", "tarku", In, 0}} + wrong(3, 0, "Petr") +
            Tries{{0, "ok", "Nikdo", "1234", Bad, 0},
                  {500, "ok", "ADMIN", "vemlo", Wait, 1},
                  {500, "ok", "Petr", "1234", Bad, 1}});

    // Names are matched regardless of letter case and surrounding blanks. So these four spellings
    // count as four failures on one name, and the last one sets 1 s.
    QTest::newRow("letter case and blanks count as the same name")
        << (wrong(1, 0, "ADMIN") + wrong(1, 0, "admin ") + wrong(1, 0, " Admin") +
            Tries{{0, "ok", "aDmIn", "1234", Bad, 1}, {500, "ok", "ADMIN", "vemlo", Wait, 1}});

    // X and the shortcut try only a password that anyone may know; a wait of the name does not
    // hold them up, and their success ends it as any login does.
    QTest::newRow("the GUEST key ignores and ends GUEST's wait")
        << (wrong(4, 0, "GUEST") + Tries{{0, "x", "GUEST", "", In, 0}} + wrong(3, 0, "GUEST"));
    // The shortcut logs ADMIN in at 0 ms, although four failures have just set ADMIN's 1 s wait.
    QTest::newRow("the administrator shortcut ignores ADMIN's wait")
        << (wrong(4, 0) + Tries{{0, "shortcut", "ADMIN", "", In, 0}});
}

void TestLoginService::wrongPasswordsMakeTheNameWait() {
    QFETCH(Tries, tries);
    Fixture f;
    f.putMarker();
    f.useFakeClock();
    f.login.enterLoginMode();

    QString loggedIn;
    for (const Try& t : tries) {
        // Label for failure messages: the action, the name and the moment of the try.
        const QString step = QStringLiteral("%1 %2 at %3 ms").arg(t.action, t.user).arg(t.atMs);
        f.elapsed = std::chrono::milliseconds(t.atMs);
        LoginFields fields{t.user, t.pin};
        LoginService::Result result = LoginService::Result::Ignored;
        if (t.action == "x")
            result = f.login.guestLogin(fields);
        else if (t.action == "shortcut")
            result = f.login.adminShortcut(fields);
        else
            result = f.login.ok(fields);
        QVERIFY2(result == t.result, qPrintable(step));
        QVERIFY2(
            f.login.secondsToWait(t.user) == t.waitAfter,
            qPrintable(step + QStringLiteral(": waits %1 s").arg(f.login.secondsToWait(t.user))));
        // loggedIn tracks who must be in the session. It changes only on a LoggedIn result, so any
        // other result must leave the previous login in place. It takes the field value, which the
        // X key fills with "GUEST".
        if (result == In)
            loggedIn = fields.user;
        QVERIFY2(f.session.currentUser() == loggedIn, qPrintable(step));
        if (result == Wait) {
            // Nothing was tried: the fields keep their text and the keypad says how long.
            QCOMPARE(fields.pin, t.pin);
            // The queue holds announcements in lower case, so the expected wait message is lowered
            // before the comparison.
            QCOMPARE(f.announcer.queue().last(), LoginService::waitMessage(t.waitAfter).toLower());
        }
    }
}

// The lock must always complete, and a GUEST key that fails (GUEST's password changed) tries
// nothing a person chose: neither waits nor counts.
void TestLoginService::lockAndGuestKeyNeitherWaitNorCount() {
    Fixture f;
    f.useFakeClock();
    f.users.saveUser("GUEST", f.rightsOf("GUEST"), "jine");
    f.login.enterLoginMode();
    LoginFields fields;
    // Six failed GUEST-key presses leave no wait on GUEST.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(f.login.guestLogin(fields), LoginService::Result::BadPassword);
    QCOMPARE(f.login.secondsToWait("GUEST"), 0);

    for (int i = 0; i < 4; ++i) {
        fields = {"GUEST", "1234"};
        // Four failed OKs on GUEST set GUEST's 1 s wait, showing that the earlier key presses
        // added nothing to the count.
        QCOMPARE(f.login.ok(fields), LoginService::Result::BadPassword);
    }
    QCOMPARE(f.login.secondsToWait("GUEST"), 1);
    // The lock at the same moment fails because of GUEST's changed password. It still locks the
    // session and leaves the wait at 1 s.
    QCOMPARE(f.login.lock(fields), LoginService::Result::BadPassword);
    QVERIFY(f.session.isLocked());
    QCOMPARE(f.announcer.queue().last(), QString("systém je uzamčen."));
    QCOMPARE(f.login.secondsToWait("GUEST"), 1);
    fields = {"GUEST", "jine"};
    // The right password is refused while the wait lasts. At 1000 ms it logs in, and the session
    // is unlocked.
    QCOMPARE(f.login.ok(fields), LoginService::Result::MustWait);
    f.elapsed = std::chrono::milliseconds(1000);
    QCOMPARE(f.login.ok(fields), LoginService::Result::LoggedIn);
    QVERIFY(!f.session.isLocked());
}

void TestLoginService::letterCaptions_data() {
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<bool>("qwertz");
    QTest::addColumn<QString>("yKey");
    QTest::addColumn<QString>("zKey");
    QTest::addColumn<QString>("aKey");
    // CapsLock picks capitals, and QWERTZ swaps the captions of the Y and Z keys; A is the same in
    // every layout.
    QTest::newRow("QWERTY, CapsLock") << true << false << "Y"
                                      << "Z"
                                      << "A";
    QTest::newRow("QWERTY, small") << false << false << "y"
                                   << "z"
                                   << "a";
    QTest::newRow("QWERTZ, CapsLock") << true << true << "Z"
                                      << "Y"
                                      << "A";
    QTest::newRow("QWERTZ, small") << false << true << "z"
                                   << "y"
                                   << "a";
}

void TestLoginService::letterCaptions() {
    QFETCH(bool, capsLock);
    QFETCH(bool, qwertz);
    Keypad keypad;
    keypad.setCapsLock(capsLock);
    keypad.setQwertz(qwertz);
    // QTEST compares each caption with the named column of the current row.
    QTEST(keypad.caption('Y'), "yKey");
    QTEST(keypad.caption('Z'), "zKey");
    QTEST(keypad.caption('A'), "aKey");
}

void TestLoginService::backspaceAndWidth() {
    QCOMPARE(Keypad::backspace(""), QString());
    QCOMPARE(Keypad::backspace("ab"), QString("a"));
    // The emoji takes two UTF-16 units, and backspace removes both, leaving no half character. An
    // empty string stays empty.
    QCOMPARE(Keypad::backspace(QString::fromUtf8("a😀")), QString("a"));
    // toggledWidth switches between the two widths 275 and 783 in both directions.
    QCOMPARE(Keypad::toggledWidth(275), 783);
    QCOMPARE(Keypad::toggledWidth(783), 275);
}

QTEST_GUILESS_MAIN(TestLoginService)
#include "tst_loginservice.moc"
