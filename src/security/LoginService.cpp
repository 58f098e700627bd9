#include "LoginService.h"

#include "Announcer.h"
#include "Taskbar.h"
#include "UserService.h"

#include <QDir>
#include <QFileInfo>

LoginService::LoginService(Session& session, Announcer& announcer, Taskbar& taskbar,
                           const QString& markerFolder)
    : m_session(session), m_announcer(announcer), m_taskbar(taskbar), m_markerFolder(markerFolder) {}

void LoginService::enterLoginMode() {
    m_announcer.mluv(QStringLiteral("Zadejte své přihlašovací údaje."));
    m_mode = QLatin1String(LoginMode);
}

bool LoginService::defaultPasswordTipsWanted() const {
    return UserService(m_session).adminHasDefaultPassword();
}

LoginService::Result LoginService::ok(LoginFields& fields) {
    if (fields.user.isEmpty() && fields.pin.isEmpty())
        return guestLogin(fields);
    if (!inLoginMode())
        return Result::Ignored;
    return login(fields);
}

LoginService::Result LoginService::guestLogin(LoginFields& fields) {
    if (!inLoginMode())
        return Result::Ignored;
    fields.user = QLatin1String(Session::GuestUser);
    fields.pin = QLatin1String(UserService::DefaultGuestPassword);
    return login(fields);
}

bool LoginService::adminShortcutAvailable() const {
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
    if (!guestLoggedIn)
        m_session.login(QString(), Rights{});
    m_session.lock();
    fields = LoginFields{};
    m_announcer.mluv(QStringLiteral("Systém je uzamčen."));
}

LoginService::Result LoginService::login(LoginFields& fields) {
    const auto rights = UserService(m_session).login(fields.user, fields.pin);
    if (!rights) {
        m_announcer.mluv(QStringLiteral("Zadané heslo nesouhlasí."));
        return Result::BadPassword;
    }
    // The password does not stay in the keypad for the next person to reuse.
    fields.pin.clear();
    m_session.login(fields.user, *rights);
    m_taskbar.setHidden(rights->has(Right::NoStartMenu));
    m_announcer.mluv(QStringLiteral("Přihlášení uživatele ") + fields.user +
                     QStringLiteral(" proběhlo úspěšně"));
    return Result::LoggedIn;
}
