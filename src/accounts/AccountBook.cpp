#include "AccountBook.h"

#include "AccountTotal.h"
#include "BoundedCount.h"
#include "ConfigAccess.h"
#include "Keys.h"
#include "LineList.h"
#include "Session.h"

#include <QFileInfo>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

const QString NotEnoughItems = QStringLiteral("NotEnoughItems");
const QString NoClientSelected = QStringLiteral("NoClientSelected");
const QString ZboziNeexistuje = QStringLiteral("ZboziNeexistuje");

int currentDay(const IniFile& config) {
    return boundedcount::days(config);
}

void addToCount(IniFile& config, const QString& code, int delta) {
    const QString key = keys::catalog::count(code);
    config.writeInteger(keys::section::Catalog, key,
                        config.readInteger(keys::section::Catalog, key, 0) + delta);
}

void addToSold(IniFile& config, int day, const QString& code) {
    const QString section = keys::section::day(day);
    const QString key = keys::catalog::sell(code);
    config.writeInteger(section, key, config.readInteger(section, key, 0) + 1);
}

// Components of a special item that name an item (an empty component slot names none).
QStringList stockComponents(const IniFile& config, const QString& code) {
    QStringList components = accounttotal::components(config, code);
    components.removeAll(QString());
    return components;
}

bool isSpecial(const IniFile& config, const QString& code) {
    return config.readBool(keys::section::Catalog, keys::catalog::isSpecial(code), false);
}

void appendEntry(IniFile& config, const QString& account, const QString& code) {
    const QString section = keys::section::client(account);
    // A count beyond the entries the section holds would be written back overflowed.
    const int i = boundedcount::listItems(config, section, keys::entry);
    config.writeInteger(section, keys::Items, i + 1);
    config.writeString(section, keys::entry(i + 1), code);
}

void writeEntries(IniFile& config, const QString& account, const QStringList& entries) {
    const QString section = keys::section::client(account);
    config.eraseSection(section);
    config.writeInteger(section, keys::Items, int(entries.size()));
    for (int i = 1; i <= entries.size(); ++i)
        config.writeString(section, keys::entry(i), entries[i - 1]);
}

// One unit of the item leaves the stock and counts as sold today: a set on its components
// (which may go below 0), an ordinary item on its own count, rewritten as <code>_count.
void bookSale(IniFile& config, const QString& code, int day) {
    if (isSpecial(config, code)) {
        for (const QString& component : stockComponents(config, code)) {
            addToCount(config, component, -1);
            addToSold(config, day, component);
        }
        return;
    }
    const int count = config.readInteger(keys::section::Catalog, keys::catalog::count(code), 0);
    config.writeInteger(keys::section::Catalog, keys::catalog::countLower(code), count - 1);
    addToSold(config, day, code);
}

void returnStock(IniFile& config, const QString& code) {
    if (isSpecial(config, code)) {
        for (const QString& component : stockComponents(config, code))
            addToCount(config, component, +1);
    } else {
        addToCount(config, code, +1);
    }
}

// The listed spelling of an open account of that name, else the name without blanks around it.
QString resolveName(const QStringList& clients, const QString& name) {
    for (const QString& listed : clients)
        if (AccountBook::sameName(listed, name))
            return listed;
    return name.trimmed();
}

} // namespace

AccountBook::StoredAnnouncement::StoredAnnouncement(AccountBook& book) : m_book(book) {}

AccountBook::StoredAnnouncement::~StoredAnnouncement() {
    // Told once the operation's files are released, so that an observer reading the file
    // meanwhile finds it kept in memory rather than loading it again.
    const QStringList names = std::exchange(m_book.m_storedNames, {});
    for (const QString& name : names) {
        try {
            emit m_book.accountStored(name);
        } catch (...) {
            // An observer that cannot read now shows the account at its next refresh.
        }
    }
}

AccountBook::AccountBook(const Session& session, QObject* parent)
    : QObject(parent), m_session(session) {}

bool AccountBook::sameName(const QString& a, const QString& b) {
    return a.trimmed().toCaseFolded() == b.trimmed().toCaseFolded();
}

void AccountBook::sortEntries(QStringList& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

QString AccountBook::paymentFinishedMessage(const QString& name) {
    return QStringLiteral("Přerušená platba účtu ") + name + QStringLiteral(" byla dokončena.");
}

QString AccountBook::totalText() const {
    return m_entries.isEmpty() ? resetText() : QString::number(m_total);
}

QStringList AccountBook::hostCaptions(const IniFile& config) {
    QStringList captions;
    for (int n = 1; n <= HostButtons; ++n)
        captions.append(
            config.readString(keys::section::Global, keys::global::host(n), noAccount()));
    return captions;
}

QStringList AccountBook::hostCaptions() const {
    ConfigAccess cfg = m_session.config();
    QStringList captions = hostCaptions(cfg.ini());
    cfg.commit();
    return captions;
}

bool AccountBook::hasOpenAccounts() const {
    const QString path = m_session.dataDir().clientsFile();
    return QFileInfo::exists(path) && !linelist::load(path).isEmpty();
}

QStringList AccountBook::storedEntries(const QString& name) const {
    if (name == m_name)
        return m_entries;
    ConfigAccess cfg = m_session.config();
    QStringList entries = accounttotal::entries(cfg.ini(), name);
    cfg.commit();
    sortEntries(entries);
    return entries;
}

// ---- state ------------------------------------------------------------------------------------

void AccountBook::setCurrent(const QString& name, const IniFile& config) {
    QStringList entries;
    qint64 total = 0;
    if (name != noAccount()) {
        entries = accounttotal::entries(config, name);
        sortEntries(entries);
        total = accounttotal::total(config, entries);
    }
    m_name = name;
    m_entries = entries;
    m_total = total;
    emit currentChanged();
}

void AccountBook::setCurrentFromDisk() {
    // After an operation failed between two commits: show what the files hold now. When even
    // that cannot be read, the last state stays (the error box is on its way).
    try {
        ConfigAccess cfg = m_session.config();
        setCurrent(m_name, cfg.ini());
        m_storedNames.append(m_name);
    } catch (...) {
    }
}

void AccountBook::step(const char* name) const {
    if (afterCommit)
        afterCommit(name);
}

SalesRecorder& AccountBook::recorder() const {
    if (!m_recorder)
        throw std::logic_error("no sales journal to record payments in");
    return *m_recorder;
}

QStringList AccountBook::loadClients() const {
    return linelist::load(m_session.dataDir().clientsFile());
}

void AccountBook::saveClients(const QStringList& clients) const {
    linelist::save(m_session.dataDir().clientsFile(), clients);
}

// ---- interrupted payments ---------------------------------------------------------------------

AccountBook::Mark AccountBook::markOf(const IniFile& config, const QString& name) {
    const QString section = keys::section::client(name);
    return Mark{config.readInteger(section, keys::payment::PaidDay, 0),
                config.readInteger(section, keys::payment::PaidAccount, 0)};
}

void AccountBook::finishPayment(ConfigAccess& cfg, const QString& name, const Mark& mark,
                                const QDateTime& now, Result& result) {
    // Recorded first, then unlisted, then erased: stopped anywhere, the mark is still there
    // (or the account is gone) and the next operation on the name finishes what is left,
    // recording nothing twice.
    const QStringList paid = accounttotal::entries(cfg.ini(), name);
    const qint64 amount = accounttotal::total(cfg.ini(), paid);
    result.ticketNumber = recorder().record(mark.day, mark.number, currentDay(cfg.ini()), name,
                                            paid, amount, cfg.ini(), now);
    step("recorded");

    const QString clientsFile = m_session.dataDir().clientsFile();
    if (QFileInfo::exists(clientsFile)) {
        QStringList clients = linelist::load(clientsFile);
        const auto removed =
            clients.removeIf([&](const QString& line) { return sameName(line, name); });
        if (removed > 0)
            linelist::save(clientsFile, clients);
    }
    step("unlisted");

    cfg->eraseSection(keys::section::client(name));
    cfg.commit();
    if (sameName(m_name, name))
        setCurrent(noAccount(), cfg.ini());
    m_storedNames.append(name);
}

bool AccountBook::finishedInstead(ConfigAccess& cfg, const QString& name, Result& result) {
    const Mark mark = markOf(cfg.ini(), name);
    if (!mark.isSet())
        return false;
    finishPayment(cfg, name, mark, QDateTime::currentDateTime(), result);
    result.outcome = Outcome::PaymentFinished;
    result.finishedPayment = name;
    return true;
}

// ---- opening and selecting --------------------------------------------------------------------

AccountBook::Result AccountBook::openAccount(const QString& name) {
    const StoredAnnouncement announce(*this);
    Result result;
    if (name.trimmed().isEmpty()) {
        result.outcome = Outcome::Ignored;
        return result;
    }
    QStringList clients = loadClients();
    const QString account = resolveName(clients, name);
    ConfigAccess cfg = m_session.config();
    if (finishedInstead(cfg, account, result)) {
        // The guests at that table paid; the name now opens a new account.
        result.outcome = Outcome::Done;
        clients = loadClients();
    }
    if (!clients.contains(account))
        clients.append(account);
    saveClients(clients);
    cfg.commit(); // brings the file back into its due form; writes nothing otherwise
    setCurrent(account, cfg.ini());
    result.announcements.append(QStringLiteral("Vybrán host jménem ") + account);
    return result;
}

AccountBook::Result AccountBook::selectAccount(const QString& name) {
    const StoredAnnouncement announce(*this);
    Result result;
    ConfigAccess cfg = m_session.config();
    if (name != noAccount() && finishedInstead(cfg, name, result)) {
        setCurrent(noAccount(), cfg.ini());
        return result;
    }
    // A name no longer listed (paid meanwhile from another window) is no open account:
    // selecting it would put goods into a section nobody lists.
    QString account = noAccount();
    if (name != noAccount()) {
        const QString clientsFile = m_session.dataDir().clientsFile();
        const QStringList clients = QFileInfo::exists(clientsFile) ? loadClients() : QStringList{};
        if (std::any_of(clients.cbegin(), clients.cend(),
                        [&](const QString& c) { return sameName(c, name); }))
            account = resolveName(clients, name);
    }
    cfg.commit();
    setCurrent(account, cfg.ini());
    return result;
}

// ---- entries ----------------------------------------------------------------------------------

AccountBook::Result AccountBook::addItem(const QString& code) {
    const StoredAnnouncement announce(*this);
    using namespace keys;
    Result result;
    if (!hasAccount()) {
        result.outcome = Outcome::NoClientSelected;
        result.message = NoClientSelected;
        result.announcements.append(QStringLiteral("Není vybrán host. Zvolte prosím hosta."));
        return result;
    }
    ConfigAccess cfg = m_session.config();
    if (finishedInstead(cfg, m_name, result))
        return result;
    IniFile& ini = cfg.ini();
    const bool special = isSpecial(ini, code);
    // A set is never refused: its stock lives on the components.
    const int count = special ? 1 : ini.readInteger(section::Catalog, catalog::count(code), 0);
    if (count <= 0) {
        // Nothing went on the account, so the kitchen hears of nothing either.
        result.outcome = Outcome::NotEnoughItems;
        result.message = NotEnoughItems;
        cfg.commit();
        return result;
    }
    bookSale(ini, code, currentDay(ini));
    appendEntry(ini, m_name, code);
    if (!special)
        result.announcements.append(ini.readString(section::Catalog, catalog::speech(code), code) +
                                    QLatin1Char('.'));
    result.kitchenTicket = ini.readBool(section::Catalog, catalog::printBon(code), false);
    cfg.commit();
    setCurrent(m_name, ini);
    m_storedNames.append(m_name);
    return result;
}

AccountBook::Result AccountBook::scanBarcode(const QString& scanned) {
    const StoredAnnouncement announce(*this);
    using namespace keys;
    Result result;
    const QString code = scanned.trimmed();
    // Enter in an empty field scanned nothing: no stock message for a code nobody typed.
    if (code.isEmpty()) {
        result.outcome = Outcome::Ignored;
        return result;
    }
    if (!hasAccount()) {
        result.outcome = Outcome::NoClientSelected;
        result.message = NoClientSelected;
        return result;
    }
    ConfigAccess cfg = m_session.config();
    if (finishedInstead(cfg, m_name, result))
        return result;
    IniFile& ini = cfg.ini();
    const bool special = isSpecial(ini, code);
    const int count = special ? 1 : ini.readInteger(section::Catalog, catalog::count(code), 0);
    const QString name = ini.readString(section::Catalog, catalog::name(code), {});
    if (count <= 0) {
        result.outcome = Outcome::NotEnoughItems;
        result.message = NotEnoughItems;
    } else if (name.isEmpty()) {
        result.outcome = Outcome::ItemDoesNotExist;
        result.message = ZboziNeexistuje;
    } else {
        // The same bookkeeping as a goods button, so both ways of selling give the same files.
        bookSale(ini, code, currentDay(ini));
        appendEntry(ini, m_name, code);
        result.kitchenTicket = ini.readBool(section::Catalog, catalog::printBon(code), false);
        result.firstButtonCaption =
            special
                ? name
                : name + QStringLiteral(" (") +
                      QString::number(ini.readInteger(section::Catalog, catalog::count(code), 0)) +
                      QLatin1Char(')');
    }
    cfg.commit();
    if (result.outcome == Outcome::Done) {
        setCurrent(m_name, ini);
        m_storedNames.append(m_name);
    }
    return result;
}

AccountBook::Result AccountBook::removeEntry(const QString& code) {
    const StoredAnnouncement announce(*this);
    Result result;
    if (!hasAccount() || code.isEmpty()) {
        result.outcome = Outcome::Ignored;
        return result;
    }
    ConfigAccess cfg = m_session.config();
    if (finishedInstead(cfg, m_name, result))
        return result;
    IniFile& ini = cfg.ini();
    // The stored entries, not the list on screen, are what gets rewritten: an entry that is
    // no longer stored is not taken off twice, and no stored entry is lost.
    QStringList stored = accounttotal::entries(ini, m_name);
    const qsizetype index = stored.indexOf(code);
    if (index < 0) {
        result.outcome = Outcome::Ignored;
        cfg.commit();
        setCurrent(m_name, ini);
        return result;
    }
    stored.removeAt(index);
    returnStock(ini, code);
    // From now on the account is stored in the order the list shows it.
    sortEntries(stored);
    writeEntries(ini, m_name, stored);
    cfg.commit();
    setCurrent(m_name, ini);
    m_storedNames.append(m_name);
    return result;
}

// ---- checkout ---------------------------------------------------------------------------------

AccountBook::Result AccountBook::pay(const QString& name, QStringList& gifts,
                                     const QDateTime& now) {
    const StoredAnnouncement announce(*this);
    using namespace keys;
    Result result;
    // "--" is the accounts screen's "no account selected": paying it would record a sale
    // that never happened.
    if (name == noAccount() || name.trimmed().isEmpty()) {
        result.outcome = Outcome::NoClientSelected;
        result.message = NoClientSelected;
        return result;
    }
    try {
        ConfigAccess cfg = m_session.config();
        Mark mark = markOf(cfg.ini(), name);
        if (!mark.isSet()) {
            // The account is marked with the number it is about to be recorded as, and stored
            // as it is paid: its entries in list order, then the gifts, which leave the stock
            // now. Everything after this commit can be finished from the file alone.
            IniFile& ini = cfg.ini();
            const int day = currentDay(ini);
            mark = Mark{day, recorder().nextNumber(day)};
            QStringList paid = accounttotal::entries(ini, name);
            sortEntries(paid);
            for (const QString& gift : std::as_const(gifts))
                bookSale(ini, gift, day);
            paid += gifts;
            writeEntries(ini, name, paid);
            const QString sec = section::client(name);
            ini.writeInteger(sec, payment::PaidDay, mark.day);
            ini.writeInteger(sec, payment::PaidAccount, mark.number);
            cfg.commit();
            gifts.clear();
            if (sameName(m_name, name))
                setCurrent(m_name, ini);
            m_storedNames.append(name);
            step("marked");
        }
        gifts.clear(); // a retry pays what was marked; gifts pressed since are not given
        finishPayment(cfg, name, mark, now, result);
    } catch (...) {
        setCurrentFromDisk();
        throw;
    }
    result.announcements.append(QStringLiteral("Zaplaceno."));
    return result;
}

AccountBook::Result AccountBook::transfer(const QString& source, const SplitOrder& split,
                                          const QString& target) {
    const StoredAnnouncement announce(*this);
    Result result;
    if (target.trimmed().isEmpty()) {
        result.outcome = Outcome::Ignored;
        return result;
    }
    try {
        ConfigAccess cfg = m_session.config();
        if (finishedInstead(cfg, source, result))
            return result; // the split goes with the paid account
        const QString clientsFile = m_session.dataDir().clientsFile();
        QStringList clients = QFileInfo::exists(clientsFile) ? loadClients() : QStringList{};
        const QString account = resolveName(clients, target);
        if (!sameName(account, source)) {
            Result finished;
            if (finishedInstead(cfg, account, finished)) {
                result.finishedPayment = finished.finishedPayment;
                clients = loadClients();
            }
        }

        IniFile& ini = cfg.ini();
        const int day = currentDay(ini);
        QStringList kept = accounttotal::entries(ini, source);
        QStringList moved;
        for (const SplitEntry& entry : split.moved) {
            if (entry.gift) {
                bookSale(ini, entry.code, day);
                moved.append(entry.code);
            } else if (const qsizetype i = kept.indexOf(entry.code); i >= 0) {
                // An entry taken off the account meanwhile is not moved.
                kept.removeAt(i);
                moved.append(entry.code);
            }
        }
        for (const QString& gift : split.keptGifts)
            bookSale(ini, gift, day);
        sortEntries(kept);
        writeEntries(ini, source, kept + split.keptGifts);
        for (const QString& code : std::as_const(moved))
            appendEntry(ini, account, code);

        // The name is listed before its entries are stored, so that no stored entry ever
        // belongs to an account nobody lists.
        if (!clients.contains(account)) {
            clients.append(account);
            saveClients(clients);
            step("listed");
        }
        cfg.commit();
        setCurrent(account, ini);
        m_storedNames.append(source);
        m_storedNames.append(account);
        result.announcements.append(QStringLiteral("Vybrán host jménem ") + account);
    } catch (...) {
        setCurrentFromDisk();
        throw;
    }
    return result;
}

// ---- product codes ----------------------------------------------------------------------------

QStringList AccountBook::renameCode(const QString& from, const QString& to,
                                    const std::function<bool(IniFile& config)>& change) {
    const StoredAnnouncement announce(*this);
    QStringList renamed;
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    if (change && !change(ini)) {
        cfg.commit(); // brings the file back into its due form; writes nothing otherwise
        return renamed;
    }
    const QString prefix = keys::section::client(QString());
    const QString folded = from.toCaseFolded();
    for (const QString& section : ini.sectionNames()) {
        if (!section.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const int n =
            accounttotal::boundedCount(ini, section, ini.readInteger(section, keys::Items, 0));
        bool changed = false;
        for (int i = 1; i <= n; ++i) {
            const QString key = keys::entry(i);
            if (ini.readString(section, key, {}).toCaseFolded() == folded) {
                ini.writeString(section, key, to);
                changed = true;
            }
        }
        if (changed)
            renamed.append(section.mid(prefix.size()));
    }
    cfg.commit();
    for (const QString& name : std::as_const(renamed)) {
        if (sameName(name, m_name))
            setCurrent(m_name, ini);
        m_storedNames.append(name);
    }
    return renamed;
}
