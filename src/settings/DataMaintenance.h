#pragma once
// Backup, restore and the reset to the empty data set: plain copies of the data files, no
// archive. Every file is copied whole to a temporary name beside its destination and then
// renamed over it, so a destination is either the old file or the new one, never half of
// each. An operation stops at the first file that fails; the files copied before it stay
// copied and the ones after it are not touched.

#include "DataDir.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class DataMaintenance {
public:
    enum class Operation { Backup, Restore, Reset };

    // What an operation did: the files it copied, in order, and the file (or folder) that
    // stopped it with the reason.
    struct Report {
        QStringList copied;
        QString failedPath;
        QString reason;
        bool complete() const { return failedPath.isEmpty(); }
    };

    explicit DataMaintenance(const DataDir& dataDir);

    // The files of a backup, in the order they are copied.
    static QStringList backupSet();
    // The empty data set's folder and the files a reset copies from it.
    static QString emptyDataFolder() { return QStringLiteral("Help/NoData/"); }
    static QStringList emptyDataSet();

    // The folder "Navrhnout cestu" proposes: BackUps/<date> <seconds since midnight>/ in the
    // data directory, the seconds read from the clock text ("12:34:56" gives 45296, a text of
    // another shape 0).
    static QString proposedFolder(const DataDir& dataDir, const QDate& date,
                                  const QString& clockText);

    // The folder a folder text stands for: relative texts are under the data directory; a
    // trailing '/' makes no difference.
    QString folder(const QString& text) const;
    // Why a folder text cannot be used for a backup or restore (nothing given, the data
    // directory itself); nothing when it can.
    std::optional<QString> refusal(const QString& text) const;
    // True when the folder holds at least one file of the backup set.
    bool holdsBackup(const QString& text) const;

    // Copies every file of the set that exists in the data directory into the folder, which
    // is created with its parents when missing, each new folder its owner's alone (0700).
    // security.dat and orvconfig.cfg are 0600 wherever they are copied.
    Report backup(const QString& folderText) const;
    // Copies every file of the set found in the folder over the data directory's file; the
    // users and passwords (security.dat) only `withUsers`, which is for ADMIN alone: an old
    // backup would bring back whatever password it was made with.
    Report restore(const QString& folderText, bool withUsers) const;
    // Copies the empty data set over orvconfig.cfg, orvclients.dat and orvsold.dat. A file
    // missing from the set stops it. Users, passwords, tariffs and templates stay.
    Report reset() const;

    // The message of an operation that stopped at a file: which file, why, and what was and
    // was not copied.
    static QString stoppedMessage(Operation operation, const Report& report);

private:
    DataDir m_dataDir;
};
