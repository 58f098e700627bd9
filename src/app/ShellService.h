#pragma once
// What the main window computes from the data files: the counters of open accounts and the
// settings loaded at start-up.

#include "Session.h"

#include <QString>

namespace shell {

struct OpenAccounts {
    int guests = 0;   // open accounts listed in orvclients.dat (one name spelt twice counts once)
    qint64 total = 0; // sum of the totals of all open accounts
};

// The open-total step: orvclients.dat (a missing file is a StoreError) and the account totals
// from orvconfig.cfg, in one access.
OpenAccounts openAccounts(const Session& session);

// Reads the stored settings into the session: [Global] of orvconfig.cfg (speech, encoding,
// backup, update check, taxes, tax and currency names, receipt printing) and the admin-only
// switches from security.dat.
void loadSettings(Session& session);

// The form orvconfig.cfg is left in by the start-up.
enum class ConfigForm {
    AsSet,              // encoded when automatic encoding is on, else plain (or no file)
    UnmarkedStaysPlain, // automatic encoding is on, but without the marker the file stays plain
};

// Start-up handling of the data file's form: a file left encoded by an earlier run is decoded,
// the settings are read, and the file is encoded again if automatic encoding is on. A file
// without the [Global] EncodeTest=OK marker is never encoded: encoded, it could not be told
// from a plain one again.
ConfigForm loadSettingsAtStartup(Session& session);
// What the user is told, once at start-up, when automatic encoding is on for such a file.
QString unmarkedFileNotice();

// Start-up, before any data file is read: what a crash of an earlier run left in the data
// directory and the program's folders in it is set right (fileio::tidyFolder). Returns the
// temporary files removed.
QStringList tidyDataDirectory(const DataDir& dataDir);

// Why a copy started on a data directory that another running copy uses ends at once.
QString dataDirInUseMessage(const QString& directory, qint64 holderPid);

// What the user is told at start-up when orvconfig.cfg holds bytes but not one of its sections
// ([Global], [Catalog], [Client_…] …) can be read from it, as it stands or deciphered (a damaged
// file, or one encoded with another key); empty when the file is missing, empty or readable. The
// program then goes on with defaults, and what the file held stays in it, ahead of anything written
// later.
QString unreadableConfigNotice(const Session& session);

// [Global] Lng (default "English").
QString storedLanguage(const Session& session);
void storeLanguage(const Session& session, const QString& language);

} // namespace shell
