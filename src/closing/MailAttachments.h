#pragma once
// Which files may leave the bar as e-mail attachments: only what the program writes as its
// output (the Mirrors folder of the data directory and everything under it, the receipts of
// Mirrors/Accounts among them, and the stock and sales report report.pdf). A data file
// (passwords, the journal, the settings with the mail account) never leaves, nor anything
// outside the data directory. A path is judged by where it really leads, symbolic links
// followed and ".." resolved, at the moment it is asked about.

#include <QString>

class DataDir;

namespace mailattachments {

struct Verdict {
    // The file the path really leads to (absolute, no links); what is to be attached.
    QString realPath;
    // Empty when the file may be attached; otherwise why not, for the operator.
    QString refusal;
    bool allowed() const { return refusal.isEmpty(); }
};

// `path` may be relative: it is then taken from the data directory.
Verdict check(const DataDir& dir, const QString& path);

// The folder of the program's outputs, where the choice of an attachment starts.
QString outputsFolder(const DataDir& dir);

} // namespace mailattachments
