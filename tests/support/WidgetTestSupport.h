#pragma once
// Small helpers for tests that read widgets (Qt Widgets only, no program libraries).

#include <QLabel>
#include <QListWidget>
#include <QStringList>

namespace testsupport {

// The texts of a list's lines, in order.
inline QStringList listed(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// True when the label shows exactly the characters of the text: plain text (never markup, so
// "<b>x</b>" is eight characters wide, not a bold x) holding that text. A label on one line
// is also measured: it is as wide as those characters.
inline bool showsLiterally(QLabel* label, const QString& text) {
    label->ensurePolished();
    if (label->text() != text || label->textFormat() != Qt::PlainText)
        return false;
    return label->wordWrap() ||
           label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(text) * 9 / 10;
}

// Texts from outside (names typed by people, a server's reply) that markup would change.
inline QStringList markupTexts() {
    return {QStringLiteral("<b>x</b>"), QStringLiteral("<img src=\"file:///etc/passwd\">"),
            QStringLiteral("<a href=\"http://example.com\">Stůl</a>")};
}

} // namespace testsupport
