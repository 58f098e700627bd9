#pragma once
// The SMTP client of the program, on libcurl: one connection per message, STARTTLS whenever
// the server offers it (port 465 speaks TLS from the start), AUTH LOGIN with the account of
// the settings, and the message as MailComposer builds it.

#include "Mailer.h"

#include <QDateTime>

class CurlMailer : public Mailer {
public:
    void send(const SmtpServer& server, const MailMessage& message,
              const std::function<void(const QString&)>& status) override;

    // Seconds to wait for the connection, and for a server that stops answering.
    int connectTimeout = 20;
    int stallTimeout = 60;
    // The time the message is dated with.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
};
