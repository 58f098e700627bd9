#include "GuestAccounts.h"

#include "AccountTotal.h"
#include "ConfigAccess.h"
#include "Keys.h"
#include "LineList.h"
#include "Session.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString NotEnoughItems = QStringLiteral("NotEnoughItems");
const QString NoClientSelected = QStringLiteral("NoClientSelected");
const QString ZboziNeexistuje = QStringLiteral("ZboziNeexistuje");

void addToCount(IniFile& config, const QString& code, int delta) {
    const QString key = keys::catalog::count(code);
    config.writeInteger(keys::section::Catalog, key, config.readInteger(keys::section::Catalog, key, 0) + delta);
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

} // namespace

GuestAccounts::GuestAccounts(const Session& session) : m_session(session) {}

QStringList GuestAccounts::hostCaptions(const IniFile& config) {
    QStringList captions;
    for (int n = 1; n <= HostButtons; ++n)
        captions.append(config.readString(keys::section::Global, keys::global::host(n), noAccount()));
    return captions;
}

QStringList GuestAccounts::hostCaptions() const {
    ConfigAccess cfg = m_session.config();
    QStringList captions = hostCaptions(cfg.ini());
    cfg.commit();
    return captions;
}

bool GuestAccounts::hasOpenAccounts() const {
    const QString path = m_session.dataDir().clientsFile();
    return QFileInfo::exists(path) && !linelist::load(path).isEmpty();
}

void GuestAccounts::sortEntries(QStringList& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

void GuestAccounts::loadEntries(const IniFile& config) {
    m_entries = accounttotal::entries(config, m_name);
    sortEntries(m_entries);
}

void GuestAccounts::recalculate(const IniFile& config) {
    m_total = accounttotal::total(config, m_entries);
    m_totalText = m_entries.isEmpty() ? QStringLiteral("0.00") : QString::number(m_total);
}

void GuestAccounts::appendEntry(IniFile& config, const QString& account, const QString& code) {
    const QString section = keys::section::client(account);
    const int i = config.readInteger(section, keys::Items, 0);
    config.writeInteger(section, keys::Items, i + 1);
    config.writeString(section, keys::entry(i + 1), code);
}

GuestAccounts::OpenResult GuestAccounts::NovyUcet(const QString& name) {
    const QString clientsFile = m_session.dataDir().clientsFile();
    QStringList clients = linelist::load(clientsFile);
    if (!clients.contains(name, Qt::CaseSensitive))
        clients.append(name);
    linelist::save(clientsFile, clients);

    OpenResult result;
    m_name = name;
    ConfigAccess cfg = m_session.config();
    if (m_split.on) {
        // Stock and sold quantities were counted when the entries first went on an account.
        for (const QString& code : std::as_const(m_split.entries))
            appendEntry(cfg.ini(), name, code);
        result.takenOver = m_split.entries;
    }
    // The list shows every stored entry of the account, also when the split ticket was added
    // to an account that already had entries.
    loadEntries(cfg.ini());
    recalculate(cfg.ini());
    cfg.commit();
    if (m_split.on)
        m_split.clear(); // taken over exactly once
    result.announcements.append(QStringLiteral("Vybrán host jménem ") + name);
    return result;
}

void GuestAccounts::selectAccount(const QString& name) {
    m_name = name;
    ConfigAccess cfg = m_session.config();
    loadEntries(cfg.ini());
    recalculate(cfg.ini());
    cfg.commit();
}

void GuestAccounts::PrepocitatUcet() {
    ConfigAccess cfg = m_session.config();
    recalculate(cfg.ini());
    cfg.commit();
}

GuestAccounts::AddResult GuestAccounts::PridatZboziDoKosiku(const QString& code) {
    using namespace keys;
    AddResult result;
    if (!hasAccount()) {
        result.outcome = AddResult::Outcome::NoClientSelected;
        result.message = NoClientSelected;
        result.announcements.append(QStringLiteral("Není vybrán host. Zvolte prosím hosta."));
        return result;
    }

    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    int count = ini.readInteger(section::Catalog, catalog::count(code), 0);
    const bool special = ini.readBool(section::Catalog, catalog::isSpecial(code), false);
    const bool ticket = ini.readBool(section::Catalog, catalog::printBon(code), false);
    const int day = ini.readInteger(section::Global, global::Days, 1);
    if (special)
        count = 1; // a set is never refused: its stock lives on the components

    if (count <= 0) {
        // Nothing went on the account, so the kitchen gets no ticket for it either.
        result.outcome = AddResult::Outcome::NotEnoughItems;
        result.message = NotEnoughItems;
        cfg.commit();
        return result;
    }

    if (special) {
        appendEntry(ini, m_name, code);
        // No check here: a component's stock may go below 0.
        for (const QString& component : stockComponents(ini, code)) {
            addToCount(ini, component, -1);
            addToSold(ini, day, component);
        }
    } else {
        ini.writeInteger(section::Catalog, catalog::countLower(code), count - 1);
        addToSold(ini, day, code);
        appendEntry(ini, m_name, code);
        result.announcements.append(ini.readString(section::Catalog, catalog::speech(code), code) +
                                    QLatin1Char('.'));
    }
    loadEntries(ini);
    recalculate(ini);
    cfg.commit();
    result.kitchenTicket = ticket;
    return result;
}

GuestAccounts::BarcodeResult GuestAccounts::barcodeEntry(const QString& code) {
    using namespace keys;
    BarcodeResult result;
    // Enter in an empty field scanned nothing: no stock message for a code nobody typed.
    if (code.isEmpty())
        return result;
    if (!hasAccount()) {
        result.outcome = BarcodeResult::Outcome::NoClientSelected;
        result.message = NoClientSelected;
        return result;
    }

    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    // Every scanned item is taken as an ordinary one: its own count, no sold quantity.
    const int count = ini.readInteger(section::Catalog, catalog::count(code), 0);
    if (count <= 0) {
        result.outcome = BarcodeResult::Outcome::NotEnoughItems;
        result.message = NotEnoughItems;
    } else if (const QString name = ini.readString(section::Catalog, catalog::name(code), {}); name.isEmpty()) {
        result.outcome = BarcodeResult::Outcome::ItemDoesNotExist;
        result.message = ZboziNeexistuje;
    } else {
        ini.writeInteger(section::Catalog, catalog::countLower(code), count - 1);
        appendEntry(ini, m_name, code);
        result.outcome = BarcodeResult::Outcome::Added;
        result.firstButtonCaption = name + QStringLiteral(" (") +
                                    QString::number(ini.readInteger(section::Catalog, catalog::count(code), 0)) +
                                    QLatin1Char(')');
        loadEntries(ini);
    }
    recalculate(ini);
    cfg.commit();
    return result;
}

bool GuestAccounts::removeEntry(const QString& code) {
    using namespace keys;
    if (!hasAccount() || code.isEmpty())
        return false;

    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    // The stored entries, not the list on screen, are what gets rewritten: an entry that is
    // no longer stored is not taken off twice, and no stored entry is lost.
    QStringList stored = accounttotal::entries(ini, m_name);
    const qsizetype index = stored.indexOf(code);
    if (index >= 0) {
        stored.removeAt(index);
        if (!m_split.on) {
            if (ini.readBool(section::Catalog, catalog::isSpecial(code), false)) {
                for (const QString& component : stockComponents(ini, code))
                    addToCount(ini, component, +1);
            } else {
                addToCount(ini, code, +1);
            }
        }
        // From now on the account is stored in the order the list shows it.
        sortEntries(stored);
        const QString account = section::client(m_name);
        ini.eraseSection(account);
        ini.writeInteger(account, Items, int(stored.size()));
        for (int i = 1; i <= stored.size(); ++i)
            ini.writeString(account, entry(i), stored[i - 1]);
    }
    loadEntries(ini);
    recalculate(ini);
    cfg.commit();
    return index >= 0;
}

void GuestAccounts::accountPaid() {
    m_name = noAccount();
    m_entries.clear();
    m_total = 0;
    m_totalText = QStringLiteral("0");
}
