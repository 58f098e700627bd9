// The module gate and the function gate over the rights a login brings.

#include "Gates.h"
#include "TestSupport.h"
#include "UserService.h"

#include <QTest>

// Registers Module and Right with Qt's metatype system so that QList<Module> and QList<Right> can
// serve as data-table columns in freshDirectoryRights_data.
Q_DECLARE_METATYPE(Module)
Q_DECLARE_METATYPE(Right)

namespace {

// Builds a Rights value with exactly the listed rights set and every other right as a
// default-constructed Rights holds it. adminOnlySwitches uses it to give a session nothing but the
// gate's own right.
Rights only(std::initializer_list<Right> granted) {
    Rights r;
    for (Right g : granted)
        r.set(g, true);
    return r;
}

} // namespace

class TestGates : public QObject {
    Q_OBJECT
private slots:
    void nothingOpensBeforeTheFirstLogin();
    void freshDirectoryRights_data();
    void freshDirectoryRights();
    void adminOnlySwitches_data();
    void adminOnlySwitches();
};

// A Session that has never been logged in must refuse every listed module, and even a plain
// account function.
void TestGates::nothingOpensBeforeTheFirstLogin() {
    Session session;
    for (Module m : {Module::Accounts, Module::Store, Module::Statistics, Module::Mirrors,
                     Module::Diary, Module::Settings})
        QVERIFY(!mayOpenModule(session, m));
    QVERIFY(!mayUse(session, Right::AccountPrint));
}

void TestGates::freshDirectoryRights_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QList<Module>>("modules");
    QTest::addColumn<QList<Right>>("functions");
    const QList<Module> all{Module::Accounts, Module::Store, Module::Statistics,
                            Module::Mirrors,  Module::Diary, Module::Settings};
    // Each row lists exactly the modules and functions that must open for that default user;
    // anything not listed must be refused. The GUEST row therefore expects Store, Statistics,
    // Mirrors, Settings, AccountDelete and Sales to stay closed.
    QTest::newRow("ADMIN") << "ADMIN" << all
                           << QList<Right>{Right::AccountPrint, Right::AccountGraphicPrint,
                                           Right::AccountSeparate, Right::AccountDelete};
    QTest::newRow("GUEST") << "GUEST" << QList<Module>{Module::Accounts, Module::Diary}
                           << QList<Right>{Right::AccountPrint, Right::AccountGraphicPrint,
                                           Right::AccountSeparate};
}

void TestGates::freshDirectoryRights() {
    QFETCH(QString, user);
    QFETCH(QList<Module>, modules);
    QFETCH(QList<Right>, functions);
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    Session session;
    // Each default user logs in with its own default password. The result of users.login is
    // dereferenced without a check, so the test relies on these logins succeeding.
    session.login(user, *users.login(user, user == "ADMIN" ? "vemlo" : "tarku"));

    for (Module m : {Module::Accounts, Module::Store, Module::Statistics, Module::Mirrors,
                     Module::Diary, Module::Settings})
        QCOMPARE(mayOpenModule(session, m), modules.contains(m));
    for (Right r : {Right::AccountPrint, Right::AccountGraphicPrint, Right::AccountSeparate,
                    Right::AccountDelete, Right::Sales})
        QCOMPARE(mayUse(session, r), functions.contains(r));
}

void TestGates::adminOnlySwitches_data() {
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("hasRight");
    QTest::addColumn<bool>("opens");
    // The table stores modules as int; the test function turns them back into Module.
    const int store = int(Module::Store);
    const int settings = int(Module::Settings);
    // When a module's admin switch is on, only a session named exactly "ADMIN" that also holds the
    // gate's right opens it. With the switch off, the right alone decides. The lower-case "admin"
    // row shows that this name match is case sensitive.
    QTest::newRow("store, switch off, GUEST with right") << store << false << "GUEST" << true << true;
    QTest::newRow("store, GUEST with right") << store << true << "GUEST" << true << false;
    QTest::newRow("store, ADMIN with right") << store << true << "ADMIN" << true << true;
    QTest::newRow("store, ADMIN without right") << store << true << "ADMIN" << false << false;
    QTest::newRow("store, admin in small letters") << store << true << "admin" << true << false;
    QTest::newRow("settings, Petr with right") << settings << true << "Petr" << true << false;
    QTest::newRow("settings, ADMIN with right") << settings << true << "ADMIN" << true << true;
    QTest::newRow("settings, switch off") << settings << false << "Petr" << true << true;
}

void TestGates::adminOnlySwitches() {
    QFETCH(int, module);
    QFETCH(bool, switchOn);
    QFETCH(QString, user);
    QFETCH(bool, hasRight);
    QFETCH(bool, opens);
    // Both modules tested here must be guarded by an admin switch. The QVERIFY checks that before
    // the optional is dereferenced.
    const ModuleGate gate = moduleGate(Module(module));
    QVERIFY(gate.adminSwitch);
    Session session;
    AdminSwitches switches;
    switches.set(*gate.adminSwitch, switchOn);
    // The switches are placed on the session before the login, so the gate reads them together
    // with the user name and the rights.
    session.setAdminSwitches(switches);
    session.login(user, hasRight ? only({gate.right}) : Rights{});
    QCOMPARE(mayOpenModule(session, Module(module)), opens);
    // A guarded function inside a screen asks the right alone.
    QCOMPARE(mayUse(session, gate.right), hasRight);
}

QTEST_GUILESS_MAIN(TestGates)
#include "tst_gates.moc"
