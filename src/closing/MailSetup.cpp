/*
 * Reads the [E-Mail] section once through one config access, falling back to fixed neutral values
 * for keys never saved. The port stays text until port() validates it. The two AutoMail factories
 * pick the kitchen-ticket or report recipient from these settings and carry the delivery-receipt
 * switch over.
 */
#include "MailSetup.h"

#include "ConfigAccess.h"
#include "Keys.h"
#include "KitchenTicket.h"
#include "Session.h"

namespace {
// What an installation that never saved its e-mail settings sends with; the same neutral
// values the settings screen shows for missing keys.
const QString LocalAddress = QStringLiteral("orvana@localhost");
} // namespace

MailSetup MailSetup::read(const Session& session) {
    using namespace keys;
    ConfigAccess cfg = session.config();
    const IniFile& ini = cfg.ini();
    auto text = [&](const QString& key, const QString& fallback) {
        return ini.readString(section::EMail, key, fallback);
    };
    MailSetup s;
    s.from = text(email::From, LocalAddress);
    s.to = text(email::To, LocalAddress);
    s.replyTo = text(email::ReplyTo, {});
    s.server = text(email::Smtp, QStringLiteral("localhost"));
    s.portText = text(email::SmtpPort, QStringLiteral("25"));
    s.user = text(email::SmtpUser, LocalAddress);
    s.password = text(email::SmtpPassword, QStringLiteral("plotnika"));
    s.reports = text(email::MsgReports, LocalAddress);
    s.bons = text(email::MsgBons, LocalAddress);
    s.deliveryReceipt = ini.readBool(section::EMail, email::Recv, false);
    // Committed although nothing is written; every value has already been copied into s.
    cfg.commit();
    return s;
}

std::optional<int> MailSetup::port() const {
    bool ok = false;
    // Surrounding spaces are ignored. " 587 " gives 587, while "0", "70000" or "25a" give no port.
    const int value = portText.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 65535)
        return std::nullopt;
    return value;
}

AutoMail AutoMail::kitchenTicket(const MailSetup& setup, const QStringList& lines) {
    return AutoMail{setup.bons,
                    QString::fromLatin1(kitchenticket::MailSubject),
                    setup.deliveryReceipt,
                    lines,
                    {}};
}

// The body is one fixed bilingual line and the given file is the only attachment; the path is not
// checked here.
AutoMail AutoMail::report(const MailSetup& setup, const QString& file) {
    return AutoMail{setup.reports,
                    QStringLiteral("Orvana - REPORT"),
                    setup.deliveryReceipt,
                    {QStringLiteral("REPORT je v příloze. REPORT is attached.")},
                    {file}};
}
