#include "DayFigures.h"

#include "ConfigAccess.h"
#include "Journal.h"
#include "Keys.h"
#include "Session.h"

#include <QFile>
#include <sys/stat.h>

DayFigures::DayFigures(const Session& session) : m_session(session) {}

DayFigures::Identity DayFigures::identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return Identity{true, qint64(st.st_size),
                    qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                    quint64(st.st_ino)};
}

DayFigures::Figures DayFigures::compute(const IniFile& config, const IniFile& journal) {
    Figures figures;
    figures.day = Journal::currentDay(config);
    const Journal::Day day = Journal::readDay(journal, figures.day, {});
    figures.accounts = journal.readInteger(keys::section::day(figures.day), keys::Accounts, 0);
    for (const Journal::Account& account : day.accounts)
        figures.takings += Journal::accountValue(config, account);
    return figures;
}

DayFigures::Figures DayFigures::current() {
    const DataDir& dir = m_session.dataDir();
    const std::pair<Identity, Identity> seen{identityOf(dir.configFile()),
                                             identityOf(dir.journalFile())};
    if (m_seen == seen)
        return m_figures;
    ConfigAccess cfg = m_session.config();
    const int day = Journal::currentDay(cfg.ini());
    const IniFile journal = IniFile::loadSection(dir.journalFile(), keys::section::day(day));
    m_figures = compute(cfg.ini(), journal);
    // Nothing is written: in encoded form the file stays as it is until the next operation.
    m_seen = seen;
    return m_figures;
}
