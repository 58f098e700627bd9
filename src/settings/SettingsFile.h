#pragma once
// The settings the settings screen edits in orvconfig.cfg: read all at once when the screen
// shows, written all at once by its OK, and the category names, which are read and saved a
// page of ten at a time. Each operation is one access to the file.

#include "Session.h"

#include <QString>
#include <QStringList>
#include <array>

// A quick restock button: its caption, the product code it restocks and the units per pack.
struct RestockButton {
    QString name = QStringLiteral("--");
    QString code = QStringLiteral("--");
    int count = 0;
    bool operator==(const RestockButton&) const = default;
};

// [E-Mail]: the sender, the recipients and the SMTP server the messages go through.
struct MailSettings {
    QString from;
    QString to;
    QString smtp;
    QString smtpUser;
    QString smtpPassword;
    QString port;
    QString reports;   // MSGReports
    QString bons;      // MSGBons (kitchen tickets)
    QString checkOuts; // MSGCheckOuts
    QString replyTo;
    bool deliveryReceipt = false; // Recv
    bool operator==(const MailSettings&) const = default;

    // What a data directory without [E-Mail] reads: neutral addresses on this machine, which an
    // installation replaces with its own.
    static MailSettings defaults();
};

struct StoredSettings {
    static constexpr int RestockButtons = 20;
    static constexpr int GiftSlots = 21;
    static constexpr int GuestButtons = 46;
    static constexpr int TaxRates = 5;

    // What the running program keeps in the session: speech, encoding, nightly backup,
    // update check, taxes, tax and currency names, receipt printing.
    Settings session;
    QString lastTemplate;
    std::array<RestockButton, RestockButtons> restock;
    std::array<QString, GiftSlots> presents; // product codes
    std::array<QString, GuestButtons> hosts; // guest button captions
    MailSettings mail;
};

class SettingsFile {
public:
    static constexpr int CategoriesPerPage = 10;

    explicit SettingsFile(const Session& session);

    // Everything the screen shows, missing keys at their defaults.
    StoredSettings load() const;
    // Writes the settings in this order: AutoEncoding, AutoBackup, UseSpeech, CheckNew, the
    // restock buttons, Present1..21, Host1..46, Tax1..5, TaxName, CurrencyName, [E-Mail], the
    // print settings. The category names and LastTemplate are not written here.
    void save(const StoredSettings& settings) const;
    // "--" in every restock name and product code left empty (guest captions and gift codes
    // stay as they are).
    static void markEmptyRestockButtons(StoredSettings& settings);

    // The part of [Global] the session holds, over `base` (which keeps what is not stored).
    static Settings readSessionSettings(const IniFile& config, Settings base);

    // [Global] LastTemplate; by default the receipt template of the data directory.
    void writeLastTemplate(const QString& path) const;

    // Kat<offset+1>Name .. Kat<offset+10>Name ("--" when missing).
    QStringList categoryPage(int offset) const;
    // Writes the page's names as they are (empty ones empty), AutoEncoding, and raises
    // Categories (default 10) to offset + 10 when it is smaller.
    void saveCategoryPage(int offset, const QStringList& names) const;

private:
    const Session& m_session;
};
