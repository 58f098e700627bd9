#pragma once
// Every message box, question and error box of the program goes through here, so the whole
// program speaks with one voice and tests can answer dialogs without a person. Their texts are
// shown as plain text, never as markup: they often hold names or replies from outside.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace dialogs {

enum class Kind { Message, Question, Error, Input, OpenFile, SaveFile, Folder };

// What a test (or a scripted run) answers in place of a person. For a question: true = Yes;
// for an input box: the text, std::nullopt-like cancel is an empty optional.
struct Responder {
    std::function<bool(Kind, const QString& text)> answer;
    std::function<std::optional<QString>(const QString& prompt, const QString& initial)> input;
};

// Replaces the real boxes; an empty responder brings them back.
void setResponder(Responder responder);

// Answers the file and folder dialogs in place of a person: the path chosen, given the kind
// of dialog and where it starts; empty optional for Cancel. An empty function brings the
// real dialogs back.
using FileResponder = std::function<std::optional<QString>(Kind, const QString& start)>;
void setFileResponder(FileResponder responder);

// Everything shown since the last take(): "message: ...", "question: ...", "error: ...".
QStringList takeShown();

// A plain message box with an OK button.
void message(QWidget* parent, const QString& text);
// The Yes/No box; true for Yes.
bool ask(QWidget* parent, const QString& text);
// The error box (a file that cannot be read or written, a printer that does not answer).
void error(QWidget* parent, const QString& text);
// A one-line input box; empty optional on Cancel.
std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                             const QString& initial = {});
// The same box with the typed text masked, for a new password. A responder without an input
// answer cancels it (a test that does not expect the box is never stopped by it).
std::optional<QString> password(QWidget* parent, const QString& title, const QString& prompt);
// File dialogs: `start` is the folder (or proposed file) the dialog starts in, `filter` in
// Qt's form ("Templates (*.tpl);;All files (*)"), `suffix` added to a name typed without one.
// Empty optional on Cancel.
std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter, const QString& suffix);
std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter, const QString& suffix);
// A folder dialog; empty optional on Cancel.
std::optional<QString> folder(QWidget* parent, const QString& title, const QString& start);

} // namespace dialogs
