#pragma once
// What the running program holds in memory between operations: the data directory, the UI
// language, the logged-in user with the fourteen current rights, the admin-only switches and
// the settings other screens read. Screens read and update it; services get values from it
// as arguments. The data files stay the shared state: nothing here caches their content.

#include "ConfigAccess.h"
#include "DataDir.h"

#include <QObject>
#include <QString>
#include <array>

// The fourteen rights, in the order the settings screen writes them.
enum class Right {
    Store,
    Diary,
    Settings,
    UserAdmin,
    Mirrors,
    Statistics,
    Accounts,
    AccountPrint,
    AccountGraphicPrint,
    AccountSeparate,
    AccountDelete,
    NoDesktop,
    Sales,
    NoStartMenu,
};
constexpr int RightCount = 14;
// The key of a right in security.dat ("Store", "AccountPrint", ...).
QString rightKey(Right right);

struct Rights {
    std::array<bool, RightCount> values{};
    bool has(Right r) const { return values[static_cast<int>(r)]; }
    void set(Right r, bool on) { values[static_cast<int>(r)] = on; }
    bool operator==(const Rights&) const = default;
};

// Switches that reserve a module to the user ADMIN.
enum class AdminSwitch { BlockStore, BlockDiary, BlockSettings, BlockMirrors, BlockStatistics, BlockAccounts };
constexpr int AdminSwitchCount = 6;
QString adminSwitchKey(AdminSwitch s);

struct AdminSwitches {
    std::array<bool, AdminSwitchCount> values{};
    bool on(AdminSwitch s) const { return values[static_cast<int>(s)]; }
    void set(AdminSwitch s, bool v) { values[static_cast<int>(s)] = v; }
};

// Settings loaded from orvconfig.cfg, plus the receipt print settings, which are not stored
// and start at these values at every start.
struct Settings {
    bool useSpeech = false;
    bool autoEncoding = false;
    bool autoBackup = false;
    bool checkNew = false;
    std::array<int, 5> taxes{19, 5, 0, 0, 0};
    QString taxName = QStringLiteral("DPH");
    QString currencyName = QStringLiteral("Kč");
    // Receipt printing.
    int charsPerLine = 40;
    bool centreLines = true;
    QString staffSalutation = QStringLiteral("Obsluhoval Vás: ");
    QString stampText = QStringLiteral("{STAMP}");
    bool graphicPrint = false;
};

class Session : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Version = "1.29";
    static constexpr const char* AdminUser = "ADMIN";
    static constexpr const char* GuestUser = "GUEST";

    explicit Session(QObject* parent = nullptr) : QObject(parent) {}

    const DataDir& dataDir() const { return m_dataDir; }
    void setDataDir(const DataDir& dir) { m_dataDir = dir; }

    // One access to orvconfig.cfg, in the form automatic encoding asks for.
    ConfigAccess config() const { return ConfigAccess(m_dataDir.configFile(), m_settings.autoEncoding); }

    // "Czech", "English", "French" or "German".
    const QString& language() const { return m_language; }
    void setLanguage(const QString& language);

    const QString& currentUser() const { return m_currentUser; }
    const Rights& rights() const { return m_rights; }
    bool has(Right r) const { return m_rights.has(r); }
    // A successful login replaces user and rights completely, and ends a lock.
    void login(const QString& user, const Rights& rights);
    bool isAdmin() const { return m_currentUser == QLatin1String(AdminUser); }
    // Locked: only the login window takes input until the next successful login.
    bool isLocked() const { return m_locked; }
    void lock();

    const AdminSwitches& adminSwitches() const { return m_switches; }
    void setAdminSwitches(const AdminSwitches& s) { m_switches = s; }

    const Settings& settings() const { return m_settings; }
    Settings& settings() { return m_settings; }
    void setSettings(const Settings& s);

signals:
    void languageChanged(const QString& language);
    void loggedIn(const QString& user);
    void lockedChanged(bool locked);
    void settingsChanged();

private:
    DataDir m_dataDir;
    QString m_language = QStringLiteral("English");
    QString m_currentUser;
    Rights m_rights;
    bool m_locked = false;
    AdminSwitches m_switches;
    Settings m_settings;
};
