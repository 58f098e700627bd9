// Who may send mail through the bar's account, and what may go with it, tried through the
// main window's "E-Mail" button and the e-mail screen as a person uses them, against a real
// SMTP server on loopback: nobody logged in is refused with the protected-function notice;
// anyone logged in sends only the program's outputs (Mirrors/ and everything under it,
// report.pdf), never a data file nor a file outside the data directory, however the path
// leads there; the sender is always the configured one.

#include "Dialogs.h"
#include "EmailScreen.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SmtpTestServer.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "WidgetTestSupport.h"
#include "WiredProgram.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testsupport::ReceivedMail;
using testsupport::SmtpTestServer;
using testsupport::TempDir;

class TestEmailAccess : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; }, {}});
        dialogs::takeShown();
    }
    void cleanup() { dialogs::setResponder({}); }
    void sendingNeedsSomeoneLoggedIn();
    void onlyTheProgramsOutputsLeave_data();
    void onlyTheProgramsOutputsLeave();
    void aFileThatBecameALinkIsJudgedAtSending();
};

namespace {

const QByteArray Report = "<html>Tržba dne</html>\n";
const QByteArray Receipt = "Účet č.: 12\r\n2x Pivo(25/ks)= 50Kč\r\n";
const QByteArray StatisticsPdf = "%PDF-1.4 statistics\n%%EOF\n";

// The demo bar with the test server as its mail server, a daily report, a saved receipt,
// report.pdf and users with their passwords.
void makeDataDirectory(const QString& dir, const SmtpTestServer& server) {
    testsupport::copyDemoBar(dir);
    testsupport::pointMailSettingsAt(dir, server);
    testsupport::writeFile(dir + "/Mirrors/Report 13.12.2026.html", Report);
    testsupport::writeFile(dir + "/Mirrors/Accounts/13.12.2026 Stůl 1.txt", Receipt);
    testsupport::writeFile(dir + "/report.pdf", StatisticsPdf);
}

struct Program : testsupport::WiredProgram {
    explicit Program(const QString& dir) : WiredProgram(dir) {
        main()->Timer1Timer(); // start-up: security.dat with the default users
        dialogs::takeShown();
    }
    EmailScreen* email() const { return screens->email(); }
    QWidget* notice() const { return form("TForm19"); }
    // Logs in as that user: GUEST and ADMIN on the keypad, a manager with the Settings right
    // (and the day's reports) arranged directly.
    void logIn(const QString& user) {
        if (user.isEmpty())
            return;
        if (user == "GUEST" || user == "ADMIN") {
            loginAs(user, user == "GUEST" ? "tarku" : "vemlo");
        } else {
            Rights rights;
            for (Right r : {Right::Settings, Right::Mirrors, Right::Statistics})
                rights.set(r, true);
            session.login(user, rights);
        }
        QCOMPARE(session.currentUser(), user);
        dialogs::takeShown();
    }
    // The main window's "E-Mail".
    void openEmail() {
        main()->show();
        testsupport::click(main()->SRColorButton1);
    }
    // "Přidat" with the path typed into the file-name box.
    void attach(const QString& path) {
        testsupport::typeInto(email()->soubor, path);
        testsupport::click(email()->PridatBut);
    }
};

// The data files, to see that they are byte-identical afterwards.
QMap<QString, QByteArray> dataFiles(const QString& dir) {
    QMap<QString, QByteArray> files;
    for (const char* name : {"orvconfig.cfg", "orvsold.dat", "orvclients.dat", "security.dat"})
        files.insert(name, testsupport::readFile(dir + '/' + name));
    return files;
}

} // namespace

// Nobody logged in: the main window's "E-Mail" shows the protected-function notice and no
// e-mail screen; an e-mail screen left open refuses "Odeslat" the same way.
void TestEmailAccess::sendingNeedsSomeoneLoggedIn() {
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    TempDir dir;
    makeDataDirectory(dir.path(), server);
    Program p(dir.path());
    QVERIFY(p.session.currentUser().isEmpty());

    p.openEmail();
    QVERIFY(p.notice()->isVisible());
    QVERIFY(!p.email()->isVisible());
    p.notice()->hide();

    p.email()->show(); // as if it had stayed open
    testsupport::click(p.email()->OdeslatBut);
    QVERIFY(p.notice()->isVisible());
    QCOMPARE(dialogs::takeShown(), QStringList{});
    QVERIFY(server.messages().isEmpty());

    // Logged in, the same button opens the screen and the message goes out.
    p.notice()->hide();
    p.email()->hide();
    p.logIn("GUEST");
    p.openEmail();
    QVERIFY(!p.notice()->isVisible());
    QVERIFY(p.email()->isVisible());
    testsupport::click(p.email()->OdeslatBut);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});
    QCOMPARE(server.messages().size(), 1);
}

void TestEmailAccess::onlyTheProgramsOutputsLeave_data() {
    QTest::addColumn<QString>("user");
    // The path typed into the file-name box; "<outside>" stands for a file outside the data
    // directory. Mirrors/secret.pdf is a symbolic link to security.dat.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("sent"); // the attachment's bytes; empty: refused
    QTest::addColumn<QString>("why");     // in the refusal

    const QString report = "Mirrors/Report 13.12.2026.html";
    const QString receipt = "Mirrors/Accounts/13.12.2026 Stůl 1.txt";
    QTest::newRow("GUEST, a daily report") << "GUEST" << report << Report << "";
    QTest::newRow("GUEST, a saved receipt") << "GUEST" << receipt << Receipt << "";
    QTest::newRow("GUEST, security.dat")
        << "GUEST"
        << "security.dat" << QByteArray() << "security.dat je datový soubor programu";
    QTest::newRow("GUEST, orvsold.dat")
        << "GUEST"
        << "orvsold.dat" << QByteArray() << "orvsold.dat je datový soubor programu";
    QTest::newRow("manager, report.pdf") << "Vedouci"
                                         << "report.pdf" << StatisticsPdf << "";
    QTest::newRow("manager, a receipt") << "Vedouci" << receipt << Receipt << "";
    QTest::newRow("manager, orvconfig.cfg")
        << "Vedouci"
        << "orvconfig.cfg" << QByteArray() << "orvconfig.cfg je datový soubor programu";
    QTest::newRow("manager, a file outside")
        << "Vedouci"
        << "<outside>" << QByteArray() << "není to výstup programu";
    QTest::newRow("manager, a link in Mirrors to security.dat")
        << "Vedouci"
        << "Mirrors/secret.pdf" << QByteArray() << "je to datový soubor programu security.dat";
    QTest::newRow("manager, Mirrors/../security.dat")
        << "Vedouci"
        << "Mirrors/../security.dat" << QByteArray() << "security.dat je datový soubor programu";
    QTest::newRow("manager, a data file's copy in a backup")
        << "Vedouci"
        << "BackUps/13.12.2026 0/zaloha.txt" << QByteArray() << "není to výstup programu";
    QTest::newRow("ADMIN, security.dat by its full path")
        << "ADMIN"
        << "<dir>/security.dat" << QByteArray() << "security.dat je datový soubor programu";
}

// Each row: log in, "E-Mail", type the path, "Přidat", try to change the sender, "Odeslat".
// A refused file never reaches the list nor the server and the error box says why; an
// allowed one arrives whole, from the configured sender.
void TestEmailAccess::onlyTheProgramsOutputsLeave() {
    QFETCH(QString, user);
    QFETCH(QString, path);
    QFETCH(QByteArray, sent);
    QFETCH(QString, why);
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    TempDir dir;
    TempDir elsewhere;
    makeDataDirectory(dir.path(), server);
    testsupport::writeFile(elsewhere.file("notes.txt"), "private\n");
    testsupport::writeFile(dir.file("BackUps/13.12.2026 0/zaloha.txt"), "copy\n");
    QVERIFY(QFile::link(dir.file("security.dat"), dir.file("Mirrors/secret.pdf")));
    path.replace("<outside>", elsewhere.file("notes.txt")).replace("<dir>", dir.path());
    Program p(dir.path());
    p.logIn(user); // a login may store the password hashed: the data files are compared after it
    const auto before = dataFiles(dir.path());
    p.openEmail();
    QVERIFY(p.email()->isVisible());
    p.attach(path);
    QStringList shown = dialogs::takeShown();
    if (sent.isEmpty()) {
        QCOMPARE(p.email()->prilohy->count(), 0);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains(why), qPrintable(shown[0]));
    } else {
        QCOMPARE(shown, QStringList{});
        QCOMPARE(testsupport::listed(p.email()->prilohy), QStringList{path});
    }
    QVERIFY(p.email()->smtp_from->isReadOnly());
    testsupport::typeInto(p.email()->smtp_from, "reditel@banka.cz");
    QCOMPARE(p.email()->smtp_from->text(), QStringLiteral("bar@hospoda.cz"));
    testsupport::click(p.email()->OdeslatBut);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});

    const QList<ReceivedMail> mails = server.messages();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails[0].mailFrom, QStringLiteral("bar@hospoda.cz"));
    QCOMPARE(mails[0].header("From"), QStringList{"bar@hospoda.cz"});
    if (sent.isEmpty()) {
        QVERIFY(mails[0].attachments.isEmpty());
    } else {
        QCOMPARE(mails[0].attachments.size(), 1);
        QCOMPARE(mails[0].attachments[0].bytes, sent);
    }
    QCOMPARE(dataFiles(dir.path()), before);
}

// A file listed as an output and afterwards replaced by a link to security.dat is refused when
// "Odeslat" is pressed: the whole message stays unsent and the error box says why.
void TestEmailAccess::aFileThatBecameALinkIsJudgedAtSending() {
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    TempDir dir;
    makeDataDirectory(dir.path(), server);
    Program p(dir.path());
    p.logIn("GUEST"); // a login may store the password hashed: the data files are compared after it
    const auto before = dataFiles(dir.path());
    p.openEmail();
    const QString report = dir.file("Mirrors/Report 13.12.2026.html");
    p.attach(report);
    QCOMPARE(testsupport::listed(p.email()->prilohy), QStringList{report});

    QVERIFY(QFile::remove(report));
    QVERIFY(QFile::link(dir.file("security.dat"), report));
    testsupport::click(p.email()->OdeslatBut);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") &&
                 shown[0].contains("je to datový soubor programu security.dat"),
             qPrintable(shown[0]));
    QVERIFY(server.messages().isEmpty());
    QCOMPARE(dataFiles(dir.path()), before);
}

QTEST_MAIN(TestEmailAccess)
#include "tst_emailaccess.moc"
