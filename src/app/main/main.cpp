// Orvana: point of sale and bookkeeping for a bar. The working directory is the data directory.

#include "Announcer.h"
#include "Application.h"
#include "Look.h"
#include "ScreenRegistry.h"
#include "Session.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvana"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvana"));
    QApplication::setApplicationVersion(QLatin1String(Session::Version));
    app.setStyleSheet(look::applicationStyleSheet());

    Session session;
    Announcer announcer;
    ScreenRegistry screens(session, announcer);
    screens.start();
    return app.exec();
}
