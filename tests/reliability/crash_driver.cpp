// Runs a long stream of a bar's operations on a data directory, through the services the
// screens use, until it is killed: opening accounts, goods on and off them, payments with
// gifts, splits, restocks and day closings. tst_crash kills it at random moments and checks
// the files after every kill.
//
//     crash_driver <data directory> <operation log> <run number> [<step to die at>]
//
// The start-up is the program's: the data directory's lock, the tidying of what a crash left,
// the settings with the data file's form. Then "ready <temporary files removed>" is printed and
// the driver waits for a line on its input before it begins.
//
// Every operation is logged before it starts ("B", with the stock and sales it changes when
// it takes effect) and after it ended ("E", 1 when it took effect): the log is flushed to disk
// each time, so after a kill at most the last operation is undecided. With a step given
// (an account book commit such as "recorded", or a step of a change in place such as
// "file changed") the driver kills itself there, after a few occurrences.

#include "AccountBook.h"
#include "AccountTotal.h"
#include "CatalogEditor.h"
#include "Checkout.h"
#include "ConfigAccess.h"
#include "DailyReport.h"
#include "DataDirLock.h"
#include "FileIo.h"
#include "FileTidy.h"
#include "Journal.h"
#include "Keys.h"
#include "LineList.h"
#include "Session.h"
#include "ShellService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

class OperationLog {
public:
    explicit OperationLog(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644)) {
        if (m_fd < 0)
            qFatal("cannot open the operation log %s", qPrintable(path));
    }
    void write(const QString& line) {
        const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
        if (::write(m_fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
            ::fdatasync(m_fd) != 0)
            qFatal("cannot write the operation log");
    }

private:
    int m_fd;
};

// What an operation changes when it takes effect: units sold per code, stock added per code.
struct Effect {
    QStringList sold;
    QString restocked;
    int amount = 0;
    QString text() const {
        return QStringLiteral("sold=") + sold.join(QLatin1Char(',')) + QStringLiteral("\tstock=") +
               restocked + QLatin1Char(':') + QString::number(amount);
    }
};

class Driver {
public:
    Driver(Session& session, OperationLog& log, int run,
           const std::function<void(const char*)>& afterCommit)
        : m_session(session), m_log(log), m_run(run), m_journal(session), m_book(session),
          m_checkout(session, m_book), m_editor(session, m_book), m_report(session),
          m_random(quint32(run) * 7919u + 17u) {
        m_book.setRecorder(&m_journal);
        m_book.afterCommit = afterCommit;
        m_report.tempDirectory = session.dataDir().path(QStringLiteral("Mirrors"));
        ConfigAccess cfg = session.config();
        for (const QString& key : cfg->allKeys(keys::section::Catalog))
            if (key.endsWith(QStringLiteral("_Name"), Qt::CaseInsensitive))
                m_codes.append(key.chopped(5));
        cfg.commit();
    }

    // The account whose payment the last run was stopped in is chosen again, as the clients
    // screen does: its payment is finished there, recorded once.
    void resume(const QString& name) {
        const QString id = begin(QStringLiteral("resume"), name, {});
        const AccountBook::Result r = m_book.selectAccount(name);
        end(id, false,
            r.outcome == AccountBook::Outcome::PaymentFinished ? QStringLiteral("finished")
                                                               : QString());
    }

    void step() {
        const int roll = int(m_random.bounded(100));
        const QStringList open = listed();
        if (open.isEmpty() || roll < 10)
            openNew();
        else if (roll < 50)
            addItem(pick(open), roll < 45);
        else if (roll < 60)
            removeItem(pick(open));
        else if (roll < 78)
            pay(pick(open));
        else if (roll < 88)
            split(pick(open), open);
        else if (roll < 98)
            restock();
        else
            closeDay();
    }

private:
    QStringList listed() const {
        const QString file = m_session.dataDir().clientsFile();
        return QFile::exists(file) ? linelist::load(file) : QStringList{};
    }
    QString pick(const QStringList& list) { return list[int(m_random.bounded(int(list.size())))]; }

    QString begin(const QString& kind, const QString& account, const Effect& effect) {
        const QString id = QStringLiteral("%1.%2").arg(m_run).arg(++m_sequence);
        m_log.write(QStringLiteral("B\t%1\t%2\t%3\t%4").arg(id, kind, account, effect.text()));
        return id;
    }
    void end(const QString& id, bool tookEffect, const QString& note = {}) {
        m_log.write(QStringLiteral("E\t%1\t%2\t%3").arg(id).arg(tookEffect ? 1 : 0).arg(note));
    }

    // What booking one unit of the code sells: the item, or a set's components.
    QStringList unitsOf(const QString& code) {
        ConfigAccess cfg = m_session.config();
        QStringList units{code};
        if (cfg->readBool(keys::section::Catalog, keys::catalog::isSpecial(code), false)) {
            units = accounttotal::components(cfg.ini(), code);
            units.removeAll(QString());
        }
        cfg.commit();
        return units;
    }

    void openNew() {
        const QString name = QStringLiteral("Host r%1n%2").arg(m_run).arg(m_sequence + 1);
        const QString id = begin(QStringLiteral("open"), name, {});
        m_book.openAccount(name);
        end(id, false);
    }

    void addItem(const QString& account, bool byButton) {
        m_book.selectAccount(account);
        const QString code = pick(m_codes);
        Effect effect;
        effect.sold = unitsOf(code);
        const QString id =
            begin(byButton ? QStringLiteral("add") : QStringLiteral("scan"), account, effect);
        const AccountBook::Result r = byButton ? m_book.addItem(code) : m_book.scanBarcode(code);
        end(id, r.outcome == AccountBook::Outcome::Done);
    }

    void removeItem(const QString& account) {
        m_book.selectAccount(account);
        if (m_book.entries().isEmpty())
            return;
        const QString id = begin(QStringLiteral("remove"), account, {});
        m_book.removeEntry(pick(m_book.entries()));
        end(id, false);
    }

    void pay(const QString& account) {
        m_checkout.open(account);
        Effect effect;
        const int gifts = int(m_random.bounded(3));
        for (int g = 0; g < gifts; ++g) {
            m_checkout.addGift(1);
            effect.sold += unitsOf(m_checkout.mainList().constLast());
        }
        const QString id = begin(QStringLiteral("pay"), account, effect);
        const auto r = m_checkout.pay();
        // The gifts left the stock only when this payment marked the account (one that was
        // marked already is finished with what it was marked with).
        end(id, r && r->outcome == AccountBook::Outcome::Done && gifts > 0);
    }

    void split(const QString& account, const QStringList& open) {
        m_checkout.open(account);
        const int size = int(m_checkout.mainList().size());
        if (size < 2) {
            m_checkout.drop();
            return;
        }
        for (int moved = 0, n = 1 + int(m_random.bounded(size - 1)); moved < n; ++moved)
            m_checkout.moveRight(int(m_random.bounded(size - 1 - moved)));
        m_checkout.newTicket();
        const QString target = m_random.bounded(2) == 0
                                   ? pick(open)
                                   : QStringLiteral("Host r%1n%2").arg(m_run).arg(m_sequence + 1);
        const QString id =
            begin(QStringLiteral("split"), account + QStringLiteral(" > ") + target, {});
        m_checkout.confirmSplit(target);
        end(id, false);
        m_checkout.drop();
    }

    void restock() {
        const int n = 1 + int(m_random.bounded(4));
        Effect effect;
        {
            ConfigAccess cfg = m_session.config();
            effect.restocked =
                cfg->readString(keys::section::Global, keys::global::storeItemName(n), {});
            effect.amount = cfg->readInteger(keys::section::Global, keys::global::storeCount(n), 0);
            cfg.commit();
        }
        const QString id = begin(QStringLiteral("restock"), QString::number(n), effect);
        const CatalogEditor::Result r = m_editor.restock(n);
        end(id, r.outcome == CatalogEditor::Outcome::Done);
    }

    void closeDay() {
        const QString id = begin(QStringLiteral("close"), QString(), {});
        m_report.closeDay(false);
        end(id, false);
    }

    Session& m_session;
    OperationLog& m_log;
    int m_run;
    int m_sequence = 0;
    Journal m_journal;
    AccountBook m_book;
    Checkout m_checkout;
    CatalogEditor m_editor;
    DailyReport m_report;
    QRandomGenerator m_random;
    QStringList m_codes;
};

// The account of the last logged payment, when the check after the kill found it undecided.
QString interruptedPayment(const QString& logPath) {
    QFile f(logPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString account;
    QString id;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        if (fields.value(0) == QLatin1String("B")) {
            id = fields.value(1);
            const QString kind = fields.value(2);
            account = kind == QLatin1String("pay") || kind == QLatin1String("resume")
                          ? fields.value(3)
                          : QString();
        } else if (fields.value(0) == QLatin1String("E") && fields.value(1) == id &&
                   fields.value(3) != QLatin1String("settled")) {
            account.clear();
        }
    }
    return account;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: crash_driver DATA_DIR LOG RUN [STEP]\n");
        return 2;
    }
    const QString logPath = QFileInfo(args[2]).absoluteFilePath();
    if (!QDir::setCurrent(args[1]))
        qFatal("no data directory %s", qPrintable(args[1]));

    DataDirLock lock(QDir::currentPath());
    if (!lock.acquire(0)) {
        std::printf("locked\n");
        return 3;
    }
    Session session;
    session.setDataDir(DataDir::fromWorkingDirectory());
    const QStringList removed = shell::tidyDataDirectory(session.dataDir());
    shell::loadSettingsAtStartup(session);
    std::printf("ready %d\n", int(removed.size()));
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    std::function<void(const char*)> die;
    if (args.size() > 4) {
        const QByteArray dieAt = args[4].toUtf8();
        const int skip = int(QRandomGenerator::global()->bounded(3));
        die = [dieAt, seen = 0, skip](const char* step) mutable {
            if (dieAt == step && seen++ == skip)
                ::kill(::getpid(), SIGKILL);
        };
        fileio::afterStep = die;
    }

    OperationLog log(logPath);
    Driver driver(session, log, args[3].toInt(), die);
    if (const QString account = interruptedPayment(logPath); !account.isEmpty())
        driver.resume(account);
    for (;;)
        driver.step();
}
