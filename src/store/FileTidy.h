#pragma once
// What a crash leaves among the data files, found and set right at start-up. A whole-file
// write goes through a temporary file beside its target (".<name>.<random>.orvtmp"); a kill
// before its rename leaves that file behind. A change in place leaves its rollback file
// (".<name>.rollback"), the record of what to put back.

#include <QString>
#include <QStringList>

namespace fileio {

struct Tidied {
    QStringList recovered; // files whose interrupted change in place was undone
    QStringList removed;   // temporary files of interrupted writes, deleted
};

// Start-up, before any file of the folder is read: every interrupted change in place is undone
// (its rollback file is applied, never merely deleted), and the temporary files this program's
// interrupted writes left behind are removed. Nothing else in the folder is touched.
// StoreError when an interrupted change cannot be undone.
Tidied tidyFolder(const QString& folder);

// True for a name that only a write of this program makes: ".<name>.<random>.orvtmp", or the
// shorter ".<name>.<random>" of earlier versions for the data files they wrote.
bool isTemporaryName(const QString& fileName);

} // namespace fileio
