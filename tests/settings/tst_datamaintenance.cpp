// Backup, restore and the reset to the empty data set: plain whole-file copies, an operation
// that stops at a file leaves the later files alone, and no file is ever half copied.

#include "DataMaintenance.h"
#include "FileIo.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// A data directory with some files of the backup set (not all: missing ones are skipped) and
// a file outside it.
struct DataFixture {
    TempDir dir;
    DataDir data{dir.path()};

    DataFixture() {
        writeFile(dir.file("orvconfig.cfg"), "[Global]\r\nEncodeTest=OK\r\nHost1=Stul 1\r\n");
        writeFile(dir.file("orvclients.dat"), "Stul 1\r\n");
        writeFile(dir.file("orvsold.dat"), "[Day1]\r\nAccounts=1\r\n");
        writeFile(dir.file("security.dat"), "[Global]\r\nUsers=2\r\n");
        QFile::setPermissions(dir.file("security.dat"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        writeFile(dir.file("Timers.dat"), "[Global]\r\nItems=0\r\n");
    }
    QString file(const QString& name) const { return dir.file(name); }
};

// The permission bits, -1 when nothing is there (stat, not access: root may read anything).
int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestDataMaintenance : public QObject {
    Q_OBJECT
private slots:
    void proposedFolder_data();
    void proposedFolder();
    void backupTwiceIntoOneFolder();
    void trailingSlashAddressesTheSameFolder();
    void backupCreatesMissingParents();
    void refusedFolders_data();
    void refusedFolders();
    void restoreOfOnlyTheUsersFile();
    void restoreStopsAtTheFailingFile();
    void fullDiskLeavesNoHalfCopiedFile();
    void changeCutShortIsUndoneBeforeCopying();
    void resetKeepsUsersTariffsAndTemplates();
    void resetStopsAtAMissingEmptyFile();
    void diaryGoesWithTheBackupAndStaysThroughTheReset();
    void secretsStayPrivate_data();
    void secretsStayPrivate();
};

void TestDataMaintenance::proposedFolder_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("folder");
    QTest::newRow("24.12.2008 12:34:56") << QDate(2008, 12, 24) << "12:34:56"
                                         << "BackUps/24.12.2008 45296/";
    QTest::newRow("midnight") << QDate(2026, 1, 5) << "00:00:00"
                              << "BackUps/5.1.2026 0/";
    QTest::newRow("hours without a leading zero") << QDate(2026, 1, 5) << "9:05:00"
                                                  << "BackUps/5.1.2026 32700/";
    QTest::newRow("a clock of another shape") << QDate(2026, 1, 5) << "12:00"
                                              << "BackUps/5.1.2026 0/";
}

void TestDataMaintenance::proposedFolder() {
    QFETCH(QDate, date);
    QFETCH(QString, clock);
    QFETCH(QString, folder);
    const DataDir data(QStringLiteral("/srv/orvana"));
    QCOMPARE(DataMaintenance::proposedFolder(data, date, clock), "/srv/orvana/" + folder);
}

// A backup into a new folder under BackUps copies the set's files that exist; a second one
// into the same folder overwrites them. The users file stays private in the backup too.
void TestDataMaintenance::backupTwiceIntoOneFolder() {
    DataFixture f;
    QVERIFY(QDir().mkpath(f.file("BackUps")));
    const DataMaintenance maintenance(f.data);
    DataMaintenance::Report report = maintenance.backup("BackUps/1.1.2026 0");
    QVERIFY(report.complete());
    QCOMPARE(report.copied,
             (QStringList{"orvconfig.cfg", "orvclients.dat", "orvsold.dat", "security.dat"}));
    const QString backup = f.file("BackUps/1.1.2026 0");
    QCOMPARE(filesIn(backup),
             (QStringList{"orvclients.dat", "orvconfig.cfg", "orvsold.dat", "security.dat"}));
    QCOMPARE(readFile(backup + "/orvsold.dat"), readFile(f.file("orvsold.dat")));
    QCOMPARE(QFile::permissions(backup + "/security.dat") & 0x0077, QFileDevice::Permissions());

    writeFile(f.file("orvclients.dat"), "Stul 1\r\nTerasa\r\n");
    report = maintenance.backup("BackUps/1.1.2026 0");
    QVERIFY(report.complete());
    QCOMPARE(readFile(backup + "/orvclients.dat"), QByteArray("Stul 1\r\nTerasa\r\n"));
    QCOMPARE(filesIn(backup).size(), 4);
}

void TestDataMaintenance::trailingSlashAddressesTheSameFolder() {
    DataFixture f;
    const DataMaintenance maintenance(f.data);
    const QString folder = f.file("zaloha");
    QCOMPARE(maintenance.folder(folder + "/"), maintenance.folder(folder));
    QVERIFY(maintenance.backup(folder + "/").complete());
    QVERIFY(maintenance.holdsBackup(folder));
    writeFile(f.file("orvclients.dat"), "changed\r\n");
    QVERIFY(maintenance.restore(folder, true).complete());
    QCOMPARE(readFile(f.file("orvclients.dat")), QByteArray("Stul 1\r\n"));
}

void TestDataMaintenance::backupCreatesMissingParents() {
    DataFixture f;
    TempDir elsewhere;
    const QString folder = elsewhere.file("usb/orvana/zalohy/dnes");
    QVERIFY(DataMaintenance(f.data).backup(folder).complete());
    QCOMPARE(readFile(folder + "/orvconfig.cfg"), readFile(f.file("orvconfig.cfg")));
}

void TestDataMaintenance::refusedFolders_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("blanks") << "  " << true;
    QTest::newRow("the data directory") << "." << true;
    QTest::newRow("the data directory, spelt another way") << "BackUps/.." << true;
    QTest::newRow("a folder in it") << "BackUps/x" << false;
}

void TestDataMaintenance::refusedFolders() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    DataFixture f;
    QCOMPARE(DataMaintenance(f.data).refusal(text).has_value(), refused);
}

// A backup folder with only security.dat replaces only security.dat.
void TestDataMaintenance::restoreOfOnlyTheUsersFile() {
    DataFixture f;
    TempDir backup;
    writeFile(backup.file("security.dat"), "[Global]\r\nUsers=3\r\n");
    const QByteArray config = readFile(f.file("orvconfig.cfg"));
    const DataMaintenance::Report report = DataMaintenance(f.data).restore(backup.path(), true);
    QVERIFY(report.complete());
    QCOMPARE(report.copied, QStringList{"security.dat"});
    QCOMPARE(readFile(f.file("security.dat")), QByteArray("[Global]\r\nUsers=3\r\n"));
    QCOMPARE(QFile::permissions(f.file("security.dat")) & 0x0077, QFileDevice::Permissions());
    QCOMPARE(readFile(f.file("orvconfig.cfg")), config);
}

// A file that cannot be replaced stops the restore there: the files before it are restored,
// the ones after it keep what they held, and the message names the file.
void TestDataMaintenance::restoreStopsAtTheFailingFile() {
    DataFixture f;
    TempDir backup;
    for (const QString& name :
         {QString("orvconfig.cfg"), QString("orvclients.dat"), QString("orvsold.dat")})
        writeFile(backup.file(name), "from the backup\r\n");
    QVERIFY(QFile::remove(f.file("orvclients.dat")));
    QVERIFY(QDir().mkpath(f.file("orvclients.dat")));
    const QByteArray sold = readFile(f.file("orvsold.dat"));

    const DataMaintenance::Report report = DataMaintenance(f.data).restore(backup.path(), true);
    QVERIFY(!report.complete());
    QCOMPARE(report.copied, QStringList{"orvconfig.cfg"});
    QCOMPARE(report.failedPath, f.file("orvclients.dat"));
    QCOMPARE(readFile(f.file("orvconfig.cfg")), QByteArray("from the backup\r\n"));
    QCOMPARE(readFile(f.file("orvsold.dat")), sold);
    const QString message =
        DataMaintenance::stoppedMessage(DataMaintenance::Operation::Restore, report);
    QVERIFY2(message.contains(f.file("orvclients.dat")), qPrintable(message));
    QVERIFY2(message.contains("Obnoveno před ním: orvconfig.cfg."), qPrintable(message));
    QVERIFY2(message.contains("Ostatní soubory zůstaly beze změny."), qPrintable(message));
}

// A disk that fills up while a file is copied leaves the old file whole and no piece of the
// new one beside it.
void TestDataMaintenance::fullDiskLeavesNoHalfCopiedFile() {
    DataFixture f;
    TempDir backup;
    writeFile(backup.file("orvconfig.cfg"), "[Global]\r\nEncodeTest=OK\r\n");
    writeFile(backup.file("orvsold.dat"), QByteArray(200 * 1024, 'x'));
    const QByteArray sold = readFile(f.file("orvsold.dat"));
    DataMaintenance::Report report;
    {
        testsupport::FileSizeLimit limit(64 * 1024);
        report = DataMaintenance(f.data).restore(backup.path(), true);
    }
    QVERIFY(!report.complete());
    QCOMPARE(report.copied, QStringList{"orvconfig.cfg"});
    QCOMPARE(report.failedPath, f.file("orvsold.dat"));
    QCOMPARE(readFile(f.file("orvsold.dat")), sold);
    QCOMPARE(filesIn(f.dir.path()), (QStringList{"Timers.dat", "orvclients.dat", "orvconfig.cfg",
                                                 "orvsold.dat", "security.dat"}));
}

// A change in place that a crash cut short leaves a rollback beside the file. A backup copies
// the file as it was before that change, and a restore over it is not undone afterwards.
void TestDataMaintenance::changeCutShortIsUndoneBeforeCopying() {
    DataFixture f;
    const QString config = f.file("orvconfig.cfg");
    const QByteArray before = readFile(config);
    auto crashWhileWriting = [&](const QByteArray& bytes) {
        fileio::afterStep = [](const char* step) {
            if (QByteArray(step) == "file changed")
                throw std::runtime_error("crash");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 fileio::writeInPlace(config, {{10, bytes}}, before.size()));
        fileio::afterStep = nullptr;
        QVERIFY(QFileInfo::exists(fileio::rollbackPath(config)));
    };

    crashWhileWriting("XXXX");
    TempDir backup;
    QVERIFY(DataMaintenance(f.data).backup(backup.path()).complete());
    QCOMPARE(readFile(backup.file("orvconfig.cfg")), before);

    crashWhileWriting("YYYY");
    const QByteArray restored = "[Global]\r\nEncodeTest=OK\r\nHost1=Zahrada\r\n";
    writeFile(backup.file("orvconfig.cfg"), restored);
    QVERIFY(DataMaintenance(f.data).restore(backup.path(), true).complete());
    QVERIFY(!QFileInfo::exists(fileio::rollbackPath(config)));
    fileio::recover(config);
    QCOMPARE(readFile(config), restored);
}

// The reset replaces the business data with the empty data set; users and passwords, tariffs
// and templates are what they were.
void TestDataMaintenance::resetKeepsUsersTariffsAndTemplates() {
    DataFixture f;
    QVERIFY(QDir(testsupport::sourceDir() + "/data/Help/NoData").exists());
    for (const QString& name : DataMaintenance::emptyDataSet())
        writeFile(f.file("Help/NoData/" + name),
                  readFile(testsupport::sourceDir() + "/data/Help/NoData/" + name));
    writeFile(f.file("Templates/default.tpl"), "[Global]\r\nLines=1\r\n");
    const QByteArray users = readFile(f.file("security.dat"));
    const QByteArray tariffs = readFile(f.file("Timers.dat"));

    const DataMaintenance::Report report = DataMaintenance(f.data).reset();
    QVERIFY(report.complete());
    QCOMPARE(report.copied, (QStringList{"orvconfig.cfg", "orvclients.dat", "orvsold.dat"}));
    QCOMPARE(readFile(f.file("orvconfig.cfg")), QByteArray("[Global]\r\nEncodeTest=OK\r\n"));
    QCOMPARE(readFile(f.file("orvclients.dat")), QByteArray());
    QCOMPARE(readFile(f.file("security.dat")), users);
    QCOMPARE(readFile(f.file("Timers.dat")), tariffs);
    QCOMPARE(readFile(f.file("Templates/default.tpl")), QByteArray("[Global]\r\nLines=1\r\n"));
}

void TestDataMaintenance::resetStopsAtAMissingEmptyFile() {
    DataFixture f;
    writeFile(f.file("Help/NoData/orvconfig.cfg"), "[Global]\r\nEncodeTest=OK\r\n");
    const QByteArray clients = readFile(f.file("orvclients.dat"));
    const DataMaintenance::Report report = DataMaintenance(f.data).reset();
    QVERIFY(!report.complete());
    QCOMPARE(report.copied, QStringList{"orvconfig.cfg"});
    QCOMPARE(report.failedPath, f.file("Help/NoData/orvclients.dat"));
    QCOMPARE(readFile(f.file("orvclients.dat")), clients);
    QVERIFY(DataMaintenance::stoppedMessage(DataMaintenance::Operation::Reset, report)
                .contains("Program se nerestartuje."));
}

// The diary's hour lines (diary.dat) go into a backup and come back with a restore; the reset
// leaves them as they are.
void TestDataMaintenance::diaryGoesWithTheBackupAndStaysThroughTheReset() {
    DataFixture f;
    const QByteArray diary = "[9.3.2024]\r\nHour19=\"RESERVE: Novak\"\r\n";
    writeFile(f.file("diary.dat"), diary);
    const DataMaintenance maintenance(f.data);
    QVERIFY(maintenance.backup("zaloha").complete());
    QCOMPARE(readFile(f.file("zaloha/diary.dat")), diary);
    writeFile(f.file("diary.dat"), "[9.3.2024]\r\n");
    QVERIFY(maintenance.restore("zaloha", true).complete());
    QCOMPARE(readFile(f.file("diary.dat")), diary);

    for (const QString& name : DataMaintenance::emptyDataSet())
        writeFile(f.file("Help/NoData/" + name),
                  readFile(testsupport::sourceDir() + "/data/Help/NoData/" + name));
    QVERIFY(maintenance.reset().complete());
    QCOMPARE(readFile(f.file("diary.dat")), diary);
}

void TestDataMaintenance::secretsStayPrivate_data() {
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("backUpsMode"); // the BackUps folder before, -1: none yet
    QTest::addColumn<QString>("folder");  // the backup folder, in the data directory
    QTest::addColumn<QStringList>("created");
    QTest::newRow("first backup: BackUps made too")
        << 0022 << -1 << "BackUps/13.12.2026 0" << QStringList{"BackUps", "BackUps/13.12.2026 0"};
    QTest::newRow("BackUps there, open to all")
        << 0022 << 0755 << "BackUps/13.12.2026 0" << QStringList{"BackUps/13.12.2026 0"};
    QTest::newRow("umask 000") << 0000 << -1 << "BackUps/13.12.2026 45296"
                               << QStringList{"BackUps", "BackUps/13.12.2026 45296"};
    QTest::newRow("several levels") << 0002 << 0775 << "BackUps/noc/13.12.2026 0"
                                    << QStringList{"BackUps/noc", "BackUps/noc/13.12.2026 0"};
}

// A backup holds the passwords and the mail password: the folders it makes are the owner's
// alone, and the copies of security.dat and orvconfig.cfg are 0600 whatever they were and
// whatever the umask, also when they are restored from a copy put there by hand.
void TestDataMaintenance::secretsStayPrivate() {
    QFETCH(int, umask);
    QFETCH(int, backUpsMode);
    QFETCH(QString, folder);
    QFETCH(QStringList, created);
    DataFixture f;
    QVERIFY(::chmod(QFile::encodeName(f.file("orvconfig.cfg")).constData(), 0644) == 0);
    if (backUpsMode >= 0) {
        QVERIFY(QDir().mkpath(f.file("BackUps")));
        QVERIFY(::chmod(QFile::encodeName(f.file("BackUps")).constData(), mode_t(backUpsMode)) ==
                0);
    }
    const mode_t umaskBefore = ::umask(mode_t(umask));
    const DataMaintenance maintenance(f.data);
    const DataMaintenance::Report backup = maintenance.backup(folder);
    const int configCopyMode = modeOf(f.file(folder + "/orvconfig.cfg"));
    // A copy of the settings put back by hand, open to all, then restored.
    QVERIFY(::chmod(QFile::encodeName(f.file(folder + "/orvconfig.cfg")).constData(), 0666) == 0);
    const QByteArray config = readFile(f.file(folder + "/orvconfig.cfg"));
    const DataMaintenance::Report restore = maintenance.restore(folder, true);
    ::umask(umaskBefore);
    QVERIFY(backup.complete());
    QVERIFY(restore.complete());

    for (const QString& level : created)
        QCOMPARE(modeOf(f.file(level)), 0700);
    if (backUpsMode >= 0)
        QCOMPARE(modeOf(f.file("BackUps")), backUpsMode); // not made here: left as it is
    QCOMPARE(modeOf(f.file(folder + "/security.dat")), 0600);
    QCOMPARE(configCopyMode, 0600);
    QCOMPARE(modeOf(f.file(folder + "/orvconfig.cfg")), 0666); // the hand-made copy itself
    QCOMPARE(modeOf(f.file("orvconfig.cfg")), 0600);
    QCOMPARE(modeOf(f.file("security.dat")), 0600);
    QCOMPARE(readFile(f.file("orvconfig.cfg")), config);
    // The other files follow the umask as any program's files do.
    QCOMPARE(modeOf(f.file(folder + "/orvsold.dat")), 0666 & ~umask);
}

QTEST_GUILESS_MAIN(TestDataMaintenance)
#include "tst_datamaintenance.moc"
