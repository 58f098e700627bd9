#pragma once
// diary.dat in the data directory: the diary's twenty-four hour lines of every calendar date.
// One section per date, named as dates are written everywhere in the data files ("9.3.2024"),
// holding the keys Hour0 ... Hour23 with the line's text in quotes (so that blanks at its ends
// stay); a line that holds nothing is not stored. A value without quotes (written by hand) is
// read as it stands. Windows-1250 with CR LF like the other data files, each store committed
// through the store's crash-safe write, so a failed write leaves the file as it was:
//
//     [9.3.2024]
//     Hour12="Oběd, 4 osoby"
//     Hour19="Novák, 6 osob RESERVE: "
//
// Nothing is kept between operations: every call reads the file (the store keeps an unchanged
// file in memory, so that costs nothing), and a restored backup shows at the next read.

#include <QDate>
#include <QString>
#include <QStringList>

class Session;

class DiaryBook {
public:
    static constexpr int HourCount = 24;
    // The text of a line that holds nothing: the single blank every line starts with.
    static QString emptyLine() { return QStringLiteral(" "); }

    explicit DiaryBook(const Session& session);

    // The data directory's diary.dat.
    QString path() const;

    // The lines of the date, hour 0 first; a line the file does not hold (or no file) reads as
    // emptyLine(). StoreError when the file exists but cannot be read.
    QStringList day(const QDate& date) const;

    // Line `hour` of the date := the text as the file holds it (see storable); a text of
    // blanks removes the line. Returns the line as it reads back from now on. StoreError when
    // the file cannot be written, and then it is unchanged.
    QString store(const QDate& date, int hour, const QString& text);

    // What the file keeps of a text: line breaks become blanks, characters that Windows-1250
    // cannot hold become '?', and a text longer than a value may be is cut; empty for a text of
    // blanks. Nothing typed can start a section or another key ('=', '[' and ';' are text
    // after the key's '=').
    static QString storable(const QString& text);

private:
    const Session& m_session;
};
