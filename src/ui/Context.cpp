/*
 * Each wrapper calls its Shell hook only when the std::function holds a target, so an unwired hook
 * does nothing instead of throwing std::bad_function_call.
 */
#include "Context.h"

void Context::showMainWindow() const {
    if (shell.showMainWindow)
        shell.showMainWindow();
}
void Context::showProtectedNotice() const {
    if (shell.showProtectedNotice)
        shell.showProtectedNotice();
}
void Context::openLogin() const {
    if (shell.openLogin)
        shell.openLogin();
}
void Context::lock(QWidget* window) const {
    if (shell.lock)
        shell.lock(window);
}
void Context::showTips(int topic) const {
    if (shell.showTips)
        shell.showTips(topic);
}
