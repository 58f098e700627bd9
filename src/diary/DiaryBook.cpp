#include "DiaryBook.h"

#include "Cp1250.h"
#include "DateTimeText.h"
#include "IniFile.h"
#include "Keys.h"
#include "Session.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A line's text stands in quotes in the file, so that the blanks at its ends (the blank after
// "RESERVE:") survive the reader, which drops the blanks around a value.
constexpr QChar Quote = u'"';

QString unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith(Quote) && value.endsWith(Quote))
        return value.mid(1, value.size() - 2);
    return value; // written by hand without quotes
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

DiaryBook::DiaryBook(const Session& session) : m_session(session) {}

QString DiaryBook::path() const {
    return m_session.dataDir().diaryFile();
}

QStringList DiaryBook::day(const QDate& date) const {
    const IniFile ini = IniFile::load(path(), IniFile::Form::Plain);
    const QString section = datetext::date(date);
    QStringList lines;
    lines.reserve(HourCount);
    for (int h = 0; h < HourCount; ++h) {
        const QString text = unquoted(ini.readString(section, keys::diary::hour(h), {}));
        lines.append(std::all_of(text.cbegin(), text.cend(), isBlank) ? emptyLine() : text);
    }
    return lines;
}

QString DiaryBook::storable(const QString& text) {
    QString kept = text;
    kept.replace(QLatin1String("\r\n"), QLatin1String(" "));
    kept.replace(u'\r', u' ').replace(u'\n', u' ');
    kept = cp1250::decode(cp1250::encode(kept));
    if (std::all_of(kept.cbegin(), kept.cend(), isBlank))
        return {};
    // No more than the reader returns, quotes included.
    kept.truncate(IniFile::MaxValueLength - 2);
    return kept;
}

QString DiaryBook::store(const QDate& date, int hour, const QString& text) {
    if (hour < 0 || hour >= HourCount)
        throw std::out_of_range("no such hour line");
    const QString kept = storable(text);
    IniFile ini = IniFile::load(path(), IniFile::Form::Plain);
    const QString section = datetext::date(date);
    if (kept.isEmpty())
        ini.deleteKey(section, keys::diary::hour(hour));
    else
        ini.writeString(section, keys::diary::hour(hour), Quote + kept + Quote);
    ini.commit();
    return kept.isEmpty() ? emptyLine() : kept;
}
