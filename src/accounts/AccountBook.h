#pragma once
// The open customer accounts: the one place that changes them, and the account the accounts
// screen has selected with its sorted entries and total. Created once by the application and
// handed to every screen, which observe it through its signals and keep no copy of their own.
//
// Every operation loads orvconfig.cfg once and commits it once; the state held here changes
// only after the commit succeeded, so after a failed write it still equals the files. A
// payment spans three files; it marks the account first, so that an interrupted payment is
// finished, and recorded exactly once, before anything else is done with that account.

#include "SalesRecorder.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class ConfigAccess;
class IniFile;
class Session;

class AccountBook : public QObject {
    Q_OBJECT
public:
    static constexpr int HostButtons = 46;
    // The account name of "no account selected".
    static QString noAccount() { return QStringLiteral("--"); }
    // The bar counter's own account (fixed guest button 47), paid at once.
    static QString barAccount() { return QStringLiteral("BAR"); }
    // What an amount display shows for an account without entries.
    static QString resetText() { return QStringLiteral("0.00"); }

    enum class Outcome {
        Done,
        Ignored,          // nothing to do (an empty barcode, no entry of that code)
        NoClientSelected, // no account selected
        NotEnoughItems,   // stock exhausted; nothing written
        ItemDoesNotExist, // a scanned code with a stock count but no name
        PaymentFinished,  // the account's interrupted payment was finished instead
    };

    struct Result {
        Outcome outcome = Outcome::Done;
        QString message; // message-table entry to show; empty for none
        QStringList announcements;
        // The item is marked for the kitchen: its ticket gets one more unit (also when the
        // stock refused it, so the kitchen hears of the order).
        bool kitchenTicket = false;
        // Barcode entry: what goods button 1 shows now ("<name> (<count>)").
        QString firstButtonCaption;
        // Payment (also a finished interrupted one): the account's number in the journal.
        int ticketNumber = 0;
        // The name of an account whose interrupted payment was finished by this operation.
        QString finishedPayment;
    };

    // An entry of the split ticket: a stored entry of the account, or a gift given with it.
    struct SplitEntry {
        QString code;
        bool gift = false;
        bool operator==(const SplitEntry&) const = default;
    };
    // What a split moves to the new ticket, in the order it was moved, and the gifts that
    // stay with the source account.
    struct SplitOrder {
        QList<SplitEntry> moved;
        QStringList keptGifts;
    };

    explicit AccountBook(const Session& session, QObject* parent = nullptr);

    // The sales journal payments are recorded in (the application plugs it in).
    void setRecorder(SalesRecorder* recorder) { m_recorder = recorder; }
    // Called after each of the commits of an operation that writes several files, with the
    // step's name ("marked", "recorded", "unlisted", "listed"); a test may throw here to stop
    // the operation between two commits as a crash would.
    std::function<void(const char* step)> afterCommit;

    // JmenoHosta: "--" while no account is selected.
    const QString& accountName() const { return m_name; }
    bool hasAccount() const { return m_name != noAccount(); }
    // Ucet: the stored entries of the current account, sorted without regard to case.
    const QStringList& entries() const { return m_entries; }
    qint64 total() const { return m_total; }
    // LEDUhrada: "0.00" for an account without entries, else the total as integer text.
    QString totalText() const;

    // Captions of the guest buttons host1..host46 ([Global] Host<n>, "--" when missing).
    QStringList hostCaptions() const;
    static QStringList hostCaptions(const IniFile& config);
    // True when orvclients.dat lists an open account (a missing file lists none).
    bool hasOpenAccounts() const;
    // The stored entries of any account, sorted as the accounts screen lists them.
    QStringList storedEntries(const QString& name) const;

    // Opening an account by name (a guest button's caption or a typed name): the name is
    // listed in orvclients.dat unless an open account of the same name (letter case and
    // surrounding blanks aside) is listed, whose spelling is then used; it becomes current.
    Result openAccount(const QString& name);
    // Makes that account current and reloads its entries (the clients screen's choice, a
    // click on the name).
    Result selectAccount(const QString& name);
    Result reload() { return selectAccount(m_name); }
    // A goods button: one unit of the item on the current account, its stock (or a set's
    // components' stock) lowered by one and the day's sold quantity raised.
    Result addItem(const QString& code);
    // A code typed or scanned into the barcode field: the same bookkeeping as a goods button
    // (without the announcement); an unknown code is refused for stock, a code with a stock
    // count but no name as not existing.
    Result scanBarcode(const QString& code);
    // Takes one entry of that code off the current account, returns its stock and stores the
    // rest in list order.
    Result removeEntry(const QString& code);

    // ZAPLACENO: the account's stored entries in list order, then the gifts (which leave the
    // stock and count as sold now), are recorded in the journal with the amount paid; the
    // account is closed. "--" is refused.
    // `gifts` is emptied once they are stored with the account (also when a later step fails).
    Result pay(const QString& name, QStringList& gifts,
               const QDateTime& now = QDateTime::currentDateTime());
    // Nový lístek with a name confirmed: in one commit the source account keeps its other
    // entries (sorted) and the kept gifts, and the named account receives the moved entries
    // and gifts (listed as new if it is not open). The named account becomes current.
    Result transfer(const QString& source, const SplitOrder& split, const QString& target);

    // A product code changed from `from` to `to`: `change` edits the rest of orvconfig.cfg
    // (the catalog record, the lists that refer to it), then every open account's entries of
    // that code (letter case aside, as the store matches keys) get the new code, all in one
    // commit. `change` returns false, before it changed anything, to call the change off.
    // Returns the names of the accounts whose entries changed.
    QStringList renameCode(const QString& from, const QString& to,
                           const std::function<bool(IniFile& config)>& change);

    // Ucet's order: alphabetical without regard to case.
    static void sortEntries(QStringList& entries);
    // Two names of one account: equal but for letter case and surrounding blanks.
    static bool sameName(const QString& a, const QString& b);
    // Shown when an operation found the account's payment interrupted and finished it.
    static QString paymentFinishedMessage(const QString& name);

signals:
    // The current account, its entries or its total changed.
    void currentChanged();
    // The stored entries of that account changed, or it was closed.
    void accountStored(const QString& name);

private:
    // Tells observers of the accounts stored by an operation when the operation ends.
    class StoredAnnouncement {
    public:
        explicit StoredAnnouncement(AccountBook& book);
        ~StoredAnnouncement();

    private:
        AccountBook& m_book;
    };

    struct Mark {
        int day = 0;
        int number = 0;
        bool isSet() const { return day > 0 && number > 0; }
    };

    static Mark markOf(const IniFile& config, const QString& name);
    // The interrupted payment of the account is finished from its mark: recorded unless the
    // journal holds it already, unlisted, erased. Commits; `result` says what happened.
    void finishPayment(ConfigAccess& cfg, const QString& name, const Mark& mark,
                       const QDateTime& now, Result& result);
    // Refuses an operation on an account whose payment was interrupted, after finishing it.
    bool finishedInstead(ConfigAccess& cfg, const QString& name, Result& result);
    QStringList loadClients() const;
    void saveClients(const QStringList& clients) const;
    void setCurrent(const QString& name, const IniFile& config);
    void setCurrentFromDisk();
    void step(const char* name) const;
    SalesRecorder& recorder() const;

    const Session& m_session;
    SalesRecorder* m_recorder = nullptr;
    QStringList m_storedNames; // stored by the operation under way, told at its end
    QString m_name = noAccount();
    QStringList m_entries;
    qint64 m_total = 0;
};
