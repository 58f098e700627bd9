/*
 * Prints text on the CUPS default destination and word-wraps lines for it. printLines opens its
 * own connection, finds the default destination, creates a job and sends one text document built
 * by document. A failing step throws PrinterError with a Czech reason, and a failure after the job
 * exists cancels the job first. wrapForPrinter breaks one line at spaces by gathering words into a
 * pending line, and wrapLinesForPrinter applies it to every line in order.
 */
#include "Printer.h"

#include <cups/cups.h>

#include <memory>

// The bare reason is kept apart from the prefixed text that what() returns.
PrinterError::PrinterError(const QString& reason)
    : std::runtime_error(QStringLiteral("Tiskárna neodpovídá: %1").arg(reason).toStdString()),
      m_reason(reason) {}

QString PrinterError::message() const { return QString::fromUtf8(what()); }

namespace {

// The error text of the last CUPS call.
QString lastCupsError() { return QString::fromUtf8(cupsLastErrorString()); }

// Deleters for unique_ptr, so the connection and the destination are released on every throw.
struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

} // namespace

// Each line becomes UTF-8 followed by LF: ["A", "B"] gives "A\nB\n", and no lines give no bytes.
QByteArray CupsTextPrinter::document(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

void CupsTextPrinter::printLines(const QStringList& lines, const QString& jobTitle) {
    // One connection per print, so a scheduler restarted in between is no trouble.
    const QString server = QString::fromUtf8(cupsServer());
    // Blocking connection with a 10000 ms timeout. dest is declared after it, so dest is freed
    // before the connection closes.
    std::unique_ptr<http_t, HttpClose> http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                                         cupsEncryption(), 1, 10000, nullptr));
    if (!http)
        throw PrinterError(QStringLiteral("tiskový server %1 není dostupný (%2).").arg(server, lastCupsError()));

    std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest) {
        // An error status other than not found gives the CUPS reason. Not found, or a success
        // status, means no default is set.
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
            throw PrinterError(QStringLiteral("výchozí tiskárnu nelze zjistit (%1).").arg(lastCupsError()));
        throw PrinterError(QStringLiteral("není nastavena žádná výchozí tiskárna."));
    }
    const QString name = QString::fromUtf8(dest->name);

    const QByteArray title = jobTitle.toUtf8();
    const int job = cupsCreateJob(http.get(), dest->name, title.constData(), 0, nullptr);
    if (job == 0)
        throw PrinterError(QStringLiteral("tiskárna %1 nepřijala úlohu (%2).").arg(name, lastCupsError()));

    const QByteArray data = document(lines);
    // The CUPS reason is read before the cancel request, which would replace the last error. The
    // job is then cancelled so that none is left half sent.
    auto fail = [&](const QString& what) {
        const QString reason = lastCupsError();
        cupsCancelJob2(http.get(), dest->name, job, 0);
        throw PrinterError(QStringLiteral("%1 na tiskárnu %2 se nezdařilo (%3).").arg(what, name, reason));
    };
    if (cupsStartDocument(http.get(), dest->name, job, title.constData(), CUPS_FORMAT_TEXT, 1) !=
        HTTP_STATUS_CONTINUE)
        fail(QStringLiteral("Odeslání textu"));
    if (cupsWriteRequestData(http.get(), data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE)
        fail(QStringLiteral("Zápis textu"));
    if (cupsFinishDocument(http.get(), dest->name) > IPP_STATUS_OK_EVENTS_COMPLETE)
        fail(QStringLiteral("Dokončení úlohy"));
}

QStringList wrapForPrinter(const QString& line, int width) {
    QStringList out;
    QString pending; // text gathered for the current printed line, ending in a space
    QString word;
    // A gathered line is printed without the space that follows its last word. One that
    // holds no word (a line that starts with an over-long word) is not printed at all.
    auto emitPending = [&] {
        QString text = pending;
        if (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (!text.trimmed().isEmpty())
            out.append(text);
    };
    for (const QChar ch : line) {
        if (ch == QLatin1Char(' ')) {
            if (pending.size() + word.size() > width) {
                emitPending();
                pending = word + QLatin1Char(' ');
            } else {
                pending += word + QLatin1Char(' ');
            }
            word.clear();
        } else {
            word += ch;
        }
    }
    // Example with width 10 and "aaaa bbbb cccc": the last word makes 10 + 4 = 14 > 10, so "aaaa
    // bbbb" and "cccc" are printed.
    if (pending.size() + word.size() > width) {
        if (word.isEmpty()) {
            // Only the space the line ends with is beyond the width.
            pending.chop(1);
            out.append(pending);
        } else {
            emitPending();
            out.append(word);
        }
    } else {
        out.append(pending + word);
    }
    return out;
}

QStringList wrapLinesForPrinter(const QStringList& lines, int width) {
    QStringList out;
    for (const QString& line : lines)
        out += wrapForPrinter(line, width);
    return out;
}
