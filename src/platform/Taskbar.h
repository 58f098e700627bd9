#pragma once
// The desktop's taskbar, which a user with the NoStartMenu right should not reach. A Linux
// desktop gives a program no say over its panels, so the program covers them instead: the
// application connects onChange to its full-screen background, which the desktops that follow
// the common window-manager conventions stack above their panels. The requests are recorded
// too: the last one tells what the program asked for.

#include <QList>
#include <functional>

class Taskbar {
public:
    // Asks for the taskbar to be hidden (true) or shown again (false).
    void setHidden(bool hidden);

    // The state last asked for; false before any request.
    bool isHidden() const { return m_hidden; }
    // Every request in order.
    const QList<bool>& requests() const { return m_requests; }

    // Called with every request: the program's way of keeping the panels out of reach.
    std::function<void(bool hidden)> onChange;

private:
    bool m_hidden = false;
    QList<bool> m_requests;
};
