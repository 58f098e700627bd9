// The e-mail screen through its controls, sending to a real SMTP server on loopback with the
// server, port and account of the settings: what arrives, what the operator sees, failures,
// and the automatic sending of kitchen tickets and reports.

#include "Announcer.h"
#include "CurlMailer.h"
#include "EmailScreen.h"
#include "ScreenTestSupport.h"
#include "Session.h"
#include "SmtpTestServer.h"
#include "TestSupport.h"
#include "UserInput.h"
#include "WidgetTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testsupport::ReceivedMail;
using testsupport::SmtpTestServer;

// Each slot runs between init and cleanup, so every test starts with a new temporary data folder,
// SMTP server, session, mailer and screen.
class TestEmailScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showFillsSenderAndRecipientFromTheSettings();
    void attachmentsAddAndRemove();
    void operatorSendsWithTheSettingsAccount_data();
    void operatorSendsWithTheSettingsAccount();
    void failureShowsTheCauseAndNeverSent_data();
    void failureShowsTheCauseAndNeverSent();
    void automaticSendingKitchenTicketThenReport();
    void automaticSendingOfAMissingReportFails();
    void smtpSettingsButtonOpensTheSettings();
    void serverRepliesShowAsTyped();

private:
    // orvconfig.cfg with an [E-Mail] section pointing at the test server.
    void writeSettings(const QStringList& mailLines);
    QStringList serverSettings() const;

    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<SmtpTestServer> m_server;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<Context> m_context;
    std::unique_ptr<CurlMailer> m_mailer;
    std::unique_ptr<EmailScreen> m_screen;
};

void TestEmailScreen::init() {
    // Dialogs the screen shows are recorded rather than waited on; tests read them as text lines
    // through dialogs::takeShown, and cleanup restores normal dialogs for the next test.
    testsupport::answerDialogsInCzech();
    m_dir = std::make_unique<testsupport::TempDir>();
    // The server accepts only this user and password; serverSettings writes the same pair, so
    // sending authenticates unless a test row replaces one of those lines.
    m_server = std::make_unique<SmtpTestServer>(QStringLiteral("bar@hospoda.cz"),
                                                QStringLiteral("Tajné*heslo"));
    // A port of zero or less means the server never came up, and every later step would talk to
    // nothing.
    QVERIFY2(m_server->port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    m_session = std::make_unique<Session>();
    m_session->setDataDir(DataDir(m_dir->path()));
    m_announcer = std::make_unique<Announcer>();
    m_announcer->stopFlushTimer();
    // The context holds the session and the announcer, and the screen holds the context and the
    // mailer. Members are destroyed in reverse order of declaration, so the screen goes before
    // everything it refers to.
    m_context.reset(new Context{*m_session, *m_announcer, {}});
    m_mailer = std::make_unique<CurlMailer>();
    m_screen = std::make_unique<EmailScreen>(*m_context, *m_mailer, "TForm26");
    // Sending needs a logged-in operator. Empty Rights are enough for everything these tests do on
    // the screen.
    m_session->login(QStringLiteral("GUEST"), Rights{}); // the operator sends as someone
}

// The screen is destroyed before the server is stopped.
void TestEmailScreen::cleanup() {
    m_screen.reset();
    m_server.reset();
    testsupport::restoreDialogs();
}

// Settings lines that point the mail account at the loopback server on the port it actually got.
// failureShowsTheCauseAndNeverSent swaps single lines of this list by key.
QStringList TestEmailScreen::serverSettings() const {
    return {"SMTP=127.0.0.1", QStringLiteral("SMTPPort=%1").arg(m_server->port()),
            "SMTPUser=bar@hospoda.cz", "SMTPPassword=Tajné*heslo"};
}

void TestEmailScreen::writeSettings(const QStringList& mailLines) {
    // The file is written in CRLF lines into the folder the session reads. Each call replaces the
    // whole configuration.
    testsupport::writeFile(
        m_dir->file("orvconfig.cfg"),
        testsupport::crlfLines(QStringList{"[Global]", "EncodeTest=OK", "[E-Mail]"} + mailLines));
}

// Checks the controls before the first show. Then it checks that sender and recipient are read
// again on every show, while a subject the operator typed survives hiding and showing.
void TestEmailScreen::showFillsSenderAndRecipientFromTheSettings() {
    EmailScreen& s = *m_screen;
    QCOMPARE(s.windowTitle(), QStringLiteral("E-Mail"));
    QCOMPARE(s.smtp_subject->text(), QStringLiteral("Subject"));
    QCOMPARE(s.status->text(), QStringLiteral("Diconnected"));
    QVERIFY(s.txt->isChecked() && !s.html->isChecked());
    QVERIFY(!s.dorucenka->isChecked());

    // Without [E-Mail] the neutral defaults the settings screen shows.
    testsupport::writeFile(m_dir->file("orvconfig.cfg"), testsupport::crlfLines({"[Global]"}));
    s.show();
    QCOMPARE(s.smtp_from->text(), QStringLiteral("orvana@localhost"));
    QCOMPARE(s.smtp_to->text(), QStringLiteral("orvana@localhost"));
    // The subject is typed while the defaults are shown. After the screen is hidden and shown
    // again under new settings, the typed subject must still be there.
    testsupport::typeInto(s.smtp_subject, QStringLiteral("Objednávka"));
    s.hide();

    // The settings change between two shows with no other call, so the second show proves the
    // settings are read when the screen is shown, not once at construction.
    writeSettings({"From=Bar U Lípy <bar@hospoda.cz>", "To=šéf@hospoda.cz"});
    s.show();
    QCOMPARE(s.smtp_from->text(), QStringLiteral("Bar U Lípy <bar@hospoda.cz>"));
    QCOMPARE(s.smtp_to->text(), QStringLiteral("šéf@hospoda.cz"));
    QCOMPARE(s.smtp_subject->text(), QStringLiteral("Objednávka")); // "Subject" only until changed
    // After a plain show no send is running, so the wait indicator stays hidden and no dialog has
    // appeared.
    QVERIFY(!s.waitIndicator->isVisible());
    QCOMPARE(dialogs::takeShown(), QStringList{});
}

void TestEmailScreen::attachmentsAddAndRemove() {
    EmailScreen& s = *m_screen;
    s.show();
    testsupport::writeFile(m_dir->file("Mirrors/a.pdf"), "A");
    testsupport::writeFile(m_dir->file("Mirrors/Accounts/b.txt"), "B");
    // The five paths are an existing file, a missing file, a folder, an empty path and a file in a
    // subfolder. Only the two existing files end up listed, in the order they were added, and the
    // refused ones raise no dialog.
    for (const QString& path :
         {m_dir->file("Mirrors/a.pdf"), m_dir->file("Mirrors/chybi.pdf"), m_dir->file("Mirrors"),
          QString(), m_dir->file("Mirrors/Accounts/b.txt")}) {
        testsupport::typeInto(s.soubor, path);
        testsupport::click(s.PridatBut);
    }
    QCOMPARE(testsupport::listed(s.prilohy),
             (QStringList{m_dir->file("Mirrors/a.pdf"), m_dir->file("Mirrors/Accounts/b.txt")}));
    QCOMPARE(dialogs::takeShown(), QStringList{});

    // With no selection and no current row, Remove must leave both attachments in place.
    s.prilohy->clearSelection();
    s.prilohy->setCurrentItem(nullptr);
    testsupport::click(s.OdebratBut);
    QCOMPARE(s.prilohy->count(), 2);
    testsupport::clickRow(s.prilohy, 0);
    testsupport::click(s.OdebratBut);
    QCOMPARE(testsupport::listed(s.prilohy), QStringList{m_dir->file("Mirrors/Accounts/b.txt")});
}

// Two rows cover both body formats and both states of the delivery-receipt box with one full send
// each.
void TestEmailScreen::operatorSendsWithTheSettingsAccount_data() {
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("receipt");
    QTest::newRow("text") << false << false;
    QTest::newRow("html with delivery receipt") << true << true;
}

void TestEmailScreen::operatorSendsWithTheSettingsAccount() {
    QFETCH(bool, html);
    QFETCH(bool, receipt);
    writeSettings(serverSettings() + QStringList{"From=bar@hospoda.cz", "To=sef@hospoda.cz",
                                                 "ReplyTo=odpovedi@hospoda.cz"});
    // The size 10 is given explicitly because the literal starts with a NUL byte that would
    // otherwise end it. The bytes 0x00, 0x01 and 0xff plus " report" make 10, and they must arrive
    // byte for byte.
    const QByteArray attachment("\x00\x01\xff report", 10);
    testsupport::writeFile(m_dir->file("report.pdf"), attachment);

    EmailScreen& s = *m_screen;
    s.show();
    testsupport::typeInto(s.smtp_subject, QStringLiteral("Tržba za úterý"));
    testsupport::typeInto(s.smtp_body, QStringLiteral("Dobrý den,\nvčerejší tržba: 12 500 Kč."));
    // txt and html are radio buttons, so ticking one clears the other.
    testsupport::setTicked(html ? s.html : s.txt, true);
    testsupport::setTicked(s.dorucenka, receipt);
    testsupport::typeInto(s.soubor, m_dir->file("report.pdf"));
    testsupport::click(s.PridatBut);
    testsupport::click(s.OdeslatBut);

    // A successful send shows exactly one message dialog, and afterwards the status reads
    // Disconnected.
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});
    QCOMPARE(s.status->text(), QStringLiteral("Disconnected"));
    QVERIFY(!s.waitIndicator->isVisible());
    const QList<ReceivedMail> mails = m_server->messages();
    QCOMPARE(mails.size(), 1);
    const ReceivedMail& m = mails[0];
    // The account of the settings is used with the LOGIN mechanism, as the server reports it.
    QCOMPARE(m.authMechanism, QStringLiteral("LOGIN"));
    QCOMPARE(m.recipients, QStringList{"sef@hospoda.cz"});
    QCOMPARE(m.header("From"), QStringList{"bar@hospoda.cz"});
    QCOMPARE(m.header("Subject"), QStringList{"Tržba za úterý"});
    QCOMPARE(m.header("Reply-To"), QStringList{"odpovedi@hospoda.cz"});
    // The header appears only when the receipt box is ticked, and it carries the sender from the
    // settings.
    QCOMPARE(m.header("Disposition-Notification-To"),
             receipt ? QStringList{"bar@hospoda.cz"} : QStringList{});
    // The body is declared as windows-1250 in both formats; only the subtype follows the radio
    // buttons.
    QCOMPARE(m.bodyContentType, html ? QStringLiteral("text/html; charset=\"windows-1250\";")
                                     : QStringLiteral("text/plain; charset=\"windows-1250\";"));
    // The server hands the body over with CRLF line ends, so those are turned back into the
    // newlines that were typed.
    QCOMPARE(QString(m.body).replace("\r\n", "\n"),
             QStringLiteral("Dobrý den,\nvčerejší tržba: 12 500 Kč."));
    QCOMPARE(m.attachments.size(), 1);
    QCOMPARE(m.attachments[0].bytes, attachment);
}

// Each row breaks the account in one way. expected must appear in the error dialog, and the status
// label must start with statusStart.
void TestEmailScreen::failureShowsTheCauseAndNeverSent_data() {
    QTest::addColumn<QString>("settingsLine"); // replaces one line of the server settings
    QTest::addColumn<QString>("expected");     // in the error box
    QTest::addColumn<QString>("statusStart");  // the status label after the failure

    QTest::newRow("wrong password") << "SMTPPassword=spatne"
                                    << "Odpověď serveru: 535"
                                    << "535";
    QTest::newRow("nobody listens") << "SMTPPort=unused"
                                    << "Nelze se spojit se SMTP serverem 127.0.0.1"
                                    << "";
    // A port that is not a number is quoted as typed in the error. The status keeps its initial
    // text because no connection is ever tried.
    QTest::newRow("port is not a number") << "SMTPPort=dvacet pět"
                                          << "Port SMTP serveru \"dvacet pět\""
                                          << "Diconnected";
}

void TestEmailScreen::failureShowsTheCauseAndNeverSent() {
    QFETCH(QString, settingsLine);
    QFETCH(QString, expected);
    QFETCH(QString, statusStart);
    if (settingsLine == "SMTPPort=unused")
        settingsLine = QStringLiteral("SMTPPort=%1").arg(testsupport::unusedPort());
    QStringList lines = serverSettings();
    // The key is the text before the first '='. For example "SMTPPassword=spatne" replaces the
    // line starting "SMTPPassword=" and leaves the other three settings lines as they are.
    const QString key = settingsLine.section('=', 0, 0);
    for (QString& line : lines)
        if (line.startsWith(key + '='))
            line = settingsLine;
    writeSettings(lines + QStringList{"From=bar@hospoda.cz", "To=sef@hospoda.cz"});

    EmailScreen& s = *m_screen;
    s.show();
    testsupport::click(s.OdeslatBut);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    // Exactly one dialog, an error rather than the success message, containing the expected cause.
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains(expected), qPrintable(shown[0]));
    QVERIFY(!shown[0].contains("Odesláno"));
    QVERIFY(m_server->messages().isEmpty());
    QVERIFY(!s.waitIndicator->isVisible());
    // Disconnected is the text a successful send leaves, so any failure must leave something else.
    // An empty statusStart accepts any other text.
    QVERIFY2(s.status->text().startsWith(statusStart) && s.status->text() != "Disconnected",
             qPrintable(s.status->text()));
    QVERIFY(s.isVisible()); // the message stays for another try
}

// The operator's attachment and HTML choice are set up on purpose, so the checks below can show
// that neither reaches the automatic messages.
void TestEmailScreen::automaticSendingKitchenTicketThenReport() {
    writeSettings(serverSettings() + QStringList{"From=bar@hospoda.cz", "To=sef@hospoda.cz",
                                                 "MSGBons=kuchyne@hospoda.cz",
                                                 "MSGReports=ucetni@hospoda.cz", "Recv=1"});
    const QByteArray pdf = "%PDF-1.4 report\n%%EOF\n";
    testsupport::writeFile(m_dir->file("report.pdf"), pdf);
    testsupport::writeFile(m_dir->file("Mirrors/stare.txt"), "old");
    EmailScreen& s = *m_screen;
    // What the operator left on the screen does not travel with the automatic messages.
    s.show();
    testsupport::typeInto(s.soubor, m_dir->file("Mirrors/stare.txt"));
    testsupport::click(s.PridatBut);
    testsupport::tick(s.html);
    s.hide();

    const QStringList ticket{"========================", "Date: 3.2.2025 12:05:09",
                             "2× Guláš s knedlíkem", "Guest: Stůl 1"};
    // The ticket goes out while the screen is hidden, and the screen stays hidden, but the success
    // message is still shown each time.
    s.sendAutomatically(AutoMail::kitchenTicket(MailSetup::read(*m_session), ticket));
    QVERIFY(!s.isVisible());
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});
    s.sendAutomatically(AutoMail::report(MailSetup::read(*m_session), m_dir->file("report.pdf")));
    QVERIFY(!s.isVisible());
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});

    const QList<ReceivedMail> mails = m_server->messages();
    QCOMPARE(mails.size(), 2);
    const ReceivedMail& bon = mails[0];
    // The ticket goes to the MSGBons address and the report goes to the MSGReports address, not to
    // the To address. With Recv=1 both messages carry the receipt header with the sender.
    QCOMPARE(bon.recipients, QStringList{"kuchyne@hospoda.cz"});
    QCOMPARE(bon.header("To"), QStringList{"kuchyne@hospoda.cz"});
    QCOMPARE(bon.header("From"), QStringList{"bar@hospoda.cz"});
    QCOMPARE(bon.header("Subject"), QStringList{"Orvana - BON"});
    QCOMPARE(bon.header("Disposition-Notification-To"), QStringList{"bar@hospoda.cz"});
    QCOMPARE(bon.bodyContentType, QStringLiteral("text/plain; charset=\"windows-1250\";"));
    // The body is the ticket lines joined by newlines, with one newline after the last line. It is
    // plain text although the operator ticked HTML.
    QCOMPARE(QString(bon.body).replace("\r\n", "\n"), ticket.join('\n') + '\n');
    QVERIFY(bon.attachments.isEmpty());

    const ReceivedMail& report = mails[1];
    QCOMPARE(report.recipients, QStringList{"ucetni@hospoda.cz"});
    QCOMPARE(report.header("Subject"), QStringList{"Orvana - REPORT"});
    QCOMPARE(report.header("Disposition-Notification-To"), QStringList{"bar@hospoda.cz"});
    QCOMPARE(report.body, QStringLiteral("REPORT je v příloze. REPORT is attached."));
    QCOMPARE(report.attachments.size(), 1);
    // The attachment is named by its file name alone, without the folder it was read from.
    QCOMPARE(report.attachments[0].fileName, QStringLiteral("report.pdf"));
    QCOMPARE(report.attachments[0].bytes, pdf);
}

// The report file is never written, so building the message must fail before anything is sent.
void TestEmailScreen::automaticSendingOfAMissingReportFails() {
    writeSettings(serverSettings() + QStringList{"MSGReports=ucetni@hospoda.cz"});
    EmailScreen& s = *m_screen;
    QString error;
    try {
        s.sendAutomatically(
            AutoMail::report(MailSetup::read(*m_session), m_dir->file("report.pdf")));
    } catch (const MailError& e) {
        error = e.message();
    }
    // The MailError escapes sendAutomatically, and its message names the full path of the
    // unreadable file.
    QVERIFY2(error.contains(m_dir->file("report.pdf") + " nelze přečíst"), qPrintable(error));
    QCOMPARE(dialogs::takeShown(), QStringList{});
    QVERIFY(m_server->messages().isEmpty());
    // No dialog appears and nothing reaches the server. The screen is left visible, with the
    // report path listed as its attachment.
    QVERIFY(s.isVisible());
    QCOMPARE(testsupport::listed(s.prilohy), QStringList{m_dir->file("report.pdf")});
}

void TestEmailScreen::smtpSettingsButtonOpensTheSettings() {
    int opened = 0;
    // The button only calls this hook, so counting the calls is enough to check it: one click
    // gives one call.
    m_screen->openSmtpSettings = [&] { ++opened; };
    m_screen->show();
    testsupport::click(m_screen->NastaveniBut);
    QCOMPARE(opened, 1);
}

// What a mail server answers is its own text: the status line shows it as the characters it
// sent, never as markup.
void TestEmailScreen::serverRepliesShowAsTyped() {
    // A mailer that never opens a connection. It passes its answer to the status callback and
    // returns normally, which the screen reports as a successful send.
    struct AnsweringMailer : Mailer {
        QString answer;
        void send(const SmtpServer&, const MailMessage&,
                  const std::function<void(const QString&)>& status) override {
            status(answer);
        }
    };
    writeSettings(serverSettings() + QStringList{"From=bar@hospoda.cz", "To=sef@hospoda.cz"});
    AnsweringMailer mailer;
    EmailScreen s(*m_context, mailer, "TForm26");
    s.show();
    // Each text from markupTexts is sent back as a 250 reply, and the status label must show
    // exactly those characters.
    for (const QString& text : testsupport::markupTexts()) {
        mailer.answer = "250 " + text;
        testsupport::click(s.OdeslatBut);
        QCOMPARE(dialogs::takeShown(), QStringList{"message: Odesláno / Sent."});
        QVERIFY2(testsupport::showsLiterally(s.status, mailer.answer), qPrintable(mailer.answer));
    }
}

// QTEST_MAIN creates a full application object, which the widgets of the screen need.
QTEST_MAIN(TestEmailScreen)
#include "tst_emailscreen.moc"
