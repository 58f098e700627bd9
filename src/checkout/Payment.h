#pragma once
// Settling an account at checkout: the amounts due of the pay screen's two lists, what the
// pay screen shows when it opens (gift captions, ticket number), the gift entries, and the
// payment itself, which records the account in the sales journal and closes it.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

class IniFile;
class Session;

class Payment {
public:
    static constexpr int GiftSlots = 21;
    // Refusal of paying and printing while split entries wait for their new ticket.
    static QString splitRefusal() { return QStringLiteral("Máte rozdělený účet. Nejprve ukončete nový lístek."); }
    static QString paidAnnouncement() { return QStringLiteral("Zaplaceno."); }
    // What an amount display shows before anything is counted.
    static QString resetText() { return QStringLiteral("0.00"); }

    struct Amounts {
        int total = 0;        // main list
        int splitTotal = 0;   // split ticket list
        QString totalText;    // "0.00" for an empty list, else the integer
        QString splitTotalText;
        QStringList announcements;
    };

    struct ShowData {
        std::array<QString, GiftSlots> giftCaptions; // "--" for a slot not in use
        int ticketNumber = 1;
    };

    struct PayResult {
        enum class Outcome { Paid, NoClientSelected, SplitInProgress };
        Outcome outcome = Outcome::Paid;
        // Paid: the account's number in the day's journal.
        int ticketNumber = 0;
        // Paid: an earlier, interrupted payment had recorded it already; it was only closed now.
        bool recordedBefore = false;
        QStringList announcements;
    };

    explicit Payment(const Session& session);

    // The amounts due of both lists and their announcements.
    Amounts recount(const QStringList& main, const QStringList& split) const;
    static Amounts recount(const IniFile& config, const QStringList& main, const QStringList& split);

    ShowData showData() const;

    // The entry a gift button adds: the code in gift slot k (1..21), empty when unset.
    QString giftEntry(int k) const;

    // ZAPLACENO. Refused while a split is in progress and for "--" (no account selected);
    // then nothing is written. Otherwise the account is appended to the current day of the
    // journal, its [Client_<name>] section is erased and its name leaves orvclients.dat.
    PayResult pay(const QString& account, const QStringList& entries, bool splitInProgress,
                  const QDateTime& now = QDateTime::currentDateTime()) const;

private:
    const Session& m_session;
};
