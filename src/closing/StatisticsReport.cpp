/*
 * Builds the report.pdf form of the statistics screen and reads daily takings. write draws only
 * the parts chosen by the options onto a given document, so it needs no file or session. build
 * creates the page, supplies the clock's time and saves into the data directory. currentDay and
 * takings each open one config access and commit it before returning.
 */
#include "StatisticsReport.h"

#include "ConfigAccess.h"
#include "DateTimeText.h"
#include "IniFile.h"
#include "Journal.h"
#include "Session.h"

StatisticsReport::StatisticsReport(const Session& session) : m_session(session) {}

int StatisticsReport::currentDay() const {
    ConfigAccess cfg = m_session.config();
    const int day = Journal::currentDay(cfg.ini());
    cfg.commit();
    return day;
}

QString StatisticsReport::path() const {
    return m_session.dataDir().path(QStringLiteral("report.pdf"));
}

void StatisticsReport::write(PdfDocument& pdf, const Options& options,
                             const stockreport::Labels& labels, const QDateTime& now) {
    using Font = PdfDocument::Font;
    // The form has exactly one page, so its page number is fixed.
    const int page = 1;
    if (options.labels) {
        pdf.text(Font::HelveticaBold, 15, 50, 32, labels.title);
        pdf.text(Font::HelveticaBold, 15, 20, 60, QStringLiteral("Stav skladu a prodeje:"));
        pdf.text(Font::TimesRoman, 10, 350, 32,
                 labels.page + QStringLiteral(": ") + QString::number(page) + QLatin1Char('.'));
    }
    // Footer and date go with the items option, so the frame and labels can be shown without them.
    if (options.items)
        pdf.text(Font::TimesRoman, 10, 25, 775, labels.footer);
    if (options.labels)
        pdf.text(Font::TimesRoman, 10, 25, 80, labels.columnHeader);
    if (options.frame)
        stockreport::drawFrame(pdf);
    if (options.items)
        pdf.text(Font::HelveticaBold, 15, 450, 32, datetext::dateTime(now));
}

void StatisticsReport::build(const Options& options, const stockreport::Labels& labels) {
    PdfDocument pdf(stockreport::PageWidth, stockreport::PageHeight, stockreport::DocumentTitle);
    write(pdf, options, labels, now());
    pdf.save(path());
}

QList<StatisticsReport::DayTakings> StatisticsReport::takings(int first, int last) const {
    QList<DayTakings> out;
    ConfigAccess cfg = m_session.config();
    const IniFile journal(m_session.dataDir().journalFile());
    // Days before 1 are skipped: first = -2, last = 3 gives days 1, 2 and 3, and first > last
    // gives an empty list. The journal is opened once for all days.
    for (int day = qMax(1, first); day <= last; ++day)
        out << DayTakings{day, Journal::dayTakings(journal, cfg.ini(), day)};
    cfg.commit();
    return out;
}
