#pragma once
// The stock and sales report form "report.pdf" of the statistics screen: the frame, titles,
// footer and date of the detailed closing report without rows, each part switched by a style
// option; and the takings of a run of business days for the screen's chart.

#include "StockReportForm.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class Session;

class StatisticsReport {
public:
    struct Options {
        bool labels = true; // titles, page number, column header
        bool frame = true;  // frame lines
        bool items = true;  // footer and date
    };
    struct DayTakings {
        int day = 0;
        qint64 takings = 0;
        bool operator==(const DayTakings&) const = default;
    };

    explicit StatisticsReport(const Session& session);

    // The clock (tests set a fixed one).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // [Global] Days, 1 when missing, never above boundedcount::MaxDays.
    int currentDay() const;
    // <data>/report.pdf
    QString path() const;
    // Writes report.pdf; StoreError when it cannot be written.
    void build(const Options& options, const stockreport::Labels& labels);
    static void write(PdfDocument& pdf, const Options& options, const stockreport::Labels& labels,
                      const QDateTime& now);
    // What each business day first..last brought in, as the day figures value it; one
    // journal section read per day.
    QList<DayTakings> takings(int first, int last) const;

private:
    const Session& m_session;
};
