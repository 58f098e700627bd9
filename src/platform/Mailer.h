#pragma once
// Sending one e-mail message through an SMTP server: the message as the program fills it in,
// the server it goes through, the error a failed send raises, and the interface screens send
// through (the application passes the libcurl client, CurlMailer.h).

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

// One message. Header texts are taken as typed; line breaks in them are sent as blanks, so a
// typed text can never add a header of its own.
struct MailMessage {
    QString from; // "Od koho": an address, or a name with the address in <>
    QString to;   // "Pro koho": passed to the server as one recipient entry
    QString subject;
    QString replyTo; // no Reply-To header when empty
    // Adds "Disposition-Notification-To: " with the sender address (a delivery receipt).
    bool deliveryReceipt = false;
    bool html = false; // text/html instead of text/plain; either way in Windows-1250
    QStringList bodyLines;
    QStringList attachments; // file paths, attached in this order
};

// The server and the account a message is sent through.
struct SmtpServer {
    QString host;
    int port = 25;
    QString user; // empty: no authentication
    QString password;
};

// Where the e-mail settings send a message: the sender and recipient a message starts with,
// the reply-to address, and the server with its account. The e-mail screen sends with the
// stored settings; a test message from the settings' E-Mail tab with what is typed there.
struct MailRoute {
    QString from;
    QString to;
    QString replyTo;
    SmtpServer server;
};

// A message that could not be sent: no connection, a refused login, a refused sender or
// recipient, an attachment that cannot be read. The message is ready for the error box and
// carries the server's last answer when there was one.
class MailError : public std::runtime_error {
public:
    explicit MailError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Where messages are sent. Screens take it by reference, so a test can hand in its own.
class Mailer {
public:
    virtual ~Mailer() = default;
    // Sends the message; returns only when the server accepted it, MailError otherwise.
    // `status` receives the client's progress texts (connecting, the server's answers).
    virtual void send(const SmtpServer& server, const MailMessage& message,
                      const std::function<void(const QString&)>& status) = 0;
};
