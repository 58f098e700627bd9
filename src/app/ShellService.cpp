/*
 * Holds the main window's start-up and counter logic over the data files. Each function opens its
 * own ConfigAccess and commits it before returning. loadSettingsAtStartup first recovers the
 * config file and reads it with encoding off. It then encodes the file only when the loaded
 * settings ask for that. tidyDataDirectory, unreadableConfigNotice and dataDirInUseMessage only
 * build lists or texts that the caller acts on.
 */
#include "ShellService.h"

#include "AccountTotal.h"
#include "EncodedForm.h"
#include "FileIo.h"
#include "FileTidy.h"
#include "IniFile.h"
#include "Keys.h"
#include "LineList.h"
#include "SettingsFile.h"
#include "UserService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace shell {

OpenAccounts openAccounts(const Session& session) {
    OpenAccounts result;
    // Names that differ only in letter case or blanks around them share one section: they
    // are one account and are counted once.
    QSet<QString> seen;
    // One access serves every account total, and it is committed once after the loop.
    ConfigAccess cfg = session.config();
    for (const QString& name : linelist::load(session.dataDir().clientsFile())) {
        // For example, " Table 1" and "table 1" fold to the same key. Only the first spelling in
        // the file is counted, and its entries are read by that spelling.
        const QString folded = name.trimmed().toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        ++result.guests;
        result.total += accounttotal::total(cfg.ini(), accounttotal::entries(cfg.ini(), name));
    }
    cfg.commit();
    return result;
}

void loadSettings(Session& session) {
    Settings s;
    {
        ConfigAccess cfg = session.config();
        s = SettingsFile::readSessionSettings(cfg.ini(), session.settings());
        cfg.commit();
    }
    session.setAdminSwitches(UserService(session).loadAdminSwitches());
    session.setSettings(s);
}

ConfigForm loadSettingsAtStartup(Session& session) {
    const QString path = session.dataDir().configFile();
    // Read the plain file with encoding off, so nothing is encoded before the settings are known.
    ConfigAccess::recoverAtStartup(path);
    Settings s = session.settings();
    // Encoding is forced off while the settings load. The value read from the file then replaces
    // it.
    s.autoEncoding = false;
    session.setSettings(s);
    loadSettings(session);
    // Encoding is attempted only when the loaded settings turn it on, the file exists and it is
    // not already encoded. If zakodovat returns false, the caller is told the file stayed plain.
    if (session.settings().autoEncoding && QFile::exists(path) &&
        !ConfigAccess(path, true).foundEncoded() && !zakodovat(path))
        return ConfigForm::UnmarkedStaysPlain;
    return ConfigForm::AsSet;
}

QString unmarkedFileNotice() {
    return QStringLiteral(
        "Automatické kódování je zapnuto (AutoEncoding=1), ale v souboru orvconfig.cfg chybí "
        "značka EncodeTest=OK v sekci [Global]. Soubor proto zůstává nezakódovaný a čitelný: "
        "bez značky by program zakódovaný soubor nepoznal a nemohl jej znovu přečíst. Má-li "
        "být soubor kódován, doplňte do sekce [Global] řádek EncodeTest=OK.");
}

QStringList tidyDataDirectory(const DataDir& dataDir) {
    // Each fixed subfolder is added whether or not it exists. Missing ones are skipped below.
    QStringList folders{dataDir.prefix()};
    for (const char* sub : {"Templates", "Mirrors", "Mirrors/Accounts", "Help/NoData"})
        folders.append(dataDir.path(QLatin1String(sub)));
    // Backups made by the clock or by hand into the program's own backup folder.
    const QDir backups(dataDir.path(QStringLiteral("BackUps")));
    // Hidden backup folders are included as well. Only direct subfolders are listed, not deeper
    // levels.
    for (const QString& sub : backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        folders.append(backups.filePath(sub));
    QStringList removed;
    for (const QString& folder : std::as_const(folders))
        if (QFileInfo(folder).isDir())
            removed += fileio::tidyFolder(folder).removed;
    return removed;
}

QString dataDirInUseMessage(const QString& directory, qint64 holderPid) {
    // A holder pid of zero or less leaves out the process part of the message.
    const QString holder = holderPid > 0 ? QStringLiteral(" (proces %1)").arg(holderPid) : QString();
    return QStringLiteral("Datový adresář %1 už používá jiná spuštěná kopie programu Orvana%2. "
                          "Dvě kopie nad stejnými daty by si navzájem přepisovaly účty a tržby, "
                          "proto se tato kopie ukončí.\n\n"
                          "The data directory is already in use by another running copy of "
                          "Orvana; this copy ends.")
        .arg(QDir::toNativeSeparators(directory), holder);
}

QString unreadableConfigNotice(const Session& session) {
    const QString path = session.dataDir().configFile();
    // A missing file also reports size 0 here, so both a missing and an empty file give no notice.
    if (QFileInfo(path).size() == 0)
        return {};
    // A section of this file's own, not just any bracketed line (garbage has those by chance).
    auto ownSection = [](const QString& name) {
        using namespace keys::section;
        for (const QString& known : {Global, Catalog, SpecialItems, Presents, EMail})
            if (name.compare(known, Qt::CaseInsensitive) == 0)
                return true;
        // The category and day names are cut by their last character, and the client name is built
        // from an empty name. Any section that starts with one of these counts as the file's own.
        for (const QString& prefix : {category(0).chopped(1), client({}), day(0).chopped(1)})
            if (name.startsWith(prefix, Qt::CaseInsensitive))
                return true;
        return false;
    };
    // Through the store's own loads, which the reads that follow then reuse: a sound file
    // costs nothing more.
    IniFile ini = IniFile::load(path);
    // The first pass checks the form the store loaded. The second pass checks the other form,
    // plain or encoded.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QStringList names = ini.sectionNames();
        if (std::any_of(names.cbegin(), names.cend(), ownSection))
            return {};
        ini = IniFile::load(path, ini.form() == IniFile::Form::Plain ? IniFile::Form::Encoded
                                                                      : IniFile::Form::Plain);
    }
    // Blanks only count as an empty file.
    const std::optional<QByteArray> bytes = fileio::readIfExists(path);
    // A file of only blanks or line breaks counts as empty, so it gets no notice.
    if (!bytes || bytes->trimmed().isEmpty())
        return {};
    return QStringLiteral(
               "Soubor %1 nelze přečíst: není v něm žádná z jeho sekcí, ani po dekódování. "
               "Je poškozený, nebo zakódovaný jiným klíčem. Program pokračuje s výchozími "
               "údaji; původní obsah souboru zůstává beze změny na jeho začátku.")
        .arg(path);
}

QString storedLanguage(const Session& session) {
    ConfigAccess cfg = session.config();
    // When the key is missing, "English" is returned.
    const QString language =
        cfg->readString(keys::section::Global, keys::global::Lng, QStringLiteral("English"));
    cfg.commit();
    return language;
}

void storeLanguage(const Session& session, const QString& language) {
    ConfigAccess cfg = session.config();
    cfg->writeString(keys::section::Global, keys::global::Lng, language);
    cfg.commit();
}

} // namespace shell
