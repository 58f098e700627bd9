/*
 * Keeps Diary.alm in step with an AlarmWatcher. reload() replaces the watcher's list with the
 * file's parsed lines. setAlarm() checks the typed time, saves the watcher's current list plus the
 * new entry, and adds the entry to the watcher only after the save has returned.
 */
#include "AlarmFile.h"

#include "AlarmWatcher.h"
#include "DateTimeText.h"
#include "LineList.h"

#include <QDir>
#include <QFileInfo>

InvalidAlarmTime::InvalidAlarmTime(const QString& typed)
    : std::runtime_error(QStringLiteral("„%1“ není platný čas. Zadejte čas ve formátu HH:MM:SS.")
                             .arg(typed)
                             .toStdString()),
      m_typed(typed) {}

AlarmFile::AlarmFile(AlarmWatcher& watcher, QString path)
    : m_watcher(watcher), m_path(std::move(path)) {}

QString AlarmFile::defaultPath() {
    return QDir::current().absoluteFilePath(QLatin1String(FileName));
}

void AlarmFile::reload() {
    // A missing file leaves the watcher's list as it is rather than emptying it.
    if (!QFileInfo::exists(m_path))
        return;
    QList<AlarmEntry> entries;
    for (const QString& line : linelist::load(m_path))
        entries.append(AlarmEntry::fromLine(line));
    m_watcher.replaceAll(entries);
}

void AlarmFile::setAlarm(const QDate& date, const QString& typedTime, const QString& text) {
    const QDateTime when =
        alarmtime::parse(datetext::date(date) + QLatin1Char(' ') + typedTime.trimmed());
    // A date alone would read as midnight: the typed text must hold the time.
    if (!when.isValid() || typedTime.trimmed().isEmpty())
        throw InvalidAlarmTime(typedTime);
    QStringList lines;
    // Each existing entry is written through line(), so entries read from the file keep their
    // exact original text.
    for (const AlarmEntry& e : m_watcher.entries())
        lines.append(e.line());
    lines.append(AlarmEntry::make(when, text).line());
    // Creates the folder first, so the save is not stopped by a missing directory.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    linelist::save(m_path, lines);
    // Comes after the save, so a save that throws leaves the watcher without the new entry.
    m_watcher.insert(when, text);
}
