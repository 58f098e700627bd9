#pragma once
// Plain-text printing on the default printer (kitchen tickets, receipts), and the 60-column
// word wrap every printed text goes through before it reaches the printer.

#include <QString>
#include <QStringList>
#include <stdexcept>

// A printer that cannot be reached or refuses the job. The message is ready for the error
// box: "Tiskárna neodpovídá: <reason>".
class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const QString& reason);
    const QString& reason() const { return m_reason; }
    QString message() const;

private:
    QString m_reason;
};

// Where text lines are printed. Screens take it by reference, so tests can hand in a double.
class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    // Prints the lines, in order, as one job. PrinterError when nothing could be printed.
    virtual void printLines(const QStringList& lines, const QString& jobTitle) = 0;
};

// The CUPS default destination (LPDEST/PRINTER, the user's lpoptions default, else the
// server's default; the server is CUPS_SERVER or the client configuration). Every print is
// one job with one "text/plain" document: UTF-8 text with each line ended by LF, the form
// CUPS text filters read. The queue turns it into what the printer takes: a text-only queue
// re-encodes it to its PrinterEncoding (WINDOWS-1250 for the receipt printer) and applies its
// own NewlineCharacters; a graphic printer gets it rendered. Windows-1250 bytes would not do:
// the text filter rejects them and the job "completes" with nothing printed.
class CupsTextPrinter : public TextPrinter {
public:
    void printLines(const QStringList& lines, const QString& jobTitle) override;

    // The document bytes sent for the lines.
    static QByteArray document(const QStringList& lines);
};

// Wraps one line for a printer of `width` columns, breaking at spaces: words are collected
// one by one, and when the text gathered so far plus the next word would be longer than
// `width`, the gathered text is printed (without the space it ends in) and the word starts
// the next line. A word longer than `width` is printed whole on a line of its own. An empty
// line gives one empty line; leading spaces (centred lines) are kept.
QStringList wrapForPrinter(const QString& line, int width = 60);
// Every line wrapped, in order.
QStringList wrapLinesForPrinter(const QStringList& lines, int width = 60);
