/*
 * Wraps one libharu document and its current page in a private State. State's address is handed to
 * libharu's error callback, so library errors are recorded there instead of being lost. Every
 * drawing step calls the library and then check(), which turns the first recorded error into a
 * StoreError naming the step. Callers give y downward from the top, and each method flips it
 * against the page height because PDF measures from the bottom. bytes() serialises through
 * libharu's memory stream, and save() writes those bytes atomically.
 */
#include "PdfDocument.h"

#include "Cp1250.h"
#include "FileIo.h"
#include "StoreError.h"

#include <hpdf.h>

struct PdfDocument::State {
    HPDF_Doc doc = nullptr;
    HPDF_Page page = nullptr;
    // The first error libharu reported (it reports through a callback, not by unwinding).
    HPDF_STATUS error = HPDF_OK;
    // Only the first error is kept; later ones never overwrite it.
    HPDF_STATUS detail = HPDF_OK;
};

PdfDocument::PdfDocument(double pageWidth, double pageHeight, const QString& title)
    : m_state(std::make_unique<State>()), m_width(pageWidth), m_height(pageHeight) {
    // The callback gets m_state.get(). This stays valid for the document's whole life, because
    // unique_ptr frees State only after the destructor body has called HPDF_Free.
    m_state->doc = HPDF_New(
        [](HPDF_STATUS error, HPDF_STATUS detail, void* data) {
            auto* state = static_cast<State*>(data);
            if (state->error == HPDF_OK) {
                state->error = error;
                state->detail = detail;
            }
        },
        m_state.get());
    // Without a document no callback can report, so a null handle is the only sign of failure
    // here.
    if (!m_state->doc)
        throw StoreError(title, QStringLiteral("PDF nelze vytvořit (nedostatek paměti)."));
    HPDF_SetCompressionMode(m_state->doc, HPDF_COMP_ALL);
    // The title is encoded in CP1250, the same encoding the text fonts use.
    HPDF_SetInfoAttr(m_state->doc, HPDF_INFO_TITLE, cp1250::encode(title).constData());
    addPage();
}

PdfDocument::~PdfDocument() {
    if (m_state->doc)
        HPDF_Free(m_state->doc);
}

void PdfDocument::check(const char* step) {
    if (m_state->error == HPDF_OK)
        return;
    throw StoreError(QStringLiteral("PDF"),
                     QStringLiteral("%1: chyba knihovny PDF 0x%2 (%3)")
                         .arg(QLatin1String(step))
                         .arg(qulonglong(m_state->error), 4, 16, QLatin1Char('0'))
                         .arg(qulonglong(m_state->detail)));
}

void PdfDocument::addPage() {
    m_state->page = HPDF_AddPage(m_state->doc);
    // Each page takes the size given to the constructor, e.g. 612 x 792 for the report form.
    HPDF_Page_SetWidth(m_state->page, HPDF_REAL(m_width));
    HPDF_Page_SetHeight(m_state->page, HPDF_REAL(m_height));
    ++m_pages;
    check("page");
}

void PdfDocument::line(double width, double x1, double y1, double x2, double y2) {
    HPDF_Page page = m_state->page;
    HPDF_Page_SetLineWidth(page, HPDF_REAL(width));
    // y is flipped: with a height of 792, y1 = 40 becomes 752 from the bottom.
    HPDF_Page_MoveTo(page, HPDF_REAL(x1), HPDF_REAL(m_height - y1));
    HPDF_Page_LineTo(page, HPDF_REAL(x2), HPDF_REAL(m_height - y2));
    HPDF_Page_Stroke(page);
    check("line");
}

void PdfDocument::rectangle(double width, double x1, double y1, double x2, double y2) {
    HPDF_Page page = m_state->page;
    HPDF_Page_SetLineWidth(page, HPDF_REAL(width));
    // libharu wants the lower-left corner plus width and height. In top-down terms that corner is
    // (x1, y2), so (12,12)-(600,780) on a 792 page becomes (12, 12, 588, 768).
    HPDF_Page_Rectangle(page, HPDF_REAL(x1), HPDF_REAL(m_height - y2), HPDF_REAL(x2 - x1),
                        HPDF_REAL(y2 - y1));
    HPDF_Page_Stroke(page);
    check("rectangle");
}

void PdfDocument::text(Font font, double size, double x, double y, const QString& text) {
    HPDF_Page page = m_state->page;
    const char* name = font == Font::HelveticaBold ? "Helvetica-Bold" : "Times-Roman";
    // Errors from the font lookup surface through the callback and the check() below.
    HPDF_Font f = HPDF_GetFont(m_state->doc, name, "CP1250");
    HPDF_Page_SetFontAndSize(page, f, HPDF_REAL(size));
    HPDF_Page_BeginText(page);
    HPDF_Page_TextOut(page, HPDF_REAL(x), HPDF_REAL(m_height - y),
                      cp1250::encode(text).constData());
    HPDF_Page_EndText(page);
    check("text");
}

QByteArray PdfDocument::bytes() {
    HPDF_SaveToStream(m_state->doc);
    check("save");
    // The buffer is sized to the stream first. size is in and out: the capacity on entry, the
    // bytes read on return.
    QByteArray out(qsizetype(HPDF_GetStreamSize(m_state->doc)), Qt::Uninitialized);
    HPDF_UINT32 size = HPDF_UINT32(out.size());
    // Rewinds the stream so the read starts at its first byte.
    HPDF_ResetStream(m_state->doc);
    HPDF_ReadFromStream(m_state->doc, reinterpret_cast<HPDF_BYTE*>(out.data()), &size);
    // The last read reports the end of the stream; what counts is the size read.
    if (m_state->error == HPDF_STREAM_EOF)
        m_state->error = HPDF_OK;
    check("save");
    // Trims the buffer to what was actually read.
    out.resize(size);
    return out;
}

void PdfDocument::save(const QString& path) {
    fileio::writeAtomically(path, bytes());
}
