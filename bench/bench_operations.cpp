// Times the operations of a working day as the screens call them, on a copy of a data
// directory made by orvana-make-dataset, with automatic encoding off or on, and prints the
// median and 95th percentile of each, the peak memory, and the machine's floor beside them.
//
//     orvana-bench-operations DATA_DIR [encoded] [RUNS] [ONLY]
//
// ONLY, when given, runs just the operations whose name contains that text (for profiling).
//
// The directory is copied to a temporary folder first; the original stays as it is.

#include "AccountBook.h"
#include "CatalogEditor.h"
#include "Checkout.h"
#include "ConfigAccess.h"
#include "DailyReport.h"
#include "DayFigures.h"
#include "DetailedClosing.h"
#include "EncodedForm.h"
#include "FileIo.h"
#include "Journal.h"
#include "Keys.h"
#include "LineList.h"
#include "PdfDocument.h"
#include "Session.h"
#include "SettingsFile.h"
#include "ShellService.h"
#include "StockReportForm.h"
#include "UserService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace {

struct Figures {
    double median = 0;
    double p95 = 0;
    double cpuMedian = 0; // of the process's own work, waits for the disk left out
};

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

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
    QList<double> cpu;
    for (int i = 0; i < runs; ++i) {
        if (setup)
            setup(i);
        QElapsedTimer timer;
        const double cpuStart = cpuMs();
        timer.start();
        operation(i);
        ms.append(timer.nsecsElapsed() / 1e6);
        cpu.append(cpuMs() - cpuStart);
    }
    Figures f = figures(ms);
    f.cpuMedian = figures(cpu).median;
    return f;
}

QString only; // the operations to run, by a part of their name; all when empty

// Measures one operation and prints its figures, unless `only` leaves it out.
void run(const char* name, int runs, const std::function<void(int)>& setup,
         const std::function<void(int)>& operation) {
    if (!only.isEmpty() && !QString::fromUtf8(name).contains(only))
        return;
    const Figures f = measure(runs, setup, operation);
    std::printf("%-34s %9.3f %9.3f %9.3f\n", name, f.median, f.p95, f.cpuMedian);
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
    only = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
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
    std::printf("%-34s %9s %9s %9s\n", "operation (ms)", "median", "p95", "cpu");

    // The machine's floor: a 4 KB file written and flushed, the data file read once.
    const QByteArray page(4096, 'x');
    run("floor: write+fsync 4 KB", runs, {},
        [&](int) { fileio::writeAtomically(work.path() + QStringLiteral("/floor.tmp"), page); });
    run("floor: read orvconfig.cfg", runs, {}, [&](int) { fileio::readIfExists(config); });

    // Start-up: the settings and the first figures of the main window.
    QElapsedTimer startup;
    startup.start();
    shell::tidyDataDirectory(session.dataDir());
    shell::unreadableConfigNotice(session);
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

    // The clock's work every second: the day's figures. The open-total step runs when the
    // main window becomes active again.
    const auto tick = [&](int) { dayFigures.current(); };
    run("clock tick (day figures)", runs * 5, {}, tick);
    run("open-total step (activation)", runs, {}, [&](int) { shell::openAccounts(session); });

    book.openAccount(QStringLiteral("Stůl 1"));
    run("add item (goods button)", runs, {}, [&](int i) { book.addItem(goods[i % goods.size()]); });
    run("barcode entry", runs, {}, [&](int i) { book.scanBarcode(goods[(i + 7) % goods.size()]); });
    run("remove entry", runs, {}, [&](int i) { book.removeEntry(goods[i % goods.size()]); });
    run(
        "clock tick after changes", runs, [&](int i) { book.addItem(goods[i % goods.size()]); },
        tick);

    const auto fillAccount = [&](const QString& name) {
        book.openAccount(name);
        for (int k = 0; k < 6; ++k)
            book.addItem(goods[k * 3 % goods.size()]);
    };
    run(
        "pay an account of 6 entries", runs,
        [&](int i) {
            fillAccount(QStringLiteral("Platí %1").arg(i));
            checkout.open(book.accountName());
        },
        [&](int) { checkout.pay(); });
    run(
        "split (new ticket named)", runs,
        [&](int i) {
            fillAccount(QStringLiteral("Dělí %1").arg(i));
            checkout.open(book.accountName());
            checkout.moveRight(0);
            checkout.moveRight(0);
            checkout.newTicket();
        },
        [&](int i) { checkout.confirmSplit(QStringLiteral("Nový %1").arg(i)); });

    // The administrator's side: the daily report (computed and written), the detailed
    // closing's PDF of every catalog row, the settings screen's show and OK.
    DailyReport daily(session);
    daily.tempDirectory = work.path();
    run("daily report (full)", runs, {}, [&](int) { daily.build(false); });
    DetailedClosing closing(session);
    run("detailed closing PDF", runs, {}, [&](int i) {
        stockreport::ClosingReport report;
        report.rows = closing.snapshot();
        report.currency = QStringLiteral("Kč");
        PdfDocument pdf(stockreport::PageWidth, stockreport::PageHeight,
                        stockreport::DocumentTitle);
        stockreport::writeClosingReport(pdf, report);
        pdf.save(work.path() + QStringLiteral("/Mirrors/FullReport %1.pdf").arg(i));
    });
    SettingsFile settings(session);
    run("settings screen show", runs, {}, [&](int) { settings.load(); });
    run("settings screen OK", runs, {}, [&](int i) {
        StoredSettings stored = settings.load();
        stored.session.taxName = QStringLiteral("DPH%1").arg(i % 2);
        settings.save(stored);
    });

    // The stock screen: its show step (lists and the code list), choosing an item, saving it.
    CatalogEditor stock(session, book);
    run("stock screen show", runs, {}, [&](int) { stock.showStep(); });
    run("stock: choose an item", runs, {},
        [&](int i) { stock.choose(stock.codes()[i % stock.codes().size()]); });
    run("stock: save an item", runs, {}, [&](int i) {
        const QString code = stock.entries().value(0);
        ItemDetails item = stock.choose(code);
        item.price += i % 2 ? 1 : -1;
        stock.save(code, item);
    });
    std::printf("%-34s %9lld\n", "catalog items", qlonglong(stock.codes().size()));

    std::printf("%-34s %9.1f MB\n", "peak memory", peakMegabytes());
    return 0;
}
