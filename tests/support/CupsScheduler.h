#pragma once
// A real CUPS scheduler of the test's own for the printing tests: its own configuration,
// socket and spool in a temporary folder, so the machine's printers are left alone; queues
// print into files of that folder. Header only; the test links CUPS.

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <cups/cups.h>

namespace testsupport {

inline const QString Cupsd = QStringLiteral("/usr/sbin/cupsd");
inline const QString Lpadmin = QStringLiteral("/usr/sbin/lpadmin");

// A private cupsd: started in the constructor's folder, stopped with the object.
class CupsScheduler {
public:
    explicit CupsScheduler(const QString& dir) : m_dir(dir), m_socket(dir + "/cups.sock") {}
    ~CupsScheduler() { stop(); }

    const QString& socket() const { return m_socket; }
    QString output(const QString& queue) const { return m_dir + "/" + queue + ".out"; }

    // Empty on success, else what went wrong (with the scheduler's log).
    QString start() {
        // The filters run as the scheduler's unprivileged user and must reach the spool.
        QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log"})
            QDir().mkpath(m_dir + "/" + sub);
        writeFile(
            m_dir + "/cupsd.conf",
            QStringLiteral(
                "Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
                "</Policy>\n")
                .arg(m_socket)
                .toUtf8());
        writeFile(
            m_dir + "/cups-files.conf",
            QStringLiteral(
                "ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nStateDir %1/state\n"
                "CacheDir %1/cache\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                "PageLog %1/log/page_log\nFileDevice Yes\n")
                .arg(m_dir)
                .toUtf8());
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(Cupsd, {"-f", "-c", m_dir + "/cupsd.conf", "-s", m_dir + "/cups-files.conf"});
        if (!m_cupsd.waitForStarted(5000))
            return "cupsd did not start: " + m_cupsd.errorString();
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (m_cupsd.state() != QProcess::Running)
                return "cupsd ended at once: " + QString::fromUtf8(m_cupsd.readAll()) + log();
            if (http_t* http = httpConnect2(qPrintable(m_socket), 0, nullptr, AF_UNSPEC,
                                            HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr)) {
                httpClose(http);
                return {};
            }
            QThread::msleep(50);
        }
        return "cupsd does not answer on " + m_socket + log();
    }

    void stop() {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(5000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(2000);
        }
    }

    // A queue printing into output(queue) with the model and options given, the default
    // printer when asked; empty on success.
    QString addQueue(const QString& queue, const QString& model, const QStringList& options,
                     bool makeDefault) const {
        QStringList args{"-p", queue, "-E", "-v", "file://" + output(queue), "-m", model};
        for (const QString& option : options)
            args << "-o" << option;
        QString failed = admin(Lpadmin, args);
        if (failed.isEmpty() && makeDefault)
            failed = admin(Lpadmin, {"-d", queue});
        return failed;
    }

    void removeQueue(const QString& queue) const { admin(Lpadmin, {"-x", queue}); }

    // Runs a CUPS admin tool against this scheduler; empty on success.
    QString admin(const QString& program, const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CUPS_SERVER", m_socket);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, args);
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            return program + " " + args.join(' ') + " failed: " + QString::fromUtf8(p.readAll()) +
                   log();
        return {};
    }

    QString log() const {
        return "\n--- scheduler log:\n" +
               QString::fromUtf8(readFile(m_dir + "/log/error_log").right(3000));
    }

private:
    QString m_dir;
    QString m_socket;
    QProcess m_cupsd;
};

} // namespace testsupport
