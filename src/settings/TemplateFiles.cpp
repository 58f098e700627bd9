/*
 * Decides whether the template editor may open or save a path, returning an operator message or an
 * empty text. Both functions first resolve the path against the data directory's prefix. Opening
 * judges the canonical target, with links followed and ".." removed. Saving judges the literal
 * path, because the file may not exist yet, and refuses a link outright.
 */
#include "TemplateFiles.h"

#include "DataDir.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Suffix = QStringLiteral(".tpl");

QString onlyTemplates() {
    return QStringLiteral("Šablony účtenek jsou jen soubory %1 ve složce Templates datového "
                          "adresáře.")
        .arg(Suffix);
}

} // namespace

namespace templatefiles {

QString folder(const DataDir& dir) {
    return dir.path(QStringLiteral("Templates"));
}

QString openRefusal(const DataDir& dir, const QString& path) {
    // A relative path is taken against the data directory prefix.
    const QFileInfo info(QDir(dir.prefix()).absoluteFilePath(path));
    // canonicalFilePath() is empty when the file, or the target of a link to it, does not exist.
    const QString real = info.canonicalFilePath();
    const QString why = QStringLiteral("Šablonu %1 nelze otevřít: ").arg(path);
    if (real.isEmpty() || !QFileInfo(real).isFile())
        return why + QStringLiteral("soubor neexistuje.");
    if (!DataDir::leadsInside(real, folder(dir)) || !real.endsWith(Suffix, Qt::CaseInsensitive))
        return why +
               (real == info.absoluteFilePath() ? QString()
                                                : QStringLiteral("vede na %1. ").arg(real)) +
               onlyTemplates();
    return {};
}

QString saveRefusal(const DataDir& dir, const QString& path) {
    const QFileInfo info(QDir(dir.prefix()).absoluteFilePath(path));
    const QString why = QStringLiteral("Šablonu nelze uložit do %1: ").arg(path);
    if (info.isSymLink())
        return why + QStringLiteral("je to symbolický odkaz. ") + onlyTemplates();
    // The parent folder must already exist; its canonical path is empty when it does not.
    if (QFileInfo(info.absolutePath()).canonicalFilePath().isEmpty())
        return why + QStringLiteral("složka neexistuje.");
    if (!DataDir::isInside(info.absoluteFilePath(), folder(dir)) ||
        !info.fileName().endsWith(Suffix, Qt::CaseInsensitive) || info.fileName() == Suffix)
        return why + onlyTemplates();
    if (info.exists() && !info.isFile())
        return why + QStringLiteral("není to soubor.");
    return {};
}

} // namespace templatefiles
