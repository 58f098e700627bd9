#pragma once
// The data directory: the working directory at start-up. Every data path is the prefix
// (ending in '/') followed by a file name or a relative path such as "Templates/default.tpl".

#include <QString>

class DataDir {
public:
    DataDir() = default;
    explicit DataDir(const QString& directory);
    // The process's working directory, read once.
    static DataDir fromWorkingDirectory();

    const QString& prefix() const { return m_prefix; }
    QString path(const QString& relative) const { return m_prefix + relative; }

    QString configFile() const { return path(QStringLiteral("orvconfig.cfg")); }
    QString clientsFile() const { return path(QStringLiteral("orvclients.dat")); }
    QString journalFile() const { return path(QStringLiteral("orvsold.dat")); }
    QString securityFile() const { return path(QStringLiteral("security.dat")); }
    QString timersFile() const { return path(QStringLiteral("Timers.dat")); }
    QString reportFile() const { return path(QStringLiteral("report.dat")); }
    QString diaryFile() const { return path(QStringLiteral("diary.dat")); }
    QString templateFile() const { return path(QStringLiteral("Templates/default.tpl")); }

    // For writing: true when `path` names a file in `folder` or below it once symbolic links
    // and ".." are resolved. A path that is itself a symbolic link is not inside: it could
    // lead anywhere.
    static bool isInside(const QString& path, const QString& folder);
    // For reading: true when the existing file `path` really is (links followed, ".."
    // resolved) in `folder` or below it.
    static bool leadsInside(const QString& path, const QString& folder);

private:
    QString m_prefix;
};
