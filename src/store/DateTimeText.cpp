/*
 * Formats and parses dates and times in one fixed day-month-year, 24-hour text form.
 */
#include "DateTimeText.h"

namespace datetext {

QString date(const QDate& d) { return d.toString(QStringLiteral("d.M.yyyy")); }
QString time(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }
QString dateTime(const QDateTime& dt) { return date(dt.date()) + QLatin1Char(' ') + time(dt.time()); }

QDateTime parseDateTime(const QString& text, const QDateTime& def) {
    // Blanks around the text are dropped first; text without seconds or with an impossible day
    // yields `def`.
    const QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("d.M.yyyy HH:mm:ss"));
    return dt.isValid() ? dt : def;
}

} // namespace datetext
