#include "DataMaintenance.h"

#include "ConfigAccess.h"
#include "FileIo.h"
#include "StoreError.h"
#include "Timers.h"
#include "UserService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString& securityFileName() {
    static const QString name = QStringLiteral("security.dat");
    return name;
}

// The files that hold secrets (passwords, the mail account's password): readable by their
// owner only, wherever they are copied.
std::optional<unsigned> privateMode(const QString& name) {
    if (name == securityFileName())
        return UserService::FileMode;
    if (name == QLatin1String("orvconfig.cfg"))
        return ConfigAccess::FileMode;
    return std::nullopt;
}

// Creates the folder with the missing folders above it, each one the owner's alone (0700): a
// backup holds the passwords and the takings. Folders that exist already are left as they are.
bool makePrivateFolder(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    for (QString level = clean; !QFileInfo::exists(level); level = QFileInfo(level).path()) {
        missing.prepend(level);
        if (level == QFileInfo(level).path())
            break;
    }
    for (const QString& level : std::as_const(missing)) {
        const QByteArray name = QFile::encodeName(level);
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        ::chmod(name.constData(), 0700); // exactly, whatever the umask
    }
    return QFileInfo(clean).isDir();
}

// Copies one file whole: to a temporary name beside the destination, then renamed over it.
void copyFile(const QString& source, const QString& destination, const QString& name) {
    // A change in place that a crash cut short is undone first: the copy gets a whole file,
    // and a rollback left beside the destination can never be applied to the new file.
    fileio::recover(source);
    fileio::recover(destination);
    const auto bytes = fileio::readIfExists(source);
    if (!bytes)
        throw StoreError(source, QStringLiteral("soubor neexistuje"));
    fileio::writeAtomically(destination, *bytes, privateMode(name));
}

// Copies the named files from one folder to another, in order, stopping at the first failure.
// Only files that exist at the source are copied unless every one is required.
DataMaintenance::Report copyFiles(const QStringList& names, const QString& from, const QString& to,
                                  bool required) {
    DataMaintenance::Report report;
    for (const QString& name : names) {
        const QString source = QDir(from).filePath(name);
        if (!required && !QFileInfo(source).isFile())
            continue;
        try {
            copyFile(source, QDir(to).filePath(name), name);
        } catch (const StoreError& e) {
            report.failedPath = e.file();
            report.reason = e.reason();
            return report;
        }
        report.copied.append(name);
    }
    return report;
}

} // namespace

DataMaintenance::DataMaintenance(const DataDir& dataDir) : m_dataDir(dataDir) {}

QStringList DataMaintenance::backupSet() {
    return {QStringLiteral("orvconfig.cfg"), QStringLiteral("orvclients.dat"),
            QStringLiteral("orvsold.dat"),   QStringLiteral("diary.dat"),
            QStringLiteral("report.dat"),    securityFileName(),
            QStringLiteral("update.dat"),    QStringLiteral("print.data"),
            QStringLiteral("print.ppv")};
}

QStringList DataMaintenance::emptyDataSet() {
    return {QStringLiteral("orvconfig.cfg"), QStringLiteral("orvclients.dat"),
            QStringLiteral("orvsold.dat")};
}

QString DataMaintenance::proposedFolder(const DataDir& dataDir, const QDate& date,
                                        const QString& clockText) {
    return dataDir.path(QStringLiteral("BackUps/")) + date.toString(QStringLiteral("d.M.yyyy")) +
           QLatin1Char(' ') + QString::number(CasToInt(clockText)) + QLatin1Char('/');
}

QString DataMaintenance::folder(const QString& text) const {
    return QDir::cleanPath(QDir(m_dataDir.prefix()).absoluteFilePath(text.trimmed()));
}

std::optional<QString> DataMaintenance::refusal(const QString& text) const {
    if (text.trimmed().isEmpty())
        return QStringLiteral(
            "Není zadána složka zálohy. Zadejte ji, nebo stiskněte \"Navrhnout cestu\".");
    if (folder(text) == QDir::cleanPath(m_dataDir.prefix()))
        return QStringLiteral(
            "Složka zálohy nesmí být datová složka programu. Zvolte jinou složku.");
    return std::nullopt;
}

bool DataMaintenance::holdsBackup(const QString& text) const {
    const QDir dir(folder(text));
    for (const QString& name : backupSet())
        if (QFileInfo(dir.filePath(name)).isFile())
            return true;
    return false;
}

DataMaintenance::Report DataMaintenance::backup(const QString& folderText) const {
    const QString target = folder(folderText);
    if (!makePrivateFolder(target)) {
        Report report;
        report.failedPath = target;
        report.reason = QStringLiteral("složku nelze vytvořit");
        return report;
    }
    return copyFiles(backupSet(), m_dataDir.prefix(), target, false);
}

DataMaintenance::Report DataMaintenance::restore(const QString& folderText, bool withUsers) const {
    QStringList files = backupSet();
    if (!withUsers)
        files.removeAll(securityFileName());
    return copyFiles(files, folder(folderText), m_dataDir.prefix(), false);
}

DataMaintenance::Report DataMaintenance::reset() const {
    return copyFiles(emptyDataSet(), m_dataDir.path(emptyDataFolder()), m_dataDir.prefix(), true);
}

QString DataMaintenance::stoppedMessage(Operation operation, const Report& report) {
    const QString done = report.copied.isEmpty() ? QStringLiteral("žádný")
                                                 : report.copied.join(QStringLiteral(", "));
    const QString where =
        report.failedPath + QStringLiteral(" (") + report.reason + QStringLiteral(").");
    switch (operation) {
    case Operation::Backup:
        return QStringLiteral("Zálohování se zastavilo u souboru ") + where +
               QStringLiteral(" Zálohováno před ním: ") + done +
               QStringLiteral(". Další soubory nebyly zálohovány.");
    case Operation::Restore:
        return QStringLiteral("Obnova ze zálohy se zastavila u souboru ") + where +
               QStringLiteral(" Obnoveno před ním: ") + done +
               QStringLiteral(". Ostatní soubory zůstaly beze změny.");
    case Operation::Reset:
        return QStringLiteral("Reset systému se zastavil u souboru ") + where +
               QStringLiteral(" Nahrazeno prázdnými daty: ") + done +
               QStringLiteral(". Ostatní soubory zůstaly beze změny. Program se nerestartuje.");
    }
    return {};
}
