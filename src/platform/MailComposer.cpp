/*
 * Builds the raw bytes of one outgoing mail message. compose reads every attachment first, then
 * writes the header lines and a quoted-printable text body in windows-1250. When there are
 * attachments, it adds base64 parts inside a multipart/mixed body. Every header value passes
 * through oneLine, so no control character can start a new header line. Non-ASCII text becomes RFC
 * 2047 encoded words, and non-ASCII parameters take the RFC 2231 form. envelopeAddress pulls the
 * bare address out of a From or To text; it is used here for the Message-ID domain and by the SMTP
 * client for the envelope.
 */
#include "MailComposer.h"

#include "Cp1250.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

// what() returns the message converted to UTF-8 by toStdString.
MailError::MailError(const QString& message) : std::runtime_error(message.toStdString()) {}

namespace mailcomposer {

namespace {

const QByteArray Crlf = QByteArrayLiteral("\r\n");

bool isAscii(const QString& text) {
    // Anything above 0x7e counts as non-ASCII, while controls below 0x20 pass as ASCII; header
    // callers therefore run oneLine first.
    for (QChar c : text)
        if (c.unicode() > 0x7e)
            return false;
    return true;
}

// Characters that would break a header or a MIME parameter, or that a mail reader would act
// on: the C0 and C1 controls (line breaks and tabs among them), DEL and the Unicode line and
// paragraph separators.
bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

// The text on one line, every control character a blank.
QString oneLine(QString text) {
    for (QChar& c : text)
        if (isControl(c))
            c = QLatin1Char(' ');
    return text;
}

// An attachment's name as the recipient sees it: the file's name on one line, without
// control characters (a file name may hold any of them but '/').
QString attachmentName(const QString& fileName) {
    const QString name = oneLine(fileName).trimmed();
    return name.isEmpty() ? QStringLiteral("priloha") : name;
}

// RFC 2047 encoded words of at most 45 bytes of UTF-8 each (72 characters encoded), folded
// onto continuation lines; characters are never cut in half.
QByteArray encodedWords(const QString& text) {
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character, so its four UTF-8 bytes always land in the
        // same chunk.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length;
        // The chunk is flushed before a character would push it past 45 bytes. For example, 22
        // two-byte letters such as č fill 44 bytes, so the 23rd starts a new word. 45 bytes encode
        // to 60 base64 characters, which the 12-character wrapper brings to 72.
        if (chunk.size() + bytes.size() > 45) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words.append(chunk);
    QByteArray out;
    for (const QByteArray& w : std::as_const(words)) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

QByteArray quotedParameter(const char* name, const QString& value) {
    // An ASCII value is quoted with backslash escapes (a"b gives name="a\"b"). Any other value
    // uses the extended form, e.g. č.pdf gives filename*=UTF-8''%C4%8D.pdf.
    if (isAscii(value)) {
        QByteArray v = value.toLatin1();
        v.replace('\\', "\\\\");
        v.replace('"', "\\\"");
        return QByteArray(name) + "=\"" + v + '"';
    }
    // RFC 2231: UTF-8, percent-encoded.
    return QByteArray(name) + "*=UTF-8''" + QUrl::toPercentEncoding(value);
}

QByteArray randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& c : raw)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    // Hex encoding doubles the length: randomHex(8) yields 16 characters.
    return raw.toHex();
}

// "Tue, 04 Mar 2025 18:05:09 +0100".
QByteArray dateHeader(const QDateTime& now) {
    const QLocale c = QLocale::c();
    // The offset is in minutes. For UTC−05:30 it is −330, absolute 330, giving "-0530".
    const int offset = now.offsetFromUtc() / 60;
    const int absolute = qAbs(offset);
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? '-' : '+')
                             .arg(absolute / 60, 2, 10, QLatin1Char('0'))
                             .arg(absolute % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps day and month names in English whatever the system's language is.
    return (c.toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray messageId(const QString& from, const QDateTime& now) {
    QString domain = envelopeAddress(from).section(QLatin1Char('@'), 1);
    // The domain is whatever follows the first '@', cut down to letters, digits, dots and hyphens;
    // the fallback is used when nothing is left.
    domain.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")));
    if (domain.isEmpty())
        domain = QStringLiteral("orvana.localhost");
    // The millisecond time plus 16 random hex characters make each ID distinct.
    return '<' + QByteArray::number(now.toMSecsSinceEpoch()) + '.' + randomHex(8) + '@' +
           domain.toLatin1() + '>';
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    // Each 76-character line gains a CRLF; the extra 2 covers a shorter last line. Empty data
    // gives empty output, because the loop never runs.
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out += encoded.mid(i, 76);
        out += Crlf;
    }
    return out;
}

struct Attachment {
    QString name;
    QByteArray type;
    QByteArray data;
};

QList<Attachment> readAttachments(const QStringList& paths) {
    QList<Attachment> parts;
    QMimeDatabase types;
    for (const QString& path : paths) {
        QFile file(path);
        // A folder, or a file that cannot be opened, throws MailError and aborts the whole
        // message.
        if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
            throw MailError(QStringLiteral("Přílohu %1 nelze přečíst: %2")
                                .arg(path, QFileInfo(path).isDir() ? QStringLiteral("je to složka")
                                                                   : file.errorString()));
        Attachment a;
        a.name = attachmentName(QFileInfo(path).fileName());
        // The type comes from the file's extension only; the content is not inspected.
        a.type = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
        a.data = file.readAll();
        // A read error after a successful open also aborts.
        if (file.error() != QFileDevice::NoError)
            throw MailError(
                QStringLiteral("Přílohu %1 nelze přečíst: %2").arg(path, file.errorString()));
        parts.append(a);
    }
    return parts;
}

} // namespace

QString envelopeAddress(const QString& text) {
    const QString line = oneLine(text);
    const qsizetype open = line.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = line.indexOf(QLatin1Char('>'), open);
    if (open >= 0 && close > open)
        return line.mid(open + 1, close - open - 1).trimmed();
    return line.trimmed();
}

QByteArray headerText(const QString& text) {
    const QString line = oneLine(text);
    return isAscii(line) ? line.toLatin1() : encodedWords(line);
}

QByteArray addressHeader(const QString& text) {
    const QString line = oneLine(text).trimmed();
    if (isAscii(line))
        return line.toLatin1();
    const qsizetype open = line.lastIndexOf(QLatin1Char('<'));
    // Non-ASCII text with no '<', or with '<' in first position, has no display name to encode and
    // goes out as raw UTF-8.
    if (open <= 0)
        return line.toUtf8();
    QString name = line.left(open).trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    return encodedWords(name) + ' ' + line.mid(open).toUtf8();
}

QByteArray quotedPrintable(const QByteArray& text) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype l = 0; l < lines.size(); ++l) {
        QByteArray line = lines[l];
        if (line.endsWith('\r'))
            line.chop(1);
        int column = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto c = static_cast<uchar>(line[i]);
            const bool last = i == line.size() - 1;
            QByteArray piece;
            // Printable bytes other than '=' stay literal. Space and tab stay literal except at
            // the end of a line, where transport may strip them. Every other byte becomes =XX,
            // e.g. 0xE8 gives "=E8".
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last))
                piece = QByteArray(1, static_cast<char>(c));
            else
                piece = QByteArray(1, '=') + hex[c >> 4] + hex[c & 15];
            // 75 characters and the soft break's "=" make the longest line of 76.
            if (column + piece.size() > 75) {
                out += "=\r\n";
                column = 0;
            }
            out += piece;
            column += static_cast<int>(piece.size());
        }
        // The last element gets no CRLF. Input ending in \n leaves an empty last element, so the
        // output still ends with CRLF.
        if (l + 1 < lines.size())
            out += Crlf;
    }
    return out;
}

QByteArray compose(const MailMessage& m, const QDateTime& now) {
    // Attachments first: a file that cannot be read stops the message before it is sent.
    const QList<Attachment> attachments = readAttachments(m.attachments);

    QByteArray head;
    auto header = [&head](const char* name, const QByteArray& value) {
        head += QByteArray(name) + ": " + value + Crlf;
    };
    header("Date", dateHeader(now));
    header("From", addressHeader(m.from));
    header("To", addressHeader(m.to));
    header("Subject", headerText(m.subject));
    // Reply-To is written only when it is non-blank after control characters are flattened.
    if (!oneLine(m.replyTo).trimmed().isEmpty())
        header("Reply-To", addressHeader(m.replyTo));
    if (m.deliveryReceipt)
        header("Disposition-Notification-To", addressHeader(m.from));
    header("Message-ID", messageId(m.from, now));
    header("MIME-Version", "1.0");

    const QByteArray textType = m.html ? QByteArrayLiteral("text/html; charset=\"windows-1250\";")
                                       : QByteArrayLiteral("text/plain; charset=\"windows-1250\";");
    const QByteArray body =
        quotedPrintable(cp1250::encode(m.bodyLines.join(QStringLiteral("\r\n"))));
    QByteArray textPart = "Content-Type: " + textType + Crlf +
                          "Content-Transfer-Encoding: quoted-printable" + Crlf + Crlf + body + Crlf;
    if (attachments.isEmpty())
        return head + textPart;

    // "=_" cannot occur in either encoded part. In quoted-printable output '=' is always followed
    // by a hex digit or CR, and '_' is not in the base64 alphabet.
    const QByteArray boundary = "=_Orvana_" + randomHex(12);
    QByteArray out = head;
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + Crlf + Crlf;
    // A MIME reader ignores this preamble; only a reader without MIME support shows it.
    out += "This is a multi-part message in MIME format." + Crlf;
    out += "--" + boundary + Crlf + textPart;
    for (const Attachment& a : attachments) {
        out += "--" + boundary + Crlf;
        out += "Content-Type: " + a.type + "; " + quotedParameter("name", a.name) + Crlf;
        out += "Content-Transfer-Encoding: base64" + Crlf;
        out +=
            "Content-Disposition: attachment; " + quotedParameter("filename", a.name) + Crlf + Crlf;
        out += base64Lines(a.data);
    }
    // The trailing "--" marks the end of the last part.
    out += "--" + boundary + "--" + Crlf;
    return out;
}

} // namespace mailcomposer
