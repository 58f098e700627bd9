#pragma once
// The SMTP client of the program, on libcurl: one connection per message, AUTH LOGIN with the
// account of the settings, and the message as MailComposer builds it.
//
// The password never crosses the network in clear: with an account set and a server that is
// not this computer, the connection must be encrypted (STARTTLS, or TLS from the start on port
// 465 and smtps://) with a certificate the system trusts for the server's name, or nothing is
// sent. A server on this computer may still be spoken to in clear when it offers no STARTTLS.

#include "Mailer.h"

#include <QDateTime>

namespace curlmailer {
// Whether the host names this computer: "localhost", 127.0.0.0/8 or ::1 (brackets allowed).
// Anything else, a name that merely resolves there included, counts as the network.
bool isLoopbackHost(const QString& host);
} // namespace curlmailer

class CurlMailer : public Mailer {
public:
    void send(const SmtpServer& server, const MailMessage& message,
              const std::function<void(const QString&)>& status) override;

    // Seconds to wait for the connection, and for a server that stops answering.
    int connectTimeout = 20;
    int stallTimeout = 60;
    // The time the message is dated with.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // Which hosts are this computer (a test makes its own server count as the network).
    std::function<bool(const QString& host)> isLoopback = curlmailer::isLoopbackHost;
    // The certificates to trust instead of the system's (a test's own authority); empty: the
    // system's store.
    QString caFile;
};
