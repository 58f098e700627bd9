#pragma once
// Printing a PDF file on the default printer (the CUPS default destination) as one job.

#include <QString>

class PdfPrinter {
public:
    virtual ~PdfPrinter() = default;
    // Sends the file; PrintError (std::runtime_error with a message for the error box) when
    // nothing could be printed.
    virtual void printFile(const QString& path, const QString& jobTitle) = 0;
};

class CupsPdfPrinter : public PdfPrinter {
public:
    void printFile(const QString& path, const QString& jobTitle) override;
};
