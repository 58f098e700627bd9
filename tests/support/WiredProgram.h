#pragma once
// For the tests of the whole wired program: every window created over a data directory as at
// start-up, the clock ticked by hand. Header only: the tests that include it link the
// program's screens.

#include "Announcer.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "TestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace testsupport {

struct WiredProgram {
    // The data directory becomes the working folder, as the run command makes it.
    explicit WiredProgram(const QString& dir) {
        QDir::setCurrent(dir);
        announcer.stopFlushTimer();
        screens = std::make_unique<ScreenRegistry>(session, announcer);
    }
    MainWindow* main() const { return screens->mainWindow(); }
    QWidget* form(const char* name) const { return screens->byForm(QLatin1String(name)); }
    template <class W> W* window(const char* name) const { return qobject_cast<W*>(form(name)); }
    LoginWindow* login() const { return window<LoginWindow>("TForm15"); }

    // The main window's login button, the name and password typed, OK.
    void loginAs(const QString& user, const QString& password) {
        QTest::mouseClick(main()->loginbut, Qt::LeftButton);
        login()->user->setText(user);
        login()->PIN->setText(password);
        QTest::mouseClick(login()->okbut, Qt::LeftButton);
    }

    Session session;
    Announcer announcer;
    std::unique_ptr<ScreenRegistry> screens;
};

} // namespace testsupport
