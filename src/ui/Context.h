#pragma once
// What every screen is given at creation: the session, the announcement service, and the
// hand-over hooks through which a screen reaches screens of other folders (the application
// wires them when it creates the screens, so folders do not link one another).

#include <QString>
#include <functional>

class Announcer;
class QWidget;
class Session;

struct Shell {
    // Shows the main window again (it refreshes its counters when it becomes active).
    std::function<void()> showMainWindow;
    // The protected-function notice of a refused function.
    std::function<void()> showProtectedNotice;
    // Opens the login window as the main window's login button does.
    std::function<void()> openLogin;
    // Hides the given window and locks the program behind the login window.
    std::function<void(QWidget* window)> lock;
    // Shows the tips window on a topic (1 or 2).
    std::function<void(int topic)> showTips;
};

struct Context {
    Session& session;
    Announcer& announcer;
    Shell shell;

    // Convenience wrappers that do nothing while a hook is not wired (unit tests of one screen).
    void showMainWindow() const;
    void showProtectedNotice() const;
    void openLogin() const;
    void lock(QWidget* window) const;
    void showTips(int topic) const;
};
