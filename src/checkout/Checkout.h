#pragma once
// Settling one account at checkout: the account being paid, the gifts added to it, the split
// of the bill into a new ticket, and the payment. The account's entries are always the stored
// ones (the account book's), never a copy taken when checkout began: goods put on the account
// meanwhile are paid with it. Nothing here is written until ZAPLACENO or until the new ticket
// gets its name; both are single operations of the account book.

#include "AccountBook.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class IniFile;
class Session;

class Checkout : public QObject {
    Q_OBJECT
public:
    static constexpr int GiftSlots = 21;
    // Refusal of paying and printing while split entries wait for their new ticket.
    static QString splitRefusal() {
        return QStringLiteral("Máte rozdělený účet. Nejprve ukončete nový lístek.");
    }
    static QString newTicketAnnouncement() {
        return QStringLiteral("Rozdělný účet byl převeden na nový lístek. Zadejte jméno hosta, "
                              "který položky oddělil.");
    }

    struct Amounts {
        qint64 total = 0;      // main list
        qint64 splitTotal = 0; // split ticket list
        QString totalText;     // "0.00" for an empty list, else the integer
        QString splitTotalText;
        QStringList announcements;
    };

    struct ShowData {
        std::array<QString, GiftSlots> giftCaptions; // "--" for a slot not in use
        int ticketNumber = 1;
    };

    // The outcome of a split action.
    struct Step {
        // False when the action did nothing (no selection, nothing to move).
        bool changed = false;
        QStringList announcements;
        // A message box to show (Czech text), empty for none.
        QString message;
    };

    Checkout(const Session& session, AccountBook& book, QObject* parent = nullptr);

    // The accounts screen's pay button: checkout of that account begins, no gifts, no split.
    // A new ticket still waiting for its name is dropped (nothing of it was stored).
    void open(const QString& account);
    // "OK": checkout ends; gifts and a split in progress are dropped, the account is untouched.
    void drop();

    // JmenoHosta: the account being paid, "--" when none.
    const QString& account() const { return m_account; }
    // Ucet: the account's stored entries (sorted) less those on the split ticket, then the
    // gifts in the order they were added.
    QStringList mainList() const;
    // ucet2: the split ticket, in the order entries were moved.
    QStringList splitList() const;
    // Split mode: on while the split ticket holds entries.
    bool isSplitOn() const { return !m_split.isEmpty(); }
    // "Nový lístek" was pressed and the new ticket waits for a name.
    bool isNewTicketPending() const { return m_pending.has_value(); }

    // Amounts due of both lists and their announcements; static form for a loaded file.
    Amounts amounts() const;
    static Amounts amounts(const IniFile& config, const QStringList& main,
                           const QStringList& split);
    // Gift captions and the next ticket number.
    ShowData showData() const;

    // Gift button k (1..21): the code in gift slot k (empty when unset) joins the main list.
    void addGift(int k);

    // "Přesunout >>": the entry at `index` of the main list to the end of the split ticket;
    // the last entry of the main list is never moved. Index -1 = no selection.
    Step moveRight(int index);
    // "<< Přesunout": the entry at `index` of the split ticket back to the main list; the last
    // one back ends the split.
    Step moveLeft(int index);
    // "Nový lístek": the split ticket waits for the name of its account (confirmSplit);
    // nothing is stored yet. Nothing happens while the split ticket is empty.
    Step newTicket();
    // A name was confirmed for the new ticket: the account book moves the entries in one
    // operation and the named account becomes current.
    AccountBook::Result confirmSplit(const QString& name);
    // The name was not given ("Zpět"): the source account stays as it is.
    void cancelSplit();

    // ZAPLACENO. Refused (empty result) while a split is in progress; otherwise the account
    // book pays the stored account with the gifts, and checkout ends.
    std::optional<AccountBook::Result> pay(const QDateTime& now = QDateTime::currentDateTime());

signals:
    // The account, either list or the pending ticket changed.
    void changed();

private:
    struct PendingTicket {
        QString source;
        AccountBook::SplitOrder order;
    };

    void onAccountStored(const QString& name);
    // Stored entries of the account that are on the main list (not on the split ticket).
    QStringList storedOnMain() const;

    const Session& m_session;
    AccountBook& m_book;
    QString m_account = AccountBook::noAccount();
    QStringList m_gifts;                    // gifts on the main list
    QList<AccountBook::SplitEntry> m_split; // the split ticket
    std::optional<PendingTicket> m_pending;
};
