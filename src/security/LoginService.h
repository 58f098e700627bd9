#pragma once
// The login of the login window: the login mode, OK, the GUEST key, the one-click
// administrator login and the lock. A successful login replaces the session's user and
// rights, asks the taskbar to follow the NoStartMenu right and announces the user; a failed
// one announces it and changes nothing. Repeated wrong passwords for a name make the next
// try for that name wait.

#include "Session.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <functional>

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

    // MustWait: the password was not tried, the name is still in its wait after wrong ones.
    enum class Result { Ignored, LoggedIn, BadPassword, MustWait };

    // Wrong passwords typed for one name: the first FreeFailures cost nothing; each one after
    // them makes the next try for that name wait, FirstWait at first and twice as long after
    // every further one, up to LongestWait. A successful login of the name forgets its
    // failures. Names count as the users file matches them (letter case and blanks around
    // them aside); the counts live in this object only, so a restart forgets them.
    static constexpr int FreeFailures = 3;
    static constexpr std::chrono::milliseconds FirstWait{1000};
    static constexpr std::chrono::milliseconds LongestWait{30000};

    // The clock of the waits; a steady one, so that setting the system time does not shorten
    // or lengthen a wait.
    using Clock = std::chrono::steady_clock;
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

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
    // login mode nothing happens. While the name waits after wrong passwords, the password
    // is not tried (MustWait) and the wait neither grows nor counts a failure. A successful
    // login empties the password (the name stays), so the next person cannot log in with it;
    // otherwise the fields keep their text.
    Result ok(LoginFields& fields);
    // Whole seconds, rounded up, before OK tries a password for this name; 0 when it may now.
    int secondsToWait(const QString& user) const;
    // What the keypad and the announcement say while a name waits.
    static QString waitMessage(int seconds);

    // X: GUEST with its default password, in login mode only. X, OK with empty fields, the
    // administrator shortcut and the lock try only a default password that anyone may know,
    // so they neither wait nor count as wrong passwords (the lock must always complete).
    Result guestLogin(LoginFields& fields);
    // The one-click administrator login: only with the marker file and in login mode.
    bool adminShortcutAvailable() const;
    Result adminShortcut(LoginFields& fields);

    // True after a successful login into ADMIN's section with the default password: the
    // window then asks for a new one. Every successful login sets it afresh.
    bool adminStillHasDefaultPassword() const { return m_adminOnDefault; }
    // Replaces ADMIN's default password with newPassword, typed twice (repeated). Refused,
    // with nothing written, when the two differ, the new one is empty or the default itself,
    // or ADMIN's password is no longer the default. Returns what the operator is told.
    struct PasswordChange {
        bool done = false;
        QString message;
    };
    PasswordChange replaceDefaultAdminPassword(const QString& newPassword, const QString& repeated);

    // The lock: the GUEST login, then both fields emptied and the session locked until the
    // next successful login. When GUEST cannot be logged in (a changed password, a users
    // file that cannot be read: that StoreError is passed on after the lock is complete),
    // nobody stays logged in: the previous user's rights must not outlast the lock.
    Result lock(LoginFields& fields);

private:
    // Wrong passwords of one name and the moment before which it waits.
    struct Failures {
        int count = 0;
        Clock::time_point waitUntil{};
    };
    static QString countedName(const QString& user);
    void recordFailure(const QString& user);

    // A successful login empties the password field and forgets the name's failures.
    Result login(LoginFields& fields);
    void finishLock(LoginFields& fields, bool guestLoggedIn);

    Session& m_session;
    Announcer& m_announcer;
    Taskbar& m_taskbar;
    QString m_markerFolder;
    QString m_mode;
    QHash<QString, Failures> m_failures;
    bool m_adminOnDefault = false;
};
