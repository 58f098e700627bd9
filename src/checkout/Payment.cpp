#include "Payment.h"

#include "AccountTotal.h"
#include "ConfigAccess.h"
#include "GuestAccounts.h"
#include "Journal.h"
#include "Keys.h"
#include "LineList.h"
#include "Session.h"

#include <QFileInfo>

Payment::Payment(const Session& session) : m_session(session) {}

Payment::Amounts Payment::recount(const IniFile& config, const QStringList& main, const QStringList& split) {
    Amounts a;
    a.total = accounttotal::total(config, main);
    a.splitTotal = accounttotal::total(config, split);
    a.totalText = main.isEmpty() ? resetText() : QString::number(a.total);
    a.splitTotalText = split.isEmpty() ? resetText() : QString::number(a.splitTotal);
    a.announcements.append(QStringLiteral("K úhradě je ") + QString::number(a.total));
    if (a.splitTotal != 0)
        a.announcements.append(QStringLiteral("K úhradě na novém lístku je ") + QString::number(a.splitTotal));
    return a;
}

Payment::Amounts Payment::recount(const QStringList& main, const QStringList& split) const {
    ConfigAccess cfg = m_session.config();
    Amounts a = recount(cfg.ini(), main, split);
    cfg.commit();
    return a;
}

Payment::ShowData Payment::showData() const {
    using namespace keys;
    ShowData data;
    ConfigAccess cfg = m_session.config();
    const int day = Journal::currentDay(cfg.ini());
    for (int k = 1; k <= GiftSlots; ++k) {
        const QString code = cfg->readString(section::Presents, present(k), GuestAccounts::noAccount());
        data.giftCaptions[k - 1] = cfg->readString(section::Catalog, catalog::name(code), GuestAccounts::noAccount());
    }
    cfg.commit();
    data.ticketNumber = Journal::nextTicketNumber(IniFile(m_session.dataDir().journalFile()), day);
    return data;
}

QString Payment::giftEntry(int k) const {
    ConfigAccess cfg = m_session.config();
    const QString code = cfg->readString(keys::section::Presents, keys::present(k), {});
    cfg.commit();
    return code;
}

Payment::PayResult Payment::pay(const QString& account, const QStringList& entries, bool splitInProgress,
                                const QDateTime& now) const {
    using namespace keys;
    PayResult result;
    if (splitInProgress) {
        result.outcome = PayResult::Outcome::SplitInProgress;
        return result;
    }
    // "--" is the accounts screen's "no account selected": paying it would record a sale
    // that never happened.
    if (account == GuestAccounts::noAccount()) {
        result.outcome = PayResult::Outcome::NoClientSelected;
        return result;
    }

    // Three files change, each with its own atomic commit. They are committed in an order
    // in which an interruption between two commits never loses or doubles a sale:
    //  1. orvconfig.cfg: [Client_<name>] is marked with the day and number the account is
    //     about to be recorded as (the account stays open);
    //  2. orvsold.dat: the account is recorded under that number;
    //  3. orvconfig.cfg: the account section is erased;
    //  4. orvclients.dat: the name is removed.
    // Stopped after 1, the account is still open and unrecorded: paying it again records it
    // (the mark is only trusted when the journal holds that number for this name). Stopped
    // after 2, it is recorded and still open: paying it again finds its mark and the journal
    // entry and only closes it (steps 3 and 4), so it is never recorded twice. Stopped after
    // 3, the name is still listed with no entries: an empty open account that a later
    // payment closes.
    const QString clientSection = section::client(account);
    ConfigAccess cfg = m_session.config();
    IniFile journal(m_session.dataDir().journalFile());

    const int markedDay = cfg->readInteger(clientSection, payment::PaidDay, 0);
    const int markedAccount = cfg->readInteger(clientSection, payment::PaidAccount, 0);
    const QString markedSection = section::day(markedDay);
    result.recordedBefore = markedDay > 0 && markedAccount > 0 &&
                            markedAccount <= journal.readInteger(markedSection, Accounts, 0) &&
                            journal.readString(markedSection, keys::journal::client(markedAccount), {}) == account;

    if (result.recordedBefore) {
        result.ticketNumber = markedAccount;
    } else {
        const int day = Journal::currentDay(cfg.ini());
        const int number = Journal::nextTicketNumber(journal, day);
        cfg->writeInteger(clientSection, payment::PaidDay, day);
        cfg->writeInteger(clientSection, payment::PaidAccount, number);
        cfg.commit();
        result.ticketNumber = Journal::record(journal, cfg.ini(), day, account, entries, now);
        journal.commit();
    }
    cfg->eraseSection(clientSection);
    cfg.commit();

    const QString clientsFile = m_session.dataDir().clientsFile();
    if (QFileInfo::exists(clientsFile)) {
        QStringList clients = linelist::load(clientsFile);
        if (clients.removeAll(account) > 0)
            linelist::save(clientsFile, clients);
    }
    result.announcements.append(paidAnnouncement());
    return result;
}
