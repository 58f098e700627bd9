/*
 * Shows a PDF as a column of page images in the scroll area. load() first clears the previous
 * pages, then adds one fixed-size label per rendered page to a vertical layout on a canvas widget.
 * Only when the document opens does it record the file and page count that file() and pageCount()
 * return, so an empty file() means nothing is shown.
 */
#include "PdfPreview.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>
#include <poppler-qt6.h>

PdfPreview::PdfPreview(QWidget* parent) : QScrollArea(parent) {
    m_canvas = new QWidget(this);
    m_layout = new QVBoxLayout(m_canvas);
    m_layout->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(m_canvas);
    setWidgetResizable(true);
    setBackgroundRole(QPalette::Dark);
}

void PdfPreview::clear() {
    // takeAt(0) returns null once the layout is empty, which ends the loop; both the page label
    // and its layout item are deleted.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_file.clear();
    m_pages = 0;
}

bool PdfPreview::load(const QString& path) {
    clear();
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    // A locked document counts as unreadable; the view was already cleared, so it stays empty and
    // file() stays empty.
    if (!doc || doc->isLocked())
        return false;
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    for (int i = 0; i < doc->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = doc->page(i);
        if (!page)
            continue;
        auto* label = new QLabel(m_canvas);
        label->setObjectName(QStringLiteral("page%1").arg(i + 1));
        // Renders at 96 dots per inch in both directions, so a page 8.27 inches wide comes out
        // about 794 pixels wide.
        const QPixmap pixmap = QPixmap::fromImage(page->renderToImage(96, 96));
        label->setPixmap(pixmap);
        // Whole pages; the scroll area scrolls rather than cutting them.
        label->setFixedSize(pixmap.size());
        m_layout->addWidget(label);
    }
    m_file = path;
    m_pages = doc->numPages();
    // A new report is read from its first line.
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    return true;
}
