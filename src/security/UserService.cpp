#include "UserService.h"

#include "Cipher.h"
#include "Cp1250.h"
#include "IniFile.h"
#include "Keys.h"
#include "LineList.h"

#include <QFileInfo>

namespace {

const QString& global() { return keys::section::Global; }

// [Global] Users (default 2), never more than the keys [Global] holds: a corrupt count
// cannot make a reader loop for ever, and 0 or less lists nobody.
int userCount(const IniFile& ini) {
    const int stored = ini.readInteger(global(), keys::security::Users, 2);
    return qBound(0, stored, ini.keyCount(global()));
}

QStringList readUsers(const IniFile& ini) {
    QStringList names;
    const int count = userCount(ini);
    for (int i = 1; i <= count; ++i)
        names.append(ini.readString(global(), keys::security::user(i), QString()));
    return names;
}

void writeUsers(IniFile& ini, const QStringList& names) {
    ini.writeInteger(global(), keys::security::Users, static_cast<int>(names.size()));
    for (int i = 0; i < names.size(); ++i)
        ini.writeString(global(), keys::security::user(i + 1), names[i]);
}

QString adminSection() { return QLatin1String(Session::AdminUser); }

// The default rights of the built-in users, in the order the file lists them (no Sales).
QStringList defaultUserLines(const QString& name, const char* password, const QList<int>& flags) {
    static const Right order[] = {Right::Store,        Right::Diary,         Right::Settings,
                                  Right::UserAdmin,    Right::Mirrors,       Right::Statistics,
                                  Right::Accounts,     Right::AccountPrint,  Right::AccountGraphicPrint,
                                  Right::AccountDelete, Right::AccountSeparate, Right::NoDesktop,
                                  Right::NoStartMenu};
    QStringList lines{QLatin1Char('[') + name + QLatin1Char(']'),
                      keys::security::Password + QLatin1Char('=') +
                          UserService::encipher(QLatin1String(password))};
    for (int i = 0; i < flags.size(); ++i)
        lines.append(rightKey(order[i]) + QLatin1Char('=') + QString::number(flags[i]));
    lines.append(QString());
    return lines;
}

} // namespace

UserService::UserService(const QString& securityFile) : m_file(securityFile) {}

UserService::UserService(const Session& session) : m_file(session.dataDir().securityFile()) {}

QStringList UserService::defaultFileLines() {
    QStringList lines{QLatin1Char('[') + global() + QLatin1Char(']'),
                      keys::security::Users + QStringLiteral("=2"),
                      keys::security::user(1) + QLatin1Char('=') + QLatin1String(Session::AdminUser),
                      keys::security::user(2) + QLatin1Char('=') + QLatin1String(Session::GuestUser),
                      QString()};
    lines += defaultUserLines(QLatin1String(Session::AdminUser), DefaultAdminPassword,
                              {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0});
    lines += defaultUserLines(QLatin1String(Session::GuestUser), DefaultGuestPassword,
                              {0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0});
    return lines;
}

bool UserService::writeDefaultFileIfMissing() const {
    if (QFileInfo::exists(m_file))
        return false;
    linelist::save(m_file, defaultFileLines(), FileMode);
    return true;
}

QString UserService::encipher(const QString& password) {
    return cp1250::decode(TBUVigenereCipher::encode(cp1250::encode(password)));
}

QString UserService::decipher(const QString& stored) {
    return cp1250::decode(TBUVigenereCipher::decode(cp1250::encode(stored)));
}

std::optional<QString> UserService::storableForm(const QString& password) {
    if (!cp1250::canEncode(password))
        return std::nullopt;
    const QString stored = encipher(password);
    // Write it into a file image and read it back: a byte that the file format takes for a
    // line end would cut or change the value.
    IniFile probe;
    probe.writeString(QStringLiteral("P"), keys::security::Password, stored);
    const IniFile reread = IniFile::fromBytes(probe.toBytes());
    if (reread.readString(QStringLiteral("P"), keys::security::Password, QString()) != stored)
        return std::nullopt;
    return stored;
}

bool UserService::isReservedName(const QString& name) {
    const QString folded = name.trimmed().toCaseFolded();
    for (const QString& section : {QString::fromLatin1(Session::AdminUser),
                                   QString::fromLatin1(Session::GuestUser), keys::section::Global,
                                   keys::security::AdminSettings})
        if (folded == section.toCaseFolded())
            return true;
    return false;
}

bool UserService::isBuiltInUser(const QString& name) {
    return name == QLatin1String(Session::AdminUser) || name == QLatin1String(Session::GuestUser);
}

QStringList UserService::users() const { return readUsers(IniFile(m_file)); }

Rights UserService::rights(const QString& user) const {
    const IniFile ini(m_file);
    Rights r;
    for (int i = 0; i < RightCount; ++i)
        r.values[i] = ini.readBool(user, rightKey(static_cast<Right>(i)), false);
    return r;
}

std::optional<Rights> UserService::login(const QString& user, const QString& password) const {
    const IniFile ini(m_file);
    // A user without a password (no section, no Password key, or an empty one) cannot log
    // in at all: the stand-in "-" would otherwise let anyone in with its deciphered form.
    const QString stored = ini.readString(user, keys::security::Password, QString());
    if (stored.isEmpty() || decipher(stored) != password)
        return std::nullopt;
    Rights r;
    for (int i = 0; i < RightCount; ++i)
        r.values[i] = ini.readBool(user, rightKey(static_cast<Right>(i)), false);
    return r;
}

bool UserService::adminHasDefaultPassword() const {
    const QString defaultForm = encipher(QLatin1String(DefaultAdminPassword));
    return IniFile(m_file).readString(adminSection(), keys::security::Password, defaultForm) ==
           defaultForm;
}

std::optional<QString> UserService::nameRefusal(const QString& name, const QStringList& existing) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || isBuiltInUser(trimmed))
        return badNameMessage();
    for (const QChar c : trimmed)
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('=') ||
            c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return QStringLiteral(
                "Jméno uživatele nesmí obsahovat znaky [ ] = ani zalomení řádku.");
    if (!cp1250::canEncode(trimmed))
        return QStringLiteral("Jméno uživatele obsahuje znak, který nelze uložit.");
    // A name that differs from another only in letter case or blanks would share (and, once
    // deleted, erase) that user's section, since section names are matched that way.
    const QString folded = trimmed.toCaseFolded();
    for (const QString& other : existing + QStringList{QLatin1String(Session::AdminUser),
                                                       QLatin1String(Session::GuestUser)})
        if (other.trimmed().toCaseFolded() == folded)
            return QStringLiteral("Uživatel ") + other.trimmed() +
                   QStringLiteral(" už existuje. Jména, která se liší jen velikostí písmen nebo "
                                  "mezerami na okrajích, jsou pro systém stejná.");
    if (isReservedName(trimmed))
        return QStringLiteral("Jméno ") + trimmed + QStringLiteral(" je vyhrazeno pro systém.");
    return std::nullopt;
}

UserService::Change UserService::createUser(const QString& name, QString* refusal) const {
    IniFile ini(m_file);
    if (const auto why = nameRefusal(name, readUsers(ini))) {
        if (refusal)
            *refusal = *why;
        return Change::Refused;
    }
    const int count = userCount(ini);
    ini.writeInteger(global(), keys::security::Users, count + 1);
    ini.writeString(global(), keys::security::user(count + 1), name.trimmed());
    ini.commit(FileMode);
    return Change::Done;
}

UserService::Change UserService::deleteUser(const QString& name) const {
    if (isBuiltInUser(name))
        return Change::Refused;
    IniFile ini(m_file);
    QStringList names = readUsers(ini);
    const qsizetype at = names.indexOf(name);
    if (at < 0)
        return Change::Done;
    names.removeAt(at);
    // An entry spelled like a built-in user or the file's own section goes; the section stays.
    if (!isReservedName(name))
        ini.eraseSection(name);
    ini.eraseSection(global());
    writeUsers(ini, names);
    ini.commit(FileMode);
    return Change::Done;
}

bool UserService::isRefusal(const QString& part) {
    // Every refusal above says "nebyla provedena" or "nebyly uloženy".
    return part.contains(QLatin1String("nebyl"));
}

bool UserService::isAdminSection(const QString& name) {
    return name.trimmed().toCaseFolded() == QString::fromLatin1(Session::AdminUser).toCaseFolded();
}

QString UserService::saveUser(const QString& user, const Rights& given, const QString& newPassword,
                              const QString& actingUser) const {
    Rights rights = given;
    if (isAdminSection(user)) {
        if (actingUser != QLatin1String(Session::AdminUser))
            return QStringLiteral(" Práva a heslo uživatele ADMIN může měnit jen ADMIN. Změny "
                                  "uživatele ADMIN nebyly uloženy.");
        rights.set(Right::UserAdmin, true);
        rights.set(Right::Settings, true);
    }
    IniFile ini(m_file);
    for (int i = 0; i < RightCount; ++i)
        ini.writeBool(user, rightKey(static_cast<Right>(i)), rights.values[i]);
    QString part;
    if (!newPassword.isEmpty()) {
        if (const auto stored = storableForm(newPassword)) {
            ini.writeString(user, keys::security::Password, *stored);
            part = QStringLiteral(" Změna hesla uživatele ") + user + QStringLiteral(" byla provedena.");
        } else {
            part = QStringLiteral(" Změna hesla uživatele ") + user +
                   QStringLiteral(" nebyla provedena. Heslo obsahuje znak, který nelze uložit.");
        }
    }
    ini.commit(FileMode);
    return part;
}

QString UserService::changeAdminPassword(const QString& oldPassword,
                                         const QString& newPassword) const {
    if (newPassword.isEmpty())
        return {};
    IniFile ini(m_file);
    const QString stored =
        ini.readString(adminSection(), keys::security::Password, QLatin1String(MissingPassword));
    if (decipher(stored) != oldPassword || !cp1250::canEncode(oldPassword))
        return QStringLiteral(" Změna hesla administrátora nebyla provedena. Bylo zadáno chybně "
                              "původní heslo.");
    const auto newStored = storableForm(newPassword);
    if (!newStored)
        return QStringLiteral(" Změna hesla administrátora nebyla provedena. Heslo obsahuje znak, "
                              "který nelze uložit.");
    ini.writeString(adminSection(), keys::security::Password, *newStored);
    ini.commit(FileMode);
    return QStringLiteral(" Změna hesla administrátora byla provedena.");
}

AdminSwitches UserService::loadAdminSwitches() const {
    const IniFile ini(m_file);
    AdminSwitches s;
    for (int i = 0; i < AdminSwitchCount; ++i)
        s.values[i] = ini.readBool(keys::security::AdminSettings,
                                   adminSwitchKey(static_cast<AdminSwitch>(i)), false);
    return s;
}

void UserService::saveAdminSwitches(const AdminSwitches& switches) const {
    IniFile ini(m_file);
    for (int i = 0; i < AdminSwitchCount; ++i)
        ini.writeBool(keys::security::AdminSettings, adminSwitchKey(static_cast<AdminSwitch>(i)),
                      switches.values[i]);
    ini.commit(FileMode);
}

QString UserService::createdAnnouncement(const QString& name) {
    return QStringLiteral("Uživatel ") + name + QStringLiteral(" byl vytvořen.");
}

QString UserService::deletedAnnouncement(const QString& name) {
    return QStringLiteral("Uživatel ") + name + QStringLiteral(" byl odstraněn.");
}
