#pragma once
// The login of the login window: the login mode, OK, the GUEST key, the one-click
// administrator login and the lock. A successful login replaces the session's user and
// rights, asks the taskbar to follow the NoStartMenu right and announces the user; a failed
// one announces it and changes nothing.

#include "Session.h"

#include <QString>

class Announcer;
class Taskbar;

// The two fields of the login window.
struct LoginFields {
    QString user;
    QString pin;
};

class LoginService {
public:
    static constexpr const char* LoginMode = "LOGIN";
    // A file of this name in the marker folder turns on the one-click administrator login.
    static constexpr const char* MarkerFileName = "sxsnuxccg.hzh";
    // The system folder that holds the marker; only the machine's administrator can write
    // there, so only they can turn the shortcut on.
    static QString defaultMarkerFolder() { return QStringLiteral("/etc/orvana"); }

    enum class Result { Ignored, LoggedIn, BadPassword };

    LoginService(Session& session, Announcer& announcer, Taskbar& taskbar,
                 const QString& markerFolder = defaultMarkerFolder());

    // Empty until the login entry point is first used, then "LOGIN" for good.
    const QString& mode() const { return m_mode; }
    bool inLoginMode() const { return m_mode == QLatin1String(LoginMode); }

    // The login entry point's part before the window shows: the request to log in is
    // announced and the login mode set.
    void enterLoginMode();

    // True when showing the window should also show the default-password tips: ADMIN still
    // has its default password.
    bool defaultPasswordTipsWanted() const;

    // OK (and Enter in the password field). Both fields empty: the GUEST login. Outside the
    // login mode nothing happens. A successful login empties the password (the name stays),
    // so the next person cannot log in with it; otherwise the fields keep their text.
    Result ok(LoginFields& fields);
    // X: GUEST with its default password, in login mode only.
    Result guestLogin(LoginFields& fields);
    // The one-click administrator login: only with the marker file and in login mode.
    bool adminShortcutAvailable() const;
    Result adminShortcut(LoginFields& fields);

    // The lock: the GUEST login, then both fields emptied and the session locked until the
    // next successful login. When GUEST cannot be logged in (a changed password, a users
    // file that cannot be read: that StoreError is passed on after the lock is complete),
    // nobody stays logged in: the previous user's rights must not outlast the lock.
    Result lock(LoginFields& fields);

private:
    // A successful login empties the password field.
    Result login(LoginFields& fields);
    void finishLock(LoginFields& fields, bool guestLoggedIn);

    Session& m_session;
    Announcer& m_announcer;
    Taskbar& m_taskbar;
    QString m_markerFolder;
    QString m_mode;
};
