/*
 * Computes the current day's number, account count and takings from the config and journal.
 * current() caches the result against the on-disk identity of both files, so repeated calls
 * re-read only after either file changes.
 */
#include "DayFigures.h"

#include "ConfigAccess.h"
#include "FileIo.h"
#include "Journal.h"
#include "Keys.h"
#include "Session.h"

DayFigures::DayFigures(const Session& session) : m_session(session) {}

DayFigures::Figures DayFigures::compute(const IniFile& config, const IniFile& journal) {
    Figures figures;
    figures.day = Journal::currentDay(config);
    figures.accounts = journal.readInteger(keys::section::day(figures.day), keys::Accounts, 0);
    figures.takings = Journal::dayTakings(journal, config, figures.day);
    return figures;
}

DayFigures::Figures DayFigures::current() {
    const DataDir& dir = m_session.dataDir();
    // On the first call m_seen is empty, so the figures are always computed. Later, a change in
    // either file's identity triggers a recompute.
    const std::pair seen{fileio::identityOf(dir.configFile()),
                         fileio::identityOf(dir.journalFile())};
    if (m_seen == seen)
        return m_figures;
    const ConfigAccess cfg = m_session.config();
    const IniFile journal(dir.journalFile());
    m_figures = compute(cfg.ini(), journal);
    // Nothing is written: in encoded form the file stays as it is until the next operation.
    m_seen = seen;
    return m_figures;
}
