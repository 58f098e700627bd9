#pragma once
// Reads a PDF back through poppler for the tests: the words of a page with their boxes (in
// points from the top-left corner), the page count, and the page as an image.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>
#include <poppler-qt6.h>

namespace pdftext {

struct Word {
    QString text;
    QRectF box;
};

inline std::unique_ptr<Poppler::Document> open(const QString& path) {
    return Poppler::Document::load(path);
}

inline QList<Word> words(Poppler::Document& doc, int page) {
    QList<Word> out;
    std::unique_ptr<Poppler::Page> p = doc.page(page);
    if (!p)
        return out;
    for (const std::unique_ptr<Poppler::TextBox>& box : p->textList())
        out << Word{box->text(), box->boundingBox()};
    return out;
}

// The first word with that text, or nullptr.
inline const Word* find(const QList<Word>& words, const QString& text) {
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// All text of the page, words joined by blanks.
inline QString joined(const QList<Word>& words) {
    QStringList t;
    for (const Word& w : words)
        t << w.text;
    return t.join(QLatin1Char(' '));
}

// True when a word starts at x (within a point) and its baseline y lies in its box.
inline bool at(const Word* w, double x, double y) {
    return w && qAbs(w->box.left() - x) < 1.0 && w->box.top() < y && y <= w->box.bottom() + 1.0;
}

// The page rendered at 72 dpi: one pixel per point.
inline QImage image(Poppler::Document& doc, int page) {
    std::unique_ptr<Poppler::Page> p = doc.page(page);
    return p ? p->renderToImage(72, 72) : QImage();
}

inline bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace pdftext
