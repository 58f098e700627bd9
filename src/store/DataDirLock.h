#pragma once
// One running copy of the program per data directory. Two copies writing the same files would
// lose each other's sales, so a copy holds an exclusive lock on ".orvana.lock" in the data
// directory for as long as it runs. The kernel lets go of it when the process ends in any way
// (a crash or a kill included), so a lock is never left behind.
//
// A copy that is ending (the restart after the reset) says so in the lock file; a copy that
// starts meanwhile waits for it to let go instead of refusing to start.

#include <QString>

class DataDirLock {
public:
    // How long a starting copy waits for an ending one.
    static constexpr int EndingWaitMs = 30000;

    explicit DataDirLock(const QString& directory);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock. While another copy holds it and has announced that it is ending, waits up
    // to `endingWaitMs` for it to let go. False when another copy holds it. A data directory
    // where the lock file can be neither created nor opened (a read-only folder) is not locked:
    // nothing can be written there by any copy, so true.
    bool acquire(int endingWaitMs = EndingWaitMs);
    bool isHeld() const { return m_fd >= 0; }
    void release();

    // Written into the lock file for a copy that starts while this one ends.
    void announceEnding();

    // The process id the holder wrote into the lock file (0 when unknown), and whether it
    // announced its end.
    qint64 holderPid() const;
    bool holderIsEnding() const;

    QString filePath() const { return m_path; }

private:
    void writeState(bool ending);

    QString m_path;
    int m_fd = -1;
};
