// The login window, the user-rights window and the protected-function notice, driven through
// their controls.

#include "Announcer.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "LoginWindow.h"
#include "ProtectedNotice.h"
#include "ScreenTestSupport.h"
#include "Taskbar.h"
#include "TestSupport.h"
#include "Translations.h"
#include "UserInput.h"
#include "UserRightsWindow.h"
#include "UserService.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The three windows of the folder on a fresh data directory, with the application's hooks
// replaced by counters.
struct Fixture {
    testsupport::TempDir dir;
    testsupport::TempDir markerDir;
    Session session;
    Announcer announcer;
    Taskbar taskbar;
    Context context{session, announcer, {}};
    UserRightsWindow rights{context};
    LoginWindow login{context, taskbar, markerDir.path()};
    int mainShown = 0;
    int loggedIn = 0;
    int workHidden = 0;
    int tipsHidden = 0;
    int loginOpened = 0;
    QList<int> tipsShown;

    Fixture() {
        login.setRightsWindow(&rights);
        announcer.stopFlushTimer();
        session.setDataDir(DataDir(dir.path()));
        UserService(session).writeDefaultFileIfMissing();
        context.shell.showMainWindow = [this] { ++mainShown; };
        context.shell.showTips = [this](int topic) { tipsShown.append(topic); };
        context.shell.openLogin = [this] { ++loginOpened; };
        context.shell.lock = [this](QWidget* w) { login.lockFrom(w); };
        login.onLoggedIn = [this] { ++loggedIn; };
        login.hideWorkWindows = [this] { ++workHidden; };
        login.hideTips = [this] { ++tipsHidden; };
        dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; }, {}});
        dialogs::takeShown();
    }
    ~Fixture() { dialogs::setResponder({}); }

    QAbstractButton* key(const char* name) { return login.findChild<QAbstractButton*>(name); }
    void press(const char* name) {
        QAbstractButton* b = key(name);
        QVERIFY2(b, name);
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            testsupport::tick(b);
        else
            testsupport::click(b);
    }
    void pressLetters(const QString& positions) {
        for (QChar c : positions)
            press(qPrintable(QStringLiteral("but") + c));
    }
};

using testsupport::askedForAdminPassword;

} // namespace

class TestLoginWindow : public QObject {
    Q_OBJECT
private slots:
    void keysLogAdminIn();
    void qwertzAndWrongPassword();
    void lockLeavesOnlyTheLoginWindow();
    void lockWhenGuestPasswordChanged();
    void lockWhenUsersFileCannotBeRead();
    void adminShortcutOnThePasswordLabel();
    void wrongPinsMakeTheKeypadWait();
    void noticeAnnouncesAndOpensLogin();
    void englishCaptions();
    void defaultAdminPasswordIsAskedFor();
};

void TestLoginWindow::keysLogAdminIn() {
    Fixture f;
    QVERIFY(f.login.isHidden());
    f.login.openForLogin();
    QVERIFY(f.login.isVisible());
    QVERIFY(f.login.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(f.login.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(f.login.width(), 275);
    QCOMPARE(f.tipsShown, QList<int>{2}); // ADMIN still has the default password
    QCOMPARE(f.login.focusWidget(), f.login.user);
    QCOMPARE(f.announcer.queue(), QStringList{"zadejte své přihlašovací údaje."});

    f.press("extendedbut");
    QCOMPARE(f.login.width(), 783);
    f.press("extendedbut");
    QCOMPARE(f.login.width(), 275);
    f.press("extendedbut");

    f.pressLetters("ADMIN");
    QCOMPARE(f.login.user->text(), QString("ADMIN"));
    testsupport::click(f.login.PIN); // the user taps the password field
    f.press("capslock");
    QCOMPARE(f.key("butV")->text(), QString("v"));
    f.pressLetters("VEML");
    f.press("but7");
    f.press("butBack");
    f.pressLetters("O");
    QCOMPARE(f.login.PIN->text(), QString("vemlo"));
    QCOMPARE(f.login.user->text(), QString("ADMIN"));

    f.press("okbut");
    QVERIFY(f.login.isHidden());
    QCOMPARE(f.session.currentUser(), QString("ADMIN"));
    QCOMPARE(f.mainShown, 1);
    QCOMPARE(f.loggedIn, 1);
    QVERIFY(f.rights.isVisible());
    QVERIFY(f.rights.findChild<QCheckBox*>("ur_sklad")->isChecked());
    QVERIFY(f.rights.findChild<QCheckBox*>("ur_odebirani")->isChecked());
    QVERIFY(!f.rights.findChild<QCheckBox*>("ur_slevy")->isChecked());
    QCOMPARE(dialogs::takeShown(), askedForAdminPassword());
    // The name stays for the next showing, the password does not: the next person cannot
    // log in as ADMIN with a tap on OK.
    QCOMPARE(f.login.user->text(), QString("ADMIN"));
    QCOMPARE(f.login.PIN->text(), QString());
    f.login.openForLogin();
    f.press("okbut");
    QCOMPARE(dialogs::takeShown(), QStringList{"message: BAD PASSWORD!"});
    QVERIFY(f.login.isVisible());
}

void TestLoginWindow::qwertzAndWrongPassword() {
    Fixture f;
    f.login.openForLogin();
    f.press("extendedbut");
    f.press("capslock");
    f.press("qwertz");
    QCOMPARE(f.key("butY")->text(), QString("z"));
    QCOMPARE(f.key("butZ")->text(), QString("y"));
    f.press("butY");
    QCOMPARE(f.login.user->text(), QString("z"));
    f.press("butBack");
    f.press("butBack");
    QCOMPARE(f.login.user->text(), QString());

    testsupport::click(f.login.PIN);
    f.press("but1");
    f.press("but2");
    QTest::keyClick(f.login.PIN, Qt::Key_Return); // Enter in the password field is OK
    QCOMPARE(dialogs::takeShown(), QStringList{"message: BAD PASSWORD!"});
    QVERIFY(f.login.isVisible());
    QCOMPARE(f.login.PIN->text(), QString("12"));
    QCOMPARE(f.session.currentUser(), QString());
    QCOMPARE(f.mainShown, 0);
}

void TestLoginWindow::lockLeavesOnlyTheLoginWindow() {
    Fixture f;
    f.login.openForLogin();
    f.press("logoutbut");
    QCOMPARE(f.session.currentUser(), QString("GUEST"));
    QVERIFY(f.rights.isVisible());

    QWidget accounts;
    accounts.show();
    f.context.lock(&accounts);
    QVERIFY(accounts.isHidden());
    QVERIFY(f.rights.isHidden());
    QVERIFY(f.login.isVisible());
    QCOMPARE(f.workHidden, 1);
    QCOMPARE(f.tipsHidden, 1);
    QCOMPARE(f.login.user->text(), QString());
    QCOMPARE(f.login.PIN->text(), QString());
    QCOMPARE(f.session.currentUser(), QString("GUEST"));
    QCOMPARE(f.announcer.queue().last(), QString("systém je uzamčen."));
    QVERIFY(dialogs::takeShown().isEmpty());

    // The login window's own lock picture.
    testsupport::typeInto(f.login.user, "Petr");
    testsupport::doubleClick(f.login.zamekbut);
    QVERIFY(f.login.isVisible());
    QCOMPARE(f.login.user->text(), QString());
    QCOMPARE(f.workHidden, 2);
}

void TestLoginWindow::lockWhenGuestPasswordChanged() {
    Fixture f;
    UserService users(f.session);
    users.saveUser("GUEST", users.rights("GUEST"), "jine");
    f.login.openForLogin();
    testsupport::typeInto(f.login.user, "ADMIN");
    testsupport::typeInto(f.login.PIN, "vemlo");
    f.press("okbut");
    QCOMPARE(f.session.currentUser(), QString("ADMIN"));
    QCOMPARE(dialogs::takeShown(), askedForAdminPassword());

    QWidget settings;
    settings.show();
    f.context.lock(&settings);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: BAD PASSWORD!"});
    QVERIFY(settings.isHidden());
    QVERIFY(f.login.isVisible());
    QVERIFY(f.rights.isHidden());
    QCOMPARE(f.session.currentUser(), QString());
    QCOMPARE(f.session.rights(), Rights{});
    QCOMPARE(f.login.user->text(), QString());
}

// The lock completes when the users file cannot be read: the box names the file, nobody is
// logged in and the login window is in front.
void TestLoginWindow::lockWhenUsersFileCannotBeRead() {
    Fixture f;
    f.login.openForLogin();
    testsupport::typeInto(f.login.user, "ADMIN");
    testsupport::typeInto(f.login.PIN, "vemlo");
    f.press("okbut");
    QCOMPARE(f.session.currentUser(), QString("ADMIN"));
    QCOMPARE(dialogs::takeShown(), askedForAdminPassword());
    const QString file = f.session.dataDir().securityFile();
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));

    QWidget pay;
    pay.show();
    f.context.lock(&pay);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith("error: ") && shown.first().contains(file),
             qPrintable(shown.first()));
    QVERIFY(pay.isHidden());
    QVERIFY(f.login.isVisible());
    QVERIFY(f.rights.isHidden());
    QCOMPARE(f.workHidden, 1);
    QCOMPARE(f.session.currentUser(), QString());
    QCOMPARE(f.session.rights(), Rights{});
    QVERIFY(f.session.isLocked());
    QCOMPARE(f.login.PIN->text(), QString());
}

void TestLoginWindow::adminShortcutOnThePasswordLabel() {
    Fixture f;
    f.login.openForLogin();
    testsupport::click(f.login.PINLabel);
    QCOMPARE(f.session.currentUser(), QString()); // no marker file

    testsupport::writeFile(f.markerDir.file("sxsnuxccg.hzh"), "");
    testsupport::click(f.login.PINLabel);
    QCOMPARE(f.session.currentUser(), QString("ADMIN"));
    QVERIFY(f.login.isHidden());
    QVERIFY(f.rights.isHidden());
    QCOMPARE(f.tipsHidden, 1);
    QCOMPARE(f.mainShown, 1);
    QCOMPARE(dialogs::takeShown(), askedForAdminPassword());

    // Once ADMIN's password was changed the shortcut ends in the wrong-password message,
    // and still puts the rights window and the tips away.
    UserService(f.session).changeAdminPassword("vemlo", "tajne");
    f.login.openForLogin();
    f.press("logoutbut");
    f.login.openForLogin();
    QVERIFY(f.rights.isVisible());
    testsupport::click(f.login.PINLabel);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: BAD PASSWORD!"});
    QCOMPARE(f.session.currentUser(), QString("GUEST"));
    QVERIFY(f.rights.isHidden());
    QCOMPARE(f.tipsHidden, 2);
}

// Wrong PINs tapped on the keypad make the name wait: the keypad says how long, and the right
// PIN during the wait does not log in. The login's clock is moved by hand.
void TestLoginWindow::wrongPinsMakeTheKeypadWait() {
    Fixture f;
    const LoginService::Clock::time_point start{std::chrono::hours(1000)};
    std::chrono::milliseconds elapsed{0};
    f.login.service().now = [&] { return start + elapsed; };
    f.login.openForLogin();
    f.press("extendedbut");
    f.pressLetters("ADMIN");
    testsupport::click(f.login.PIN);
    QVERIFY(f.login.waitLabel->isHidden());

    // Seven wrong PINs, each tried once the wait of the one before is over.
    const int waits[] = {0, 0, 0, 1, 2, 4, 8};
    for (const int wait : waits) {
        f.press("but1");
        f.press("okbut");
        QCOMPARE(dialogs::takeShown(), QStringList{"message: BAD PASSWORD!"});
        QCOMPARE(f.login.waitLabel->isVisible(), wait > 0);
        if (wait > 0)
            QCOMPARE(f.login.waitLabel->text(),
                     QString("Příliš mnoho chybných pokusů. Zkuste to znovu za %1 s.").arg(wait));
        elapsed += std::chrono::seconds(wait);
    }
    elapsed -= std::chrono::milliseconds(7500);

    // Half a second into the 8 s wait: the right PIN is not even tried.
    testsupport::typeInto(f.login.PIN, "vemlo");
    f.press("okbut");
    QVERIFY(dialogs::takeShown().isEmpty());
    QCOMPARE(f.login.waitLabel->text(),
             QString("Příliš mnoho chybných pokusů. Zkuste to znovu za 8 s."));
    QVERIFY(f.login.isVisible());
    QCOMPARE(f.session.currentUser(), QString());
    QCOMPARE(f.mainShown, 0);
    QCOMPARE(f.login.PIN->text(), QString("vemlo"));

    // Another name does not wait; the keypad shows the wait of the name in the field.
    testsupport::typeInto(f.login.user, "GUEST");
    QVERIFY(f.login.waitLabel->isHidden());
    testsupport::typeInto(f.login.user, "admin");
    QVERIFY(f.login.waitLabel->isVisible());

    elapsed += std::chrono::milliseconds(7500);
    testsupport::typeInto(f.login.PIN, "vemlo");
    QTest::keyClick(f.login.PIN, Qt::Key_Return);
    QCOMPARE(dialogs::takeShown(), askedForAdminPassword());
    QCOMPARE(f.session.currentUser(), QString("admin"));
    QVERIFY(f.login.isHidden());
    QVERIFY(f.login.waitLabel->isHidden());
    QCOMPARE(f.mainShown, 1);
}

void TestLoginWindow::noticeAnnouncesAndOpensLogin() {
    Fixture f;
    ProtectedNotice notice(f.context);
    QCOMPARE(notice.windowTitle(), QString("Chráněná funkce systému!"));
    notice.show();
    QCOMPARE(f.announcer.queue(),
             QStringList{"tato funkce je chráněna a stávající uživatel není oprávněn funkci "
                         "použít. přihlašte se prosím pod jiným uživatelem."});
    testsupport::click(notice.findChild<QPushButton*>("LoginBut"));
    QVERIFY(notice.isHidden());
    QCOMPARE(f.loginOpened, 1);

    notice.show();
    testsupport::click(notice.findChild<QPushButton*>("OKBut"));
    QVERIFY(notice.isHidden());
    QCOMPARE(f.loginOpened, 1);
}

void TestLoginWindow::englishCaptions() {
    Fixture f;
    ProtectedNotice notice(f.context);
    QVERIFY(translations::apply("English"));
    QCOMPARE(notice.windowTitle(), QString("Protected system function!"));
    QCOMPARE(notice.LoginBut->text(), QString("Log in"));
    QCOMPARE(f.login.extendedbut->text(), QString("Extended keyboard"));
    QCOMPARE(f.rights.windowTitle(), QString("User rights"));
    QCOMPARE(f.rights.findChild<QCheckBox*>("ur_odebirani")->text(),
             QString("Removing from account"));
    translations::apply("Czech");
    QCOMPARE(f.login.extendedbut->text(), QString("Rozšířená klávesnice"));
}

// While ADMIN has the default password, each of its logins asks for a new one, typed twice;
// Cancel or two different entries put it off and the login stands. Once changed, the tips
// with the default passwords no longer come with the login window, and nobody is asked.
void TestLoginWindow::defaultAdminPasswordIsAskedFor() {
    Fixture f;
    QStringList answers; // what the person types into the password boxes; none left = Cancel
    QStringList prompts;
    dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; },
                           [&](const QString& prompt, const QString&) -> std::optional<QString> {
                               prompts << prompt;
                               if (answers.isEmpty())
                                   return std::nullopt;
                               return answers.takeFirst();
                           }});
    const QString ask =
        QStringLiteral("Heslo administrátora je stále výchozí. Zadejte nové heslo:");
    const QString again = QStringLiteral("Zadejte nové heslo ještě jednou:");
    const auto loginAs = [&](const QString& name, const QString& pin) {
        f.login.openForLogin();
        f.login.user->clear();
        f.login.PIN->clear();
        testsupport::typeInto(f.login.user, name);
        testsupport::typeInto(f.login.PIN, pin);
        f.press("okbut");
    };
    UserService users(f.session);

    // GUEST on its default password is not asked; ADMIN is, and puts it off.
    loginAs("GUEST", "tarku");
    QCOMPARE(f.session.currentUser(), QString("GUEST"));
    QCOMPARE(prompts, QStringList{});
    loginAs("ADMIN", "vemlo");
    QCOMPARE(f.session.currentUser(), QString("ADMIN"));
    QCOMPARE(prompts, QStringList{ask});
    QCOMPARE(f.mainShown, 2);
    QVERIFY(users.adminHasDefaultPassword());
    QCOMPARE(f.tipsShown, (QList<int>{2, 2}));

    // Two different entries change nothing.
    prompts.clear();
    answers = QStringList{"Tajne42", "Tajne24"};
    loginAs("ADMIN", "vemlo");
    QCOMPARE(prompts, (QStringList{ask, again}));
    QVERIFY(dialogs::takeShown().filter("error:").join("").contains("neshodují"));
    QVERIFY(users.adminHasDefaultPassword());
    QCOMPARE(f.tipsShown, (QList<int>{2, 2, 2}));
    const QByteArray stillDefault = testsupport::readFile(users.file());

    // The default itself is not a new password.
    answers = QStringList{"vemlo", "vemlo"};
    loginAs("ADMIN", "vemlo");
    QVERIFY(dialogs::takeShown().filter("error:").join("").contains("jiné než výchozí"));
    QCOMPARE(testsupport::readFile(users.file()), stillDefault);

    // A users file that cannot be written: the box names it, the login stands, nothing changes.
    {
        const auto folder = QFile::permissions(f.dir.path());
        const auto file = QFile::permissions(users.file());
        QVERIFY(QFile::setPermissions(users.file(), file | QFile::ReadOther));
        QVERIFY(QFile::setPermissions(f.dir.path(), folder | QFile::ReadOther | QFile::ExeOther));
        {
            testsupport::AsOrdinaryUser nobody;
            answers = QStringList{"Tajne42", "Tajne42"};
            loginAs("ADMIN", "vemlo");
        }
        QVERIFY(QFile::setPermissions(f.dir.path(), folder));
        QVERIFY(QFile::setPermissions(users.file(), file));
        QCOMPARE(f.session.currentUser(), QString("ADMIN"));
        const QStringList shown = dialogs::takeShown().filter("error:");
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(users.file()), qPrintable(shown[0]));
        QCOMPARE(testsupport::readFile(users.file()), stillDefault);
    }

    // The same new password twice: changed, the tips go away and stay away.
    const int tipsHiddenBefore = f.tipsHidden;
    answers = QStringList{"Tajne42", "Tajne42"};
    loginAs("ADMIN", "vemlo");
    QVERIFY(dialogs::takeShown().contains("message: Heslo administrátora bylo změněno."));
    QCOMPARE(f.tipsHidden, tipsHiddenBefore + 1);
    QVERIFY(!users.adminHasDefaultPassword());
    QVERIFY(!users.login("ADMIN", "vemlo"));
    QVERIFY(
        IniFile(users.file()).readString("ADMIN", "Password", {}).startsWith("$pbkdf2-sha256$"));
    QCOMPARE(QFile::permissions(users.file()),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    prompts.clear();
    const int tipsBefore = f.tipsShown.size();
    loginAs("ADMIN", "vemlo");
    QCOMPARE(f.session.currentUser(), QString("ADMIN")); // still the last good login
    QCOMPARE(dialogs::takeShown(), QStringList{"message: BAD PASSWORD!"});
    loginAs("ADMIN", "Tajne42");
    QCOMPARE(f.tipsShown.size(), tipsBefore); // no default-password tips any more
    QCOMPARE(prompts, QStringList{});
    QCOMPARE(f.session.currentUser(), QString("ADMIN"));
}

QTEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
