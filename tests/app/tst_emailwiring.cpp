// The e-mail screens in the wired program, sending to a real SMTP server on loopback: the
// kitchen ticket's "Odeslat", the detailed closing's "Odeslat e-mailem", the statistics
// screen's "Odeslat", the main window's E-Mail button, the settings screen's send buttons and
// the way from the e-mail screen to the SMTP settings.

#include "Announcer.h"
#include "DetailedClosingScreen.h"
#include "Dialogs.h"
#include "EmailScreen.h"
#include "EmailTab.h"
#include "IniFile.h"
#include "KitchenTicketWindow.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "ScreenRegistry.h"
#include "ScreenTestSupport.h"
#include "Session.h"
#include "SettingsScreen.h"
#include "SmtpTestServer.h"
#include "StatisticsScreen.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "WiredProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using testsupport::ReceivedMail;
using testsupport::SmtpTestServer;
using testsupport::TempDir;

class TestEmailWiring : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; }, {}});
        dialogs::takeShown();
    }
    void cleanup() { dialogs::setResponder({}); }
    void kitchenTicketThenReportsEachDeliverTheirMessage();
    void missingStatisticsReportIsAFailure();
    void mainWindowAndSettingsOpenTheOperatorsScreen();
    void smtpSettingsStayBehindTheSettingsGate();
    void testMessageGoesThroughTheTypedServer();
};

namespace {

// The demo bar with the test server as its mail server.
void makeDataDirectory(const QString& dir, const SmtpTestServer& server) {
    testsupport::copyDemoBar(dir);
    testsupport::pointMailSettingsAt(dir, server);
}

struct Program : testsupport::WiredProgram {
    explicit Program(const QString& dir) : WiredProgram(dir) { main()->Timer1Timer(); }
    // Logs in and checks that it took.
    void login(const QString& user, const QString& password) {
        loginAs(user, password);
        QCOMPARE(session.currentUser(), user);
        // ADMIN on its default password is asked for a new one; these tests put it off.
        const bool asked = user == "ADMIN" && password == "vemlo";
        QCOMPARE(dialogs::takeShown(),
                 asked ? testsupport::askedForAdminPassword() : QStringList{});
    }
};

} // namespace

void TestEmailWiring::kitchenTicketThenReportsEachDeliverTheirMessage() {
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    TempDir dir;
    makeDataDirectory(dir.path(), server);
    Program p(dir.path());
    p.login("ADMIN", "vemlo");
    QCOMPARE(p.screens->byForm("TForm24"), static_cast<QWidget*>(p.screens->automaticEmail()));

    // The kitchen ticket's "Odeslat".
    auto* kitchen = qobject_cast<KitchenTicketWindow*>(p.screens->byForm("TForm23"));
    QVERIFY(kitchen);
    kitchen->PrintBon("2001000000012", "Stůl 1");
    const QStringList ticket = kitchen->ticketLines();
    QTest::mouseClick(kitchen->OdeslatBut, Qt::LeftButton);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});
    QVERIFY(!kitchen->hasUnprintedTicket());
    QVERIFY(!p.screens->automaticEmail()->isVisible());

    // The detailed closing's report, "Odeslat e-mailem".
    DetailedClosingScreen* closing = p.screens->detailedClosing();
    closing->show();
    QTest::mouseClick(closing->VytvoritReportBut, Qt::LeftButton);
    QVERIFY(QFile::exists(closing->lastReport()));
    dialogs::takeShown();
    QTest::mouseClick(closing->OdeslatBut, Qt::LeftButton);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});

    // The statistics screen's "Odeslat": report.pdf of the data directory.
    const QByteArray statisticsPdf = "%PDF-1.4 statistics\n%%EOF\n";
    testsupport::writeFile(dir.file("report.pdf"), statisticsPdf);
    QTest::mouseClick(p.screens->statistics()->OdeslatBut, Qt::LeftButton);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});

    const QList<ReceivedMail> mails = server.messages();
    QCOMPARE(mails.size(), 3);
    QCOMPARE(mails[0].recipients, QStringList{"kuchyne@hospoda.cz"});
    QCOMPARE(mails[0].header("Subject"), QStringList{"Orvana - BON"});
    QCOMPARE(mails[0].header("Disposition-Notification-To"), QStringList{"bar@hospoda.cz"});
    QCOMPARE(QString(mails[0].body).replace("\r\n", "\n"), ticket.join('\n') + '\n');
    QVERIFY(mails[0].attachments.isEmpty());
    for (int i : {1, 2}) {
        QCOMPARE(mails[i].recipients, QStringList{"ucetni@hospoda.cz"});
        QCOMPARE(mails[i].header("Subject"), QStringList{"Orvana - REPORT"});
        QCOMPARE(mails[i].body, QStringLiteral("REPORT je v příloze. REPORT is attached."));
        QCOMPARE(mails[i].attachments.size(), 1);
    }
    QCOMPARE(mails[1].attachments[0].fileName, QFileInfo(closing->lastReport()).fileName());
    QCOMPARE(mails[1].attachments[0].bytes, testsupport::readFile(closing->lastReport()));
    QCOMPARE(mails[2].attachments[0].fileName, QStringLiteral("report.pdf"));
    QCOMPARE(mails[2].attachments[0].bytes, statisticsPdf);
}

void TestEmailWiring::missingStatisticsReportIsAFailure() {
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    TempDir dir;
    makeDataDirectory(dir.path(), server);
    Program p(dir.path());
    QFile::remove(dir.file("report.pdf"));
    QTest::mouseClick(p.screens->statistics()->OdeslatBut, Qt::LeftButton);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("report.pdf nelze přečíst"),
             qPrintable(shown[0]));
    QVERIFY(server.messages().isEmpty());
}

void TestEmailWiring::mainWindowAndSettingsOpenTheOperatorsScreen() {
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    TempDir dir;
    makeDataDirectory(dir.path(), server);
    Program p(dir.path());
    EmailScreen* email = p.screens->email();
    QCOMPARE(p.screens->byForm("TForm26"), static_cast<QWidget*>(email));

    // The main window's E-Mail button needs someone logged in, no right.
    p.login("GUEST", "tarku");
    p.main()->show();
    QTest::mouseClick(p.main()->SRColorButton1, Qt::LeftButton);
    QVERIFY(email->isVisible());
    QCOMPARE(email->smtp_from->text(), QStringLiteral("bar@hospoda.cz"));
    QCOMPARE(email->smtp_to->text(), QStringLiteral("sef@hospoda.cz"));
    email->hide();

    // "Odeslat testovací zprávu" on the settings' E-Mail tab, then "Odeslat".
    p.login("ADMIN", "vemlo");
    p.screens->settings()->show();
    QTest::mouseClick(p.screens->settings()->findChild<QPushButton*>("OdeslatTestBut"),
                      Qt::LeftButton);
    QVERIFY(email->isVisible());
    QTest::mouseClick(email->OdeslatBut, Qt::LeftButton);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});
    const QList<ReceivedMail> mails = server.messages();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails[0].recipients, QStringList{"sef@hospoda.cz"});
    QCOMPARE(mails[0].header("Subject"), QStringList{"Orvana - TEST"});
}

void TestEmailWiring::smtpSettingsStayBehindTheSettingsGate() {
    SmtpTestServer server;
    TempDir dir;
    makeDataDirectory(dir.path(), server);
    Program p(dir.path());
    EmailScreen* email = p.screens->email();
    SettingsScreen* settings = p.screens->settings();
    QWidget* notice = p.screens->byForm("TForm19");

    // Without the Settings right: the protected-function notice, not the settings.
    p.login("GUEST", "tarku");
    QTest::mouseClick(p.main()->SRColorButton1, Qt::LeftButton);
    QTest::mouseClick(email->NastaveniBut, Qt::LeftButton);
    QVERIFY(notice->isVisible());
    QVERIFY(!settings->isVisible());
    notice->hide();

    p.login("ADMIN", "vemlo");
    QTest::mouseClick(email->NastaveniBut, Qt::LeftButton);
    QVERIFY(settings->isVisible());
    QCOMPARE(settings->PageControl1->currentWidget(), static_cast<QWidget*>(settings->email));
}

// "Odeslat testovací zprávu" tests what is typed on the E-Mail tab: the stored server, port,
// account and addresses lead nowhere, the typed ones to the test server. The test message
// goes out through the typed ones and saves nothing; the e-mail window opened anew sends with
// the stored settings again; OK saves what was typed.
void TestEmailWiring::testMessageGoesThroughTheTypedServer() {
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    TempDir dir;
    makeDataDirectory(dir.path(), server);
    {
        IniFile ini(dir.file("orvconfig.cfg"));
        const QString mail = QStringLiteral("E-Mail");
        ini.writeString(mail, "SMTP", "127.0.0.2"); // nothing listens there
        ini.writeInteger(mail, "SMTPPort", testsupport::unusedPort());
        ini.writeString(mail, "SMTPUser", "stary-ucet");
        ini.writeString(mail, "SMTPPassword", "stare-heslo");
        ini.commit();
    }
    Program p(dir.path());
    p.login("ADMIN", "vemlo");
    SettingsScreen* settings = p.screens->settings();
    EmailScreen* email = p.screens->email();
    settings->show();
    testsupport::chooseTab(settings->PageControl1,
                           settings->PageControl1->indexOf(settings->email));
    const QByteArray stored = testsupport::readFile(dir.file("orvconfig.cfg"));
    auto field = [&](const char* name) { return settings->findChild<QWidget*>(name); };
    testsupport::typeInto(field("From"), "novy-bar@hospoda.cz");
    testsupport::typeInto(field("To"), "test@hospoda.cz");
    testsupport::typeInto(field("SMTP"), "127.0.0.1");
    testsupport::typeInto(field("SMTPPort"), QString::number(server.port()));
    testsupport::typeInto(field("SMTPUser"), server.user());
    testsupport::typeInto(field("SMTPPassword"), server.password());
    QTest::mouseClick(field("OdeslatTestBut"), Qt::LeftButton);
    QVERIFY(email->isVisible());
    QCOMPARE(email->smtp_from->text(), QStringLiteral("novy-bar@hospoda.cz"));
    QCOMPARE(email->smtp_to->text(), QStringLiteral("test@hospoda.cz"));
    QTest::mouseClick(email->OdeslatBut, Qt::LeftButton);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});
    QList<ReceivedMail> mails = server.messages();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(mails[0].mailFrom, QStringLiteral("novy-bar@hospoda.cz"));
    QCOMPARE(mails[0].recipients, QStringList{"test@hospoda.cz"});
    QCOMPARE(mails[0].header("Subject"), QStringList{"Orvana - TEST"});
    QCOMPARE(testsupport::readFile(dir.file("orvconfig.cfg")), stored);

    // Opened anew, the window sends with the stored settings, which reach no server.
    email->hide();
    p.main()->show();
    QTest::mouseClick(p.main()->SRColorButton1, Qt::LeftButton);
    QVERIFY(email->isVisible());
    QCOMPARE(email->smtp_from->text(), QStringLiteral("bar@hospoda.cz"));
    QTest::mouseClick(email->OdeslatBut, Qt::LeftButton);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains("127.0.0.2"),
             qPrintable(shown[0]));
    QCOMPARE(server.messages().size(), 1);
    email->hide();

    // OK saves the typed settings; the stored ones then reach the server.
    QTest::mouseClick(settings->OKBut, Qt::LeftButton);
    QVERIFY(!settings->isVisible());
    IniFile::forgetLoadedFiles();
    const IniFile saved(dir.file("orvconfig.cfg"));
    QCOMPARE(saved.readString("E-Mail", "SMTP", {}), QStringLiteral("127.0.0.1"));
    QCOMPARE(saved.readInteger("E-Mail", "SMTPPort", 0), server.port());
    QCOMPARE(saved.readString("E-Mail", "SMTPUser", {}), server.user());
    QCOMPARE(saved.readString("E-Mail", "SMTPPassword", {}), server.password());
    QTest::mouseClick(p.main()->SRColorButton1, Qt::LeftButton);
    QTest::mouseClick(email->OdeslatBut, Qt::LeftButton);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});
    QCOMPARE(server.messages().size(), 2);
}

QTEST_MAIN(TestEmailWiring)
#include "tst_emailwiring.moc"
