/*
 * Reads, writes and removes an XDG autostart desktop entry in one folder for one executable.
 * isRegistered scans the entry's key=value lines for the two switches that turn it off.
 * setRegistered either creates the folder and writes the text built by desktopEntry through
 * fileio::writeAtomically, or deletes the file. escapeValue produces the values of string keys,
 * and execArgument produces the Exec value by quoting first and then escaping.
 */
#include "Autostart.h"

#include "FileIo.h"
#include "StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// A value of the "string" type: backslashes and control characters escaped.
QString escapeValue(const QString& text) {
    QString out;
    // Only backslash, newline, tab and carriage return are replaced, each by a two-character
    // escape; every other character is copied as it is.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One argument of the Exec key: quoted, with the characters the quoting reserves escaped and
// '%' doubled (a lone '%' would be a field code).
QString execArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    // Example: the argument 50%"x becomes "50%%\"x" here, and escapeValue then doubles the
    // backslash, giving "50%%\\"x" in the file.
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The escaping comes after the quoting, so a backslash added by the quoting is itself doubled
    // in the value.
    return escapeValue(quoted);
}

} // namespace

Autostart::Autostart(const QString& folder, const QString& program)
    : m_folder(folder), m_program(program) {}

QString Autostart::defaultFolder() {
    // On Linux, GenericConfigLocation is $XDG_CONFIG_HOME, which is usually ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString Autostart::currentProgram() {
    return QCoreApplication::applicationFilePath();
}

QString Autostart::entryPath() const {
    return QDir(m_folder).filePath(QLatin1String(EntryName));
}

bool Autostart::isRegistered() const {
    const auto bytes = fileio::readIfExists(entryPath());
    // A missing entry counts as not registered.
    if (!bytes)
        return false;
    for (const QByteArray& raw : fileio::splitLines(*bytes)) {
        // Lines without '=' are skipped, and the group header is one of them. Keys are compared
        // case-sensitively, but values are lowercased, so Hidden=True also switches the entry off.
        const QByteArray line = raw.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed().toLower();
        if (key == "Hidden" && value == "true")
            return false;
        if (key == "X-GNOME-Autostart-enabled" && value == "false")
            return false;
    }
    return true;
}

QByteArray Autostart::desktopEntry(const QString& program, const QString& workingDirectory) {
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Orvana\n"
                                        "Comment=Pokladna a evidence baru\n"
                                        "Exec=") +
                         execArgument(program) + QStringLiteral("\nPath=") +
                         escapeValue(workingDirectory) +
                         QStringLiteral("\nTerminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

void Autostart::setRegistered(bool registered, const QString& workingDirectory) const {
    const QString path = entryPath();
    if (registered) {
        // The folder is created first, because the entry cannot be written into a folder that does
        // not exist.
        if (!QDir().mkpath(m_folder))
            throw StoreError(m_folder, QStringLiteral("složku nelze vytvořit"));
        fileio::writeAtomically(path, desktopEntry(m_program, workingDirectory));
        return;
    }
    QFile entry(path);
    // Unregistering when no entry exists does nothing and throws nothing.
    if (entry.exists() && !entry.remove())
        throw StoreError(path, entry.errorString());
}
