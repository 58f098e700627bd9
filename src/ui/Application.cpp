/*
 * Catches any exception that leaves event handling, turns it into one line of text and shows it in
 * the error box.
 */
#include "Application.h"

#include "Dialogs.h"
#include "StoreError.h"

#include <QWidget>
#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

QString Application::describeCurrentException() {
    try {
        // Must run inside a catch block: a bare throw with no exception in flight calls
        // std::terminate.
        throw;
    } catch (const StoreError& e) {
        return tr("Soubor %1 nelze použít: %2").arg(e.file(), e.reason());
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return tr("Neznámá chyba.");
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString text = describeCurrentException();
        dialogs::error(activeWindow(), text);
        // Reporting the event as handled lets the event loop go on.
        return true;
    }
}
