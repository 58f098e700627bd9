#pragma once
// Splitting a bill on the pay screen: the account's list and the split ticket list, the
// moves between them, "Nový lístek" (the account keeps the remaining entries and the split
// entries wait for the next account opened by name), and giving unclaimed split entries
// back to the account they came from.

#include <QString>
#include <QStringList>

struct PendingSplit;
class Session;

class SplitTicket {
public:
    struct Step {
        // False when the action did nothing (no selection, nothing to move).
        bool changed = false;
        QStringList announcements;
        // A message box to show (Czech text), empty for none.
        QString message;
    };

    // Opening the pay screen for an account: its entries, no split.
    void open(const QStringList& entries);
    // Leaving with "OK": both lists dropped; nothing was stored, so nothing is lost.
    void drop();

    // Ucet: the account's entries, later additions at the end.
    const QStringList& main() const { return m_main; }
    // ucet2: the entries moved to the new ticket, in the order they were moved.
    const QStringList& split() const { return m_split; }
    // Split mode: on while the split ticket holds entries.
    bool isOn() const { return m_on; }

    // A gift (or any entry) added at the end of the account's list.
    void appendToMain(const QString& code);

    // "Přesunout >>": the entry at `index` of the account's list to the end of the split
    // ticket. The last entry of the account is never moved. Index -1 = no selection.
    Step moveRight(int index);
    // "<< Přesunout": the entry at `index` of the split ticket back to the end of the
    // account's list; the last one back ends the split.
    Step moveLeft(int index);

    // "Nový lístek": [Client_<account>] is rewritten with the remaining entries in list order,
    // and the split entries go to `pending`, which the next account opened by name takes
    // over (GuestAccounts::NovyUcet). Both lists here are then empty of split entries and
    // split mode is off. Nothing happens (changed false) while the split ticket is empty.
    Step newTicket(const Session& session, const QString& account, PendingSplit& pending);

    // The account the pending split entries came from; empty when none are pending.
    const QString& pendingSource() const { return m_pendingSource; }
    // Split entries that no account took over go back to the end of the account they came
    // from (which is listed in orvclients.dat again if it was closed meanwhile). Returns the
    // entries given back; none when `pending` was taken over or was never filled here.
    QStringList giveBack(const Session& session, PendingSplit& pending);

    static QString newTicketAnnouncement() {
        return QStringLiteral("Rozdělný účet byl převeden na nový lístek. Zadejte jméno hosta, který položky oddělil.");
    }

private:
    QStringList m_main;
    QStringList m_split;
    bool m_on = false;
    QString m_pendingSource;
};
