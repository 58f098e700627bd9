/*
 * Converts between the lines of Diary.alm and AlarmEntry. fromLine() splits a line at the first
 * '|' and parses the time part. make() cuts a date-time to whole seconds and formats it. line()
 * writes an entry back and prefers the untouched source line. The alarmtime functions give the
 * text form and its parser.
 */
#include "AlarmEntry.h"

#include "DateTimeText.h"

namespace alarmtime {

QString text(const QDateTime& when) {
    if (when.time() == QTime(0, 0))
        return datetext::date(when.date());
    return datetext::dateTime(when);
}

QDateTime parse(const QString& text) {
    const QString trimmed = text.trimmed();
    // "H" reads one or two digits, so "9:05:00" is read as well as "09:05:00".
    QDateTime dt = QDateTime::fromString(trimmed, QStringLiteral("d.M.yyyy H:mm:ss"));
    if (dt.isValid())
        return dt;
    const QDate date = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    return date.isValid() ? date.startOfDay() : QDateTime();
}

} // namespace alarmtime

AlarmEntry AlarmEntry::make(const QDateTime& when, const QString& text) {
    QDateTime second = when;
    // Rebuilding the time drops the milliseconds, so the entry can equal the second-trimmed clock
    // that AlarmWatcher::scan compares it with.
    second.setTime(QTime(when.time().hour(), when.time().minute(), when.time().second()));
    return AlarmEntry{alarmtime::text(second), text, second, QString()};
}

AlarmEntry AlarmEntry::fromLine(const QString& line) {
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    // A line without '|' holds no date-time.
    if (bar < 0)
        return AlarmEntry{line, QString(), QDateTime(), line};
    const QString timeText = line.left(bar);
    // The text is everything after the first '|', so a text may itself contain '|'.
    return AlarmEntry{timeText, line.mid(bar + 1), alarmtime::parse(timeText), line};
}

QString AlarmEntry::line() const {
    // An entry read from the file returns its original line unchanged; only entries from make(),
    // whose source is null, are composed.
    return source.isNull() ? timeText + QLatin1Char('|') + text : source;
}
