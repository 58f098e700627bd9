// The SMTP client against a real server on loopback: what arrives (headers, body, content
// type, attachments), how failures are reported, and that the login crosses the network only
// over TLS with a trusted certificate (the test server then counts as the network).

#include "CurlMailer.h"
#include "SmtpTestServer.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using testsupport::ReceivedMail;
using testsupport::SmtpTestServer;

// Each slot that has a partner ending in _data is data-driven: QTest runs the slot once for every
// row the partner adds, and the slot reads that row's columns with QFETCH.
class TestCurlMailer : public QObject {
    Q_OBJECT

private slots:
    void headersAndBody_data();
    void headersAndBody();
    void attachmentsArriveByteIdenticalInOrder();
    void failuresAreReportedWithTheServersAnswer_data();
    void failuresAreReportedWithTheServersAnswer();
    void onlySmtpAddressesAreUsed_data();
    void onlySmtpAddressesAreUsed();
    void controlCharactersNeverReachTheMessage_data();
    void controlCharactersNeverReachTheMessage();
    void loopbackHosts_data();
    void loopbackHosts();
    void noLoginInClearAcrossTheNetwork_data();
    void noLoginInClearAcrossTheNetwork();
    void aServerOnThisComputerIsReachedDirectly();
    void certificateIsVerified_data();
    void certificateIsVerified();
};

namespace {

SmtpServer serverOf(const SmtpTestServer& s) {
    return SmtpServer{QStringLiteral("127.0.0.1"), s.port(), s.user(), s.password()};
}

// A message with one plain-text body line and no reply-to, receipt or attachments; its recipient
// is the only address the tests expect to see among the envelope recipients.
MailMessage basicMessage() {
    MailMessage m;
    m.from = QStringLiteral("bar@hospoda.cz");
    m.to = QStringLiteral("kuchyne@hospoda.cz");
    m.subject = QStringLiteral("Orvana - BON");
    m.bodyLines = {QStringLiteral("Dobrý den")};
    return m;
}

} // namespace

// expectedSubject differs from subject only where the subject holds control characters: in the
// last row each of CR and LF becomes one space, so "Ahoj\r\nBcc: …" arrives as "Ahoj  Bcc: …".
void TestCurlMailer::headersAndBody_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("replyTo");
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QString>("expectedSubject");

    const QString from = QStringLiteral("bar@hospoda.cz");
    // The body ends with an empty string, so with the check that joins lines by '\n' and adds a
    // final '\n' the message must end with a blank line: "…Stůl 1" then "\n\n".
    QTest::newRow("text, no receipt, no reply-to")
        << from << "Orvana - BON"
        << "" << false << false
        << QStringList{"BON 24.12.2008 12:34:56", "2× Guláš / Guest: Stůl 1", ""} << "Orvana - BON";
    QTest::newRow("html with receipt and reply-to")
        << from << "Orvana - REPORT"
        << "sef@hospoda.cz" << true << true
        << QStringList{"<html><body><p>Tržba: <b>1250 Kč</b></p></body></html>"}
        << "Orvana - REPORT";
    // Several edge cases in one row: From with a display name while the envelope sender must stay
    // the bare address, a subject longer than one header line, a lone "." and a ".." that must not
    // end or shorten the data, a trailing space after "=", a 200-character line and a leading tab.
    QTest::newRow("czech texts, a named sender, a lone dot, long and odd lines")
        << "Bar U Lípy <bar@hospoda.cz>"
        << "Uzávěrka – příliš žluťoučký kůň úpěl ďábelské ódy, a ještě o kousek déle než jeden "
           "řádek"
        << "" << true << false
        << QStringList{".", "rovná se = na konci mezera ", QString(200, QChar(u'ř')), "\tTab", "..",
                       ""}
        << "Uzávěrka – příliš žluťoučký kůň úpěl ďábelské ódy, a ještě o kousek déle než jeden "
           "řádek";
    QTest::newRow("a typed line break cannot add a header")
        << from << "Ahoj\r\nBcc: spy@example.com"
        << "" << false << false << QStringList{"text"} << "Ahoj  Bcc: spy@example.com";
}

// Sends one message, then checks what the server parsed (envelope, headers, body, content type)
// and the order of the progress lines the status callback received.
void TestCurlMailer::headersAndBody() {
    QFETCH(QString, from);
    QFETCH(QString, subject);
    QFETCH(QString, replyTo);
    QFETCH(bool, receipt);
    QFETCH(bool, html);
    QFETCH(QStringList, body);
    QFETCH(QString, expectedSubject);

    SmtpTestServer server;
    // The server reports a port of 0 or less when it failed to start; the test stops here rather
    // than failing on every later check.
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    MailMessage m = basicMessage();
    m.from = from;
    m.subject = subject;
    m.replyTo = replyTo;
    m.deliveryReceipt = receipt;
    m.html = html;
    m.bodyLines = body;
    QStringList status;
    // Each progress line the mailer reports is appended to status in the order it arrives.
    CurlMailer().send(serverOf(server), m, [&](const QString& s) { status << s; });

    const QList<ReceivedMail> mails = server.messages();
    QCOMPARE(mails.size(), 1);
    const ReceivedMail& mail = mails[0];
    QCOMPARE(mail.authMechanism, QStringLiteral("LOGIN"));
    // The envelope sender is the bare address even in the row whose From header carries a display
    // name.
    QCOMPARE(mail.mailFrom, QStringLiteral("bar@hospoda.cz"));
    QCOMPARE(mail.recipients, QStringList{"kuchyne@hospoda.cz"});
    QCOMPARE(mail.header("From"), QStringList{from});
    QCOMPARE(mail.header("To"), QStringList{"kuchyne@hospoda.cz"});
    QCOMPARE(mail.header("Subject"), QStringList{expectedSubject});
    QCOMPARE(mail.header("Reply-To"), replyTo.isEmpty() ? QStringList{} : QStringList{replyTo});
    // With a delivery receipt asked for, the notification header repeats the From text exactly as
    // given, display name included.
    QCOMPARE(mail.header("Disposition-Notification-To"),
             receipt ? QStringList{from} : QStringList{});
    // No Bcc header may appear; this matters for the row whose subject tries to add one after a
    // line break.
    QVERIFY(mail.header("Bcc").isEmpty());
    QVERIFY(mail.dateValid);
    QCOMPARE(mail.header("Message-ID").size(), 1);
    // Exactly one Message-ID: an angle-bracketed id whose left part has no '@', brackets or
    // whitespace and whose domain is the sender's; the failing id is printed.
    QVERIFY2(QRegularExpression("^<[^@<>\\s]+@hospoda\\.cz>$")
                 .match(mail.header("Message-ID")[0])
                 .hasMatch(),
             qPrintable(mail.header("Message-ID")[0]));
    QCOMPARE(mail.defects, QStringList{});
    // The content type is compared verbatim, including the quoted charset and the trailing
    // semicolon.
    QCOMPARE(mail.bodyContentType, html ? QStringLiteral("text/html; charset=\"windows-1250\";")
                                        : QStringLiteral("text/plain; charset=\"windows-1250\";"));
    // Line ends are normalised to LF before comparing; every body line, the empty last one
    // included, must end with a line break.
    QCOMPARE(QString(mail.body).replace("\r\n", "\n"), body.join('\n') + '\n');
    QVERIFY(mail.attachments.isEmpty());
    // Every line of the message fits the 998 characters SMTP allows.
    for (const QByteArray& line : mail.raw.split('\n'))
        QVERIFY(line.size() <= 998);

    // Progress order: first the connect line with host and port, then the server's 220 greeting,
    // at some point its acceptance answer, and Disconnected last.
    QCOMPARE(status.value(0), QStringLiteral("Connecting to 127.0.0.1:%1").arg(server.port()));
    QVERIFY2(status.value(1).startsWith("220"), qPrintable(status.join(" | ")));
    QVERIFY(status.contains(QStringLiteral("250 2.0.0 Message accepted for delivery")));
    QCOMPARE(status.last(), QStringLiteral("Disconnected"));
}

void TestCurlMailer::attachmentsArriveByteIdenticalInOrder() {
    testsupport::TempDir dir;
    QByteArray binary;
    // 256 × 1200 = 307200 bytes cycling through every byte value 0 to 255, so every value,
    // including NUL, CR, LF and bytes above 0x7f, must survive the transfer encoding.
    for (int i = 0; i < 256 * 1200; ++i)
        binary += static_cast<char>(i % 256);
    // The second line holds bytes above 0x7f, as real PDF headers do, so the PDF cannot travel as
    // 7-bit text.
    const QByteArray pdf =
        "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n";
    // A byte above 0x7f plus a line holding a lone dot ended by CR LF, which in the SMTP data
    // would end the message if it were not escaped; it must arrive byte for byte.
    const QByteArray text = "Stav kasy: 1250 K\x9a\r\n.\r\n";
    // File names with spaces, digits and non-ASCII letters must come back as written.
    const QString pdfPath = dir.file("FullReport 24 12 2008 12 34 56 789.pdf");
    const QString binaryPath = dir.file("data.bin");
    const QString textPath = dir.file("Uzávěrka č.1.txt");
    testsupport::writeFile(pdfPath, pdf);
    testsupport::writeFile(binaryPath, binary);
    testsupport::writeFile(textPath, text);

    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    MailMessage m = basicMessage();
    m.bodyLines = {QStringLiteral("REPORT je v příloze. REPORT is attached.")};
    m.attachments = {pdfPath, binaryPath, textPath};
    // An empty callback: send must work with no status function.
    CurlMailer().send(serverOf(server), m, {});

    const QList<ReceivedMail> mails = server.messages();
    QCOMPARE(mails.size(), 1);
    const ReceivedMail& mail = mails[0];
    QCOMPARE(mail.defects, QStringList{});
    // With attachments the whole message becomes multipart/mixed while its first part stays plain
    // text in windows-1250.
    QCOMPARE(mail.contentType, QStringLiteral("multipart/mixed"));
    QCOMPARE(mail.bodyContentType, QStringLiteral("text/plain; charset=\"windows-1250\";"));
    // The line break before a boundary belongs to the boundary.
    QCOMPARE(mail.body, QStringLiteral("REPORT je v příloze. REPORT is attached."));
    QCOMPARE(mail.attachments.size(), 3);
    QCOMPARE(mail.attachments[0].fileName,
             QStringLiteral("FullReport 24 12 2008 12 34 56 789.pdf"));
    // Only the PDF's content type is checked; the other two are compared by name and bytes alone.
    QCOMPARE(mail.attachments[0].contentType, QStringLiteral("application/pdf"));
    QCOMPARE(mail.attachments[0].bytes, pdf);
    QCOMPARE(mail.attachments[1].fileName, QStringLiteral("data.bin"));
    QCOMPARE(mail.attachments[1].bytes, binary);
    QCOMPARE(mail.attachments[2].fileName, QStringLiteral("Uzávěrka č.1.txt"));
    QCOMPARE(mail.attachments[2].bytes, text);
}

// Each entry of expected is a substring that must appear in the MailError message; entries for the
// server's answer carry its reply code.
void TestCurlMailer::failuresAreReportedWithTheServersAnswer_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("expected"); // parts of the error message

    QTest::newRow("wrong password")
        << "password"
        << QStringList{"nepřijal přihlášení uživatele orvana", "Odpověď serveru: 535"};
    QTest::newRow("nobody listens")
        << "port" << QStringList{"Nelze se spojit se SMTP serverem 127.0.0.1"};
    QTest::newRow("refused recipient")
        << "recipient"
        << QStringList{"Zprávu se nepodařilo odeslat",
                       "Odpověď serveru: 550 5.1.1 Recipient refused"};
    QTest::newRow("attachment missing") << "attachment" << QStringList{"nezbylo.pdf nelze přečíst"};
    QTest::newRow("no server name") << "host" << QStringList{"Není zadán SMTP server"};
}

// Each row spoils one thing in an otherwise working account or message, then checks the error
// text, that no password leaks, and that nothing was delivered.
void TestCurlMailer::failuresAreReportedWithTheServersAnswer() {
    QFETCH(QString, failure);
    QFETCH(QStringList, expected);

    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    SmtpServer account = serverOf(server);
    MailMessage m = basicMessage();
    // "port" points at a port where nothing listens; "host" sets a single space, which the
    // expected text treats as no server name at all.
    if (failure == "password")
        account.password = QStringLiteral("spatne");
    else if (failure == "port")
        account.port = testsupport::unusedPort();
    else if (failure == "recipient")
        m.to = QStringLiteral("reject@hospoda.cz");
    else if (failure == "attachment")
        m.attachments = {QStringLiteral("/nonexistent/nezbylo.pdf")};
    else if (failure == "host")
        account.host = QStringLiteral(" ");

    QStringList status;
    QString error;
    // Failures arrive as a thrown MailError; if send returns normally, error stays empty and every
    // non-empty expected part fails the check.
    try {
        CurlMailer().send(account, m, [&](const QString& s) { status << s; });
    } catch (const MailError& e) {
        error = e.message();
    }
    for (const QString& part : expected)
        QVERIFY2(error.contains(part), qPrintable(error));
    // The password shows nowhere, neither as it is nor in the base64 of the login.
    for (const QString& text : status + QStringList{error})
        QVERIFY2(!text.contains(account.password) &&
                     !text.contains(QString::fromLatin1(account.password.toUtf8().toBase64())),
                 qPrintable(text));
    // On failure no message is accepted, and the mailer never reports Disconnected.
    QVERIFY(server.messages().isEmpty());
    QVERIFY(!status.contains(QStringLiteral("Disconnected")));
    // Nothing is sent before the message is complete and the server is known.
    if (failure == "attachment" || failure == "host")
        QVERIFY(status.isEmpty());
}

// Rows without a placeholder keep their text as it is when filled in.
void TestCurlMailer::onlySmtpAddressesAreUsed_data() {
    QTest::addColumn<QString>("address"); // %1: the test server's port, %2: a folder
    QTest::addColumn<bool>("sent");
    // A bare host name counts as SMTP and takes its port from the account, which serverOf set to
    // the test server's.
    QTest::newRow("host name") << "127.0.0.1" << true;
    QTest::newRow("smtp://") << "smtp://127.0.0.1:%1" << true;
    QTest::newRow("SMTP:// in capitals") << "SMTP://127.0.0.1:%1" << true;
    QTest::newRow("file:// writes the message into a file") << "file://%2/zprava.eml" << false;
    QTest::newRow("ftp:// sends the login elsewhere") << "ftp://127.0.0.1:%1/" << false;
    QTest::newRow("http://") << "http://127.0.0.1:%1/" << false;
    QTest::newRow("gopher://") << "gopher://127.0.0.1:%1/" << false;
}

// The server field is handed to the mail library only as an SMTP address: another scheme is
// refused before anything is sent, written or logged in.
void TestCurlMailer::onlySmtpAddressesAreUsed() {
    QFETCH(QString, address);
    QFETCH(bool, sent);
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    testsupport::TempDir folder;
    SmtpServer account = serverOf(server);
    // The first arg fills %1 with the port, the second fills %2 with the temporary folder.
    account.host = address.arg(server.port()).arg(folder.path());
    QStringList status;
    QString error;
    try {
        CurlMailer().send(account, basicMessage(), [&](const QString& s) { status << s; });
    } catch (const MailError& e) {
        error = e.message();
    }
    // Allowed schemes deliver exactly one message, refused ones none.
    QCOMPARE(server.messages().size(), sent ? 1 : 0);
    if (!sent) {
        QVERIFY2(error.contains("povolené jsou smtp:// a smtps://"), qPrintable(error));
        QVERIFY(status.isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());
    }
}

// shown is the text after the server's parser decodes the header or file name.
void TestCurlMailer::controlCharactersNeverReachTheMessage_data() {
    QTest::addColumn<QString>("field"); // what carries the control characters
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // as the recipient's reader shows it
    // CR and LF each become one space, so each CR LF turns into two spaces.
    QTest::newRow("attachment name with a header after CR LF")
        << "attachment"
        << "zprava\r\nBcc: spy@example.com\r\n.pdf"
        << "zprava  Bcc: spy@example.com  .pdf";
    // ESC becomes one space and BEL plus DEL two more, which gives "report [2J  .pdf".
    QTest::newRow("attachment name with escape, bell, DEL") << "attachment"
                                                            << "report\x1b[2J\x07\x7f.pdf"
                                                            << "report [2J  .pdf";
    // Non-ASCII names are cleaned too: the tab and U+2028 each become one space.
    QTest::newRow("attachment name, Czech, with a tab and a line separator")
        << "attachment" << QString("Uzávěrka\tč.1") + QChar(0x2028) + "x.txt"
        << "Uzávěrka č.1 x.txt";
    // Three line-break characters turn into blanks, nothing visible is left, and the name falls
    // back to "priloha".
    QTest::newRow("attachment name only of line breaks") << "attachment"
                                                         << "\n\r\n"
                                                         << "priloha";
    // VT and ESC each become one space; the address part in angle brackets is kept.
    QTest::newRow("From name with a vertical tab and an escape")
        << "from"
        << "Bar\x0bU\x1b[31mLípy <bar@hospoda.cz>"
        << "Bar U [31mLípy <bar@hospoda.cz>";
    // Form feed and the C1 character U+0085 each become one space, hence two spaces between the
    // words.
    QTest::newRow("From name, ASCII, with a form feed and C1 NEL")
        << "from" << QString("Bar\x0c") + QChar(0x85) + "Pivo <bar@hospoda.cz>"
        << "Bar  Pivo <bar@hospoda.cz>";
    // A single LF becomes one space, so the Bcc text stays inside the To display name.
    QTest::newRow("To name with a line break and a Bcc")
        << "to"
        << "Kuchyně\nBcc: spy@example.com <kuchyne@hospoda.cz>"
        << "Kuchyně Bcc: spy@example.com <kuchyne@hospoda.cz>";
    QTest::newRow("Reply-To name with CR LF") << "replyTo"
                                              << "Šéf\r\nX-Spam: no <sef@hospoda.cz>"
                                              << "Šéf  X-Spam: no <sef@hospoda.cz>";
    // U+2029 and the tab each become one space.
    QTest::newRow("Subject with a paragraph separator and a tab")
        << "subject" << QString("Orvana") + QChar(0x2029) + "Bcc: spy@example.com\t- BON"
        << "Orvana Bcc: spy@example.com - BON";
}

// File names and header texts may hold any character; none of the control characters reaches
// the message: not in the raw bytes (only CR LF line ends) and not in what a reader decodes.
void TestCurlMailer::controlCharactersNeverReachTheMessage() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    testsupport::TempDir dir;
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    MailMessage m = basicMessage();
    const QByteArray content = "REPORT\r\n";
    if (field == "attachment") {
        // The control characters are in the file name on disk itself; the QVERIFY makes sure the
        // file system accepted such a name before the mail is sent.
        const QString path = dir.path() + '/' + text;
        testsupport::writeFile(path, content);
        QVERIFY(QFileInfo(path).isFile());
        m.attachments = {path};
    } else if (field == "from") {
        m.from = text;
    } else if (field == "to") {
        m.to = text;
    } else if (field == "replyTo") {
        m.replyTo = text;
    } else {
        m.subject = text;
    }
    CurlMailer().send(serverOf(server), m, {});

    const QList<ReceivedMail> mails = server.messages();
    QCOMPARE(mails.size(), 1);
    const ReceivedMail& mail = mails[0];
    // Scans every raw byte: CR counts only when LF follows and LF only after CR; any other byte
    // below 0x20, or 0x7f, fails and prints its hex value, its offset and 60 bytes of context
    // starting 30 bytes before it.
    for (qsizetype i = 0; i < mail.raw.size(); ++i) {
        const auto c = static_cast<uchar>(mail.raw[i]);
        // mid returns an empty array past the end, so a CR as the last byte simply does not count
        // as a line end.
        const bool lineEnd = (c == '\r' && mail.raw.mid(i + 1, 1) == "\n") ||
                             (c == '\n' && i > 0 && mail.raw[i - 1] == '\r');
        QVERIFY2(lineEnd || (c >= 0x20 && c != 0x7f),
                 qPrintable(QString("byte 0x%1 at %2: %3")
                                .arg(c, 2, 16, QLatin1Char('0'))
                                .arg(i)
                                .arg(QString::fromLatin1(mail.raw.mid(qMax(0, i - 30), 60)))));
    }
    QCOMPARE(mail.defects, QStringList{});
    QVERIFY(mail.header("Bcc").isEmpty());
    QVERIFY(mail.header("X-Spam").isEmpty());
    // The envelope still has only the one recipient, so no injected Bcc address received the
    // message.
    QCOMPARE(mail.recipients, QStringList{"kuchyne@hospoda.cz"});
    if (field == "attachment") {
        QCOMPARE(mail.attachments.size(), 1);
        QCOMPARE(mail.attachments[0].fileName, shown);
        QCOMPARE(mail.attachments[0].bytes, content);
    } else {
        // Picks the header that the row's field fills.
        const char* name = field == "from"      ? "From"
                           : field == "to"      ? "To"
                           : field == "replyTo" ? "Reply-To"
                                                : "Subject";
        QCOMPARE(mail.header(name), QStringList{shown});
    }
}

void TestCurlMailer::loopbackHosts_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("loopback");
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true;
    QTest::newRow("127.5.6.7") << "127.5.6.7" << true;
    QTest::newRow("::1") << "::1" << true;
    QTest::newRow("[::1] as in an address") << "[::1]" << true;
    QTest::newRow("localhost") << "localhost" << true;
    QTest::newRow("LOCALHOST") << "LOCALHOST" << true;
    QTest::newRow("10.0.0.1") << "10.0.0.1" << false;
    QTest::newRow("mail.example.com") << "mail.example.com" << false;
    QTest::newRow("0.0.0.0") << "0.0.0.0" << false;
    QTest::newRow("128.0.0.1") << "128.0.0.1" << false;
    QTest::newRow("127.0.0.1.example.com") << "127.0.0.1.example.com" << false;
    QTest::newRow("localhost.example.com") << "localhost.example.com" << false;
    QTest::newRow("::2") << "::2" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCurlMailer::loopbackHosts() {
    QFETCH(QString, host);
    QFETCH(bool, loopback);
    QCOMPARE(curlmailer::isLoopbackHost(host), loopback);
}

// With remote set, the mailer's isLoopback hook says no, so the loopback test server is treated
// like a server across the network.
void TestCurlMailer::noLoginInClearAcrossTheNetwork_data() {
    QTest::addColumn<QString>("address"); // %1: the test server's port
    QTest::addColumn<bool>("remote");     // the test server counts as the network
    QTest::newRow("server name, across the network") << "127.0.0.1" << true;
    QTest::newRow("smtp:// address, across the network") << "smtp://127.0.0.1:%1" << true;
    // The same server as this computer: the login is sent, and the server records it.
    QTest::newRow("on this computer, as before") << "127.0.0.1" << false;
}

// A server that offers no STARTTLS (or an attacker who strips it from the answer) never sees
// the login of a server across the network.
void TestCurlMailer::noLoginInClearAcrossTheNetwork() {
    QFETCH(QString, address);
    QFETCH(bool, remote);
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    SmtpServer account = serverOf(server);
    account.host = address.arg(server.port());
    CurlMailer mailer;
    // Replaces the loopback check for this mailer only; the local row keeps the default, which
    // recognises 127.0.0.1.
    if (remote)
        mailer.isLoopback = [](const QString&) { return false; };
    QStringList status;
    QString error;
    try {
        mailer.send(account, basicMessage(), [&](const QString& s) { status << s; });
    } catch (const MailError& e) {
        error = e.message();
    }
    const QStringList commands = server.commands();
    // The server records each command prefixed by the connection state ("plain " or "tls "); EHLO
    // in clear is expected in every row.
    QVERIFY2(commands.contains("plain EHLO"), qPrintable(commands.join(" | ")));
    // On this computer the login may go in clear: AUTH is sent without TLS and the message
    // arrives.
    if (!remote) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(commands.contains("plain AUTH"), qPrintable(commands.join(" | ")));
        QCOMPARE(server.messages().size(), 1);
        return;
    }
    // Across the network neither AUTH nor MAIL may be sent, in clear or otherwise.
    for (const QString& command : commands)
        QVERIFY2(!command.endsWith(" AUTH") && !command.endsWith(" MAIL"),
                 qPrintable(commands.join(" | ")));
    QVERIFY(server.messages().isEmpty());
    QVERIFY2(error.startsWith(QStringLiteral("Server %1 nenabízí šifrované spojení (STARTTLS); "
                                             "heslo nebylo odesláno.")
                                  .arg(account.host)),
             qPrintable(error));
    // Neither the password nor the base64 of it appears in any progress line or in the error.
    for (const QString& text : status + QStringList{error})
        QVERIFY2(!text.contains(account.password) &&
                     !text.contains(QString::fromLatin1(account.password.toUtf8().toBase64())),
                 qPrintable(text));
}

// A proxy from the environment is not used for a server on this computer: the login that may
// go in clear there would otherwise travel to the proxy.
void TestCurlMailer::aServerOnThisComputerIsReachedDirectly() {
    SmtpTestServer server;
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    // The proxy points at a port where nothing listens, so any use of it would fail to connect and
    // surface as an error.
    const QByteArray proxy = "socks5://127.0.0.1:" + QByteArray::number(testsupport::unusedPort());
    // isNull tells an unset variable from an empty one, so an unset variable is unset again
    // afterwards instead of being left empty.
    const QByteArray before = qgetenv("all_proxy");
    qputenv("all_proxy", proxy);
    QString error;
    try {
        CurlMailer().send(serverOf(server), basicMessage(), {});
    } catch (const MailError& e) {
        error = e.message();
    }
    if (before.isNull())
        qunsetenv("all_proxy");
    else
        qputenv("all_proxy", before);
    // Delivery with no error shows that the connection bypassed the proxy.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(server.messages().size(), 1);
}

void TestCurlMailer::certificateIsVerified_data() {
    QTest::addColumn<bool>("implicitTls"); // smtps:// instead of STARTTLS
    QTest::addColumn<QString>("altNames"); // of the server's certificate
    QTest::addColumn<QString>("trusted");  // "server", "other" (another authority), "" (system)
    QTest::addColumn<bool>("sent");
    const QString here = QStringLiteral("DNS:localhost,IP:127.0.0.1");
    QTest::newRow("STARTTLS, the server's own certificate, trusted")
        << false << here << "server" << true;
    QTest::newRow("STARTTLS, self-signed, not in the system's store")
        << false << here << "" << false;
    QTest::newRow("STARTTLS, from an authority not trusted") << false << here << "other" << false;
    // The certificate is trusted but names only another host, so the name check alone must refuse
    // it.
    QTest::newRow("STARTTLS, trusted, but for another server") << false << "DNS:mail.example.com"
                                                               << "server" << false;
    QTest::newRow("smtps://, trusted") << true << here << "server" << true;
    QTest::newRow("smtps://, not trusted") << true << here << "" << false;
}

// Over TLS with a certificate the test made: the login and the message go only through the
// encrypted connection, and only when the certificate is trusted for the server's name.
void TestCurlMailer::certificateIsVerified() {
    QFETCH(bool, implicitTls);
    QFETCH(QString, altNames);
    QFETCH(QString, trusted);
    QFETCH(bool, sent);
    testsupport::TempDir dir;
    // Each call writes <name>.pem and <name>.key into the folder; "other" is a second authority
    // with the right names, so in its row only the missing trust makes the certificate fail.
    QVERIFY2(testsupport::makeCertificate(dir.path(), "server", altNames), "openssl failed");
    QVERIFY2(testsupport::makeCertificate(dir.path(), "other", "DNS:localhost,IP:127.0.0.1"),
             "openssl failed");
    // The server takes this login and certificate; with implicitTls it speaks TLS from the first
    // byte instead of offering STARTTLS.
    SmtpTestServer server(QStringLiteral("orvana"), QStringLiteral("heslo-k-serveru"),
                          dir.file("server.pem"), dir.file("server.key"), implicitTls);
    QVERIFY2(server.port() > 0, "the SMTP test server did not start (python3-aiosmtpd)");
    SmtpServer account = serverOf(server);
    if (implicitTls)
        account.host = QStringLiteral("smtps://127.0.0.1:%1").arg(server.port());
    CurlMailer mailer;
    // Treating the server as remote makes TLS compulsory, so the login can never fall back to
    // clear text.
    mailer.isLoopback = [](const QString&) { return false; };
    // The trusted file is the row's own pem; with an empty column caFile is left as the mailer has
    // it.
    if (!trusted.isEmpty())
        mailer.caFile = dir.file(trusted + ".pem");
    QStringList status;
    QString error;
    try {
        mailer.send(account, basicMessage(), [&](const QString& s) { status << s; });
    } catch (const MailError& e) {
        error = e.message();
    }
    // What the server hears before the encryption is in place.
    const QStringList plain =
        implicitTls ? QStringList{} : QStringList{"plain EHLO", "plain STARTTLS"};
    const QStringList commands = server.commands();
    QVERIFY2(commands.mid(0, plain.size()) == plain, qPrintable(commands.join(" | ")));
    // Every later command must come through the encrypted connection.
    for (const QString& command : commands.mid(plain.size()))
        QVERIFY2(command.startsWith("tls "), qPrintable(commands.join(" | ")));
    if (sent) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(commands.contains("tls AUTH"), qPrintable(commands.join(" | ")));
        const QList<ReceivedMail> mails = server.messages();
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails[0].authMechanism, QStringLiteral("LOGIN"));
        QCOMPARE(mails[0].recipients, QStringList{"kuchyne@hospoda.cz"});
        QCOMPARE(status.last(), QStringLiteral("Disconnected"));
        return;
    }
    // A refused certificate gives an error naming the host as typed and stating that the password
    // was not sent.
    QVERIFY2(error.startsWith(
                 QStringLiteral("Certifikát serveru %1 není důvěryhodný").arg(account.host)),
             qPrintable(error));
    QVERIFY2(error.contains("heslo nebylo odesláno."), qPrintable(error));
    // After a failed handshake the server heard nothing beyond the commands in clear, no command
    // over TLS at all.
    QCOMPARE(commands, plain);
    QVERIFY(server.messages().isEmpty());
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestCurlMailer)
#include "tst_curlmailer.moc"
