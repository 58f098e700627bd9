/*
 * Turns rights and admin switches into their key strings and carries out the Session changes that
 * emit signals.
 */
#include "Session.h"

#include <utility>

QString rightKey(Right right) {
    static const char* const names[RightCount] = {
        "Store",       "Diary",        "Settings",           "UserAdmin",       "Mirrors",
        "Statistics",  "Accounts",     "AccountPrint",       "AccountGraphicPrint",
        "AccountSeparate", "AccountDelete", "NoDesktop",     "Sales",           "NoStartMenu"};
    // The enum value is the index into the table, so Right::AccountPrint (7) gives "AccountPrint".
    return QLatin1String(names[static_cast<int>(right)]);
}

QString adminSwitchKey(AdminSwitch s) {
    static const char* const names[AdminSwitchCount] = {"BlockStore",   "BlockDiary",      "BlockSettings",
                                                        "BlockMirrors", "BlockStatistics", "BlockAccounts"};
    return QLatin1String(names[static_cast<int>(s)]);
}

void Session::setLanguage(const QString& language) {
    // Setting the current language again emits nothing.
    if (language == m_language)
        return;
    m_language = language;
    emit languageChanged(language);
}

void Session::login(const QString& user, const Rights& rights) {
    m_currentUser = user;
    m_rights = rights;
    // std::exchange clears the lock and returns its old state. loggedIn is emitted on every login,
    // while lockedChanged(false) follows only when this login ended a lock.
    const bool wasLocked = std::exchange(m_locked, false);
    emit loggedIn(user);
    if (wasLocked)
        emit lockedChanged(false);
}

void Session::lock() {
    // Locking a session that is already locked emits no second signal.
    if (std::exchange(m_locked, true))
        return;
    emit lockedChanged(true);
}

void Session::setSettings(const Settings& s) {
    m_settings = s;
    emit settingsChanged();
}
