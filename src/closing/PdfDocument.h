#pragma once
// A PDF document written with libharu: pages of a given size, lines of a given width and
// text in the standard Helvetica-Bold and Times-Roman fonts, in the CP1250 encoding so that
// Czech letters come out right. Coordinates are points from the top-left corner of the page,
// y growing downward, as the report forms are laid out. The file is written whole or not at
// all (StoreError naming it).

#include <QByteArray>
#include <QString>
#include <memory>

class PdfDocument {
public:
    enum class Font { HelveticaBold, TimesRoman };

    PdfDocument(double pageWidth, double pageHeight, const QString& title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Starts a new page; the first is started by the constructor.
    void addPage();
    int pageCount() const { return m_pages; }

    void line(double width, double x1, double y1, double x2, double y2);
    void rectangle(double width, double x1, double y1, double x2, double y2);
    // Text with its baseline starting at (x, y).
    void text(Font font, double size, double x, double y, const QString& text);

    // The document's bytes.
    QByteArray bytes();
    // Saves the document; StoreError when the file cannot be written.
    void save(const QString& path);

private:
    struct State;
    void check(const char* step);
    std::unique_ptr<State> m_state;
    double m_width;
    double m_height;
    int m_pages = 0;
};
