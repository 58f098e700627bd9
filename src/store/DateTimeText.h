#pragma once
// The one format of dates and times in data files and on screen: date "d.M.yyyy", time
// "HH:mm:ss" (two-digit hours, so midnight reads "00:00:00"), date-time = date, blank, time.

#include <QDateTime>
#include <QString>

namespace datetext {

QString date(const QDate& d);
QString time(const QTime& t);
QString dateTime(const QDateTime& dt);
// Reads a date-time written by dateTime(); `def` when the text is not one.
QDateTime parseDateTime(const QString& text, const QDateTime& def);

} // namespace datetext
