/*
 * Keeps two entry lists for the pay screen, the account's list and the split ticket list, and
 * moves one entry at a time between them; each move returns a Step with its announcements, an
 * optional message and whether anything changed. newTicket rewrites the account's config section
 * with the entries it keeps and hands the split entries to a PendingSplit, remembering their
 * source account in m_pendingSource. giveBack later appends any entries that were not taken over
 * to that source's section. It runs first inside newTicket, so an earlier batch still waiting is
 * never overwritten by a new one.
 */
#include "Split.h"

#include "ConfigAccess.h"
#include "Keys.h"
#include "LineList.h"
#include "PendingSplit.h"
#include "Session.h"

#include <QFileInfo>
#include <utility>

// m_pendingSource is left alone, so a split still waiting from an earlier newTicket survives
// reopening the pay screen.
void SplitTicket::open(const QStringList& entries) {
    m_main = entries;
    m_split.clear();
    m_on = false;
}

void SplitTicket::drop() {
    m_main.clear();
    m_split.clear();
    m_on = false;
}

void SplitTicket::appendToMain(const QString& code) { m_main.append(code); }

SplitTicket::Step SplitTicket::moveRight(int index) {
    // An out-of-range index, including -1 for no selection, returns this default Step: changed
    // false and no texts.
    Step step;
    if (index < 0 || index >= m_main.size())
        return step;
    // Refusing to move the only entry keeps the account from being emptied; changed stays false,
    // so the caller does not recount.
    if (m_main.size() == 1) {
        step.announcements.append(QStringLiteral(
            "Ale no tak? Pročpak to děláte? Přesouvat jedinou položku na nový lístek je přeci nesmysl."));
        step.message = QStringLiteral("Poslední položku nemá smysl přesunout, ponechejte lístek původní.");
        return step;
    }
    // The announcement is made only on the first move of a split, because m_on is set just after
    // this check.
    if (!m_on)
        step.announcements.append(QStringLiteral("Bylo vytvořeno rozdělení lístku."));
    m_on = true;
    // Example: with main [a, b, c], index 1 leaves main [a, c] and appends b to the end of the
    // split list.
    m_split.append(m_main.takeAt(index));
    step.changed = true;
    return step;
}

SplitTicket::Step SplitTicket::moveLeft(int index) {
    Step step;
    if (index < 0 || index >= m_split.size())
        return step;
    // Moving back the single remaining entry empties the split list, so split mode ends and the
    // message says the bill was not split.
    if (m_split.size() == 1) {
        m_on = false;
        step.message = QStringLiteral("Účet tedy nebyl rozdělen.");
    } else {
        m_on = true;
    }
    // The entry goes to the end of the account's list, not back to its former place.
    m_main.append(m_split.takeAt(index));
    step.changed = true;
    return step;
}

SplitTicket::Step SplitTicket::newTicket(const Session& session, const QString& account, PendingSplit& pending) {
    Step step;
    if (m_split.isEmpty())
        return step;
    // Entries still waiting from an earlier split are not overwritten: they go home first,
    // and when home is this account they stay with the entries it keeps now.
    const QString earlierSource = m_pendingSource;
    // The source is read before giveBack because giveBack clears m_pendingSource.
    const QStringList returned = giveBack(session, pending);
    // giveBack writes the returned entries into this very section, and eraseSection below would
    // wipe them, so they are kept in m_main and rewritten with the rest.
    if (earlierSource == account)
        m_main.append(returned);

    const QString sec = keys::section::client(account);
    ConfigAccess cfg = session.config();
    // The section is erased first so that no entry keys beyond the new count remain. Example: 5
    // entries with 2 moved leaves Items=3 and keys 1 to 3.
    cfg->eraseSection(sec);
    cfg->writeInteger(sec, keys::Items, int(m_main.size()));
    // Entry keys are 1-based while the list is 0-based.
    for (int i = 1; i <= m_main.size(); ++i)
        cfg->writeString(sec, keys::entry(i), m_main[i - 1]);
    cfg.commit();

    pending.start(m_split);
    m_pendingSource = account;
    m_split.clear();
    m_on = false;
    step.changed = true;
    step.announcements.append(newTicketAnnouncement());
    return step;
}

QStringList SplitTicket::giveBack(const Session& session, PendingSplit& pending) {
    // The source is cleared whatever happens next, so a second call returns nothing even while
    // pending is still on.
    const QString source = std::exchange(m_pendingSource, QString());
    // Nothing is given back when no source was recorded here or when another account already took
    // the entries over, which leaves pending.on false.
    if (source.isEmpty() || !pending.on)
        return {};
    const QStringList entries = pending.entries;

    // The name first: an account listed in orvclients.dat is an open account whatever its
    // section holds, so the entries below never land in a section nobody lists.
    const QString clientsFile = session.dataDir().clientsFile();
    // A missing clients file counts as an empty list, and the source name is then written as its
    // only line.
    QStringList clients = QFileInfo::exists(clientsFile) ? linelist::load(clientsFile) : QStringList{};
    if (!clients.contains(source)) {
        clients.append(source);
        linelist::save(clientsFile, clients);
    }

    const QString sec = keys::section::client(source);
    ConfigAccess cfg = session.config();
    for (const QString& code : entries) {
        // Items is read again for each entry, so each entry lands after the current last one.
        // Example: with Items 3, two entries become keys 4 and 5, and Items ends at 5.
        const int i = cfg->readInteger(sec, keys::Items, 0);
        cfg->writeInteger(sec, keys::Items, i + 1);
        cfg->writeString(sec, keys::entry(i + 1), code);
    }
    cfg.commit();
    // pending is cleared only after the commit, so failed writes leave the entries pending.
    pending.clear();
    return entries;
}
