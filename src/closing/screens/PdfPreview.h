#pragma once
// Shows a PDF file: its pages rendered by poppler into images, one under another in a
// scroll area (poppler substitutes the standard fonts, so Czech letters show).

#include <QScrollArea>
#include <QString>

class QVBoxLayout;

class PdfPreview : public QScrollArea {
    Q_OBJECT
public:
    explicit PdfPreview(QWidget* parent = nullptr);

    // Loads and renders the file; false (and an empty view) when it is no readable PDF.
    bool load(const QString& path);
    void clear();
    const QString& file() const { return m_file; }
    int pageCount() const { return m_pages; }

private:
    QWidget* m_canvas;
    QVBoxLayout* m_layout;
    QString m_file;
    int m_pages = 0;
};
