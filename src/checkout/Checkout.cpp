/*
 * Holds the state of one checkout: the account being paid, the gifts added at the till, the
 * split-ticket entries, and a new ticket that waits for a name. The main list is never stored
 * here. It is worked out each time from the account book's stored entries, less the stored entries
 * on the split ticket, plus the gifts. The accountStored signal prunes split entries that vanish
 * from the book. newTicket parks the split as a pending order, confirmSplit passes it to
 * AccountBook::transfer, and pay is refused while a split is on. Every change of state emits
 * changed.
 */
#include "Checkout.h"

#include "AccountTotal.h"
#include "ConfigAccess.h"
#include "Journal.h"
#include "Keys.h"
#include "Session.h"

Checkout::Checkout(const Session& session, AccountBook& book, QObject* parent)
    : QObject(parent), m_session(session), m_book(book) {
    connect(&m_book, &AccountBook::accountStored, this, &Checkout::onAccountStored);
}

void Checkout::open(const QString& account) {
    m_account = account;
    m_gifts.clear();
    m_split.clear();
    // Only open, confirmSplit and cancelSplit clear a pending ticket; drop leaves it in place.
    m_pending.reset();
    emit changed();
}

void Checkout::drop() {
    m_account = AccountBook::noAccount();
    m_gifts.clear();
    m_split.clear();
    emit changed();
}

QStringList Checkout::storedOnMain() const {
    if (m_account == AccountBook::noAccount())
        return {};
    QStringList stored = m_book.storedEntries(m_account);
    for (const AccountBook::SplitEntry& entry : m_split) {
        // Gift entries were never stored, so they remove nothing. Taking the last match means
        // duplicates cancel one for one: stored [A, A, B] with split [A] leaves [A, B].
        const qsizetype at = entry.gift ? -1 : stored.lastIndexOf(entry.code);
        if (at >= 0)
            stored.removeAt(at);
    }
    return stored;
}

QStringList Checkout::mainList() const {
    return storedOnMain() + m_gifts;
}

QStringList Checkout::splitList() const {
    QStringList codes;
    for (const AccountBook::SplitEntry& entry : m_split)
        codes.append(entry.code);
    return codes;
}

void Checkout::onAccountStored(const QString& name) {
    if (m_account == AccountBook::noAccount() || !AccountBook::sameName(name, m_account))
        return;
    // An entry taken off the account (or an account closed) while it sat on the split ticket
    // leaves the ticket too.
    QStringList stored = m_book.storedEntries(m_account);
    // The index advances only when an entry stays, so after a removal the same index is checked
    // again. Each stored match is used up once: stored [A] with split [A, A] drops the second A.
    for (qsizetype i = 0; i < m_split.size();) {
        if (m_split[i].gift) {
            ++i;
        } else if (const qsizetype at = stored.indexOf(m_split[i].code); at >= 0) {
            stored.removeAt(at);
            ++i;
        } else {
            m_split.removeAt(i);
        }
    }
    emit changed();
}

// ---- amounts and showing ----------------------------------------------------------------------

Checkout::Amounts Checkout::amounts(const IniFile& config, const QStringList& main,
                                    const QStringList& split) {
    Amounts a;
    a.total = accounttotal::total(config, main);
    a.splitTotal = accounttotal::total(config, split);
    // An empty list shows resetText() rather than the number 0.
    a.totalText = main.isEmpty() ? AccountBook::resetText() : QString::number(a.total);
    a.splitTotalText = split.isEmpty() ? AccountBook::resetText() : QString::number(a.splitTotal);
    a.announcements.append(QStringLiteral("K úhradě je ") + QString::number(a.total));
    // A second announcement is added only when the split ticket has a nonzero total.
    if (a.splitTotal != 0)
        a.announcements.append(QStringLiteral("K úhradě na novém lístku je ") +
                               QString::number(a.splitTotal));
    return a;
}

Checkout::Amounts Checkout::amounts() const {
    const QStringList main = mainList();
    ConfigAccess cfg = m_session.config();
    Amounts a = amounts(cfg.ini(), main, splitList());
    cfg.commit();
    return a;
}

Checkout::ShowData Checkout::showData() const {
    using namespace keys;
    ShowData data;
    ConfigAccess cfg = m_session.config();
    const int day = Journal::currentDay(cfg.ini());
    for (int k = 1; k <= GiftSlots; ++k) {
        const QString code =
            cfg->readString(section::Presents, present(k), AccountBook::noAccount());
        data.giftCaptions[k - 1] =
            cfg->readString(section::Catalog, catalog::name(code), AccountBook::noAccount());
    }
    cfg.commit();
    // The ticket number is read from the journal file, which is separate from the configuration
    // just committed.
    data.ticketNumber = Journal::nextTicketNumber(IniFile(m_session.dataDir().journalFile()), day);
    return data;
}

void Checkout::addGift(int k) {
    ConfigAccess cfg = m_session.config();
    // An unset slot reads as an empty code, which is still appended to the gifts.
    const QString code = cfg->readString(keys::section::Presents, keys::present(k), {});
    cfg.commit();
    m_gifts.append(code);
    emit changed();
}

// ---- splitting --------------------------------------------------------------------------------

Checkout::Step Checkout::moveRight(int index) {
    Step step;
    const QStringList stored = storedOnMain();
    // Indices cover the stored entries first and the gifts after them: with stored [A, B] and
    // gifts [G], index 2 takes G out of m_gifts and marks it as a gift.
    const qsizetype size = stored.size() + m_gifts.size();
    if (index < 0 || index >= size)
        return step;
    // The move is refused while the main list holds a single entry.
    if (size == 1) {
        step.announcements.append(QStringLiteral("Ale no tak? Pročpak to děláte? Přesouvat jedinou "
                                                 "položku na nový lístek je přeci nesmysl."));
        step.message =
            QStringLiteral("Poslední položku nemá smysl přesunout, ponechejte lístek původní.");
        return step;
    }
    // This announcement is made only on the first move, which turns split mode on.
    if (!isSplitOn())
        step.announcements.append(QStringLiteral("Bylo vytvořeno rozdělení lístku."));
    if (index < stored.size())
        m_split.append({stored[index], false});
    else
        m_split.append({m_gifts.takeAt(index - stored.size()), true});
    step.changed = true;
    emit changed();
    return step;
}

Checkout::Step Checkout::moveLeft(int index) {
    Step step;
    if (index < 0 || index >= m_split.size())
        return step;
    // The message is shown when the last split entry goes back, which ends split mode.
    if (m_split.size() == 1)
        step.message = QStringLiteral("Účet tedy nebyl rozdělen.");
    const AccountBook::SplitEntry entry = m_split.takeAt(index);
    if (entry.gift)
        m_gifts.append(entry.code); // a stored entry is back on the main list by itself
    step.changed = true;
    emit changed();
    return step;
}

Checkout::Step Checkout::newTicket() {
    Step step;
    if (m_split.isEmpty())
        return step;
    // The pending order keeps the split entries and the gifts still on the main list. The account
    // is then cleared, so checkout shows no account until a name is given.
    m_pending = PendingTicket{m_account, AccountBook::SplitOrder{m_split, m_gifts}};
    m_account = AccountBook::noAccount();
    m_split.clear();
    m_gifts.clear();
    step.changed = true;
    step.announcements.append(newTicketAnnouncement());
    emit changed();
    return step;
}

AccountBook::Result Checkout::confirmSplit(const QString& name) {
    // With no ticket waiting, the name simply opens an account.
    if (!m_pending)
        return m_book.openAccount(name);
    AccountBook::Result result = m_book.transfer(m_pending->source, m_pending->order, name);
    // Taken over exactly once; when the name was empty (Ignored) the ticket still waits.
    if (result.outcome != AccountBook::Outcome::Ignored) {
        m_pending.reset();
        emit changed();
    }
    return result;
}

void Checkout::cancelSplit() {
    if (!m_pending)
        return;
    m_pending.reset();
    emit changed();
}

// ---- paying -----------------------------------------------------------------------------------

std::optional<AccountBook::Result> Checkout::pay(const QDateTime& now) {
    if (isSplitOn())
        return std::nullopt;
    AccountBook::Result result = m_book.pay(m_account, m_gifts, now);
    // Only NoClientSelected keeps the account and gifts, but changed is emitted in every case that
    // reaches the account book.
    if (result.outcome != AccountBook::Outcome::NoClientSelected) {
        m_account = AccountBook::noAccount();
        m_gifts.clear();
    }
    emit changed();
    return result;
}
