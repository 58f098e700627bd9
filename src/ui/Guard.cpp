/*
 * Runs the operation and turns any exception it throws into an error box and a false result.
 */
#include "Guard.h"

#include "Application.h"
#include "Dialogs.h"

bool guarded(QWidget* parent, const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (...) {
        dialogs::error(parent, Application::describeCurrentException());
        return false;
    }
}
