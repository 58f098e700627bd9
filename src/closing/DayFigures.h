#pragma once
// The figures of the current business day: its number, the accounts settled in it and the
// takings. The main window's clock asks for them every second, so they are computed again
// only when orvconfig.cfg or orvsold.dat changed since the last time (their identity on
// disk), and of the journal only the current day's section is parsed.

#include "FileIo.h"

#include <QString>
#include <optional>
#include <utility>

class IniFile;
class Session;

class DayFigures {
public:
    struct Figures {
        int day = 1;
        int accounts = 0;   // [Day<n>] Accounts of the journal
        qint64 takings = 0; // what the day's accounts brought in
        bool operator==(const Figures&) const = default;
    };

    explicit DayFigures(const Session& session);

    // The figures as the files hold them now, without writing anything.
    Figures current();

    // The computation on loaded files: `journal` needs to hold the day's section only.
    static Figures compute(const IniFile& config, const IniFile& journal);

private:
    const Session& m_session;
    std::optional<std::pair<fileio::Identity, fileio::Identity>> m_seen;
    Figures m_figures;
};
