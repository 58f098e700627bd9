#pragma once
// The operating system's taskbar, which a user with the NoStartMenu right should not reach.
// This platform gives a program no say over the desktop's panels, so a request is only
// recorded: the last one tells what the program asked for.

#include <QList>

class Taskbar {
public:
    // Asks for the taskbar to be hidden (true) or shown again (false).
    void setHidden(bool hidden);

    // The state last asked for; false before any request.
    bool isHidden() const { return m_hidden; }
    // Every request in order.
    const QList<bool>& requests() const { return m_requests; }

private:
    bool m_hidden = false;
    QList<bool> m_requests;
};
