#pragma once
// Users, passwords, rights and the admin-only switches stored in security.dat. Every
// operation opens the file, works on it in memory and writes it once before it returns.
//
// A password is stored as a salted slow hash, "$pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (salt and hash in base64), so that a copy of the file gives no password back. Files of
// older versions hold the password enciphered by the password cipher; that form is still
// read, and replaced by the hash at the user's next successful login.

#include "Session.h"

#include <QString>
#include <QStringList>
#include <optional>

class UserService {
public:
    static constexpr const char* DefaultAdminPassword = "vemlo";
    static constexpr const char* DefaultGuestPassword = "tarku";
    // The start of every hashed password. The enciphered form of a password that can be
    // typed never starts so: printable ASCII enciphers to bytes 0x81 to 0xF8, and the
    // password that would encipher to this text begins with control characters.
    static constexpr const char* HashMarker = "$pbkdf2-sha256$";
    // PBKDF2-HMAC-SHA256 rounds for a new hash: about 75 ms for one check on the till. The
    // sanitized test build, where every allocation inside the library's rounds costs a walk
    // of the stack, hashes with fewer (ORVANA_PASSWORD_HASH_ROUNDS); a stored hash carries its
    // own count, so either build checks the other's hashes.
#ifdef ORVANA_PASSWORD_HASH_ROUNDS
    static constexpr int HashIterations = ORVANA_PASSWORD_HASH_ROUNDS;
#else
    static constexpr int HashIterations = 200000;
#endif
    // A stored hash with more rounds than this (or none) is damaged: it is refused rather
    // than computed for minutes.
    static constexpr int MaxHashIterations = 2000000;
    static constexpr int SaltBytes = 16;
    static constexpr int HashBytes = 32;
    // security.dat is readable and writable by its owner only.
    static constexpr unsigned FileMode = 0600;

    // The refusals of user administration.
    static QString badNameMessage() {
        return QStringLiteral("BAD INPUT! (you write nothing, ADMIN or GUEST)");
    }
    static QString cannotDeleteMessage() {
        return QStringLiteral("This USER You Cannot delete!");
    }

    explicit UserService(const QString& securityFile);
    explicit UserService(const Session& session);

    const QString& file() const {
        return m_file;
    }

    // The file a data directory starts with: the two built-in users with their default
    // passwords and rights, no discount right and no admin-only switch.
    static QStringList defaultFileLines();
    // Writes the default file when there is none. True when it was written.
    bool writeDefaultFileIfMissing() const;

    // The form older versions stored: the password cipher over its Windows-1250 bytes. The
    // default file still holds the two default passwords so (they are no secret); every
    // password set or changed since, and every one used to log in, is stored hashed.
    static QString encipher(const QString& password);
    static QString decipher(const QString& stored);
    // The stored form of a new password: its hash (over its UTF-8 bytes) with a fresh random
    // salt. StoreError when the system gives no random bytes.
    static QString hashedForm(const QString& password);
    // True for a value in the hashed form (well formed or not).
    static bool isHashedForm(const QString& stored);
    // True when the password is the one stored, in either form (letter case counts). An empty
    // or damaged value matches nothing.
    static bool matches(const QString& stored, const QString& password);

    // A name whose section the file already uses: ADMIN's, GUEST's, [Global] or
    // [AdminSettings], in any letter case and with blanks around it, since section names
    // are matched that way. A user of such a name would share (and, once deleted, erase)
    // that section.
    static bool isReservedName(const QString& name);
    // Exactly ADMIN or GUEST.
    static bool isBuiltInUser(const QString& name);

    // User names in list order: [Global] Users of them, cut to the keys [Global] holds.
    QStringList users() const;
    // The fourteen rights of a user; a user without a section has none.
    Rights rights(const QString& user) const;
    // The rights when the password is the user's (letter case counts), else empty. The name
    // finds its section whatever its letter case. A user without a stored password (no
    // section, no Password key, an empty one) never logs in. A password still stored in the
    // old enciphered form is replaced by its hash (one write); when that write fails, the
    // login stands and the next one tries again.
    std::optional<Rights> login(const QString& user, const QString& password) const;
    // True while ADMIN still has its default password (or none stored: the default file is
    // written with it).
    bool adminHasDefaultPassword() const;

    enum class Change { Done, Refused };
    // Why a new user cannot have this name, or nothing when it can: nothing but blanks or
    // exactly a built-in name (badNameMessage()); "[", "]", "=" or a line break, which the
    // file format cannot hold; a character Windows-1250 lacks; a name that differs from an
    // existing user's or a reserved one only in letter case or blanks around it.
    static std::optional<QString> nameRefusal(const QString& name, const QStringList& existing);
    // Appends a user without a section (no rights, no password), under the name without the
    // blanks around it. Refused (and `refusal` says why) by nameRefusal().
    Change createUser(const QString& name, QString* refusal = nullptr) const;
    // Removes the first entry of the name, erases its section and renumbers the rest.
    // Refused with cannotDeleteMessage() for ADMIN and GUEST. An entry with another reserved
    // name leaves the list without touching the section it names.
    // A name not in the list changes nothing.
    Change deleteUser(const QString& name) const;

    // Writes the user's fourteen rights and, when newPassword is not empty, its password.
    // Returns the part of the save message about the password (empty when none was given).
    // Only ADMIN itself (actingUser) changes ADMIN's rights and password: for anyone else
    // nothing is written and the message part says so. ADMIN always keeps UserAdmin and
    // Settings, so that someone can always manage users and settings.
    QString saveUser(const QString& user, const Rights& rights, const QString& newPassword,
                     const QString& actingUser = {}) const;
    // True for a part of the save message that says a change was not made.
    static bool isRefusal(const QString& part);
    // True for the name of ADMIN's section (letter case and blanks aside).
    static bool isAdminSection(const QString& name);
    // Changes ADMIN's password when oldPassword is ADMIN's current one (an ADMIN without a
    // stored password matches no old password). Returns the part of the save message; empty
    // (and nothing written) when newPassword is empty.
    QString changeAdminPassword(const QString& oldPassword, const QString& newPassword) const;

    // The admin-only switches, in [AdminSettings] of security.dat; missing ones are off.
    AdminSwitches loadAdminSwitches() const;
    void saveAdminSwitches(const AdminSwitches& switches) const;

    // The announcements of user administration.
    static QString createdAnnouncement(const QString& name);
    static QString deletedAnnouncement(const QString& name);

private:
    QString m_file;
};
