/*
 * Drives the login window: OK, the guest login, the admin shortcut, the lock and the replacement
 * of the default admin password. Each login goes through login, which checks the pair with
 * UserService, sets the session and the taskbar, and announces the outcome. Failed password
 * attempts are counted per trimmed, case-folded user name in m_failures. From a threshold on, each
 * further failure makes that name wait twice as long as the last, up to a limit. Every login path
 * returns Ignored outside login mode, which enterLoginMode sets.
 */
#include "LoginService.h"

#include "Announcer.h"
#include "Taskbar.h"
#include "UserService.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

LoginService::LoginService(Session& session, Announcer& announcer, Taskbar& taskbar,
                           const QString& markerFolder)
    : m_session(session), m_announcer(announcer), m_taskbar(taskbar), m_markerFolder(markerFolder) {
}

void LoginService::enterLoginMode() {
    m_announcer.mluv(QStringLiteral("Zadejte své přihlašovací údaje."));
    m_mode = QLatin1String(LoginMode);
}

bool LoginService::defaultPasswordTipsWanted() const {
    return UserService(m_session).adminHasDefaultPassword();
}

LoginService::Result LoginService::ok(LoginFields& fields) {
    // Both fields empty means the guest login, which is neither throttled nor counted as a
    // failure.
    if (fields.user.isEmpty() && fields.pin.isEmpty())
        return guestLogin(fields);
    if (!inLoginMode())
        return Result::Ignored;
    // While a name must wait, its password is not checked at all, so guessing gains nothing during
    // the wait.
    if (const int seconds = secondsToWait(fields.user); seconds > 0) {
        m_announcer.mluv(waitMessage(seconds));
        return Result::MustWait;
    }
    const QString user = fields.user;
    const Result result = login(fields);
    if (result == Result::BadPassword)
        recordFailure(user);
    return result;
}

QString LoginService::countedName(const QString& user) {
    // The users file finds a section whatever the letter case and the blanks around the
    // name, so "admin " guesses ADMIN's password and counts as ADMIN.
    return user.trimmed().toCaseFolded();
}

int LoginService::secondsToWait(const QString& user) const {
    const auto found = m_failures.constFind(countedName(user));
    if (found == m_failures.cend())
        return 0;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(found->waitUntil - now());
    if (left.count() <= 0)
        return 0;
    // Rounds up to whole seconds: 1500 ms left gives 2.
    return static_cast<int>((left.count() + 999) / 1000);
}

QString LoginService::waitMessage(int seconds) {
    return QStringLiteral("Příliš mnoho chybných pokusů. Zkuste to znovu za %1 s.").arg(seconds);
}

void LoginService::recordFailure(const QString& user) {
    Failures& failures = m_failures[countedName(user)];
    // The count stops at 32 beyond the free failures, so repeated guessing cannot overflow it.
    failures.count = std::min(failures.count + 1, FreeFailures + 32);
    const int beyondFree = failures.count - FreeFailures;
    if (beyondFree <= 0)
        return;
    // 1 s, 2 s, 4 s … : the shift stops well before the wait could overflow.
    auto wait = FirstWait * (qint64(1) << std::min(beyondFree - 1, 16));
    // Example: the third failure beyond the free ones waits FirstWait × 4, never more than
    // LongestWait.
    failures.waitUntil = now() + std::min<std::chrono::milliseconds>(wait, LongestWait);
}

LoginService::Result LoginService::guestLogin(LoginFields& fields) {
    if (!inLoginMode())
        return Result::Ignored;
    // The guest logs in with the default guest password, which is put into the fields for it.
    fields.user = QLatin1String(Session::GuestUser);
    fields.pin = QLatin1String(UserService::DefaultGuestPassword);
    return login(fields);
}

bool LoginService::adminShortcutAvailable() const {
    // The shortcut exists only while a marker file of that name is in the marker folder.
    return inLoginMode() &&
           QFileInfo::exists(QDir(m_markerFolder).filePath(QLatin1String(MarkerFileName)));
}

LoginService::Result LoginService::adminShortcut(LoginFields& fields) {
    if (!adminShortcutAvailable())
        return Result::Ignored;
    fields.user = QLatin1String(Session::AdminUser);
    fields.pin = QLatin1String(UserService::DefaultAdminPassword);
    return login(fields);
}

LoginService::Result LoginService::lock(LoginFields& fields) {
    // Whatever becomes of the GUEST login, even a users file that cannot be read, the lock
    // ends with GUEST or nobody logged in, empty fields and the program locked.
    Result result = Result::Ignored;
    try {
        result = guestLogin(fields);
    } catch (...) {
        finishLock(fields, false);
        throw;
    }
    finishLock(fields, result == Result::LoggedIn);
    return result;
}

void LoginService::finishLock(LoginFields& fields, bool guestLoggedIn) {
    // When GUEST did not log in, the session is set to no user and no rights.
    if (!guestLoggedIn)
        m_session.login(QString(), Rights{});
    m_session.lock();
    fields = LoginFields{};
    m_announcer.mluv(QStringLiteral("Systém je uzamčen."));
}

LoginService::Result LoginService::login(LoginFields& fields) {
    // An empty result means the name and password did not match.
    const auto rights = UserService(m_session).login(fields.user, fields.pin);
    if (!rights) {
        m_announcer.mluv(QStringLiteral("Zadané heslo nesouhlasí."));
        return Result::BadPassword;
    }
    // Success clears the wait for this name.
    m_failures.remove(countedName(fields.user));
    // The password just typed is the stored one: no second hash is needed to tell whether
    // ADMIN's is still the default.
    m_adminOnDefault = UserService::isAdminSection(fields.user) &&
                       fields.pin == QLatin1String(UserService::DefaultAdminPassword);
    // The password does not stay in the keypad for the next person to reuse.
    fields.pin.clear();
    m_session.login(fields.user, *rights);
    // The taskbar is hidden for users with the NoStartMenu right and shown again for everyone
    // else.
    m_taskbar.setHidden(rights->has(Right::NoStartMenu));
    m_announcer.mluv(QStringLiteral("Přihlášení uživatele ") + fields.user +
                     QStringLiteral(" proběhlo úspěšně"));
    return Result::LoggedIn;
}

LoginService::PasswordChange LoginService::replaceDefaultAdminPassword(const QString& newPassword,
                                                                       const QString& repeated) {
    // Empty, mismatched or still-default passwords are refused before anything is stored.
    if (newPassword.isEmpty())
        return {false,
                QStringLiteral("Heslo nebylo zadáno. Heslo administrátora zůstává výchozí.")};
    if (newPassword != repeated)
        return {false, QStringLiteral("Zadaná hesla se neshodují. Heslo administrátora zůstává "
                                      "výchozí.")};
    if (newPassword == QLatin1String(UserService::DefaultAdminPassword))
        return {false, QStringLiteral("Nové heslo musí být jiné než výchozí. Heslo administrátora "
                                      "zůstává výchozí.")};
    const QString part = UserService(m_session).changeAdminPassword(
        QLatin1String(UserService::DefaultAdminPassword), newPassword);
    // The change is made only against the default as the old password; a refusal leaves
    // m_adminOnDefault unchanged.
    if (UserService::isRefusal(part))
        return {false, QStringLiteral("Heslo administrátora už není výchozí; nebylo změněno.")};
    m_adminOnDefault = false;
    m_announcer.mluv(QStringLiteral("Heslo administrátora bylo změněno."));
    return {true, QStringLiteral("Heslo administrátora bylo změněno.")};
}
