#pragma once
// Diary.alm: the alarm list of the diary, one entry per line, kept in the folder the program
// was started in (which the run command makes the data directory); backups leave it out. Reading
// replaces the watcher's list; setting an alarm writes the whole list and only then adds the alarm
// to the watcher.

#include <QDate>
#include <QString>
#include <stdexcept>

class AlarmWatcher;

// A typed alarm time that is not a time of day; what() is the message for the user.
class InvalidAlarmTime : public std::runtime_error {
public:
    explicit InvalidAlarmTime(const QString& typed);
    const QString& typed() const { return m_typed; }

private:
    QString m_typed;
};

class AlarmFile {
public:
    static constexpr const char* FileName = "Diary.alm";

    AlarmFile(AlarmWatcher& watcher, QString path);

    // The file in the program's working folder.
    static QString defaultPath();
    const QString& path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

    // The watcher's list := the file's lines, when the file exists. A StoreError when it
    // cannot be read (the list is then unchanged).
    void reload();

    // An alarm on `date` at the typed time ("HH:MM:SS") with the text `text`: the file is
    // replaced by the list with the new entry, then the watcher gets it. InvalidAlarmTime
    // when the typed text is not a time (nothing written); StoreError when the file cannot be
    // written (the watcher's list unchanged).
    void setAlarm(const QDate& date, const QString& typedTime, const QString& text);

private:
    AlarmWatcher& m_watcher;
    QString m_path;
};
