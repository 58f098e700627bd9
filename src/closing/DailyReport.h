#pragma once
// The daily report and the closing of the business day. The report is the current day's
// journal as HTML: one block per settled account (each valued as DayFigures values it: by the
// amount paid, else by today's prices), written to orvout.html in a folder of this process's own
// (made in the temporary folder, 0700, removed with the report service) and kept as a dated
// copy under Mirrors/. Closing the day raises [Global] Days by one, with a
// report of the closed day before and of the new, empty day after.

#include "DayFigures.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class IniFile;
class QTemporaryDir;
class Session;

class DailyReport {
public:
    struct Built {
        DayFigures::Figures figures;
        QStringList lines;  // the report, one line of the file each
        QString tempFile;   // <private folder>/orvout.html
        QString mirrorFile; // <data>/Mirrors/Report <date>.html
    };
    struct Closed {
        Built closedDay;
        Built newDay;
    };

    explicit DailyReport(const Session& session);

    // The clock (tests set a fixed one).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Where orvout.html goes: unless set, a private folder (0700) that this service makes in
    // the system's temporary folder at its first report and removes when it ends. Never a fixed
    // name in the shared temporary folder, where another account could put something first.
    QString tempDirectory;
    // Day and month names of the copy's name.
    QLocale locale = QLocale::system();

    // Computes the figures of the current day and writes the report files (full mode).
    // StoreError when a file cannot be read or written.
    Built build(bool showItems);
    // Closes the business day: the report of the closed day, Days + 1 with the new day's
    // Accounts at 0, and the report of the new day.
    Closed closeDay(bool showItems);

    // The report of the loaded files; `figures` receives the day's figures.
    static QStringList reportLines(const IniFile& config, const IniFile& journal, bool showItems,
                                   const QDateTime& now, DayFigures::Figures* figures = nullptr);
    // "Report <weekday> <month> <day> <year> <hh> <mm> <ss> <zzz>.html"
    static QString mirrorName(const QDateTime& when, const QLocale& locale);
    // The bytes of the report file: UTF-8 with a byte-order mark (so that browsers read the
    // Czech letters right without a charset line), lines ended by CR LF.
    static QByteArray fileBytes(const QStringList& lines);

private:
    // The folder for orvout.html; StoreError when no private folder can be made.
    QString reportFolder();

    const Session& m_session;
    std::shared_ptr<QTemporaryDir> m_privateFolder;
};
