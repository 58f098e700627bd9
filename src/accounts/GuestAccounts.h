#pragma once
// The account side of the accounts screen: the current customer account, its entries as the
// screen lists them (sorted without regard to case), its total, and every operation that
// changes an account. Each operation is one access to orvconfig.cfg (one atomic commit);
// results say what the screen shows, announces and which message it brings up.

#include "PendingSplit.h"

#include <QString>
#include <QStringList>

class IniFile;
class Session;

class GuestAccounts {
public:
    static constexpr int HostButtons = 46;
    // The account name of "no account selected".
    static QString noAccount() { return QStringLiteral("--"); }
    // The bar counter's own account (fixed guest button 47), paid at once.
    static QString barAccount() { return QStringLiteral("BAR"); }

    struct OpenResult {
        QStringList announcements;
        // Entries of a pending split ticket that this opening took over.
        QStringList takenOver;
    };

    struct AddResult {
        enum class Outcome { Added, NoClientSelected, NotEnoughItems };
        Outcome outcome = Outcome::Added;
        QString message; // message-table entry to show; empty for none
        QStringList announcements;
        // The item is marked for the kitchen and went on the account: open its ticket.
        bool kitchenTicket = false;
    };

    struct BarcodeResult {
        enum class Outcome { Added, Ignored, NoClientSelected, NotEnoughItems, ItemDoesNotExist };
        Outcome outcome = Outcome::Ignored;
        QString message; // message-table entry to show; empty for none
        // Added: what goods button 1 shows now ("<name> (<new count>)").
        QString firstButtonCaption;
    };

    explicit GuestAccounts(const Session& session);

    // JmenoHosta: "--" while no account is selected.
    const QString& accountName() const { return m_name; }
    bool hasAccount() const { return m_name != noAccount(); }
    // Ucet: the entries of the current account, sorted.
    const QStringList& entries() const { return m_entries; }
    int total() const { return m_total; }
    // LEDUhrada: "0.00" for an account without entries, else the total as integer text.
    const QString& totalText() const { return m_totalText; }

    // The pay screen's split ticket; checkout fills it.
    PendingSplit& pendingSplit() { return m_split; }
    const PendingSplit& pendingSplit() const { return m_split; }

    // Captions of the guest buttons host1..host46 ([Global] Host<n>, "--" when missing).
    QStringList hostCaptions() const;
    static QStringList hostCaptions(const IniFile& config);

    // True when orvclients.dat lists an open account (a missing file lists none).
    bool hasOpenAccounts() const;

    // Opens the account of that name: lists the name in orvclients.dat when it is not there
    // yet (exact text), selects it, and takes over a pending split ticket. StoreError when
    // orvclients.dat cannot be read or written.
    OpenResult NovyUcet(const QString& name);
    // JmenoHostaClick: reloads the entries of the account of that name and its total.
    void selectAccount(const QString& name);
    void JmenoHostaClick() { selectAccount(m_name); }
    // Recomputes the total of the listed entries.
    void PrepocitatUcet();
    // A goods button put one unit of the item on the current account.
    AddResult PridatZboziDoKosiku(const QString& code);
    // A code typed or scanned into the barcode field and ended with Enter.
    BarcodeResult barcodeEntry(const QString& code);
    // Takes one entry of that code off the current account and stores the rest in list
    // order. False when nothing was removed.
    bool removeEntry(const QString& code);
    // The account was paid: no account selected, no entries, the total display reads "0".
    void accountPaid();

    // Ucet's order: alphabetical without regard to case.
    static void sortEntries(QStringList& entries);

private:
    void loadEntries(const IniFile& config);
    void recalculate(const IniFile& config);
    static void appendEntry(IniFile& config, const QString& account, const QString& code);

    const Session& m_session;
    QString m_name = noAccount();
    QStringList m_entries;
    int m_total = 0;
    QString m_totalText = QStringLiteral("0.00");
    PendingSplit m_split;
};
