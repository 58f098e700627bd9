#pragma once
// A real SMTP server on loopback for the e-mail tests (aiosmtpd, started with Debian's
// python3 from tests/support/smtp_server.py): it asks for AUTH LOGIN, refuses recipients
// starting with "reject", keeps every message it takes, with what a mail reader makes of
// it, and every command verb it was sent. Given a certificate it offers STARTTLS and takes
// AUTH only over it. Header only.

#include "IniFile.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace testsupport {

struct ReceivedMail {
    QString mailFrom; // the envelope
    QStringList recipients;
    QString authMechanism;                  // as the client logged in
    QByteArray raw;                         // the bytes as received
    QList<QPair<QString, QString>> headers; // decoded, in order
    QString contentType;                    // of the whole message
    QString bodyContentType;                // the text part's Content-Type as sent
    QString body;                           // the text, decoded from its charset
    QStringList defects;                    // what the reader found wrong with the MIME structure
    bool dateValid = false;
    struct Attachment {
        QString fileName;
        QString contentType;
        QByteArray bytes;
    };
    QList<Attachment> attachments;

    // The values of a header (none when it is missing).
    QStringList header(const QString& name) const {
        QStringList values;
        for (const auto& h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                values << h.second;
        return values;
    }
};

class SmtpTestServer {
public:
    // With `certificate` and `key` (PEM files) the server offers STARTTLS and requires it, or
    // with `implicitTls` speaks TLS from the first byte (as on port 465).
    explicit SmtpTestServer(const QString& user = QStringLiteral("orvana"),
                            const QString& password = QStringLiteral("heslo-k-serveru"),
                            const QString& certificate = {}, const QString& key = {},
                            bool implicitTls = false)
        : m_user(user), m_password(password) {
        const QString script = sourceDir() + QStringLiteral("/tests/support/smtp_server.py");
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        QStringList arguments{
            script,   QStringLiteral("--user"), user,           QStringLiteral("--password"),
            password, QStringLiteral("--out"),  m_folder.path()};
        if (!certificate.isEmpty())
            arguments << QStringLiteral("--cert") << certificate << QStringLiteral("--key") << key;
        if (implicitTls)
            arguments << QStringLiteral("--implicit-tls");
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return;
        QByteArray line;
        while (!line.endsWith('\n') && m_process.waitForReadyRead(10000))
            line += m_process.readLine();
        if (line.startsWith("PORT "))
            m_port = line.mid(5).trimmed().toInt();
    }
    ~SmtpTestServer() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    // 0 when the server did not start (python3-aiosmtpd missing: scripts/deps.sh installs it).
    int port() const { return m_port; }
    const QString& user() const { return m_user; }
    const QString& password() const { return m_password; }

    // Every message taken so far, in the order they came.
    QList<ReceivedMail> messages() const {
        QList<ReceivedMail> mails;
        for (int n = 1;; ++n) {
            QFile json(m_folder.filePath(QStringLiteral("%1.json").arg(n)));
            if (!json.open(QIODevice::ReadOnly))
                break;
            const QJsonObject o = QJsonDocument::fromJson(json.readAll()).object();
            ReceivedMail m;
            m.mailFrom = o.value("mail_from").toString();
            for (const QJsonValue& v : o.value("rcpt_tos").toArray())
                m.recipients << v.toString();
            m.authMechanism = o.value("auth_mechanism").toString();
            for (const QJsonValue& v : o.value("headers").toArray())
                m.headers.append({v.toArray().at(0).toString(), v.toArray().at(1).toString()});
            m.contentType = o.value("content_type").toString();
            m.bodyContentType = o.value("body_content_type").toString();
            m.body = o.value("body").toString();
            for (const QJsonValue& v : o.value("defects").toArray())
                m.defects << v.toString();
            m.dateValid = o.value("date_valid").toBool();
            for (const QJsonValue& v : o.value("attachments").toArray()) {
                const QJsonObject a = v.toObject();
                QFile bytes(m_folder.filePath(a.value("file").toString()));
                bytes.open(QIODevice::ReadOnly);
                m.attachments.append({a.value("filename").toString(),
                                      a.value("content_type").toString(), bytes.readAll()});
            }
            QFile raw(m_folder.filePath(QStringLiteral("%1.eml").arg(n)));
            raw.open(QIODevice::ReadOnly);
            m.raw = raw.readAll();
            mails.append(m);
        }
        return mails;
    }

    // The commands received so far, in order, each as "plain VERB" or "tls VERB".
    QStringList commands() const {
        QFile log(m_folder.filePath(QStringLiteral("commands.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString m_user;
    QString m_password;
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};

// A loopback port where nothing listens (bound for a moment, then let go).
inline int unusedPort() {
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import socket; s=socket.socket(); s.bind(('127.0.0.1',0)); "
                                "print(s.getsockname()[1])")});
    probe.waitForFinished(5000);
    return probe.readAllStandardOutput().trimmed().toInt();
}

// A self-signed certificate and its key made with Debian's openssl, as <name>.pem and
// <name>.key in `folder`, valid for `altNames` ("DNS:localhost,IP:127.0.0.1"). It is its own
// authority: trusting the .pem trusts the server. False when openssl failed.
inline bool makeCertificate(const QString& folder, const QString& name, const QString& altNames) {
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(
        QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
         QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + name,
         QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + altNames,
         QStringLiteral("-keyout"), folder + QLatin1Char('/') + name + QStringLiteral(".key"),
         QStringLiteral("-out"), folder + QLatin1Char('/') + name + QStringLiteral(".pem")});
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

// The mail settings of the data directory `dir` pointed at the test server: the sender
// bar@hospoda.cz, the recipient sef@hospoda.cz, kitchen tickets to kuchyne@hospoda.cz, reports
// to ucetni@hospoda.cz, with a delivery receipt.
inline void pointMailSettingsAt(const QString& dir, const SmtpTestServer& server) {
    IniFile ini(dir + QStringLiteral("/orvconfig.cfg"));
    const QString mail = QStringLiteral("E-Mail");
    ini.writeString(mail, QStringLiteral("From"), QStringLiteral("bar@hospoda.cz"));
    ini.writeString(mail, QStringLiteral("To"), QStringLiteral("sef@hospoda.cz"));
    ini.writeString(mail, QStringLiteral("MSGBons"), QStringLiteral("kuchyne@hospoda.cz"));
    ini.writeString(mail, QStringLiteral("MSGReports"), QStringLiteral("ucetni@hospoda.cz"));
    ini.writeString(mail, QStringLiteral("SMTP"), QStringLiteral("127.0.0.1"));
    ini.writeString(mail, QStringLiteral("SMTPPort"), QString::number(server.port()));
    ini.writeString(mail, QStringLiteral("SMTPUser"), server.user());
    ini.writeString(mail, QStringLiteral("SMTPPassword"), server.password());
    ini.writeBool(mail, QStringLiteral("Recv"), true);
    ini.commit();
}

} // namespace testsupport
