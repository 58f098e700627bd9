#pragma once
// What a screen under test lives in: the demo bar's data files in a folder of their own,
// ADMIN logged in with every right, the announcer's flush stopped, and a shell whose hooks are
// recorded in `shell` in the order called. Header only: the tests that include it link the
// screens' libraries.

#include "Announcer.h"
#include "Context.h"
#include "Session.h"
#include "TestSupport.h"

#include <memory>

namespace testsupport {

struct DemoBarContext {
    DemoBarContext() {
        copyDemoBar(dir.path());
        session.setDataDir(DataDir(dir.prefix()));
        Rights all;
        all.values.fill(true);
        session.login("ADMIN", all);
        announcer.stopFlushTimer();
        Shell hooks;
        hooks.showMainWindow = [this] { shell << "main window"; };
        hooks.showProtectedNotice = [this] { shell << "protected notice"; };
        hooks.lock = [this](QWidget*) { shell << "lock"; };
        context = std::make_unique<Context>(Context{session, announcer, hooks});
    }

    TempDir dir;
    Session session;
    Announcer announcer;
    QStringList shell; // hooks called, in order
    std::unique_ptr<Context> context;
};

} // namespace testsupport
