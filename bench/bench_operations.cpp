// Times the operations of a working day as the screens call them, on a copy of a data
// directory made by orvana-make-dataset, with automatic encoding off or on, and prints the
// median and 95th percentile of each, the peak memory, and the machine's floor beside them.
//
//     orvana-bench-operations DATA_DIR [encoded] [RUNS]
//
// The directory is copied to a temporary folder first; the original stays as it is.

#include "AccountBook.h"
#include "Checkout.h"
#include "ConfigAccess.h"
#include "DayFigures.h"
#include "EncodedForm.h"
#include "FileIo.h"
#include "Journal.h"
#include "Keys.h"
#include "LineList.h"
#include "Session.h"
#include "ShellService.h"
#include "UserService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

struct Figures {
    double median = 0;
    double p95 = 0;
};

Figures figures(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.isEmpty())
        return {};
    const auto at = [&](double q) {
        return ms[std::min<qsizetype>(ms.size() - 1, qsizetype(q * (ms.size() - 1) + 0.5))];
    };
    return {at(0.5), at(0.95)};
}

// Runs `setup` (not timed) and `operation` (timed) `runs` times.
Figures measure(int runs, const std::function<void(int)>& setup,
                const std::function<void(int)>& operation) {
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup(i);
        QElapsedTimer timer;
        timer.start();
        operation(i);
        ms.append(timer.nsecsElapsed() / 1e6);
    }
    return figures(ms);
}

void report(const char* name, const Figures& f) {
    std::printf("%-34s %9.3f %9.3f\n", name, f.median, f.p95);
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR [encoded] [RUNS]\n", argv[0]);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const bool encoded = argc > 2 && QByteArray(argv[2]) == "encoded";
    const int runs = argc > 3 ? QByteArray(argv[3]).toInt() : 40;
    QTemporaryDir work;
    if (QProcess::execute(QStringLiteral("cp"),
                          {QStringLiteral("-r"), source + QStringLiteral("/."), work.path()}) != 0)
        return 1;
    const QString config = work.path() + QStringLiteral("/orvconfig.cfg");
    if (encoded) {
        IniFile plain(config);
        plain.writeBool(keys::section::Global, keys::global::AutoEncoding, true);
        plain.commit();
        zakodovat(config);
    }

    Session session;
    session.setDataDir(DataDir(work.path()));
    std::printf("%s, automatic encoding %s, %d runs\n", qPrintable(source), encoded ? "on" : "off",
                runs);
    std::printf("%-34s %9s %9s\n", "operation (ms)", "median", "p95");

    // The machine's floor: a 4 KB file written and flushed, the data file read once.
    const QByteArray page(4096, 'x');
    report("floor: write+fsync 4 KB", measure(runs, {}, [&](int) {
               fileio::writeAtomically(work.path() + QStringLiteral("/floor.tmp"), page);
           }));
    report("floor: read orvconfig.cfg",
           measure(runs, {}, [&](int) { fileio::readIfExists(config); }));

    // Start-up: the settings and the first figures of the main window.
    QElapsedTimer startup;
    startup.start();
    shell::storedLanguage(session);
    UserService(session).writeDefaultFileIfMissing();
    shell::loadSettingsAtStartup(session);
    shell::openAccounts(session);
    DayFigures dayFigures(session);
    dayFigures.current();
    AccountBook book(session);
    Journal journal(session);
    book.setRecorder(&journal);
    Checkout checkout(session, book);
    book.hostCaptions();
    const double startupMs = startup.nsecsElapsed() / 1e6;
    std::printf("%-34s %9.3f\n", "start-up sequence", startupMs);

    // The items on sale: ordinary ones of the first categories.
    QStringList goods;
    {
        ConfigAccess cfg = session.config();
        for (int c = 1; c <= 3; ++c)
            for (int i = 1; i <= 10; ++i) {
                const QString code =
                    cfg->readString(keys::section::category(c), keys::categorySlot(i), {});
                if (!cfg->readBool(keys::section::Catalog, keys::catalog::isSpecial(code), false))
                    goods.append(code);
            }
    }

    report("clock tick (figures, open total)", measure(runs * 5, {}, [&](int) {
               dayFigures.current();
               shell::openAccounts(session);
           }));

    book.openAccount(QStringLiteral("Stůl 1"));
    report("add item (goods button)",
           measure(runs, {}, [&](int i) { book.addItem(goods[i % goods.size()]); }));
    report("barcode entry",
           measure(runs, {}, [&](int i) { book.scanBarcode(goods[(i + 7) % goods.size()]); }));
    report("remove entry",
           measure(runs, {}, [&](int i) { book.removeEntry(goods[i % goods.size()]); }));
    report("clock tick after changes",
           measure(
               runs, [&](int i) { book.addItem(goods[i % goods.size()]); },
               [&](int) {
                   dayFigures.current();
                   shell::openAccounts(session);
               }));

    const auto fillAccount = [&](const QString& name) {
        book.openAccount(name);
        for (int k = 0; k < 6; ++k)
            book.addItem(goods[k * 3 % goods.size()]);
    };
    report("pay an account of 6 entries", measure(
                                              runs,
                                              [&](int i) {
                                                  fillAccount(QStringLiteral("Platí %1").arg(i));
                                                  checkout.open(book.accountName());
                                              },
                                              [&](int) { checkout.pay(); }));
    report("split (new ticket named)",
           measure(
               runs,
               [&](int i) {
                   fillAccount(QStringLiteral("Dělí %1").arg(i));
                   checkout.open(book.accountName());
                   checkout.moveRight(0);
                   checkout.moveRight(0);
                   checkout.newTicket();
               },
               [&](int i) { checkout.confirmSplit(QStringLiteral("Nový %1").arg(i)); }));

    std::printf("%-34s %9.1f MB\n", "peak memory", peakMegabytes());
    return 0;
}
