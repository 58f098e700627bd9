#include "DataDir.h"

#include <QDir>

DataDir::DataDir(const QString& directory) : m_prefix(directory) {
    if (!m_prefix.endsWith('/'))
        m_prefix += '/';
}

DataDir DataDir::fromWorkingDirectory() { return DataDir(QDir::currentPath()); }
