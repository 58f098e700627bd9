/*
 * Draws the stock-and-sales form through PdfDocument in top-down coordinates. drawFrame puts the
 * fixed grid on the current page. writeClosingReport repeats that frame and the labels on every
 * page, then lays the rows out in two halves of 45. The page count follows the row count, so an
 * empty report still gives one framed page with its labels and cash line.
 */
#include "StockReportForm.h"

namespace stockreport {

using Font = PdfDocument::Font;

int pageCount(int rows) {
    // Rounds up: 90 rows give 1 page and 91 give 2, while 0 or fewer give 1.
    return rows <= 0 ? 1 : (rows + RowsPerPage - 1) / RowsPerPage;
}

void drawFrame(PdfDocument& pdf) {
    pdf.rectangle(3, 12, 12, 600, 780);
    pdf.line(3, 12, 40, 600, 40);
    pdf.line(2, 430, 11, 430, 39);
    pdf.line(2, 300, 41, 300, 69);
    pdf.line(2, 12, 70, 600, 70);
    pdf.line(2, 12, 760, 600, 760);
    pdf.line(2, 275, 71, 275, 760);
    pdf.line(2, 545, 71, 545, 760);
    pdf.line(2, 12, 85, 600, 85);
    // Separators just left of the counted, sold and stored columns: 155/195/235 in the left half,
    // the same plus 270 in the right half.
    for (double x : {155, 195, 235, 425, 465, 505})
        pdf.line(1, x, 71, x, 760);
    // Row lines every 15 points from 100 to 745, 44 lines in all, each just under a row whose text
    // sits at 95 + 15 * n.
    for (int y = 100; y <= 745; y += 15)
        pdf.line(1, 13, y, 600, y);
}

// Numbers and currency are joined as given: counted 1500, system 1450 and currency Kč give "Stav
// kasy: 1500Kč (1450Kč)".
QString cashLine(const ClosingReport& report) {
    return report.labels.cash + QStringLiteral(": ") + report.countedCash + report.currency +
           QStringLiteral(" (") + report.systemCash + report.currency + QStringLiteral(")");
}

namespace {

void drawLabels(PdfDocument& pdf, const ClosingReport& report, int page) {
    const Labels& l = report.labels;
    pdf.text(Font::HelveticaBold, 15, 50, 32, l.title);
    pdf.text(Font::HelveticaBold, 15, 20, 60, l.stockHeading + QLatin1Char(':'));
    pdf.text(Font::TimesRoman, 10, 350, 32,
             l.page + QStringLiteral(": ") + QString::number(page) + QLatin1Char('.'));
    pdf.text(Font::TimesRoman, 10, 25, 775, l.footer);
    pdf.text(Font::TimesRoman, 10, 25, 80, l.columnHeader);
    pdf.text(Font::TimesRoman, 15, 325, 60, cashLine(report));
}

} // namespace

void writeClosingReport(PdfDocument& pdf, const ClosingReport& report) {
    const int pages = pageCount(int(report.rows.size()));
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            pdf.addPage();
        drawFrame(pdf);
        drawLabels(pdf, report, page);
        for (int slot = 0; slot < RowsPerPage; ++slot) {
            // Row index across pages: slot 3 of page 2 is row 93.
            const qsizetype r = qsizetype(page - 1) * RowsPerPage + slot;
            if (r >= report.rows.size())
                break;
            const Row& row = report.rows[r];
            const bool right = slot >= RowsPerHalf;
            // Slots 0-44 fill the left half and 45-89 the right, each half starting again at y =
            // 95; slot 47 is in the right half at y = 125.
            const double y = 95 + 15 * (slot % RowsPerHalf);
            // Right-half values move 270 points, e.g. counted at 430 instead of 160; the name
            // moves from 15 to 280.
            const double shift = right ? 1 : 0;
            pdf.text(Font::TimesRoman, 10, right ? 280 : 15, y, row.name);
            pdf.text(Font::TimesRoman, 10, 160 + shift * 270, y, row.counted);
            pdf.text(Font::TimesRoman, 10, 200 + shift * 270, y, row.sold);
            pdf.text(Font::TimesRoman, 10, 240 + shift * 270, y, row.stored);
        }
    }
}

} // namespace stockreport
