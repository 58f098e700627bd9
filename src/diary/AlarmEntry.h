#pragma once
// One alarm of the diary: when it rings and its text, kept as the line of Diary.alm it comes
// from ("<date-time>|<text>"), so a line this program cannot read is written back unchanged.

#include <QDateTime>
#include <QString>

struct AlarmEntry {
    // The date-time as written: "d.M.yyyy HH:mm:ss", or the date alone for midnight.
    QString timeText;
    QString text;
    // The date-time read from timeText; invalid when timeText holds none.
    QDateTime when;
    // The line of Diary.alm the entry was read from; null for an entry made here.
    QString source;

    // An entry for the date-time (cut to whole seconds) and text.
    static AlarmEntry make(const QDateTime& when, const QString& text);
    // The entry a line of Diary.alm holds: cut at the first '|'.
    static AlarmEntry fromLine(const QString& line);
    QString line() const;
};

namespace alarmtime {

// The date-time text of an alarm; midnight is written as the date alone.
QString text(const QDateTime& when);
// Reads what text() writes (a one-digit hour included); invalid when the text is no date-time.
QDateTime parse(const QString& text);

} // namespace alarmtime
