/*
 * Keeps the users file: a [Global] list of user names with a Users count, one section per user
 * holding its password and rights, and an [AdminSettings] section of switches. Each public method
 * builds an IniFile over the file and reads from it, and the methods that change it commit once at
 * their end with FileMode. Passwords are checked by matches(), which accepts both the salted
 * PBKDF2 value made by hashedForm() and the older enciphered form. login() rewrites an old-form
 * password as a hash once it has proved right. nameRefusal() and isReservedName() keep createUser
 * from giving two users one section.
 */
#include "UserService.h"

#include "Cipher.h"
#include "Cp1250.h"
#include "IniFile.h"
#include "Keys.h"
#include "LineList.h"
#include "StoreError.h"

#include <QFileInfo>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString& global() {
    return keys::section::Global;
}

// [Global] Users (default 2), never more than the keys [Global] holds: a corrupt count
// cannot make a reader loop for ever, and 0 or less lists nobody.
int userCount(const IniFile& ini) {
    // A file without the Users key counts two users, the two the default file lists. Examples of
    // the bound: Users=-1 gives 0, and Users=1000 in a [Global] of three keys gives 3.
    const int stored = ini.readInteger(global(), keys::security::Users, 2);
    return qBound(0, stored, ini.keyCount(global()));
}

// A user key missing within the count reads as an empty name. The list therefore always has count
// entries, and index i holds key user(i+1).
QStringList readUsers(const IniFile& ini) {
    QStringList names;
    const int count = userCount(ini);
    for (int i = 1; i <= count; ++i)
        names.append(ini.readString(global(), keys::security::user(i), QString()));
    return names;
}

// Writes the count and the keys 1 to n, but never removes keys above n. That is why deleteUser
// erases [Global] before calling this.
void writeUsers(IniFile& ini, const QStringList& names) {
    ini.writeInteger(global(), keys::security::Users, static_cast<int>(names.size()));
    for (int i = 0; i < names.size(); ++i)
        ini.writeString(global(), keys::security::user(i + 1), names[i]);
}

QString adminSection() {
    return QLatin1String(Session::AdminUser);
}

// The default rights of the built-in users, in the order the file lists them (no Sales).
QStringList defaultUserLines(const QString& name, const char* password, const QList<int>& flags) {
    // Index i of flags is the value of order[i]. The callers pass thirteen flags, so Sales, which
    // is not in this table, gets no key and reads as false.
    static const Right order[] = {
        Right::Store,         Right::Diary,           Right::Settings,
        Right::UserAdmin,     Right::Mirrors,         Right::Statistics,
        Right::Accounts,      Right::AccountPrint,    Right::AccountGraphicPrint,
        Right::AccountDelete, Right::AccountSeparate, Right::NoDesktop,
        Right::NoStartMenu};
    // The section starts with its password in the old enciphered form. A fresh file's default
    // passwords are therefore checked by the cipher path of matches() and become hashes at their
    // first login.
    QStringList lines{QLatin1Char('[') + name + QLatin1Char(']'),
                      keys::security::Password + QLatin1Char('=') +
                          UserService::encipher(QLatin1String(password))};
    for (int i = 0; i < flags.size(); ++i)
        lines.append(rightKey(order[i]) + QLatin1Char('=') + QString::number(flags[i]));
    // The empty line separates this section from the next one in the file.
    lines.append(QString());
    return lines;
}

// PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes; empty when the library fails.
QByteArray pbkdf2(const QString& password, const QByteArray& salt, int iterations) {
    // UTF-8 lets a new password hold any character, whereas the old enciphered form is limited to
    // Windows-1250.
    const QByteArray bytes = password.toUtf8();
    QByteArray out(UserService::HashBytes, Qt::Uninitialized);
    // PKCS5_PBKDF2_HMAC returns 1 on success. Any other result gives an empty array: hashedForm()
    // then throws, and matches() fails because the sizes differ.
    if (PKCS5_PBKDF2_HMAC(bytes.constData(), static_cast<int>(bytes.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}

// Strict base64 of exactly `size` bytes, as hashedForm() writes it; empty otherwise.
QByteArray fromBase64(const QString& text, int size) {
    // A character outside Latin-1 changes in toLatin1(). The round trip refuses such text instead
    // of decoding a different string.
    const QByteArray ascii = text.toLatin1();
    if (QString::fromLatin1(ascii) != text)
        return {};
    auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    // Re-encoding the decoded bytes must give back exactly the same text. This refuses missing or
    // extra padding, whitespace and other spellings of the same bytes, and the size check refuses,
    // for example, a 15-byte salt.
    if (!decoded || decoded.decoded.size() != size || decoded.decoded.toBase64() != ascii)
        return {};
    return *decoded;
}

// The three fields of a stored hash, after parseHash() has checked them.
struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// The parts of a hashed value, or nothing when any part is damaged.
std::optional<ParsedHash> parseHash(const QString& stored) {
    // Example: after the marker, a value splits into the round count, 24 base64 characters of salt
    // (16 bytes) and 44 characters of hash (32 bytes).
    const QString marker = QLatin1String(UserService::HashMarker);
    if (!stored.startsWith(marker))
        return std::nullopt;
    const QStringList parts = stored.mid(marker.size()).split(QLatin1Char('$'));
    // Base64 never contains '$', so a sound value has exactly three parts. More or fewer parts
    // mean damage.
    if (parts.size() != 3)
        return std::nullopt;
    ParsedHash h;
    // Plain decimal digits only, and few enough that the number cannot overflow.
    const QString& rounds = parts[0];
    if (rounds.isEmpty() || rounds.size() > 10)
        return std::nullopt;
    for (const QChar c : rounds)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qulonglong count = rounds.toULongLong();
    // Refusing 0 and anything above MaxHashIterations also keeps the cast to int below in range.
    if (count < 1 || count > qulonglong(UserService::MaxHashIterations))
        return std::nullopt;
    h.iterations = static_cast<int>(count);
    h.salt = fromBase64(parts[1], UserService::SaltBytes);
    h.hash = fromBase64(parts[2], UserService::HashBytes);
    // fromBase64 returns an empty array for any damage, and a sound salt or hash is never empty.
    // Emptiness is therefore the damage test for both.
    if (h.salt.isEmpty() || h.hash.isEmpty())
        return std::nullopt;
    return h;
}

} // namespace

UserService::UserService(const QString& securityFile) : m_file(securityFile) {}

// Takes the file from the session's data directory.
UserService::UserService(const Session& session) : m_file(session.dataDir().securityFile()) {}

QStringList UserService::defaultFileLines() {
    // ADMIN is listed as user 1 and GUEST as user 2, matching Users=2. One section for each of
    // them follows.
    QStringList lines{
        QLatin1Char('[') + global() + QLatin1Char(']'),
        keys::security::Users + QStringLiteral("=2"),
        keys::security::user(1) + QLatin1Char('=') + QLatin1String(Session::AdminUser),
        keys::security::user(2) + QLatin1Char('=') + QLatin1String(Session::GuestUser), QString()};
    // ADMIN gets every right in the table except NoDesktop and NoStartMenu.
    lines += defaultUserLines(QLatin1String(Session::AdminUser), DefaultAdminPassword,
                              {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0});
    // GUEST gets Diary, Accounts, AccountPrint, AccountGraphicPrint and AccountSeparate only.
    lines += defaultUserLines(QLatin1String(Session::GuestUser), DefaultGuestPassword,
                              {0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0});
    return lines;
}

bool UserService::writeDefaultFileIfMissing() const {
    // An existing file is never overwritten, whatever it holds.
    if (QFileInfo::exists(m_file))
        return false;
    linelist::save(m_file, defaultFileLines(), FileMode);
    return true;
}

QString UserService::encipher(const QString& password) {
    // The cipher works on Windows-1250 bytes, and the bytes are mapped back to a QString for
    // storage. decipher reverses this over the same mapping.
    return cp1250::decode(TBUVigenereCipher::encode(cp1250::encode(password)));
}

QString UserService::decipher(const QString& stored) {
    return cp1250::decode(TBUVigenereCipher::decode(cp1250::encode(stored)));
}

QString UserService::hashedForm(const QString& password) {
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    // RAND_bytes returns 1 only when it has filled the salt. Any other result throws, so a salt
    // from failed randomness is never stored.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        throw StoreError(QString(), QStringLiteral("Systém nedal náhodná data pro uložení hesla."));
    const QByteArray hash = pbkdf2(password, salt, HashIterations);
    if (hash.isEmpty())
        throw StoreError(QString(),
                         QStringLiteral("Heslo nelze zabezpečit (chyba knihovny OpenSSL)."));
    // parseHash() reads back exactly this layout: the marker, the count, '$', the salt, '$', the
    // hash.
    return QLatin1String(HashMarker) + QString::number(HashIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(hash.toBase64());
}

bool UserService::isHashedForm(const QString& stored) {
    // Only the marker is checked, so a damaged hashed value still counts as hashed. login()
    // therefore never tries to rewrite it.
    return stored.startsWith(QLatin1String(HashMarker));
}

bool UserService::matches(const QString& stored, const QString& password) {
    // An empty stored value matches nothing, not even an empty password.
    if (stored.isEmpty())
        return false;
    if (isHashedForm(stored)) {
        const auto parsed = parseHash(stored);
        if (!parsed)
            return false;
        const QByteArray computed = pbkdf2(password, parsed->salt, parsed->iterations);
        // CRYPTO_memcmp takes the same time whatever the first differing byte, so how long the
        // check takes does not reveal how much of the hash matched.
        return computed.size() == parsed->hash.size() &&
               CRYPTO_memcmp(computed.constData(), parsed->hash.constData(),
                             static_cast<size_t>(computed.size())) == 0;
    }
    // The old enciphered form. A character Windows-1250 lacks would be stored as another one,
    // so such a password never matches it.
    if (!cp1250::canEncode(password))
        return false;
    // The typed password is enciphered and compared with the stored bytes; the stored value is
    // never deciphered here.
    const QByteArray typed = TBUVigenereCipher::encode(cp1250::encode(password));
    const QByteArray kept = cp1250::encode(stored);
    return typed.size() == kept.size() && CRYPTO_memcmp(typed.constData(), kept.constData(),
                                                        static_cast<size_t>(typed.size())) == 0;
}

bool UserService::isReservedName(const QString& name) {
    // Example: " admin " folds to "admin", which equals folded ADMIN, so the name is reserved.
    const QString folded = name.trimmed().toCaseFolded();
    for (const QString& section :
         {QString::fromLatin1(Session::AdminUser), QString::fromLatin1(Session::GuestUser),
          keys::section::Global, keys::security::AdminSettings})
        if (folded == section.toCaseFolded())
            return true;
    return false;
}

bool UserService::isBuiltInUser(const QString& name) {
    // Exact spelling only: "admin" is not a built-in user here.
    return name == QLatin1String(Session::AdminUser) || name == QLatin1String(Session::GuestUser);
}

QStringList UserService::users() const {
    return readUsers(IniFile(m_file));
}

Rights UserService::rights(const QString& user) const {
    const IniFile ini(m_file);
    Rights r;
    // Each right is read by its own key. Missing keys and a missing section give false.
    for (int i = 0; i < RightCount; ++i)
        r.values[i] = ini.readBool(user, rightKey(static_cast<Right>(i)), false);
    return r;
}

std::optional<Rights> UserService::login(const QString& user, const QString& password) const {
    IniFile ini(m_file);
    // A user without a password (no section, no Password key, or an empty one) cannot log
    // in at all: the stand-in "-" would otherwise let anyone in with its deciphered form.
    const QString stored = ini.readString(user, keys::security::Password, QString());
    if (!matches(stored, password))
        return std::nullopt;
    // Rights are read only after the password has matched.
    Rights r;
    for (int i = 0; i < RightCount; ++i)
        r.values[i] = ini.readBool(user, rightKey(static_cast<Right>(i)), false);
    // A hashed value that is damaged never matched above. This rewrite therefore runs only for a
    // correct old-form password.
    if (!isHashedForm(stored)) {
        // The old form gives the password back to anyone with a copy of the file: now that
        // the password is known to be right, store its hash instead.
        try {
            // The hash is made from the password just proved right, so the user keeps the same
            // password in the new form. hashedForm() can itself throw StoreError, which the catch
            // below also takes.
            ini.writeString(user, keys::security::Password, hashedForm(password));
            ini.commit(FileMode);
        } catch (const StoreError&) {
            // The file cannot be written now (a full disk, a read-only copy): the login
            // stands, and the next one tries again.
        }
    }
    return r;
}

bool UserService::adminHasDefaultPassword() const {
    const IniFile ini(m_file);
    // No Password key at all counts as the default, since the default file writes ADMIN with it.
    // An empty key reaches matches() and counts as not the default.
    if (!ini.hasKey(adminSection(), keys::security::Password))
        return true;
    return matches(ini.readString(adminSection(), keys::security::Password, QString()),
                   QLatin1String(DefaultAdminPassword));
}

std::optional<QString> UserService::nameRefusal(const QString& name, const QStringList& existing) {
    // Every check uses the name without the blanks around it, the form that createUser stores.
    const QString trimmed = name.trimmed();
    // Only the exact built-in names get the generic message here. A spelling such as "admin" is
    // caught by the case-folded loop below with a more specific message.
    if (trimmed.isEmpty() || isBuiltInUser(trimmed))
        return badNameMessage();
    // '[' and ']' would be read as a section header, '=' would split the key from its value, and a
    // line break would end the entry.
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
    // ADMIN and GUEST are added to the list, so their spellings stay blocked even when the file's
    // list lacks them.
    for (const QString& other : existing + QStringList{QLatin1String(Session::AdminUser),
                                                       QLatin1String(Session::GuestUser)})
        if (other.trimmed().toCaseFolded() == folded)
            return QStringLiteral("Uživatel ") + other.trimmed() +
                   QStringLiteral(" už existuje. Jména, která se liší jen velikostí písmen nebo "
                                  "mezerami na okrajích, jsou pro systém stejná.");
    // Only [Global] and [AdminSettings] spellings get this far, since ADMIN and GUEST were matched
    // above.
    if (isReservedName(trimmed))
        return QStringLiteral("Jméno ") + trimmed + QStringLiteral(" je vyhrazeno pro systém.");
    return std::nullopt;
}

UserService::Change UserService::createUser(const QString& name, QString* refusal) const {
    IniFile ini(m_file);
    // The list is read from the same IniFile that is then changed, so the check and the write see
    // one state of the file.
    if (const auto why = nameRefusal(name, readUsers(ini))) {
        if (refusal)
            *refusal = *why;
        return Change::Refused;
    }
    const int count = userCount(ini);
    // The new user goes after the last counted entry. Example: with a count of 3 this writes key
    // user(4) and sets Users to 4.
    ini.writeInteger(global(), keys::security::Users, count + 1);
    // No section is written, so login() refuses the new user until a password is saved.
    ini.writeString(global(), keys::security::user(count + 1), name.trimmed());
    ini.commit(FileMode);
    return Change::Done;
}

UserService::Change UserService::deleteUser(const QString& name) const {
    // Built-in names are refused before the file is opened.
    if (isBuiltInUser(name))
        return Change::Refused;
    IniFile ini(m_file);
    QStringList names = readUsers(ini);
    // The match is exact. A differently cased spelling is not found and ends as Done with nothing
    // written.
    const qsizetype at = names.indexOf(name);
    if (at < 0)
        return Change::Done;
    names.removeAt(at);
    // An entry spelled like a built-in user or the file's own section goes; the section stays.
    if (!isReservedName(name))
        ini.eraseSection(name);
    // [Global] is erased and rewritten because writeUsers() never removes the surplus last key.
    // Example: deleting the 2nd of three users rewrites keys 1 and 2 and drops the old key 3.
    ini.eraseSection(global());
    writeUsers(ini, names);
    ini.commit(FileMode);
    return Change::Done;
}

// A success part such as "byla provedena" lacks the "ne" prefix and does not match, and neither
// does an empty part.
bool UserService::isRefusal(const QString& part) {
    // Every refusal above says "nebyla provedena" or "nebyly uloženy".
    return part.contains(QLatin1String("nebyl"));
}

bool UserService::isAdminSection(const QString& name) {
    // Unlike isBuiltInUser, this ignores letter case and surrounding blanks: " Admin " is ADMIN's
    // section.
    return name.trimmed().toCaseFolded() == QString::fromLatin1(Session::AdminUser).toCaseFolded();
}

QString UserService::saveUser(const QString& user, const Rights& given, const QString& newPassword,
                              const QString& actingUser) const {
    Rights rights = given;
    // The folded check holds a spelling such as "admin", which reaches ADMIN's section, to the
    // same rule.
    if (isAdminSection(user)) {
        if (actingUser != QLatin1String(Session::AdminUser))
            return QStringLiteral(" Práva a heslo uživatele ADMIN může měnit jen ADMIN. Změny "
                                  "uživatele ADMIN nebyly uloženy.");
        // Forced on whatever the caller passed.
        rights.set(Right::UserAdmin, true);
        rights.set(Right::Settings, true);
    }
    IniFile ini(m_file);
    // Every right is written, so an unchecked one is stored as an explicit false.
    for (int i = 0; i < RightCount; ++i)
        ini.writeBool(user, rightKey(static_cast<Right>(i)), rights.values[i]);
    QString part;
    // An empty new password leaves the stored one as it is.
    if (!newPassword.isEmpty()) {
        // hashedForm() may throw here, before the commit, so the rights written above are not
        // committed either.
        ini.writeString(user, keys::security::Password, hashedForm(newPassword));
        part =
            QStringLiteral(" Změna hesla uživatele ") + user + QStringLiteral(" byla provedena.");
    }
    ini.commit(FileMode);
    return part;
}

QString UserService::changeAdminPassword(const QString& oldPassword,
                                         const QString& newPassword) const {
    // Checked before the file is opened, so an empty new password writes nothing even when the old
    // one is wrong.
    if (newPassword.isEmpty())
        return {};
    IniFile ini(m_file);
    const QString stored = ini.readString(adminSection(), keys::security::Password, QString());
    // The old password is checked in either stored form; the new one is always stored hashed.
    if (!matches(stored, oldPassword))
        return QStringLiteral(" Změna hesla administrátora nebyla provedena. Bylo zadáno chybně "
                              "původní heslo.");
    ini.writeString(adminSection(), keys::security::Password, hashedForm(newPassword));
    ini.commit(FileMode);
    return QStringLiteral(" Změna hesla administrátora byla provedena.");
}

AdminSwitches UserService::loadAdminSwitches() const {
    const IniFile ini(m_file);
    AdminSwitches s;
    // A missing key, or a missing [AdminSettings], reads as off.
    for (int i = 0; i < AdminSwitchCount; ++i)
        s.values[i] = ini.readBool(keys::security::AdminSettings,
                                   adminSwitchKey(static_cast<AdminSwitch>(i)), false);
    return s;
}

void UserService::saveAdminSwitches(const AdminSwitches& switches) const {
    IniFile ini(m_file);
    // Every switch is written, so a switch that is off is stored explicitly.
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
