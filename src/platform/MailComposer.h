#pragma once
// The bytes of a message as it goes to the SMTP server (RFC 5322 with MIME): the headers the
// client library does not add itself (Date, Message-ID), the body in Windows-1250, and the
// attachments as a multipart/mixed message, in list order. CR LF line ends throughout.

#include "Mailer.h"

#include <QByteArray>
#include <QDateTime>

namespace mailcomposer {

// The whole message. MailError when an attachment cannot be read (it names the file).
QByteArray compose(const MailMessage& message, const QDateTime& now);

// The address inside "Name <address>", or the whole text trimmed (for the envelope).
QString envelopeAddress(const QString& text);

// A header value on one line: line breaks and every other control character become blanks;
// text beyond ASCII is sent as RFC 2047 encoded words (for an address, only the name before
// the <address>). Attachment file names lose their control characters the same way.
QByteArray headerText(const QString& text);
QByteArray addressHeader(const QString& text);

// Quoted-printable text (RFC 2045) of bytes already in their charset; lines end in CR LF
// and none is longer than 76 characters.
QByteArray quotedPrintable(const QByteArray& lines);

} // namespace mailcomposer
