#pragma once
// The stock-and-sales report form on a 612 x 792 point page: its frame, titles, footer and
// column header, and the rows of the detailed closing, 90 to a page in two halves of 45.

#include "PdfDocument.h"

#include <QList>
#include <QString>

namespace stockreport {

inline constexpr double PageWidth = 612;
inline constexpr double PageHeight = 792;
inline constexpr int RowsPerHalf = 45;
inline constexpr int RowsPerPage = 2 * RowsPerHalf;
inline const QString DocumentTitle = QStringLiteral("Titulek");

// The captions printed on the form, in the UI language of the moment.
struct Labels {
    QString title;        // "REPORT stavu skladu a prodeje"
    QString stockHeading; // "Stav skladu"
    QString page;         // "Strana"
    QString footer;       // "Výpis byl vytvoren aplikací Orvana " and the version
    QString columnHeader; // the column header line
    QString cash;         // "Stav kasy"
};

// One row: the values as text, as the snapshot file holds them.
struct Row {
    QString name;
    QString counted;
    QString sold;
    QString stored;
    bool operator==(const Row&) const = default;
};

// Pages needed for `rows` rows: at least one.
int pageCount(int rows);
// Frame lines and row lines of one page.
void drawFrame(PdfDocument& pdf);

// The detailed closing report: every page with its frame and labels, the rows, and the cash
// line "Stav kasy: <counted> <currency> (<system> <currency>)".
struct ClosingReport {
    Labels labels;
    QList<Row> rows;
    QString countedCash;
    QString systemCash;
    QString currency;
};
QString cashLine(const ClosingReport& report);
void writeClosingReport(PdfDocument& pdf, const ClosingReport& report);

} // namespace stockreport
