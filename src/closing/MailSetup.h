#pragma once
// The e-mail settings of orvconfig.cfg ([E-Mail]) as the e-mail screen sends with them: the
// sender and recipients, the reply-to address, the delivery-receipt switch and the SMTP server
// with its account. Missing keys read as the neutral defaults the settings screen shows.

#include <QString>
#include <QStringList>
#include <optional>

class Session;

struct MailSetup {
    QString from;
    QString to;
    QString replyTo;
    QString server;               // SMTP
    QString portText;             // SMTPPort, as stored
    QString user;                 // SMTPUser
    QString password;             // SMTPPassword
    QString reports;              // MSGReports
    QString bons;                 // MSGBons (kitchen tickets)
    bool deliveryReceipt = false; // Recv

    // One access to orvconfig.cfg. StoreError when it cannot be read.
    static MailSetup read(const Session& session);
    // The port as a number; empty when the stored text is not a whole number 1..65535.
    std::optional<int> port() const;
};

// A message another screen sends through the e-mail screen without the operator.
struct AutoMail {
    QString recipient;
    QString subject;
    bool deliveryReceipt = false;
    QStringList bodyLines;
    QStringList attachments;

    // A kitchen ticket: to MSGBons, "Orvana - BON", the ticket's lines, no attachment.
    static AutoMail kitchenTicket(const MailSetup& setup, const QStringList& lines);
    // A report file: to MSGReports, "Orvana - REPORT", the file as the only attachment.
    static AutoMail report(const MailSetup& setup, const QString& file);
};
