// Orvana: point of sale and bookkeeping for a bar. The working directory is the data directory.

#include "Announcer.h"
#include "Application.h"
#include "DataDirLock.h"
#include "Look.h"
#include "ProcessProtection.h"
#include "ScreenRegistry.h"
#include "Session.h"

#include <QDir>

int main(int argc, char** argv) {
    // Before anything secret is read: PINs and the mail password stay in this process.
    platform::protectProcessMemory();
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvana"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvana"));
    QApplication::setApplicationVersion(QLatin1String(Session::Version));
    app.setStyleSheet(look::applicationStyleSheet());

    // One running copy per data directory, held until the program ends.
    DataDirLock lock(QDir::currentPath());
    if (!ScreenRegistry::claimDataDirectory(lock))
        return 1;

    Session session;
    Announcer announcer;
    ScreenRegistry screens(session, announcer);
    screens.setDataDirLock(&lock);
    screens.start();
    return app.exec();
}
