/*
 * Builds every data path from one folder prefix that always ends in '/', and checks whether a path
 * stays inside a folder.
 */
#include "DataDir.h"

#include <QDir>
#include <QFileInfo>

DataDir::DataDir(const QString& directory) : m_prefix(directory) {
    if (!m_prefix.endsWith('/'))
        m_prefix += '/';
}

DataDir DataDir::fromWorkingDirectory() {
    return DataDir(QDir::currentPath());
}

bool DataDir::isInside(const QString& path, const QString& folder) {
    const QFileInfo file(path);
    if (path.isEmpty() || file.isSymLink())
        return false;
    // Only the parent folder is resolved, so a file not yet created can still be checked.
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (parent.isEmpty() || root.isEmpty())
        return false;
    // The added '/' keeps a sibling such as "/data2" from passing as inside "/data".
    return parent == root || parent.startsWith(root + QLatin1Char('/'));
}

bool DataDir::leadsInside(const QString& path, const QString& folder) {
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !real.isEmpty() && !root.isEmpty() && real.startsWith(root + QLatin1Char('/'));
}
