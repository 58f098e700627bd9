/*
 * Maps StoredSettings to and from the keys of [Global], [Presents] and [E-Mail] in orvconfig.cfg.
 * Each public method opens one config access and commits it once, after all its reads or writes.
 * load() fills every field and takes a default for each missing key; save() writes the same fields
 * back. The category pages and LastTemplate have their own calls. Texts whose blanks at the ends
 * matter are written through quoted() and read back through unquoted().
 */
#include "SettingsFile.h"

#include "Keys.h"

namespace {

const QString& globalSection() {
    return keys::section::Global;
}
// The marker stored for an empty restock button, gift slot, guest button or category name.
QString emptyMarker() {
    return QStringLiteral("--");
}

// A text whose blanks at the ends count (the staff salutation is followed directly by the
// name) is stored in double quotes: reading a value drops the blanks around it.
QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}
QString unquoted(const QString& value) {
    // Strips exactly one pair of quotes, and only when both ends carry one: "\"Obsluha: \"" gives
    // "Obsluha: ". A lone '"' (size 1) or a text without quotes is returned unchanged.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

MailSettings MailSettings::defaults() {
    MailSettings m;
    const QString local = QStringLiteral("orvana@localhost");
    m.from = local;
    m.to = local;
    m.smtp = QStringLiteral("localhost");
    m.smtpUser = local;
    m.smtpPassword = QStringLiteral("plotnika");
    m.port = QStringLiteral("25");
    m.reports = local;
    m.bons = local;
    m.checkOuts = local;
    return m;
}

SettingsFile::SettingsFile(const Session& session) : m_session(session) {}

Settings SettingsFile::readSessionSettings(const IniFile& ini, Settings s) {
    using namespace keys::global;
    // A default-built Settings supplies the print defaults, so a missing print key reads as the
    // built-in value rather than whatever `s` held. The other keys fall back to the fixed literals
    // below, and fields of `s` that are not read here keep the values they came with.
    const Settings start;
    s.autoEncoding = ini.readBool(globalSection(), AutoEncoding, false);
    s.autoBackup = ini.readBool(globalSection(), AutoBackup, false);
    s.useSpeech = ini.readBool(globalSection(), UseSpeech, false);
    s.checkNew = ini.readBool(globalSection(), CheckNew, false);
    // Keys Tax1..Tax5 fill taxes[0..4]; a missing rate reads 0.
    for (int i = 0; i < StoredSettings::TaxRates; ++i)
        s.taxes[i] = ini.readInteger(globalSection(), tax(i + 1), 0);
    s.taxName = ini.readString(globalSection(), TaxName, QStringLiteral("DPH"));
    s.currencyName = ini.readString(globalSection(), CurrencyName, QStringLiteral("Kč"));
    s.centreLines = ini.readBool(globalSection(), PrintCentre, start.centreLines);
    s.staffSalutation =
        unquoted(ini.readString(globalSection(), PrintStaffLabel, quoted(start.staffSalutation)));
    s.charsPerLine =
        qBound(10, ini.readInteger(globalSection(), PrintLineLength, start.charsPerLine), 10000);
    s.stampText = unquoted(ini.readString(globalSection(), PrintStamp, quoted(start.stampText)));
    return s;
}

StoredSettings SettingsFile::load() const {
    using namespace keys;
    StoredSettings s;
    ConfigAccess cfg = m_session.config();
    const IniFile& ini = cfg.ini();
    // Starts from the running session's settings, so whatever Settings holds that is not stored
    // carries over unchanged.
    s.session = readSessionSettings(ini, m_session.settings());
    s.lastTemplate =
        ini.readString(globalSection(), global::LastTemplate, m_session.dataDir().templateFile());
    // The keys are numbered from 1 and the arrays from 0, hence n - 1.
    for (int n = 1; n <= StoredSettings::RestockButtons; ++n) {
        RestockButton& b = s.restock[n - 1];
        b.name = ini.readString(globalSection(), global::storeName(n), emptyMarker());
        b.code = ini.readString(globalSection(), global::storeItemName(n), emptyMarker());
        b.count = ini.readInteger(globalSection(), global::storeCount(n), 0);
    }
    for (int n = 1; n <= StoredSettings::GiftSlots; ++n)
        s.presents[n - 1] = ini.readString(section::Presents, present(n), emptyMarker());
    for (int n = 1; n <= StoredSettings::GuestButtons; ++n)
        s.hosts[n - 1] = ini.readString(globalSection(), global::host(n), emptyMarker());
    // Missing [E-Mail] keys take MailSettings::defaults(). That function does not set replyTo, so
    // a missing ReplyTo reads empty.
    const MailSettings d = MailSettings::defaults();
    auto mail = [&](const QString& key, const QString& def) {
        return ini.readString(section::EMail, key, def);
    };
    s.mail.from = mail(email::From, d.from);
    s.mail.to = mail(email::To, d.to);
    s.mail.smtp = mail(email::Smtp, d.smtp);
    s.mail.smtpUser = mail(email::SmtpUser, d.smtpUser);
    s.mail.smtpPassword = mail(email::SmtpPassword, d.smtpPassword);
    s.mail.port = mail(email::SmtpPort, d.port);
    s.mail.reports = mail(email::MsgReports, d.reports);
    s.mail.bons = mail(email::MsgBons, d.bons);
    s.mail.checkOuts = mail(email::MsgCheckOuts, d.checkOuts);
    s.mail.replyTo = mail(email::ReplyTo, d.replyTo);
    s.mail.deliveryReceipt = ini.readBool(section::EMail, email::Recv, false);
    cfg.commit();
    return s;
}

void SettingsFile::markEmptyRestockButtons(StoredSettings& settings) {
    // Only the restock buttons get the marker. load() already gives "--" for missing keys, but a
    // field the operator cleared arrives here empty.
    for (RestockButton& b : settings.restock) {
        if (b.name.isEmpty())
            b.name = emptyMarker();
        if (b.code.isEmpty())
            b.code = emptyMarker();
    }
}

void SettingsFile::save(const StoredSettings& s) const {
    using namespace keys;
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    // The session fields written here are the same ones readSessionSettings() reads. A save
    // followed by a load returns the same values, except a line length outside 10..10000, which
    // the read clamps.
    ini.writeBool(globalSection(), global::AutoEncoding, s.session.autoEncoding);
    ini.writeBool(globalSection(), global::AutoBackup, s.session.autoBackup);
    ini.writeBool(globalSection(), global::UseSpeech, s.session.useSpeech);
    ini.writeBool(globalSection(), global::CheckNew, s.session.checkNew);
    for (int n = 1; n <= StoredSettings::RestockButtons; ++n) {
        const RestockButton& b = s.restock[n - 1];
        ini.writeString(globalSection(), global::storeName(n), b.name);
        ini.writeString(globalSection(), global::storeItemName(n), b.code);
        ini.writeInteger(globalSection(), global::storeCount(n), b.count);
    }
    for (int n = 1; n <= StoredSettings::GiftSlots; ++n)
        ini.writeString(section::Presents, present(n), s.presents[n - 1]);
    for (int n = 1; n <= StoredSettings::GuestButtons; ++n)
        ini.writeString(globalSection(), global::host(n), s.hosts[n - 1]);
    for (int i = 0; i < StoredSettings::TaxRates; ++i)
        ini.writeInteger(globalSection(), global::tax(i + 1), s.session.taxes[i]);
    ini.writeString(globalSection(), global::TaxName, s.session.taxName);
    ini.writeString(globalSection(), global::CurrencyName, s.session.currencyName);
    const MailSettings& m = s.mail;
    ini.writeString(section::EMail, email::From, m.from);
    ini.writeString(section::EMail, email::To, m.to);
    ini.writeString(section::EMail, email::Smtp, m.smtp);
    ini.writeString(section::EMail, email::SmtpUser, m.smtpUser);
    ini.writeString(section::EMail, email::SmtpPassword, m.smtpPassword);
    ini.writeString(section::EMail, email::SmtpPort, m.port);
    ini.writeString(section::EMail, email::MsgReports, m.reports);
    ini.writeString(section::EMail, email::MsgBons, m.bons);
    ini.writeString(section::EMail, email::MsgCheckOuts, m.checkOuts);
    ini.writeString(section::EMail, email::ReplyTo, m.replyTo);
    ini.writeBool(section::EMail, email::Recv, m.deliveryReceipt);
    ini.writeBool(globalSection(), global::PrintCentre, s.session.centreLines);
    // Quoted so that blanks at the ends survive the file; readSessionSettings() strips the quotes
    // again.
    ini.writeString(globalSection(), global::PrintStaffLabel, quoted(s.session.staffSalutation));
    ini.writeInteger(globalSection(), global::PrintLineLength, s.session.charsPerLine);
    ini.writeString(globalSection(), global::PrintStamp, quoted(s.session.stampText));
    cfg.commit();
}

void SettingsFile::writeLastTemplate(const QString& path) const {
    ConfigAccess cfg = m_session.config();
    cfg->writeString(globalSection(), keys::global::LastTemplate, path);
    cfg.commit();
}

QStringList SettingsFile::categoryPage(int offset) const {
    ConfigAccess cfg = m_session.config();
    QStringList names;
    // The keys run from offset + 1 to offset + 10: offset 20 reads Kat21Name..Kat30Name.
    for (int i = 1; i <= CategoriesPerPage; ++i)
        names.append(
            cfg->readString(globalSection(), keys::global::katName(offset + i), emptyMarker()));
    cfg.commit();
    return names;
}

void SettingsFile::saveCategoryPage(int offset, const QStringList& names) const {
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    for (int i = 1; i <= CategoriesPerPage; ++i)
        ini.writeString(globalSection(), keys::global::katName(offset + i), names.value(i - 1));
    // Takes AutoEncoding from the running session, not from the screen's check box.
    ini.writeBool(globalSection(), keys::global::AutoEncoding, m_session.settings().autoEncoding);
    // Only raises the count. With Categories missing (10) and offset 10, 10 < 20 writes 20, and
    // saving page 0 afterwards leaves it at 20.
    if (ini.readInteger(globalSection(), keys::global::Categories, 10) < offset + CategoriesPerPage)
        ini.writeInteger(globalSection(), keys::global::Categories, offset + CategoriesPerPage);
    cfg.commit();
}
