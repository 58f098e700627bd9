/*
 * Routes every message, question, error, input and file dialog through one place. Each call first
 * appends a "kind: text" entry to a process-wide list that takeShown hands over and empties. It
 * then asks the installed responder, if one is set, and otherwise opens a real Qt dialog. The
 * responders and the list are function-local statics shared by all callers, so a test sets them
 * once and every later dialog follows them until they are reset.
 */
#include "Dialogs.h"

#include "Look.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace dialogs {
namespace {

// Function-local statics are built on first use, so they exist before any dialog call whatever the
// order of static initialisation.
Responder& responder() {
    static Responder r;
    return r;
}

FileResponder& fileResponder() {
    static FileResponder r;
    return r;
}

// Grows with every dialog until takeShown empties it.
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

// Messages carry text from outside (names typed by people, a mail server's reply, file
// names): shown as it is, never read as markup, so "<b>" or "<img src=...>" stays literal.
QMessageBox::StandardButton showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title(), text, buttons, parent);
    look::setName(&box, QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    // exec returns the clicked standard button as an int, hence the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<QString> fileDialog(QWidget* parent, Kind kind, const QString& caption,
                                  const QString& start, const QString& filter,
                                  const QString& suffix) {
    // Recorded before the responder check, so answered dialogs are listed too. Open and Save both
    // record as "file", and the start path is recorded, not the caption.
    record(kind == Kind::Folder ? "folder" : "file", start);
    // The responder sees only the kind and start path. Caption, filter and suffix reach the real
    // dialog alone.
    if (fileResponder())
        return fileResponder()(kind, start);
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setDefaultSuffix(suffix);
    // The program's own dialog, read-only for the file system: no rename, delete or new folder
    // from its context menu (a desktop's native dialog could offer them).
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    // Save accepts a name that does not exist yet, Folder shows only directories, and any other
    // kind (OpenFile) needs an existing file.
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
    // Cancel, or an accepted dialog with no selection, gives an empty optional.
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
    // std::exchange returns the list and leaves it empty, so each entry is taken once.
    return std::exchange(shown(), {});
}

void message(QWidget* parent, const QString& text) {
    record("message", text);
    // With an answer function set, no box opens, and its return value is ignored for a plain
    // message.
    if (responder().answer) {
        responder().answer(Kind::Message, text);
        return;
    }
    showBox(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

bool ask(QWidget* parent, const QString& text) {
    record("question", text);
    if (responder().answer)
        return responder().answer(Kind::Question, text);
    // Any button but Yes counts as No.
    return showBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void error(QWidget* parent, const QString& text) {
    record("error", text);
    if (responder().answer) {
        responder().answer(Kind::Error, text);
        return;
    }
    showBox(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

namespace {
// The one-line input box, its text shown or masked. Named "InputBox", so that tests and
// assistive technology find it.
std::optional<QString> inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                const QString& initial, QLineEdit::EchoMode echo) {
    QInputDialog dialog(parent);
    look::setName(&dialog, QStringLiteral("InputBox"));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(echo);
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText); // the prompt may name an account
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
} // namespace

std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& initial) {
    // Only the prompt is recorded, not the caption or initial text.
    record("input", prompt);
    if (responder().input)
        return responder().input(prompt, initial);
    return inputBox(parent, caption, prompt, initial, QLineEdit::Normal);
}

std::optional<QString> password(QWidget* parent, const QString& caption, const QString& prompt) {
    record("input", prompt);
    // The responder is given an empty initial text, never a typed value.
    if (responder().input)
        return responder().input(prompt, QString());
    // A responder with an answer function but no input function cancels here. One with neither
    // falls through to the real masked box, unlike input(), which opens its box whenever there is
    // no input function.
    if (responder().answer)
        return std::nullopt;
    return inputBox(parent, caption, prompt, {}, QLineEdit::Password);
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
    // A folder dialog takes no filter or default suffix.
    return fileDialog(parent, Kind::Folder, title, start, {}, {});
}

} // namespace dialogs
