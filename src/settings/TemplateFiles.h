#pragma once
// The receipt templates the settings' template editor may open and save: files ending in
// ".tpl" in the Templates folder of the data directory or below it. A path is judged by where
// it really leads, symbolic links followed and ".." resolved, so the editor can neither read
// nor rewrite a data file, nor any file outside the data directory.

#include <QString>

class DataDir;

namespace templatefiles {

QString folder(const DataDir& dir);

// Empty when the editor may load the file at `path`; otherwise why not, for the operator.
QString openRefusal(const DataDir& dir, const QString& path);
// Empty when the editor may write its lines to `path` (an existing template, or a new file in
// the Templates folder); otherwise why not. A symbolic link is never written through.
QString saveRefusal(const DataDir& dir, const QString& path);

} // namespace templatefiles
