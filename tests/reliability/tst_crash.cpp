// A bar's operations killed at any moment: the driver (crash_driver) runs a long stream of
// real operations on a data directory, and it is killed with SIGKILL at random moments, or at
// chosen steps between the commits of a payment or of a change in place. After every kill the
// files must parse, every count must match its entries, no stock and no sale may be counted
// twice or lost, and the driver must start on the same directory (the program's own start-up)
// and go on. Once with the data file plain, once with automatic encoding on.

#include "AccountTotal.h"
#include "ConfigAccess.h"
#include "EncodedForm.h"
#include "FileIo.h"
#include "FileTidy.h"
#include "Journal.h"
#include "Keys.h"
#include "LineList.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <csignal>

using testsupport::TempDir;

namespace {

// Per product code: the units held (in stock, on open accounts, in the journal) and sold.
struct Totals {
    // held counts units wherever they are (in stock, on open accounts, in the journal), so a sale
    // that moves a unit from stock onto an account leaves it unchanged; sold sums the Day
    // sections' _Sell values.
    QHash<QString, qint64> held;
    QHash<QString, qint64> sold;
};

// One logged operation of the driver.
struct Operation {
    QString id;
    QString kind;
    QString account;
    QStringList sold;
    QString restocked;
    qint64 amount = 0;
    // Left empty when no E line followed the B line, which can be true only of the last operation
    // after a kill.
    std::optional<bool> tookEffect; // unknown while undecided
    QString note;
};

// A B line reads "B id kind account sold=a,b stock=code:n"; the E line that follows is attached
// only when its id matches the last operation.
QList<Operation> readLog(const QString& path) {
    QList<Operation> ops;
    for (const QByteArray& raw : testsupport::readFile(path).split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split('\t');
        if (f.value(0) == "B" && f.size() >= 6) {
            Operation op{f[1], f[2], f[3], {}, {}, 0, {}, {}};
            // mid(5) drops "sold=" and mid(6) drops "stock="; "sold=" with nothing after it gives
            // an empty list, and "stock=:0" gives no restocked code with amount 0.
            op.sold = f[4].mid(5).split(',', Qt::SkipEmptyParts);
            const QStringList stock = f[5].mid(6).split(':');
            op.restocked = stock.value(0);
            op.amount = stock.value(1).toLongLong();
            ops.append(op);
        } else if (f.value(0) == "E" && !ops.isEmpty() && ops.last().id == f.value(1)) {
            ops.last().tookEffect = f.value(2) == "1";
            ops.last().note = f.value(3);
        }
    }
    return ops;
}

// The QVERIFY returns only from this helper, so the caller carries on even if the log cannot be
// opened.
void appendLog(const QString& path, const QString& line) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write((line + '\n').toUtf8());
}

// Each code in sold is one unit sold, a set's components each counted once; a restock adds its
// amount to held.
void add(Totals& t, const Operation& op) {
    for (const QString& code : op.sold)
        t.sold[code] += 1;
    if (!op.restocked.isEmpty())
        t.held[op.restocked] += op.amount;
}

// Compares over the union of codes, a missing code counting as 0, and returns one line per
// mismatch; an empty list means the totals agree.
QStringList difference(const Totals& expected, const Totals& actual) {
    QStringList out;
    auto compare = [&](const char* what, const QHash<QString, qint64>& e,
                       const QHash<QString, qint64>& a) {
        QSet<QString> codes;
        for (auto it = e.cbegin(); it != e.cend(); ++it)
            codes.insert(it.key());
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            codes.insert(it.key());
        for (const QString& code : codes)
            if (e.value(code) != a.value(code))
                out << QString("%1 %2: expected %3, found %4")
                           .arg(what, code)
                           .arg(e.value(code))
                           .arg(a.value(code));
    };
    compare("held", expected.held, actual.held);
    compare("sold", expected.sold, actual.sold);
    return out;
}

// The lines of an INI file are whole: headers, key=value lines or empty lines, the last one
// ended too.
void checkLines(const QString& file, const QByteArray& plain, QStringList& problems) {
    // Every line ends in CR LF, so a file whose last bytes are not CR LF was cut mid-line.
    if (!plain.isEmpty() && !plain.endsWith("\r\n"))
        problems << file + ": the last line is cut";
    // A line is whole when it is empty, a bracketed header, or has '=' after at least one
    // character of key.
    for (const QByteArray& line : fileio::splitLines(plain))
        if (!line.isEmpty() && !(line.startsWith('[') && line.endsWith(']')) &&
            line.indexOf('=') <= 0)
            problems << file + ": a broken line: " + QString::fromLatin1(line.left(60));
}

// Reads a data directory (a copy: reading undoes an interrupted change in place) and checks
// every file and invariant; returns the totals.
Totals inspect(const QString& dir, bool encoded, QStringList& problems) {
    using namespace keys;
    Totals totals;
    // The copy is read at the same path after every kill, so files loaded from an earlier copy
    // must not be reused.
    IniFile::forgetLoadedFiles();
    const QString configPath = dir + "/orvconfig.cfg";
    const QString journalPath = dir + "/orvsold.dat";
    // Run on the copy, where undoing an interrupted change leaves the live directory as the
    // driver's next start will find it.
    fileio::recover(configPath);
    fileio::recover(journalPath);

    const QByteArray raw = testsupport::readFile(configPath);
    const auto form = encodedform::detect(raw);
    // The configuration must be in the form expected: plain, or encoded once a start-up has
    // converted it.
    if (form != (encoded ? encodedform::Form::Encoded : encodedform::Form::Plain))
        problems << QString("orvconfig.cfg is not in its form (%1)").arg(int(form));
    checkLines("orvconfig.cfg", encoded ? encodedform::decodeFile(raw) : raw, problems);
    checkLines("orvsold.dat", testsupport::readFile(journalPath), problems);
    const QByteArray clientsRaw = testsupport::readFile(dir + "/orvclients.dat");
    if (!clientsRaw.isEmpty() && !clientsRaw.endsWith("\r\n"))
        problems << "orvclients.dat: the last line is cut";

    const ConfigAccess cfg(configPath, false);
    const IniFile& config = cfg.ini();
    const IniFile journal(journalPath);
    const QStringList clients = linelist::load(dir + "/orvclients.dat");
    // Counts the list entries matching a name, ignoring case and surrounding spaces; used to find
    // unlisted accounts and names listed twice.
    auto listed = [&](const QString& name) {
        return std::count_if(clients.cbegin(), clients.cend(), [&](const QString& c) {
            return c.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
    };

    // Each catalog item's stock count is held in stock.
    for (const QString& key : config.allKeys(section::Catalog))
        if (key.endsWith("_Name", Qt::CaseInsensitive)) {
            const QString code = key.chopped(5);
            totals.held[code] += config.readInteger(section::Catalog, catalog::count(code), 0);
        }

    // The journal: each day's Accounts equals its accounts, each account's Items its lines.
    QHash<QString, int> journaled; // driver accounts by name
    for (const QString& sec : journal.sectionNames()) {
        const int accounts = journal.readInteger(sec, Accounts, 0);
        for (int a = 1; a <= accounts; ++a) {
            const QString name = journal.readString(sec, journal::client(a), {});
            // hasKey, because a missing account reads as an empty name and would otherwise pass
            // unnoticed.
            if (!journal.hasKey(sec, journal::client(a)))
                problems << QString("%1: Accounts=%2 but account %3 is missing")
                                .arg(sec)
                                .arg(accounts)
                                .arg(a);
            if (name.startsWith("Host r"))
                journaled[name] += 1;
            const int items = journal.readInteger(sec, journal::items(a), 0);
            for (int k = 1; k <= items; ++k) {
                if (!journal.hasKey(sec, journal::item(a, k)))
                    problems << QString("%1: account %2 lacks line %3").arg(sec).arg(a).arg(k);
                // Every journal line is one unit held by a paid account.
                totals.held[journal.readString(sec, journal::item(a, k), {})] += 1;
            }
            // A key at Items + 1, or below at Accounts + 1, means a count was written behind its
            // entries.
            if (journal.hasKey(sec, journal::item(a, items + 1)))
                problems << QString("%1: account %2 has lines beyond its Items").arg(sec).arg(a);
        }
        if (journal.hasKey(sec, journal::client(accounts + 1)))
            problems << QString("%1: an account beyond Accounts=%2").arg(sec).arg(accounts);
    }
    // A driver account recorded twice would count its goods twice.
    for (auto it = journaled.cbegin(); it != journaled.cend(); ++it)
        if (it.value() > 1)
            problems << it.key() + " is in the journal " + QString::number(it.value()) + " times";

    for (const QString& sec : config.sectionNames()) {
        // Day sections carry only the day's sales, so they feed sold and are not checked as
        // accounts.
        if (sec.startsWith("Day", Qt::CaseInsensitive)) {
            for (const QString& key : config.allKeys(sec))
                if (key.endsWith("_Sell", Qt::CaseInsensitive))
                    totals.sold[key.chopped(5)] += config.readInteger(sec, key, 0);
            continue;
        }
        if (!sec.startsWith("Client_", Qt::CaseInsensitive))
            continue;
        // Drops the 7 characters of "Client_" to get the account name.
        const QString name = sec.mid(7);
        const int items = config.readInteger(sec, Items, 0);
        for (int i = 1; i <= items; ++i)
            if (!config.hasKey(sec, entry(i)))
                problems
                    << QString("%1: Items=%2 but Item%3 is missing").arg(sec).arg(items).arg(i);
        if (config.hasKey(sec, entry(items + 1)))
            problems << QString("%1: entries beyond Items=%2").arg(sec).arg(items);
        const int paidDay = config.readInteger(sec, payment::PaidDay, 0);
        const int paidAccount = config.readInteger(sec, payment::PaidAccount, 0);
        // An account counts as marked only when both its day and account number are positive.
        const bool marked = paidDay > 0 && paidAccount > 0;
        // A marked account already in the journal is skipped so its lines are not counted twice.
        if (marked && Journal::holds(journal, paidDay, paidAccount, name))
            continue; // recorded, its lines are counted in the journal
        // In the journal but not as this marked account, so the payment was recorded while the
        // account stayed open.
        if (journaled.contains(name))
            problems << sec + " is open but was paid";
        if (items > 0 && !marked && listed(name) == 0)
            problems << sec + " holds entries but is not listed";
        // The lines of an open account are converted to journal form and counted as held.
        for (const QString& line :
             Journal::journalLines(config, accounttotal::entries(config, name)))
            totals.held[line] += 1;
    }
    for (const QString& name : clients) {
        if (listed(name) > 1)
            problems << "orvclients.dat lists " + name + " twice";
        if (journaled.contains(name) && !config.hasSection(section::client(name)))
            problems << name + " is listed but was paid";
    }
    return totals;
}

// Looks in the data folder, Mirrors and Templates for temporary files and .rollback files left by
// a kill.
QStringList leftovers(const QString& dir) {
    QStringList found;
    for (const QString& sub : {QString(), QString("/Mirrors"), QString("/Templates")})
        for (const QString& name : QDir(dir + sub).entryList(QDir::Files | QDir::Hidden))
            if (fileio::isTemporaryName(name) || name.endsWith(".rollback"))
                found << sub + '/' + name;
    return found;
}

} // namespace

class TestCrash : public QObject {
    Q_OBJECT
private slots:
    void killedAtAnyMoment_data();
    void killedAtAnyMoment();
};

void TestCrash::killedAtAnyMoment_data() {
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<int>("kills");
    QTest::newRow("plain") << false << 110;
    QTest::newRow("automatic encoding") << true << 100;
}

void TestCrash::killedAtAnyMoment() {
    QFETCH(bool, encoded);
    QFETCH(int, kills);

    TempDir work;
    const QString dir = work.file("data");
    const QString scratch = work.file("copy");
    const QString log = work.file("operations.log");
    QDir().mkpath(dir);
    const QString source = testsupport::sourceDir() + "/data";
    QCOMPARE(QProcess::execute("cp", {"-r", source + "/demo/.", source + "/Help",
                                      source + "/Templates", source + "/Mirrors", dir}),
             0);
    if (encoded) {
        ConfigAccess cfg(dir + "/orvconfig.cfg", false);
        cfg->writeBool(keys::section::Global, keys::global::AutoEncoding, true);
        cfg.commit();
    }
    QStringList problems;
    Totals expected = inspect(dir, false, problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    // Steps between the commits of a payment or a split, and of a change in place.
    const QStringList steps{"marked",         "recorded",     "unlisted",        "listed",
                            "rollback saved", "file changed", "rollback removed"};
    // Fixed seeds, one per row, make the wait times repeatable.
    QRandomGenerator random(encoded ? 2 : 1);
    int leftoversSeen = 0;
    int rollbacksSeen = 0;
    bool startedOnce = false;
    int removedAtStart = 0;
    int undecided = 0;
    QElapsedTimer clock;
    clock.start();
    for (int run = 1; run <= kills; ++run) {
        // Runs 1 to 14 name each of the seven steps twice, for example run 1 and run 8 both
        // "marked"; later runs are killed at random moments.
        const QString step = run <= 2 * steps.size() ? steps[(run - 1) % steps.size()] : QString();
        // From run 24 on, every twelfth run is killed during start-up, before it prints "ready".
        const bool beforeReady = step.isEmpty() && run % 12 == 0;
        QProcess driver;
        QStringList args{dir, log, QString::number(run)};
        if (!step.isEmpty())
            args << step;
        driver.start(CRASH_DRIVER, args);
        QVERIFY(driver.waitForStarted());
        if (beforeReady) {
            // Killed 0 to 39 ms after starting.
            QTest::qWait(int(random.bounded(40)));
        } else {
            while (!driver.canReadLine())
                QVERIFY2(driver.waitForReadyRead(10000),
                         qPrintable("the driver did not start: " + driver.readAllStandardError()));
            const QList<QByteArray> ready = driver.readLine().trimmed().split(' ');
            QCOMPARE(ready.value(0), QByteArray("ready"));
            startedOnce = true; // the start-up has brought the data file into its form
            removedAtStart += ready.value(1).toInt();
            // Started: what the last kill left is set right before anything else happens.
            QCOMPARE(leftovers(dir), QStringList());
            driver.write("go\n");
            if (step.isEmpty())
                QTest::qWait(5 + int(random.bounded(120)));
            else
                driver.waitForFinished(1500); // dies at the step, or is killed below
        }
        if (driver.state() != QProcess::NotRunning) {
            ::kill(pid_t(driver.processId()), SIGKILL);
            QVERIFY(driver.waitForFinished(5000));
        }
        // A SIGKILL from either side is a crash exit; any driver that ended by itself fails the
        // run.
        QVERIFY2(driver.exitStatus() == QProcess::CrashExit,
                 qPrintable(QString("the driver ended by itself in run %1: ").arg(run) +
                            driver.readAllStandardError()));
        for (const QString& name : leftovers(dir))
            ++(name.endsWith(".rollback") ? rollbacksSeen : leftoversSeen);

        // The files as the next start finds them, read in a copy.
        QCOMPARE(QProcess::execute("rm", {"-rf", scratch}), 0);
        QCOMPARE(QProcess::execute("cp", {"-a", dir, scratch}), 0);
        const QList<Operation> ops = readLog(log);
        // Starts from the initial totals and adds every operation logged as having taken effect,
        // settled ones included.
        Totals definite = expected;
        for (const Operation& op : ops)
            if (op.tookEffect.value_or(false))
                add(definite, op);
        problems.clear();
        // Encoded form is expected only after some start has reached "ready", because the start-up
        // converts the file.
        const Totals actual = inspect(scratch, encoded && startedOnce, problems);
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QString("after kill %1:\n").arg(run) + problems.join('\n')));
        // The operation under way when the process died took effect whole or not at all.
        QStringList notWhole = difference(definite, actual);
        // The last operation has no E line. Its effect must be either absent or whole: for a
        // payment with gifts A and B, actual equals definite, or definite with A and B each sold
        // once more.
        if (!ops.isEmpty() && !ops.last().tookEffect) {
            Totals whole = definite;
            add(whole, ops.last());
            const bool none = notWhole.isEmpty();
            const QStringList fromWhole = difference(whole, actual);
            QVERIFY2(none || fromWhole.isEmpty(),
                     qPrintable(QString("after kill %1 in %2 %3:\n")
                                    .arg(run)
                                    .arg(ops.last().kind, ops.last().id) +
                                notWhole.join('\n')));
            // Settling it keeps it from being judged again after later kills; interruptedPayment
            // in the driver ignores "settled" lines, so a payment cut short is still resumed at
            // the next start.
            appendLog(log, QString("E\t%1\t%2\tsettled").arg(ops.last().id).arg(none ? 0 : 1));
            ++undecided;
            notWhole.clear();
        }
        QVERIFY2(notWhole.isEmpty(),
                 qPrintable(QString("after kill %1:\n").arg(run) + notWhole.join('\n')));
    }

    // The last state starts and goes on once more, and the figures for the record.
    const QList<Operation> ops = readLog(log);
    const auto count = [&](const QString& kind, const QString& note = {}) {
        return std::count_if(ops.cbegin(), ops.cend(), [&](const Operation& op) {
            return op.kind == kind && (note.isEmpty() || op.note == note);
        });
    };
    // Settled lines are written by the test, not by the driver, so they are not counted as
    // completed.
    const qsizetype completed = std::count_if(ops.cbegin(), ops.cend(), [](const Operation& op) {
        return op.note != "settled" && op.tookEffect.has_value();
    });
    qInfo("%d kills, %lld operations logged (%lld completed, %d cut short), %lld payments, "
          "%lld payments cut short and finished at the next start, %d temporary files left by "
          "kills, %d removed by the start-up, %d changes in place undone, %lld ms",
          kills, qlonglong(ops.size()), qlonglong(completed), undecided, qlonglong(count("pay")),
          qlonglong(count("resume", "finished")), leftoversSeen, removedAtStart, rollbacksSeen,
          qlonglong(clock.elapsed()));
    // At least one start must have finished a payment that a kill interrupted.
    QVERIFY(count("resume", "finished") > 0);
    // More completed operations than kills shows the runs made progress between kills.
    QVERIFY(completed > kills);
}

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
