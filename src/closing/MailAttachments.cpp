/*
 * Judges one requested attachment path through a fixed order of refusals, each returning early
 * with a message for the operator. The order is: a data-file name as typed, a path that leads
 * nowhere, something that is not a regular file, a data file found by its real name or by device
 * and inode, and finally anything outside the Mirrors tree and the root report.pdf. The resolved
 * path is set before any check, so the caller attaches exactly that file. Both data-file and
 * output tests compare against the canonical data root; when that root cannot be resolved, no file
 * counts as an output.
 */
#include "MailAttachments.h"

#include "DataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The files of the data set; never an attachment, wherever a copy of one lies.
const char* const DataFiles[] = {"orvconfig.cfg", "orvclients.dat", "orvsold.dat", "security.dat",
                                 "Timers.dat",    "Diary.alm",      "diary.dat",   "report.dat",
                                 "update.dat",    "print.data",     "print.ppv"};

// Messages built here stay in Czech, as the other messages built in code.
QString czech(const char* text) {
    return QString::fromUtf8(text);
}

// stat follows symbolic links, so st describes the target; false for a missing file or a dangling
// link.
bool statFile(const QString& path, struct stat& st) {
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

// The name of the data file that `st` is, also under another name (a hard link); empty when
// it is none of them.
QString sameAsDataFile(const QString& root, const struct stat& st) {
    // A hard link shares device and inode with its data file, so a link under any name or folder
    // is caught. A data file missing from the root is simply skipped.
    for (const char* name : DataFiles) {
        struct stat data {};
        if (statFile(root + QLatin1Char('/') + QLatin1String(name), data) &&
            data.st_dev == st.st_dev && data.st_ino == st.st_ino)
            return QLatin1String(name);
    }
    return {};
}

// Matches by name alone and ignores case, so REPORT.DAT is refused in any folder.
QString dataFileNamed(const QString& fileName) {
    for (const char* name : DataFiles)
        if (fileName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QLatin1String(name);
    return {};
}

} // namespace

namespace mailattachments {

QString outputsFolder(const DataDir& dir) {
    return dir.path(QStringLiteral("Mirrors"));
}

Verdict check(const DataDir& dir, const QString& path) {
    Verdict v;
    // A relative path is taken from the data directory prefix; an absolute one is kept as it is.
    const QString absolute = QDir(dir.prefix()).absoluteFilePath(path);
    const QFileInfo info(absolute);
    v.realPath = info.canonicalFilePath(); // empty when the path leads nowhere
    const QString root = QFileInfo(dir.prefix()).canonicalFilePath();
    const QString outputs = czech("Posílat lze jen výstupy programu: složku Mirrors datového "
                                  "adresáře (i účtenky v Mirrors/Accounts) a report.pdf.");

    // Checked on the name as typed, before resolving, so a data-file name is refused even when no
    // such file exists.
    if (const QString name = dataFileNamed(info.fileName()); !name.isEmpty()) {
        v.refusal = czech("Přílohu %1 nelze odeslat: %2 je datový soubor programu. %3")
                        .arg(path, name, outputs);
        return v;
    }
    struct stat st {};
    if (v.realPath.isEmpty() || !statFile(v.realPath, st)) {
        v.refusal = czech("Přílohu %1 nelze přečíst: soubor neexistuje.").arg(path);
        return v;
    }
    if (!S_ISREG(st.st_mode)) {
        v.refusal = czech("Přílohu %1 nelze odeslat: není to soubor. %2").arg(path, outputs);
        return v;
    }
    // Added to the message only when links or ".." made the real path differ from the cleaned one
    // the operator gave.
    const QString leadsTo = v.realPath == QDir::cleanPath(absolute)
                                ? QString()
                                : czech(" (vede na %1)").arg(v.realPath);
    QString name = dataFileNamed(QFileInfo(v.realPath).fileName());
    if (name.isEmpty() && !root.isEmpty())
        name = sameAsDataFile(root, st);
    if (!name.isEmpty()) {
        v.refusal = czech("Přílohu %1 nelze odeslat: je to datový soubor programu %2%3. %4")
                        .arg(path, name, leadsTo, outputs);
        return v;
    }
    // leadsInside accepts the whole Mirrors tree; report.pdf counts only directly in the data
    // root, not in any subfolder.
    const bool isOutput =
        !root.isEmpty() && (DataDir::leadsInside(v.realPath, outputsFolder(dir)) ||
                            v.realPath == root + QStringLiteral("/report.pdf"));
    if (!isOutput) {
        v.refusal = czech("Přílohu %1 nelze odeslat: není to výstup programu%2. %3")
                        .arg(path, leadsTo, outputs);
        return v;
    }
    return v;
}

} // namespace mailattachments
