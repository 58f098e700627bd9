#include "Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace dialogs {
namespace {

Responder& responder() {
    static Responder r;
    return r;
}

FileResponder& fileResponder() {
    static FileResponder r;
    return r;
}

QStringList& shown() {
    static QStringList list;
    return list;
}

void record(const char* kind, const QString& text) {
    shown().append(QLatin1String(kind) + ": " + text);
}

QString title() {
    return QApplication::applicationDisplayName();
}

std::optional<QString> fileDialog(QWidget* parent, Kind kind, const QString& caption,
                                  const QString& start, const QString& filter,
                                  const QString& suffix) {
    record(kind == Kind::Folder ? "folder" : "file", start);
    if (fileResponder())
        return fileResponder()(kind, start);
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setDefaultSuffix(suffix);
    // The program's own dialog, read-only for the file system: no rename, delete or new folder
    // from its context menu (a desktop's native dialog could offer them).
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    switch (kind) {
    case Kind::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case Kind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    default:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

void setResponder(Responder r) {
    responder() = std::move(r);
}

void setFileResponder(FileResponder r) {
    fileResponder() = std::move(r);
}

QStringList takeShown() {
    return std::exchange(shown(), {});
}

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
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter, const QString& suffix) {
    return fileDialog(parent, Kind::OpenFile, title, start, filter, suffix);
}

std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter, const QString& suffix) {
    return fileDialog(parent, Kind::SaveFile, title, start, filter, suffix);
}

std::optional<QString> folder(QWidget* parent, const QString& title, const QString& start) {
    return fileDialog(parent, Kind::Folder, title, start, {}, {});
}

} // namespace dialogs
