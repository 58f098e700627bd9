/*
 * Turns the current day's journal into HTML report lines and writes them twice. The report goes to
 * orvout.html in a private temporary folder, overwritten by each build, and to a newly named copy
 * under Mirrors/. build() reads the config and journal, computes the lines and figures with
 * reportLines, then writes both files. closeDay() calls build(), raises the day number in the
 * config, and calls build() again for the new day.
 */
#include "DailyReport.h"

#include "ConfigAccess.h"
#include "DateTimeText.h"
#include "FileIo.h"
#include "IniFile.h"
#include "Journal.h"
#include "Keys.h"
#include "Session.h"
#include "StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

DailyReport::DailyReport(const Session& session) : m_session(session) {}

QStringList DailyReport::reportLines(const IniFile& config, const IniFile& journal, bool showItems,
                                     const QDateTime& now, DayFigures::Figures* figures) {
    QStringList out;
    out << QStringLiteral("<html>")
        << QStringLiteral("<body bgcolor=white topmargin=0 leftmargin=0><font name=arial>")
        << QStringLiteral("<table align=center width=100% border=0 cellspacing=0 "
                          "cellpadding=0><tr><td bgcolor=silver align=center><b>DAILY "
                          "REPORT</b></td><td bgcolor=silver align=right>") +
               datetext::dateTime(now) + QStringLiteral("</td></tr></table>");
    DayFigures::Figures f;
    f.day = Journal::currentDay(config);
    out << QStringLiteral("Day number: ") + QString::number(f.day) + QStringLiteral(".<br>");
    // The clients count comes from the journal's Accounts key, while the blocks below list what
    // readDay returns for that day.
    f.accounts = journal.readInteger(keys::section::day(f.day), keys::Accounts, 0);
    out << QStringLiteral("Clients: ") + QString::number(f.accounts) + QStringLiteral(".<br>")
        << QStringLiteral("<hr size=3 color=black></font><font face=courier size=1>");

    // Names and codes are text typed by people: escaped, so that they show as typed.
    const Journal::Day day = Journal::readDay(journal, f.day, now);
    for (qsizetype i = 0; i < day.accounts.size(); ++i) {
        const Journal::Account& account = day.accounts[i];
        // Account numbers are positions in the day's list, counted from 1, not stored numbers.
        out << QStringLiteral("Account Number: <b>") + QString::number(i + 1) +
                   QStringLiteral(".</b> Host Name: <b>") + account.client.toHtmlEscaped() +
                   QStringLiteral("</b> Date: ") + datetext::dateTime(account.dateTime) +
                   QStringLiteral("<br>");
        // This value feeds both the account's TOTAL and the day's takings, whether or not the item
        // lines are shown.
        const qint64 sub = Journal::accountValue(config, account);
        if (showItems) {
            qint64 listed = 0;
            for (const QString& code : account.items) {
                const qint64 price = Journal::linePrice(config, code);
                // For example, items priced 30 and 45 today on an account valued at 80 give a
                // listed sum of 75, so a difference line of 5 is added.
                listed += price;
                out << QStringLiteral("Product: <b>") + code.toHtmlEscaped() +
                           QStringLiteral("</b> Price: <b>") + QString::number(price) +
                           QStringLiteral("</b><br>");
            }
            // The lines are valued at today's prices, the account at what was paid (a price
            // changed since, a set with a price of its own): one more line makes them add up.
            if (listed != sub)
                out << QStringLiteral("Difference to today's prices: <b>") +
                           QString::number(sub - listed) + QStringLiteral("</b><br>");
        }
        f.takings += sub;
        out << QStringLiteral("<b>TOTAL: ") + QString::number(sub) + QStringLiteral("</b>");
        // A thin rule is drawn only between accounts, never after the last one.
        if (i + 1 < day.accounts.size())
            out << QStringLiteral("<hr size=1 color=black>");
    }
    out << QStringLiteral("<hr size=3 color=black>")
        << QStringLiteral("<b>TOTAL ALL ACCOUNTS: ") + QString::number(f.takings) +
               QStringLiteral("</b><hr size=3 color=black>")
        << QStringLiteral("</font></body>") << QStringLiteral("</html>");
    // The figures are optional and are copied out only once the whole report is done.
    if (figures)
        *figures = f;
    return out;
}

QString DailyReport::mirrorName(const QDateTime& when, const QLocale& locale) {
    // The locale supplies the weekday and month names. Milliseconds are part of the name, and
    // freeName handles a collision within the same millisecond.
    return QStringLiteral("Report ") +
           locale.toString(when, QStringLiteral("dddd MMMM d yyyy HH mm ss zzz")) +
           QStringLiteral(".html");
}

QByteArray DailyReport::fileBytes(const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    // Every line, including the last, ends with CR LF.
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

namespace {

// A copy of the same millisecond gets a number, so that no report overwrites another.
QString freeName(const QString& folder, const QString& name) {
    QString path = folder + name;
    // For example, if "Report X.html" exists the name becomes "Report X (2).html", then "(3)" and
    // so on. completeBaseName drops only the last suffix.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QFileInfo(name).completeBaseName() + QStringLiteral(" (%1).html").arg(n);
    return path;
}

} // namespace

QString DailyReport::reportFolder() {
    // A set tempDirectory is used as given, and no private folder is made.
    if (!tempDirectory.isEmpty())
        return tempDirectory;
    // Made again when something removed it meanwhile (a clean-up of old temporary files).
    if (!m_privateFolder || !QFileInfo(m_privateFolder->path()).isDir()) {
        // QTemporaryDir replaces XXXXXX with random characters. Replacing the shared pointer
        // destroys the previous object, which removes its folder if that folder still exists.
        auto folder = std::make_shared<QTemporaryDir>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("orvana-XXXXXX")));
        if (!folder->isValid())
            throw StoreError(QDir::tempPath(), QStringLiteral("dočasnou složku nelze vytvořit: ") +
                                                   folder->errorString());
        m_privateFolder = std::move(folder);
    }
    return m_privateFolder->path();
}

DailyReport::Built DailyReport::build(bool showItems) {
    Built built;
    // One timestamp serves both the report header and the mirror name, so the two agree.
    const QDateTime time = now();
    {
        ConfigAccess cfg = m_session.config();
        const IniFile journal(m_session.dataDir().journalFile());
        // The config access is scoped, so it ends before any file is written.
        built.lines = reportLines(cfg.ini(), journal, showItems, time, &built.figures);
        cfg.commit(); // brings an encoded file back into its due form; writes nothing else
    }
    const QByteArray bytes = fileBytes(built.lines);
    built.tempFile = QDir(reportFolder()).filePath(QStringLiteral("orvout.html"));
    fileio::writeAtomically(built.tempFile, bytes);

    const QString mirrors = m_session.dataDir().path(QStringLiteral("Mirrors/"));
    // The Mirrors folder is created on demand, and a failure to create it stops the build before
    // the copy is written.
    if (!QDir().mkpath(mirrors))
        throw StoreError(mirrors, QStringLiteral("složku nelze vytvořit."));
    built.mirrorFile = freeName(mirrors, mirrorName(time, locale));
    fileio::writeAtomically(built.mirrorFile, bytes);
    return built;
}

DailyReport::Closed DailyReport::closeDay(bool showItems) {
    Closed closed;
    // The closed day's report is built before Days is raised, so it still shows the day being
    // closed.
    closed.closedDay = build(showItems);
    {
        ConfigAccess cfg = m_session.config();
        // The next day is the current day plus one. Its Accounts key is written as 0 in the
        // config, in that day's section.
        const int next = Journal::currentDay(cfg.ini()) + 1;
        cfg->writeInteger(keys::section::Global, keys::global::Days, next);
        cfg->writeInteger(keys::section::day(next), keys::Accounts, 0);
        cfg.commit();
    }
    // This second build runs after the commit, so it reads the raised day number.
    closed.newDay = build(showItems);
    return closed;
}
