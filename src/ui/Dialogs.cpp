#include "Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace dialogs {
namespace {

Responder& responder() {
    static Responder r;
    return r;
}

QStringList& shown() {
    static QStringList list;
    return list;
}

void record(const char* kind, const QString& text) { shown().append(QLatin1String(kind) + ": " + text); }

QString title() { return QApplication::applicationDisplayName(); }

} // namespace

void setResponder(Responder r) { responder() = std::move(r); }

QStringList takeShown() { return std::exchange(shown(), {}); }

void message(QWidget* parent, const QString& text) {
    record("message", text);
    if (responder().answer) {
        responder().answer(Kind::Message, text);
        return;
    }
    QMessageBox::information(parent, title(), text);
}

bool ask(QWidget* parent, const QString& text) {
    record("question", text);
    if (responder().answer)
        return responder().answer(Kind::Question, text);
    return QMessageBox::question(parent, title(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void error(QWidget* parent, const QString& text) {
    record("error", text);
    if (responder().answer) {
        responder().answer(Kind::Error, text);
        return;
    }
    QMessageBox::critical(parent, title(), text);
}

std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& initial) {
    record("input", prompt);
    if (responder().input)
        return responder().input(prompt, initial);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace dialogs
