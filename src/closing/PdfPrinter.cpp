/*
 * Finds the CUPS default destination among all destinations and submits the file to it as one job
 * with that destination's options. The destination list is freed on every path. Each failure (a
 * missing file, no default printer, a refused job) becomes a StoreError for the operator.
 */
#include "PdfPrinter.h"

#include "StoreError.h"

#include <QFile>
#include <cups/cups.h>

void CupsPdfPrinter::printFile(const QString& path, const QString& jobTitle) {
    if (!QFile::exists(path))
        throw StoreError(path, QStringLiteral("soubor neexistuje."));
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests);
    if (!dest) {
        cupsFreeDests(count, dests);
        throw StoreError(QStringLiteral("Tiskárna neodpovídá"),
                         QStringLiteral("není nastavena žádná výchozí tiskárna."));
    }
    const QByteArray file = QFile::encodeName(path);
    const QByteArray title = jobTitle.toUtf8();
    // Copied before the list is freed, because dest points into it and the error message still
    // needs the name.
    const QString name = QString::fromUtf8(dest->name);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest->name, file.constData(),
                                   title.constData(), dest->num_options, dest->options);
    cupsFreeDests(count, dests);
    // cupsPrintFile2 returns job id 0 on failure; cupsLastErrorString gives the reason.
    if (job == 0)
        throw StoreError(QStringLiteral("Tiskárna neodpovídá"),
                         QStringLiteral("tiskárna %1 nepřijala úlohu (%2).")
                             .arg(name, QString::fromUtf8(cupsLastErrorString())));
}
