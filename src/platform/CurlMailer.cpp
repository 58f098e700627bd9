#include "CurlMailer.h"

#include "MailComposer.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

struct Upload {
    QByteArray bytes;
    qsizetype offset = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* data) {
    auto* upload = static_cast<Upload*>(data);
    const size_t wanted = size * count;
    const size_t left = static_cast<size_t>(upload->bytes.size() - upload->offset);
    const size_t n = qMin(wanted, left);
    std::memcpy(buffer, upload->bytes.constData() + upload->offset, n);
    upload->offset += static_cast<qsizetype>(n);
    return n;
}

struct Conversation {
    const std::function<void(const QString&)>* status = nullptr;
    QString lastReply;
    bool refused = false;
};

// The server's answers become status texts (and the last one goes into an error message).
// What the client sends is not shown: it holds the login in base64.
int watch(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* talk = static_cast<Conversation*>(user);
    if (type != CURLINFO_HEADER_IN)
        return 0;
    const QString text = QString::fromUtf8(data, static_cast<qsizetype>(size));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString reply = line.trimmed();
        if (reply.isEmpty())
            continue;
        // A refusal (4xx, 5xx) is what an error message needs, not the "221 Bye" after it.
        if (talk->lastReply.isEmpty() || !talk->refused || reply.startsWith(QLatin1Char('4')) ||
            reply.startsWith(QLatin1Char('5'))) {
            talk->refused =
                reply.startsWith(QLatin1Char('4')) || reply.startsWith(QLatin1Char('5'));
            talk->lastReply = reply;
        }
        if (*talk->status)
            (*talk->status)(reply);
    }
    return 0;
}

struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The server's address as the mail library takes it. A full URL is taken only with an SMTP
// scheme: any other ("file://", "ftp://", "http://") would have the library write the message
// into a file or hand the stored password to another kind of server.
QByteArray serverUrl(const SmtpServer& server) {
    QString host = server.host.trimmed();
    if (host.contains(QStringLiteral("://"))) {
        const QString scheme = host.section(QStringLiteral("://"), 0, 0).toLower();
        if (scheme != QLatin1String("smtp") && scheme != QLatin1String("smtps"))
            throw MailError(QStringLiteral("Adresa SMTP serveru \"%1\" není adresa SMTP serveru "
                                           "(povolené jsou smtp:// a smtps://). Nic nebylo "
                                           "odesláno.")
                                .arg(host));
        return host.toUtf8();
    }
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // an IPv6 address
    const QString scheme = server.port == 465 ? QStringLiteral("smtps") : QStringLiteral("smtp");
    return QStringLiteral("%1://%2:%3").arg(scheme, host).arg(server.port).toUtf8();
}

// The host of the address as the mail library reads it, so the decision about encryption is
// made for the very host it connects to. Empty when the library cannot read the address.
QString hostOf(const QByteArray& url) {
    CURLU* parsed = curl_url();
    if (!parsed)
        return {};
    QString host;
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.constData(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = QString::fromUtf8(part);
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return host;
}

} // namespace

bool curlmailer::isLoopbackHost(const QString& host) {
    QString name = host.trimmed();
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        name = name.mid(1, name.size() - 2);
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray text = name.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6))
            return true;
        // ::ffff:127.x.x.x
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

void CurlMailer::send(const SmtpServer& server, const MailMessage& message,
                      const std::function<void(const QString&)>& status) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (server.host.trimmed().isEmpty())
        throw MailError(QStringLiteral("Není zadán SMTP server (Nastavení systému, E-Mail)."));
    if (server.port < 1 || server.port > 65535)
        throw MailError(QStringLiteral("Port SMTP serveru %1 není platný.").arg(server.port));
    const QString sender = mailcomposer::envelopeAddress(message.from);
    const QString recipient = mailcomposer::envelopeAddress(message.to);
    if (sender.isEmpty())
        throw MailError(QStringLiteral("Není zadán odesílatel zprávy."));
    if (recipient.isEmpty())
        throw MailError(QStringLiteral("Není zadán příjemce zprávy."));

    Upload upload{mailcomposer::compose(message, clock()), 0};

    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl)
        throw MailError(
            QStringLiteral("Zprávu se nepodařilo odeslat: knihovnu SMTP nelze spustit."));
    CURL* c = curl.get();
    char errors[CURL_ERROR_SIZE] = {};
    Conversation talk{&status, {}, false};
    const QByteArray url = serverUrl(server);
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray from = '<' + sender.toUtf8() + '>';
    std::unique_ptr<curl_slist, ListFree> recipients(
        curl_slist_append(nullptr, ('<' + recipient.toUtf8() + '>').constData()));

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Whatever the address says, only SMTP is spoken.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // An account on a server across the network is used only over TLS with a certificate that
    // is trusted for the server's name; a missing STARTTLS ends the session before the login.
    const QString host = hostOf(url);
    const bool onThisComputer = isLoopback && isLoopback(host);
    const bool mustEncrypt = !server.user.isEmpty() && !onThisComputer;
    // A server on this computer is spoken to directly: a proxy from the environment would carry
    // the login in clear to wherever the proxy is.
    if (onThisComputer)
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(mustEncrypt ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray authorities = caFile.toUtf8();
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, authorities.constData());
    if (!server.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.bytes.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallTimeout));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, watch);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &talk);

    if (status)
        status(QStringLiteral("Connecting to %1:%2").arg(server.host.trimmed()).arg(server.port));
    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK) {
        if (status)
            status(QStringLiteral("Disconnected"));
        return;
    }

    const QString detail = errors[0] ? QString::fromUtf8(errors).trimmed()
                                     : QString::fromUtf8(curl_easy_strerror(result));
    // A failure of the encryption always comes before the login.
    const QString notSent = server.user.isEmpty() ? QStringLiteral("zpráva nebyla odeslána.")
                                                  : QStringLiteral("heslo nebylo odesláno.");
    QString text;
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        text = talk.lastReply.isEmpty()
                   ? QStringLiteral("Nelze se spojit se SMTP serverem %1 (port %2): %3")
                         .arg(server.host.trimmed())
                         .arg(server.port)
                         .arg(detail)
                   : QStringLiteral("Zprávu se nepodařilo odeslat: %1").arg(detail);
        break;
    case CURLE_USE_SSL_FAILED:
        text = QStringLiteral("Server %1 nenabízí šifrované spojení (STARTTLS); %2")
                   .arg(server.host.trimmed(), notSent);
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        text = QStringLiteral("Certifikát serveru %1 není důvěryhodný (%2); %3")
                   .arg(server.host.trimmed(), detail, notSent);
        break;
    case CURLE_SSL_CONNECT_ERROR:
        text = QStringLiteral("Šifrované spojení se serverem %1 se nepodařilo navázat (%2); %3")
                   .arg(server.host.trimmed(), detail, notSent);
        break;
    case CURLE_LOGIN_DENIED:
        text = QStringLiteral("SMTP server %1 nepřijal přihlášení uživatele %2: %3")
                   .arg(server.host.trimmed(), server.user, detail);
        break;
    default:
        text = QStringLiteral("Zprávu se nepodařilo odeslat: %1").arg(detail);
    }
    if (!talk.lastReply.isEmpty())
        text += QStringLiteral("\nOdpověď serveru: %1").arg(talk.lastReply);
    if (status)
        status(talk.lastReply.isEmpty() ? detail : talk.lastReply);
    throw MailError(text);
}
