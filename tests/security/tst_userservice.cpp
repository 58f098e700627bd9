// Users, passwords, rights and admin-only switches in security.dat.

#include "Cipher.h"
#include "Cp1250.h"
#include "IniFile.h"
#include "TestSupport.h"
#include "UserService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>

using testsupport::crlfLines;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Three users of our own beside the built-in ones are not needed: a small file with
// sections for each user shows what is erased and what stays.
QByteArray threeUsers() {
    return crlfLines({"[Global]", "Users=3", "User1=Anna", "User2=Bob", "User3=Cyril", "", "[Anna]",
                      "Store=1", "", "[Bob]", "Store=1", "", "[Cyril]", "Diary=1", "", "[ADMIN]",
                      "Password=" + UserService::encipher("vemlo"), "Store=1", ""});
}

} // namespace

class TestUserService : public QObject {
    Q_OBJECT
private slots:
    void defaultFileIsWrittenOnceAndPrivate();
    void createRefusesBuiltInNames_data();
    void createRefusesBuiltInNames();
    void newUserIsListedWithoutRights();
    void namesThatCannotBeKeptApart_data();
    void namesThatCannotBeKeptApart();
    void onlyAdminChangesAdmin();
    void deleteRenumbersTheRest();
    void deleteKeepsBuiltInSections_data();
    void deleteKeepsBuiltInSections();
    void wrongOldAdminPasswordStillSavesTheUser();
    void anyPasswordIsStoredHashed_data();
    void anyPasswordIsStoredHashed();
    void oldFormIsHashedAtLogin_data();
    void oldFormIsHashedAtLogin();
    void loginStandsWhenTheHashCannotBeWritten();
    void damagedHashIsRefused_data();
    void damagedHashIsRefused();
    void oldFormNeverLooksHashed();
    void adminSwitchesLiveInTheSecurityFile();
    void loginNeedsAStoredPassword_data();
    void loginNeedsAStoredPassword();
    void privateAfterEveryWrite_data();
    void privateAfterEveryWrite();
    void corruptUserCountIsBounded_data();
    void corruptUserCountIsBounded();
};

void TestUserService::defaultFileIsWrittenOnceAndPrivate() {
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    QVERIFY(users.writeDefaultFileIfMissing());

    const QByteArray admin = TBUVigenereCipher::encode("vemlo");
    const QByteArray guest = TBUVigenereCipher::encode("tarku");
    for (const QByteArray& stored : {admin, guest}) {
        QCOMPARE(stored.size(), 5);
        for (char c : stored)
            QVERIFY(uchar(c) >= 0x81 && uchar(c) <= 0xF8);
    }
    const QByteArray expected =
        "[Global]\r\nUsers=2\r\nUser1=ADMIN\r\nUser2=GUEST\r\n\r\n"
        "[ADMIN]\r\nPassword=" +
        admin +
        "\r\nStore=1\r\nDiary=1\r\nSettings=1\r\nUserAdmin=1\r\nMirrors=1\r\nStatistics=1\r\n"
        "Accounts=1\r\nAccountPrint=1\r\nAccountGraphicPrint=1\r\nAccountDelete=1\r\n"
        "AccountSeparate=1\r\nNoDesktop=0\r\nNoStartMenu=0\r\n\r\n"
        "[GUEST]\r\nPassword=" +
        guest +
        "\r\nStore=0\r\nDiary=1\r\nSettings=0\r\nUserAdmin=0\r\nMirrors=0\r\nStatistics=0\r\n"
        "Accounts=1\r\nAccountPrint=1\r\nAccountGraphicPrint=1\r\nAccountDelete=0\r\n"
        "AccountSeparate=1\r\nNoDesktop=0\r\nNoStartMenu=0\r\n\r\n";
    QCOMPARE(readFile(users.file()), expected);
    QCOMPARE(QFile::permissions(users.file()),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    QVERIFY(users.login("ADMIN", "vemlo"));
    QVERIFY(users.login("GUEST", "tarku"));
    QVERIFY(users.adminHasDefaultPassword());

    // An existing file is left alone.
    writeFile(users.file(), "[Global]\r\nUsers=0\r\n");
    QVERIFY(!users.writeDefaultFileIfMissing());
    QCOMPARE(readFile(users.file()), QByteArray("[Global]\r\nUsers=0\r\n"));
}

void TestUserService::createRefusesBuiltInNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "  ";
    QTest::newRow("ADMIN") << "ADMIN";
    QTest::newRow("GUEST") << "GUEST";
    QTest::newRow("admin") << "admin";
    QTest::newRow("Guest") << "Guest";
    QTest::newRow("aDmIn") << "aDmIn";
    // Section names are matched without their surrounding blanks.
    QTest::newRow("ADMIN and a space") << "ADMIN ";
    QTest::newRow("tab and guest") << "\tguest";
    // The file's own sections.
    QTest::newRow("Global") << "Global";
    QTest::newRow("adminsettings") << " adminsettings";
}

void TestUserService::createRefusesBuiltInNames() {
    QFETCH(QString, name);
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    const QByteArray before = readFile(users.file());
    QCOMPARE(users.createUser(name), UserService::Change::Refused);
    QCOMPARE(readFile(users.file()), before);
}

void TestUserService::newUserIsListedWithoutRights() {
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    QCOMPARE(users.createUser("Petr"), UserService::Change::Done);
    QCOMPARE(users.users(), QStringList({"ADMIN", "GUEST", "Petr"}));
    QCOMPARE(users.rights("Petr"), Rights{});
    // A user without a password logs in with nothing: not with an empty one, nor with the
    // deciphered form of the stand-in "-" for a missing one.
    QCOMPARE(UserService::decipher("-"), QString::fromUtf8("ą"));
    QVERIFY(!users.login("Petr", ""));
    QVERIFY(!users.login("Petr", QString::fromUtf8("ą")));
}

void TestUserService::namesThatCannotBeKeptApart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("letter case") << "petr"
                                 << "Uživatel Petr už existuje.";
    QTest::newRow("blanks around") << " Petr "
                                   << "Uživatel Petr už existuje.";
    QTest::newRow("ADMIN in other letters") << "Admin"
                                            << "Uživatel ADMIN už existuje.";
    QTest::newRow("the file's own section") << "global"
                                            << "Jméno global je vyhrazeno pro systém.";
    QTest::newRow("bracket") << "Petr [bar]"
                             << "nesmí obsahovat znaky [ ] =";
    QTest::newRow("equals") << "a=b"
                            << "nesmí obsahovat znaky [ ] =";
    QTest::newRow("line break") << "Jana\nNovak"
                                << "zalomení řádku";
    QTest::newRow("a character the file cannot hold")
        << QString::fromUtf8("Łukasz ☕") << "nelze uložit";
    QTest::newRow("exactly GUEST") << "GUEST"
                                   << "BAD INPUT! (you write nothing, ADMIN or GUEST)";
    QTest::newRow("nothing") << "   "
                             << "BAD INPUT! (you write nothing, ADMIN or GUEST)";
}

// A name that the file could not keep apart from another user's, or could not hold at all, is
// refused with a message saying why; nothing is written.
void TestUserService::namesThatCannotBeKeptApart() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    QCOMPARE(users.createUser("Petr"), UserService::Change::Done);
    const QByteArray before = readFile(users.file());
    QString refusal;
    QCOMPARE(users.createUser(name, &refusal), UserService::Change::Refused);
    QVERIFY2(refusal.contains(message), qPrintable(refusal));
    QCOMPARE(readFile(users.file()), before);
    // Blanks around a new name are not kept.
    QCOMPARE(users.createUser("  Jana "), UserService::Change::Done);
    QCOMPARE(users.users().constLast(), QString("Jana"));
}

// Someone holding UserAdmin cannot take the administrator over: only ADMIN changes ADMIN's
// rights and password, and ADMIN always keeps UserAdmin and Settings.
void TestUserService::onlyAdminChangesAdmin() {
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    const QByteArray before = readFile(users.file());
    const QString part = users.saveUser("ADMIN", Rights{}, "prevzato", "Petr");
    QVERIFY(UserService::isRefusal(part));
    QVERIFY2(part.contains("jen ADMIN"), qPrintable(part));
    QCOMPARE(readFile(users.file()), before);
    QVERIFY(users.login("ADMIN", "vemlo"));

    QCOMPARE(users.saveUser("ADMIN", Rights{}, "nove", "ADMIN"),
             QString(" Změna hesla uživatele ADMIN byla provedena."));
    const Rights admin = users.rights("ADMIN");
    QVERIFY(admin.has(Right::UserAdmin));
    QVERIFY(admin.has(Right::Settings));
    QVERIFY(!admin.has(Right::Store));
    QVERIFY(users.login("ADMIN", "nove"));
}

void TestUserService::deleteRenumbersTheRest() {
    testsupport::TempDir dir;
    writeFile(dir.file("security.dat"), threeUsers());
    UserService users(dir.file("security.dat"));

    QCOMPARE(users.deleteUser("Bob"), UserService::Change::Done);
    const IniFile ini(users.file());
    QCOMPARE(ini.readString("Global", "Users", ""), QString("2"));
    QCOMPARE(ini.readString("Global", "User1", ""), QString("Anna"));
    QCOMPARE(ini.readString("Global", "User2", ""), QString("Cyril"));
    QVERIFY(!ini.hasKey("Global", "User3"));
    QVERIFY(!ini.hasSection("Bob"));
    QVERIFY(users.rights("Anna").has(Right::Store));
    QVERIFY(users.rights("Cyril").has(Right::Diary));

    // A name no longer listed changes nothing.
    const QByteArray before = readFile(users.file());
    QCOMPARE(users.deleteUser("Bob"), UserService::Change::Done);
    QCOMPARE(readFile(users.file()), before);
}

void TestUserService::deleteKeepsBuiltInSections_data() {
    QTest::addColumn<QString>("stored"); // the third entry of the list
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("ADMIN") << "Petr"
                           << "ADMIN" << true;
    QTest::newRow("GUEST") << "Petr"
                           << "GUEST" << true;
    // Entries left by older versions that name a built-in user's section or one of the
    // file's own sections in another spelling.
    QTest::newRow("admin") << "admin"
                           << "admin" << false;
    QTest::newRow("AdminSettings") << "AdminSettings"
                                   << "AdminSettings" << false;
    // Blanks around a value are not read, so such an entry is the built-in name itself.
    QTest::newRow("ADMIN and a space") << "ADMIN "
                                       << "ADMIN" << true;
    QTest::newRow(" GUEST") << " GUEST"
                            << "GUEST" << true;
}

void TestUserService::deleteKeepsBuiltInSections() {
    QFETCH(QString, stored);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    AdminSwitches switches;
    switches.set(AdminSwitch::BlockStore, true);
    users.saveAdminSwitches(switches);
    IniFile ini(users.file());
    ini.writeInteger("Global", "Users", 3);
    ini.writeString("Global", "User3", stored);
    ini.commit();
    const QByteArray before = readFile(users.file());

    QCOMPARE(users.deleteUser(name),
             refused ? UserService::Change::Refused : UserService::Change::Done);
    if (refused)
        QCOMPARE(readFile(users.file()), before);
    else
        QCOMPARE(users.users(), QStringList({"ADMIN", "GUEST"}));
    QVERIFY(users.login("ADMIN", "vemlo"));
    QVERIFY(users.login("GUEST", "tarku"));
    QVERIFY(users.rights("ADMIN").has(Right::UserAdmin));
    QCOMPARE(users.loadAdminSwitches().values, switches.values);
}

void TestUserService::wrongOldAdminPasswordStillSavesTheUser() {
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    users.createUser("Petr");

    Rights petr;
    petr.set(Right::Accounts, true);
    petr.set(Right::Sales, true);
    // The settings' OK: the administrator block, then the selected user.
    QCOMPARE(
        users.changeAdminPassword("VEMLO", "nove1"),
        QString(" Změna hesla administrátora nebyla provedena. Bylo zadáno chybně původní heslo."));
    QCOMPARE(users.saveUser("Petr", petr, "Heslo1"),
             QString(" Změna hesla uživatele Petr byla provedena."));
    QCOMPARE(users.rights("Petr"), petr);
    QVERIFY(users.login("ADMIN", "vemlo"));
    QVERIFY(!users.login("Petr", "heslo1"));
    QCOMPARE(users.login("Petr", "Heslo1"), std::optional<Rights>(petr));

    // No new password: no message part and the password stays.
    QCOMPARE(users.saveUser("Petr", Rights{}, ""), QString());
    QCOMPARE(users.changeAdminPassword("wrong", ""), QString());
    QVERIFY(users.login("Petr", "Heslo1"));

    QCOMPARE(users.changeAdminPassword("vemlo", "nove1"),
             QString(" Změna hesla administrátora byla provedena."));
    QVERIFY(!users.login("ADMIN", "vemlo"));
    QVERIFY(users.login("ADMIN", "nove1"));
    QVERIFY(!users.adminHasDefaultPassword());
}

void TestUserService::anyPasswordIsStoredHashed_data() {
    QTest::addColumn<QString>("password");
    // The en dash enciphered to a line feed under the first key letter, and the old form had
    // no byte for a character Windows-1250 lacks: as a hash both are kept.
    QTest::newRow("en dash first") << QString::fromUtf8("–abc");
    QTest::newRow("no Windows-1250 byte") << QString::fromUtf8("pivo中");
    QTest::newRow("Czech letters") << QString::fromUtf8("Žluťoučký kůň");
    QTest::newRow("the hash's own separators") << "$a=b/c+d$";
    QTest::newRow("a digit PIN") << "1234";
}

// A new password is stored as a salted hash whatever its characters: the file holds neither
// the password nor its enciphered form, and the same PIN gives a new value every time.
void TestUserService::anyPasswordIsStoredHashed() {
    QFETCH(QString, password);
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    users.createUser("Petr");
    users.createUser("Jana");

    Rights guest = users.rights("GUEST");
    guest.set(Right::Sales, true);
    QCOMPARE(users.saveUser("GUEST", guest, password),
             QString(" Změna hesla uživatele GUEST byla provedena."));
    QCOMPARE(users.changeAdminPassword("vemlo", password),
             QString(" Změna hesla administrátora byla provedena."));
    users.saveUser("Petr", Rights{}, password);
    users.saveUser("Jana", Rights{}, password);
    QCOMPARE(users.rights("GUEST"), guest);

    const auto stored = [&](const QString& user) {
        return IniFile(users.file()).readString(user, "Password", {});
    };
    QStringList values;
    for (const QString user : {"GUEST", "ADMIN", "Petr", "Jana"}) {
        const QString value = stored(user);
        QVERIFY2(
            value.startsWith(QStringLiteral("$pbkdf2-sha256$%1$").arg(UserService::HashIterations)),
            qPrintable(value));
        QCOMPARE(value.split('$').size(), 5);
        QVERIFY(!values.contains(value)); // a fresh salt for each: same PIN, other value
        values << value;
        QVERIFY(users.login(user, password));
        QVERIFY(!users.login(user, password + "x"));
        QVERIFY(!users.login(user, password.left(password.size() - 1)));
    }
    // Saving the same PIN again draws a new salt.
    users.saveUser("Petr", Rights{}, password);
    QVERIFY(stored("Petr") != values[2]);
    QVERIFY(users.login("Petr", password));

    const QByteArray file = readFile(users.file());
    QVERIFY(!file.contains(password.toUtf8()));
    if (cp1250::canEncode(password))
        QVERIFY(!file.contains(TBUVigenereCipher::encode(cp1250::encode(password))));
    QVERIFY(!users.adminHasDefaultPassword());
    QCOMPARE(QFile::permissions(users.file()),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestUserService::oldFormIsHashedAtLogin_data() {
    QTest::addColumn<QString>("user");    // as typed
    QTest::addColumn<QString>("section"); // whose Password line changes
    QTest::addColumn<QString>("password");
    QTest::newRow("ADMIN") << "ADMIN"
                           << "ADMIN"
                           << "vemlo";
    QTest::newRow("GUEST") << "GUEST"
                           << "GUEST"
                           << "tarku";
    QTest::newRow("a user of an older version") << "Petr"
                                                << "Petr" << QString::fromUtf8("Kůň 7");
    QTest::newRow("ADMIN in other letters") << "admin"
                                            << "ADMIN"
                                            << "vemlo";
}

// A file of an older version: its enciphered passwords still log in, and the first
// successful login of a user replaces that user's line, and nothing else, with the hash.
// A wrong password writes nothing.
void TestUserService::oldFormIsHashedAtLogin() {
    QFETCH(QString, user);
    QFETCH(QString, section);
    QFETCH(QString, password);
    testsupport::TempDir dir;
    const QString file = dir.file("security.dat");
    const QByteArray old =
        cp1250::encode(UserService::defaultFileLines().join("\r\n") + "\r\n[Petr]\r\nPassword=" +
                       UserService::encipher(QString::fromUtf8("Kůň 7")) + "\r\nDiary=1\r\n");
    writeFile(file, old);
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    UserService users(file);
    const QString oldValue = IniFile(file).readString(section, "Password", {});

    QVERIFY(!users.login(user, password + "x"));
    QCOMPARE(readFile(file), old);

    const auto rights = users.login(user, password);
    QVERIFY(rights);
    QCOMPARE(*rights, users.rights(section));
    const QString hashed = IniFile(file).readString(section, "Password", {});
    QVERIFY2(hashed.startsWith("$pbkdf2-sha256$"), qPrintable(hashed));
    QByteArray expected = old;
    const QByteArray oldLine = "Password=" + cp1250::encode(oldValue) + "\r\n";
    const qsizetype at = expected.indexOf("[" + section.toLatin1() + "]\r\n" + oldLine);
    QVERIFY(at >= 0);
    expected.replace(at + section.size() + 4, oldLine.size(),
                     "Password=" + hashed.toLatin1() + "\r\n");
    QCOMPARE(readFile(file), expected);
    QCOMPARE(QFile::permissions(file),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // Once hashed, a login writes nothing more; the hash keeps working and refuses others.
    QVERIFY(users.login(user, password));
    QVERIFY(!users.login(user, password.toUpper()));
    QCOMPARE(readFile(file), expected);
}

// A data folder that cannot be written (a read-only copy, a full disk): the old form still
// logs in, the file stays as it was, and a later login stores the hash.
void TestUserService::loginStandsWhenTheHashCannotBeWritten() {
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    const QByteArray before = readFile(users.file());
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                          QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
    const auto folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                        QFile::WriteUser | QFile::ExeUser;
    QVERIFY(QFile::setPermissions(users.file(), readable));
    QVERIFY(QFile::setPermissions(dir.path(), folder | QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
    {
        testsupport::AsOrdinaryUser nobody;
        QVERIFY(users.login("ADMIN", "vemlo"));
        QVERIFY(!users.login("ADMIN", "vemlo1"));
    }
    QCOMPARE(readFile(users.file()), before);

    QVERIFY(QFile::setPermissions(dir.path(), folder));
    QVERIFY(users.login("ADMIN", "vemlo"));
    QVERIFY(
        IniFile(users.file()).readString("ADMIN", "Password", {}).startsWith("$pbkdf2-sha256$"));
    QCOMPARE(QFile::permissions(users.file()),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestUserService::damagedHashIsRefused_data() {
    QTest::addColumn<QString>("change"); // what becomes of a good hash of "1234"
    QTest::newRow("cut short") << "cut";
    QTest::newRow("no hash part") << "no hash";
    QTest::newRow("one part too many") << "extra part";
    QTest::newRow("marker alone") << "marker";
    QTest::newRow("not base64") << "bad base64";
    QTest::newRow("salt of 15 bytes") << "short salt";
    QTest::newRow("0 rounds") << "0";
    QTest::newRow("negative rounds") << "-200000";
    QTest::newRow("rounds with a sign") << "+200000";
    QTest::newRow("2^31 rounds") << "2147483648";
    QTest::newRow("largest int of rounds") << "2147483647";
    QTest::newRow("absurd rounds") << "99999999999999999999999";
    QTest::newRow("rounds not a number") << "2e5";
    // Well formed, but not the count this hash was made with.
    QTest::newRow("another rounds count") << QString::number(UserService::HashIterations + 1);
}

// A damaged value never lets the right password (or any) in, never crashes and never makes
// a login compute for minutes; the file is left as it is.
void TestUserService::damagedHashIsRefused() {
    QFETCH(QString, change);
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    users.saveUser("GUEST", users.rights("GUEST"), "1234");
    const QString good = IniFile(users.file()).readString("GUEST", "Password", {});
    QVERIFY(users.login("GUEST", "1234"));
    QStringList parts = good.split('$'); // "", "pbkdf2-sha256", rounds, salt, hash
    QCOMPARE(parts.size(), 5);
    QString damaged;
    if (change == "cut")
        damaged = good.left(good.size() - 3);
    else if (change == "no hash")
        damaged = parts.mid(0, 4).join('$');
    else if (change == "extra part")
        damaged = good + "$AAAA";
    else if (change == "marker")
        damaged = UserService::HashMarker;
    else if (change == "bad base64")
        damaged = parts.mid(0, 4).join('$') + "$*" + parts[4].mid(1);
    else if (change == "short salt")
        damaged = parts.mid(0, 3).join('$') + "$" + QByteArray(15, 'x').toBase64() + "$" + parts[4];
    else {
        parts[2] = change;
        damaged = parts.join('$');
    }
    IniFile ini(users.file());
    ini.writeString("GUEST", "Password", damaged);
    ini.commit();
    const QByteArray before = readFile(users.file());

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!users.login("GUEST", "1234"));
    QVERIFY(!users.login("GUEST", ""));
    QVERIFY(!UserService::matches(damaged, "1234"));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(readFile(users.file()), before);
}

// The old form cannot be taken for a hash: printable ASCII enciphers to bytes from 0x81 up
// (never "$"), and the password whose enciphered form would start with the marker begins
// with control characters that no keyboard types. The file keeps a hash byte for byte,
// "$", "=", "/" and "+" included.
void TestUserService::oldFormNeverLooksHashed() {
    for (int position = 0; position < 16; ++position)
        for (char c = 0x20; c < 0x7f; ++c) {
            const QString password = QString(position, 'a') + QChar(c);
            QVERIFY(!UserService::isHashedForm(UserService::encipher(password)));
            QVERIFY(!UserService::encipher(password).contains('$'));
        }
    const QString wouldBe = UserService::decipher(UserService::HashMarker);
    QVERIFY(
        std::any_of(wouldBe.begin(), wouldBe.end(), [](QChar c) { return c.unicode() < 0x20; }));

    const QString value = "$pbkdf2-sha256$200000$ab+/cd==$x=y/z+w==";
    IniFile ini;
    ini.writeString("GUEST", "Password", value);
    const IniFile reread = IniFile::fromBytes(ini.toBytes());
    QCOMPARE(reread.readString("GUEST", "Password", {}), value);
    QVERIFY(ini.toBytes().contains("Password=" + value.toLatin1() + "\r\n"));
}

void TestUserService::adminSwitchesLiveInTheSecurityFile() {
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    QCOMPARE(users.loadAdminSwitches().values, AdminSwitches{}.values);

    AdminSwitches s;
    s.set(AdminSwitch::BlockStore, true);
    s.set(AdminSwitch::BlockSettings, true);
    users.saveAdminSwitches(s);
    QCOMPARE(users.loadAdminSwitches().values, s.values);
    const IniFile ini(users.file());
    QCOMPARE(ini.readString("AdminSettings", "BlockStore", ""), QString("1"));
    QCOMPARE(ini.readString("AdminSettings", "BlockDiary", ""), QString("0"));
    QVERIFY(!QFile::exists(dir.file("orvconfig.cfg")));
    QVERIFY(users.login("ADMIN", "vemlo"));
}

void TestUserService::loginNeedsAStoredPassword_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    const QString stand = QString::fromUtf8("ą"); // what the stand-in "-" deciphers to
    const QByteArray list = "[Global]\r\nUsers=1\r\nUser1=Petr\r\n";
    QTest::newRow("no section") << list << "Petr" << stand;
    QTest::newRow("no section, any name") << list << "Kdokoli" << stand;
    QTest::newRow("no Password key") << list + "[Petr]\r\nStore=1\r\n"
                                     << "Petr" << stand;
    QTest::newRow("empty Password, empty typed") << list + "[Petr]\r\nPassword=\r\nStore=1\r\n"
                                                 << "Petr"
                                                 << "";
    QTest::newRow("no Password key, empty typed") << list + "[Petr]\r\nStore=1\r\n"
                                                  << "Petr"
                                                  << "";
}

void TestUserService::loginNeedsAStoredPassword() {
    QFETCH(QByteArray, file);
    QFETCH(QString, user);
    QFETCH(QString, password);
    testsupport::TempDir dir;
    writeFile(dir.file("security.dat"), file);
    QVERIFY(!UserService(dir.file("security.dat")).login(user, password));
}

void TestUserService::privateAfterEveryWrite_data() {
    QTest::addColumn<QString>("operation");
    for (const char* op : {"create", "delete", "save user", "admin password", "admin switches"})
        QTest::newRow(op) << op;
}

// A copy put back from elsewhere (a backup, another machine) may be readable by everyone;
// the first write makes the users' passwords private again.
void TestUserService::privateAfterEveryWrite() {
    QFETCH(QString, operation);
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    users.createUser("Petr");
    QVERIFY(QFile::setPermissions(users.file(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther |
                                                    QFile::ReadUser | QFile::WriteUser));
    if (operation == "create")
        users.createUser("Jana");
    else if (operation == "delete")
        users.deleteUser("Petr");
    else if (operation == "save user")
        users.saveUser("Petr", Rights{}, "heslo");
    else if (operation == "admin password")
        users.changeAdminPassword("vemlo", "tajne");
    else
        users.saveAdminSwitches(AdminSwitches{});
    QCOMPARE(QFile::permissions(users.file()),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

void TestUserService::corruptUserCountIsBounded_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("countAfterCreate");
    QTest::newRow("two thousand million")
        << "2000000000" << QStringList{"ADMIN", "GUEST", ""} << "4";
    QTest::newRow("largest integer") << "2147483647" << QStringList{"ADMIN", "GUEST", ""} << "4";
    QTest::newRow("negative") << "-7" << QStringList{} << "1";
    QTest::newRow("as stored") << "2" << QStringList{"ADMIN", "GUEST"} << "3";
}

// A corrupt Users count neither hangs the list nor overflows when a user is added: the list
// is as long as [Global] has keys at most.
void TestUserService::corruptUserCountIsBounded() {
    QFETCH(QString, count);
    QFETCH(QStringList, listed);
    QFETCH(QString, countAfterCreate);
    testsupport::TempDir dir;
    UserService users(dir.file("security.dat"));
    users.writeDefaultFileIfMissing();
    IniFile ini(users.file());
    ini.writeString("Global", "Users", count);
    ini.commit();
    QCOMPARE(users.users(), listed);
    QCOMPARE(users.createUser("Petr"), UserService::Change::Done);
    QCOMPARE(IniFile(users.file()).readString("Global", "Users", {}), countAfterCreate);
    QVERIFY(users.users().contains("Petr"));
}

QTEST_GUILESS_MAIN(TestUserService)
#include "tst_userservice.moc"
