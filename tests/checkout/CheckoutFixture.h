#pragma once
// A bar in a temporary data directory for the checkout tests: the session over it, the
// account book with its journal and the checkout, an announcer whose queue the tests read,
// the shell hooks counted, and a small catalog.

#include "AccountBook.h"
#include "Announcer.h"
#include "Checkout.h"
#include "Context.h"
#include "DataDir.h"
#include "Journal.h"
#include "Session.h"
#include "TestSupport.h"

#include <QStringList>

namespace checkoutfixture {

// Pivo 30 (tax class 0), Limo 45 (class 1), Kupon -20 (gift), Menu (special, fixed 100:
// Pivo + Gulas), Sada (special, price from its parts: Pivo + Limo + Gulas), Prazdna
// (special without parts), Gulas 90.
inline QStringList catalogLines() {
    return {
        "[Global]",      "Days=1",         "Tax1=19",       "Tax2=5",         "[Catalog]",
        "P_Name=Pivo",   "P_Price=30",     "P_Tax=0",       "P_Count=50",     "L_Name=Limo",
        "L_Price=45",    "L_Tax=1",        "L_Count=50",    "K_Name=Kupon",   "K_Price=-20",
        "G_Name=Gulas",  "G_Price=90",     "G_Count=20",    "M_Name=Menu",    "M_Price=100",
        "M_IsSpecial=1", "M_HardPrice=1",  "S_Name=Sada",   "S_Price=1",      "S_IsSpecial=1",
        "S_HardPrice=0", "E_Name=Prazdna", "E_IsSpecial=1", "[SpecialItems]", "M_Items=2",
        "M_Item1=P",     "M_Item2=G",      "S_Items=3",     "S_Item1=P",      "S_Item2=L",
        "S_Item3=G",     "[Presents]",     "Present1=K",    "Present2=--",
    };
}

struct Bar {
    testsupport::TempDir dir;
    Session session;
    Announcer announcer;
    Context context{session, announcer, {}};
    Journal journal{session};
    AccountBook book{session};
    Checkout checkout{session, book};
    int protectedNotices = 0;
    int mainWindowShown = 0;

    Bar() {
        session.setDataDir(DataDir(dir.prefix()));
        book.setRecorder(&journal);
        announcer.stopFlushTimer();
        context.shell.showProtectedNotice = [this] { ++protectedNotices; };
        context.shell.showMainWindow = [this] { ++mainWindowShown; };
    }

    QString file(const QString& name) const { return dir.file(name); }
    void write(const QString& name, const QStringList& lines) {
        testsupport::writeFile(file(name), testsupport::crlfLines(lines));
    }
    QByteArray bytes(const QString& name) const { return testsupport::readFile(file(name)); }
    // The catalog above, more [Catalog] keys, and more lines at the end of the file.
    void config(const QStringList& moreCatalog = {}, const QStringList& tail = {}) {
        QStringList lines = catalogLines();
        for (qsizetype i = 0; i < moreCatalog.size(); ++i)
            lines.insert(lines.indexOf("[Catalog]") + 1 + i, moreCatalog[i]);
        write("orvconfig.cfg", lines + tail);
    }
    void clients(const QStringList& names) { write("orvclients.dat", names); }

    void grant(std::initializer_list<Right> rights) {
        Rights r;
        for (Right right : rights)
            r.set(right, true);
        session.login(QStringLiteral("Jana"), r);
    }
    // Announcements since the last call (as queued: A-Z lowered).
    QStringList spoken() {
        QStringList q = announcer.queue();
        announcer.flush();
        return q;
    }
};

} // namespace checkoutfixture
