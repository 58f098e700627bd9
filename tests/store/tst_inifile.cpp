/*
 * Tests IniFile and the file layer beneath it: how names, numbers and booleans are read, where
 * writes land, and that untouched lines, bytes and encodings come back exactly as they were. It
 * also checks what happens on disk: missing or blocked paths raise StoreError naming the file,
 * file modes follow the umask or a requested exact mode, and small changes are written in place
 * while large shifts replace the file (told apart by inode). Crash safety is tested through the
 * global fileio::afterStep hook, which must be reset after use, and through hand-built rollback
 * files. IniFile keeps loaded files in memory, so tests that need a fresh read from disk call
 * IniFile::forgetLoadedFiles first.
 */
#include "ConfigAccess.h"
#include "Cp1250.h"
#include "EncodedForm.h"
#include "FileIo.h"
#include "IniFile.h"
#include "StoreError.h"
#include "TestSupport.h"

#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::crlfLines;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

// Each private slot is one QtTest case; a slot ending in _data supplies the rows that its namesake
// fetches with QFETCH.
class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void caseInsensitiveNames_data();
    void caseInsensitiveNames();
    void readInteger_data();
    void readInteger();
    void readBoolAndDefaults();
    void longValueIsCut();
    void writesReplaceAppendOrAddSection();
    void eraseSectionAndDeleteKey();
    void keyListStopsAtLimit();
    void junkLinesAreKeptAndIgnored();
    void lfOnlyFileReadsAndSavesAsCrlf();
    void czechFileRoundTripsByteForByte();
    void everyByteValueRoundTrips();
    void lineBreakInValueCannotInjectKeys();
    void missingFileReadsEmptyAndFirstWriteCreatesIt();
    void unreadableFileNamesTheFile();
    void failedCommitKeepsOldFile();
    void fullDiskKeepsOldFile();
    void handEditedFileReads_data();
    void handEditedFileReads();
    void fileModes_data();
    void fileModes();
    void changesInPlaceGiveTheSameFile_data();
    void changesInPlaceGiveTheSameFile();
    void cutShortChangeLeavesOldOrNew_data();
    void cutShortChangeLeavesOldOrNew();
    void changedBehindTheProgramIsReadAgain();
    void impossibleRollbackIsRefused_data();
    void impossibleRollbackIsRefused();
};

// Each row writes one spelling and reads back another that differs only in letter case, including
// Czech capitals outside ASCII, so name matching must fold case beyond ASCII.
void TestIniFile::caseInsensitiveNames_data() {
    QTest::addColumn<QString>("writtenSection");
    QTest::addColumn<QString>("writtenKey");
    QTest::addColumn<QString>("readSection");
    QTest::addColumn<QString>("readKey");
    QTest::newRow("stock count spelled _count") << "Catalog"
                                                << "8594_count"
                                                << "catalog"
                                                << "8594_Count";
    QTest::newRow("Czech section") << "Účty Čeňka"
                                   << "Key"
                                   << "ÚČTY ČEŇKA"
                                   << "key";
    QTest::newRow("Czech key") << "Global"
                               << "Řeřicha"
                               << "GLOBAL"
                               << "řEŘICHA";
    QTest::newRow("ring u") << "Client_Stůl 1"
                            << "Items"
                            << "CLIENT_STŮL 1"
                            << "ITEMS";
}

void TestIniFile::caseInsensitiveNames() {
    QFETCH(QString, writtenSection);
    QFETCH(QString, writtenKey);
    QFETCH(QString, readSection);
    QFETCH(QString, readKey);
    IniFile ini = IniFile::fromBytes(crlfLines({'[' + writtenSection + ']', writtenKey + "=1"}));
    // Writing under the other spelling must find the existing key rather than add a second section
    // or key.
    ini.writeString(readSection, readKey, "2");
    QCOMPARE(ini.readString(writtenSection, writtenKey, "-"), QString("2"));
    QCOMPARE(ini.readString(readSection, readKey, "-"), QString("2"));
    // The write replaced the value in place: still one section with one key, spelled as before.
    QCOMPARE(ini.toBytes(), crlfLines({'[' + writtenSection + ']', writtenKey + "=2"}));
}

// Every row expecting -99, the default passed to readInteger, is text the parser must refuse as a
// whole: "12abc" is not read as 12, and "2147483648" is one past the int maximum, so it falls back
// instead of wrapping.
void TestIniFile::readInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("negative") << "-17" << -17;
    QTest::newRow("hex") << "0x1F" << 31;
    QTest::newRow("hex upper X") << "0X10" << 16;
    QTest::newRow("blanks around") << " 7 " << 7;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written via long long and then cast, because the literal 2147483648 on its own does not fit
    // in int.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
    QTest::newRow("too large") << "2147483648" << -99;
    QTest::newRow("word") << "abc" << -99;
    QTest::newRow("trailing junk") << "12abc" << -99;
    QTest::newRow("empty") << "" << -99;
    QTest::newRow("bare hex prefix") << "0x" << -99;
    QTest::newRow("decimal fraction") << "1.5" << -99;
    // A sign may stand before the hex prefix ("-0x10" gives -16), but no blank may follow the sign
    // or the prefix, and no sign may follow the prefix.
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("negative hex") << "-0x10" << -16;
    QTest::newRow("blank after sign") << "- 5" << -99;
    QTest::newRow("blank after hex prefix") << "0x 5" << -99;
    QTest::newRow("sign after hex prefix") << "0x+5" << -99;
}

void TestIniFile::readInteger() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    const IniFile ini = IniFile::fromBytes(crlfLines({"[S]", "K=" + text}));
    QCOMPARE(ini.readInteger("S", "K", -99), expected);
}

// From these rows: "0" reads false, any other number reads true ("2" included), and text that is
// no number gives the default either way.
void TestIniFile::readBoolAndDefaults() {
    const IniFile ini =
        IniFile::fromBytes(crlfLines({"[S]", "Off=0", "On=1", "Two=2", "Junk=yes"}));
    QCOMPARE(ini.readBool("S", "Off", true), false);
    QCOMPARE(ini.readBool("S", "On", false), true);
    QCOMPARE(ini.readBool("S", "Two", false), true);
    QCOMPARE(ini.readBool("S", "Junk", true), true);
    QCOMPARE(ini.readBool("S", "Junk", false), false);
    QCOMPARE(ini.readBool("S", "Missing", true), true);
    QCOMPARE(ini.readString("Nope", "K", "--"), QString("--"));
    QCOMPARE(ini.readString("S", "Missing", "--"), QString("--"));
    // The value is everything after the first '='.
    IniFile eq = IniFile::fromBytes(crlfLines({"[S]", "K=a=b"}));
    // Only the first '=' separates the key, so later ones stay part of the value.
    QCOMPARE(eq.readString("S", "K", {}), QString("a=b"));
}

// A 3000-character value reads back cut to exactly IniFile::MaxValueLength characters.
void TestIniFile::longValueIsCut() {
    const QString value(3000, 'x');
    IniFile ini;
    ini.writeString("S", "K", value);
    QCOMPARE(ini.readString("S", "K", {}).size(), IniFile::MaxValueLength);
}

// Shows where each kind of write lands: a key that exists is replaced on its own line, a new key
// goes after its section's last key and before the blank line, and an unknown section is appended
// at the end with its header; writeBool stores "1".
void TestIniFile::writesReplaceAppendOrAddSection() {
    IniFile ini = IniFile::fromBytes(crlfLines({"[A]", "x=1", "", "[B]", "y=2"}));
    ini.writeInteger("A", "x", -5);    // in place
    ini.writeString("A", "z", "nové"); // appended to A, before its blank line
    ini.writeBool("C", "flag", true);  // new section at the end
    // Lookup ignores case, but the file keeps the spelling it already had ("y", not "Y").
    ini.writeString("b", "Y", "3");    // in place, spelling kept
    QCOMPARE(ini.toBytes(),
             crlfLines({"[A]", "x=-5", "z=nové", "", "[B]", "y=3", "[C]", "flag=1"}));
}

void TestIniFile::eraseSectionAndDeleteKey() {
    IniFile ini = IniFile::fromBytes(
        crlfLines({"[A]", "x=1", "y=2", "[Client_Bar]", "Items=1", "Item1=7", "[C]", "z=3"}));
    // The erased section goes with its header and all its lines, and deleting a key that is not
    // there changes nothing.
    ini.eraseSection("client_bar");
    ini.deleteKey("A", "X");
    ini.deleteKey("A", "missing");
    QCOMPARE(ini.toBytes(), crlfLines({"[A]", "y=2", "[C]", "z=3"}));
    QVERIFY(!ini.hasSection("Client_Bar"));
    QCOMPARE(ini.readInteger("Client_Bar", "Items", 0), 0);
}

// sectionKeys stops adding names before their total length, counting one separator each, would
// pass KeyListLimit.
void TestIniFile::keyListStopsAtLimit() {
    IniFile ini;
    // 2000 names of 9 characters: each takes 10 with its separator.
    for (int i = 0; i < 2000; ++i)
        ini.writeInteger("S", QString("Key%1").arg(i, 6, 10, QChar('0')), i);
    const QStringList keys = ini.sectionKeys("S");
    QCOMPARE(keys.first(), QString("Key000000"));
    QCOMPARE(keys.size(), (IniFile::KeyListLimit - 1) / 10);
    QCOMPARE(ini.sectionKeys("Missing"), QStringList());
}

// Lines that are neither a header nor key=value are kept and skipped: a line with no '=', one with
// an empty name, a ';' line and an unclosed "[broken" header all stay, while only "k" counts as a
// key.
void TestIniFile::junkLinesAreKeptAndIgnored() {
    const QByteArray bytes =
        QByteArray("junk before\r\n[S]\r\nno equals sign\r\n=novalue\r\n;c=comment\r\n"
                   "k=v\r\n[broken\r\n\x01\x02\r\n");
    IniFile ini = IniFile::fromBytes(bytes);
    QCOMPARE(ini.readString("S", "k", {}), QString("v"));
    QCOMPARE(ini.readString("S", ";c", "-"), QString("-"));
    QCOMPARE(ini.sectionKeys("S"), QStringList{"k"});
    // Unchanged, the file serialises to exactly the bytes it was read from, junk included.
    QCOMPARE(ini.toBytes(), bytes);
    ini.writeString("S", "k", "w");
    QVERIFY(
        ini.toBytes().contains("no equals sign\r\n=novalue\r\n;c=comment\r\nk=w\r\n[broken\r\n"));
}

// The input uses bare LF and has no line end after its last line; once written back, every line
// ends in CRLF, the last one too.
void TestIniFile::lfOnlyFileReadsAndSavesAsCrlf() {
    TempDir dir;
    writeFile(dir.file("a.ini"), "[S]\nk=1\nj=2");
    IniFile ini(dir.file("a.ini"));
    QCOMPARE(ini.readInteger("S", "j", 0), 2);
    ini.writeInteger("S", "k", 5);
    ini.commit();
    QCOMPARE(readFile(dir.file("a.ini")), QByteArray("[S]\r\nk=5\r\nj=2\r\n"));
}

void TestIniFile::czechFileRoundTripsByteForByte() {
    TempDir dir;
    const QByteArray original = crlfLines(
        {"[Global]", "Kat1Name=Pivo a pivečko", "Host1=Stůl 1", "TaxName=DPH", "", "[Catalog]",
         "8594_Name=Žatecký ležák", "8594_Speech=Žatec, čtvrt litru", "8594_Count=12"});
    writeFile(dir.file("orvconfig.cfg"), original);
    {
        IniFile ini(dir.file("orvconfig.cfg"));
        QCOMPARE(ini.readString("CATALOG", "8594_name", {}), QString("Žatecký ležák"));
        // Writing the value a key already holds does not mark the file modified.
        ini.writeString("Global", "Host1", "Stůl 1"); // same value: nothing to write
        QVERIFY(!ini.isModified());
        // Changing the count and then setting it back must leave the file byte for byte as before.
        ini.writeInteger("Catalog", "8594_count", 11);
        ini.writeInteger("Catalog", "8594_count", 12);
        ini.commit();
    }
    QCOMPARE(readFile(dir.file("orvconfig.cfg")), original);
}

// Every byte from 1 to 255 except LF and CR; NUL is left out because the loop starts at 1. The
// value must survive decoding to a QString and encoding back as Windows-1250 unchanged.
void TestIniFile::everyByteValueRoundTrips() {
    QByteArray value;
    for (int b = 1; b < 256; ++b)
        if (b != '\n' && b != '\r')
            value.append(char(b));
    const QByteArray original = "[S]\r\nPassword=" + value + "\r\nOther=1\r\n";
    TempDir dir;
    writeFile(dir.file("security.dat"), original);
    IniFile ini(dir.file("security.dat"));
    QCOMPARE(cp1250::encode(ini.readString("S", "Password", {})), value);
    ini.writeInteger("S", "Other", 2);
    ini.writeInteger("S", "Other", 1);
    ini.writeString("S", "Password", cp1250::decode(value));
    ini.commit();
    QCOMPARE(readFile(dir.file("security.dat")), original);
}

// A value's line breaks must not begin new lines in the file, so no [Global] section or Days key
// appears.
void TestIniFile::lineBreakInValueCannotInjectKeys() {
    IniFile ini;
    ini.writeString("S", "Name", "Pepa\r\n[Global]\nDays=99");
    QCOMPARE(ini.readInteger("Global", "Days", 1), 1);
    QCOMPARE(ini.sectionNames(), QStringList{"S"});
}

void TestIniFile::missingFileReadsEmptyAndFirstWriteCreatesIt() {
    TempDir dir;
    IniFile ini(dir.file("new.ini"));
    QCOMPARE(ini.readInteger("Global", "Days", 1), 1);
    // With nothing modified, commit creates no file.
    ini.commit(); // nothing written yet
    QVERIFY(!QFile::exists(dir.file("new.ini")));
    ini.writeInteger("Global", "Days", 2);
    ini.commit();
    QCOMPARE(readFile(dir.file("new.ini")), QByteArray("[Global]\r\nDays=2\r\n"));
}

void TestIniFile::unreadableFileNamesTheFile() {
    TempDir dir;
    // A folder at the path cannot be read as a file, so the constructor must throw a StoreError
    // that names the path and gives a reason.
    QDir().mkpath(dir.file("orvconfig.cfg"));
    try {
        IniFile ini(dir.file("orvconfig.cfg"));
        QFAIL("a folder must not read as a data file");
    } catch (const StoreError& e) {
        QCOMPARE(e.file(), dir.file("orvconfig.cfg"));
        QVERIFY(!e.reason().isEmpty());
    }
}

void TestIniFile::failedCommitKeepsOldFile() {
    TempDir dir;
    // A plain file used as the parent folder makes the commit fail; the error names the target,
    // and the blocker keeps its content.
    writeFile(dir.file("blocker"), "not a folder");
    IniFile ini(dir.file("blocker/orvsold.dat"));
    ini.writeInteger("Day1", "Accounts", 1);
    try {
        ini.commit();
        QFAIL("commit into a missing folder must fail");
    } catch (const StoreError& e) {
        QCOMPARE(e.file(), dir.file("blocker/orvsold.dat"));
        QVERIFY2(e.message().contains("orvsold.dat"), qPrintable(e.message()));
    }
    QCOMPARE(readFile(dir.file("blocker")), QByteArray("not a folder"));
}

// A write that runs out of room (a file size limit stands in for a full disk) leaves the old
// file whole and no temporary file behind.
void TestIniFile::fullDiskKeepsOldFile() {
    TempDir dir;
    const QByteArray original = crlfLines({"[Global]", "Days=3"});
    writeFile(dir.file("orvconfig.cfg"), original);
    // The limits are set in a forked child only, so the test process itself keeps writing freely.
    const pid_t pid = fork();
    if (pid == 0) {
        // With SIGXFSZ ignored, a write past the size limit fails with an error instead of killing
        // the process.
        signal(SIGXFSZ, SIG_IGN);
        // 64 bytes cannot hold the 500-character value, so the commit has to fail.
        rlimit lim{64, 64};
        setrlimit(RLIMIT_FSIZE, &lim);
        // Exit code 1 means commit did not fail, 2 means the error named another file, and 0 means
        // the expected StoreError.
        int code = 1;
        try {
            IniFile ini(dir.file("orvconfig.cfg"));
            ini.writeString("Global", "Big", QString(500, 'x'));
            ini.commit();
        } catch (const StoreError& e) {
            code = e.file() == dir.file("orvconfig.cfg") ? 0 : 2;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(readFile(dir.file("orvconfig.cfg")), original);
    // Hidden entries are listed as well, so a leftover temporary file with a leading dot would
    // show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"orvconfig.cfg"});
}

void TestIniFile::handEditedFileReads_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("days");
    // The first two rows start with the UTF-8 byte order mark; the last one has none and holds
    // Windows-1250 bytes.
    QTest::newRow("UTF-8 mark before the first section")
        << QByteArray("\xEF\xBB\xBF[Global]\r\nLng=Czech\r\nDays=4\r\n") << "Czech" << 4;
    QTest::newRow("UTF-8 mark, Czech letters in UTF-8")
        << QByteArray("\xEF\xBB\xBF[Global]\r\nLng=\xC4\x8C"
                      "e\xC5\xA1tina\r\nDays=4\r\n")
        << "Čeština" << 4;
    QTest::newRow("blanks around values")
        << QByteArray("[Global]\r\nLng = Czech \r\nDays =\t4\t\r\n") << "Czech" << 4;
    QTest::newRow("blanks inside a value stay")
        << crlfLines({"[Global]", "Lng=  Stůl 1  ", "Days=4"}) << "Stůl 1" << 4;
    QTest::newRow("Windows-1250 without mark") << QByteArray("[Global]\r\nLng=\xC8"
                                                             "e\x9Atina\r\nDays=4\r\n")
                                               << "Čeština" << 4;
}

// A file edited by hand with an everyday editor reads as the program wrote it.
void TestIniFile::handEditedFileReads() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, language);
    QFETCH(int, days);
    const IniFile ini = IniFile::fromBytes(bytes);
    QCOMPARE(ini.readString("Global", "Lng", "-"), language);
    QCOMPARE(ini.readInteger("Global", "Days", 0), days);
    // Written back, the file is plain Windows-1250 without the mark.
    IniFile copy = IniFile::fromBytes(bytes);
    copy.writeInteger("Global", "Days", days + 1);
    // Written back, the mark is gone and the value still reads the same, now stored as
    // Windows-1250.
    QVERIFY(!copy.toBytes().startsWith("\xEF\xBB\xBF"));
    QCOMPARE(IniFile::fromBytes(copy.toBytes()).readString("Global", "Lng", "-"), language);
}

// An exactMode of -1 commits with std::nullopt. A new file then gets 0666 minus the umask, 0644
// under 022; an existing file keeps its mode, and an exact mode wins over both.
void TestIniFile::fileModes_data() {
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("existingMode"); // -1: no file before
    QTest::addColumn<int>("exactMode");    // -1: none asked for
    QTest::addColumn<int>("expected");
    QTest::newRow("new file, umask 022") << 0022 << -1 << -1 << 0644;
    QTest::newRow("new file, umask 027") << 0027 << -1 << -1 << 0640;
    QTest::newRow("new file, umask 002") << 0002 << -1 << -1 << 0664;
    QTest::newRow("existing file keeps its mode") << 0022 << 0604 << -1 << 0604;
    QTest::newRow("private file, new") << 0000 << -1 << 0600 << 0600;
    QTest::newRow("private file, restored wider copy") << 0022 << 0644 << 0600 << 0600;
}

// Data files are created as any program creates files (the umask applies); a private file
// is private after every write, also when a wider copy of it was put back.
void TestIniFile::fileModes() {
    QFETCH(int, umask);
    QFETCH(int, existingMode);
    QFETCH(int, exactMode);
    QFETCH(int, expected);
    TempDir dir;
    const QString path = dir.file("data.ini");
    if (existingMode >= 0) {
        writeFile(path, "[Global]\r\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(existingMode)) == 0);
    }
    // The umask is shared by the whole process, so it is restored on the throwing path as well as
    // the normal one.
    const mode_t before = ::umask(mode_t(umask));
    IniFile ini(path);
    ini.writeInteger("Global", "Days", 1);
    try {
        ini.commit(exactMode >= 0 ? std::optional<unsigned>(unsigned(exactMode)) : std::nullopt);
    } catch (...) {
        ::umask(before);
        throw;
    }
    ::umask(before);
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), expected);
}

namespace {

// A year's worth of cold sections between the catalog and today's: big enough that a change
// near either end is written in place.
QStringList grownFile() {
    // About 200 day sections, each of three lines, lie between the catalog near the start and the
    // account and last day at the end.
    QStringList lines{"[Global]",    "Days=200",   "EncodeTest=OK", "[Catalog]",
                      "P_Name=Pivo", "P_Count=50", "G_Name=Guláš",  "G_Count=9"};
    for (int day = 1; day < 200; ++day)
        lines << QStringLiteral("[Day%1]").arg(day) << QStringLiteral("P_Sell=%1").arg(day)
              << QStringLiteral("G_Sell=%1").arg(day * 3);
    lines << "[Client_Stůl 1]"
          << "Items=1"
          << "Item1=P"
          << "[Day200]"
          << "P_Sell=1";
    return lines;
}

// Applies the named edit; any other name, "" included, changes nothing. "same length" turns 50
// into 49 and keeps the byte count, while "shorter near the start" changes the line's length near
// the top, so nearly everything after it moves.
void applyChange(IniFile& ini, const QString& change) {
    if (change == "same length")
        ini.writeInteger("Catalog", "P_count", 49);
    else if (change == "same length and an entry") {
        ini.writeInteger("Catalog", "P_count", 49);
        ini.writeInteger("Client_Stůl 1", "Items", 2);
        ini.writeString("Client_Stůl 1", "Item2", "G");
        ini.writeInteger("Day200", "P_Sell", 2);
    } else if (change == "shorter near the start")
        ini.writeInteger("Catalog", "G_count", 8000);
    else if (change == "new section")
        ini.writeString("Client_Terasa", "Items", "0");
    else if (change == "erased at the end")
        ini.eraseSection("Day200");
    else if (change == "erased in the middle")
        ini.eraseSection("Client_Stůl 1");
}

// Thrown from the hook to stop a commit the way a crash would; it derives from nothing, so
// handlers for StoreError or std::exception let it pass.
struct Stop {};

} // namespace

// A change written in place leaves exactly the bytes a whole new file would hold.
void TestIniFile::changesInPlaceGiveTheSameFile_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<bool>("inPlace");
    for (const bool encoded : {false, true}) {
        const QString form = encoded ? " (encoded)" : "";
        QTest::newRow(qPrintable("same length" + form)) << "same length" << encoded << true;
        QTest::newRow(qPrintable("same length and an entry" + form))
            << "same length and an entry" << encoded << true;
        QTest::newRow(qPrintable("new section" + form)) << "new section" << encoded << true;
        QTest::newRow(qPrintable("erased at the end" + form))
            << "erased at the end" << encoded << true;
        QTest::newRow(qPrintable("erased in the middle" + form))
            << "erased in the middle" << encoded << true;
        // Most of the file moves: it is replaced whole.
        QTest::newRow(qPrintable("shorter near the start" + form))
            << "shorter near the start" << encoded << false;
    }
}

void TestIniFile::changesInPlaceGiveTheSameFile() {
    QFETCH(QString, change);
    QFETCH(bool, encoded);
    QFETCH(bool, inPlace);
    TempDir dir;
    const QString path = dir.file("orvconfig.cfg");
    const QByteArray plain = crlfLines(grownFile());
    // Encoded rows hold the same plain text run through encodeFile.
    writeFile(path, encoded ? encodedform::encodeFile(plain) : plain);
    // As the program keeps it: private (a wider file is rewritten whole to make it so).
    QVERIFY(::chmod(QFile::encodeName(path).constData(), ConfigAccess::FileMode) == 0);
    // The expected result is built in memory from the plain text and compared after decoding.
    IniFile expected = IniFile::fromBytes(plain);
    applyChange(expected, change);
    struct stat before {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &before), 0);

    // The second round reads from the copy kept in memory and repeats the same writes, which
    // should change nothing more; for "new section" the expected file is given no second edit.
    for (int round = 0; round < 2; ++round) { // the second time from the file kept in memory
        ConfigAccess cfg(path, encoded);
        QCOMPARE(cfg.foundEncoded(), encoded);
        applyChange(cfg.ini(), change);
        cfg.commit();
        if (round == 0)
            applyChange(expected, change == "new section" ? "" : change);
    }
    const QByteArray onDisk = readFile(path);
    QCOMPARE(encoded ? encodedform::decodeFile(onDisk) : onDisk, expected.toBytes());
    struct stat after {};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &after), 0);
    // An unchanged inode means the change went in place; a new one means the file was replaced
    // whole.
    QCOMPARE(after.st_ino == before.st_ino, inPlace);
    // After a finished commit, no rollback file may remain.
    QVERIFY(!QFile::exists(fileio::rollbackPath(path)));
    IniFile::forgetLoadedFiles();
    // This read starts from disk; P_Count is 49 only after the "same length" edits.
    QCOMPARE(ConfigAccess(path, encoded)->readInteger("Catalog", "P_Count", 0),
             change.startsWith("same") ? 49 : 50);
}

// A change stopped at any step (a crash) leaves, once the file is next read, the old file or
// the new one, byte for byte.
void TestIniFile::cutShortChangeLeavesOldOrNew_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("becomesNew");
    QTest::addColumn<QString>("change");
    const QString entry = "same length and an entry";
    QTest::newRow("rollback half written") << "rollback half written" << false << entry;
    QTest::newRow("rollback saved") << "rollback saved" << false << entry;
    QTest::newRow("file changed") << "file changed" << false << entry;
    QTest::newRow("rollback removed") << "rollback removed" << true << entry;
    // The file gets shorter: its cut-off end must come back, not zeros.
    QTest::newRow("file shortened") << "file changed" << false << "erased at the end";
    QTest::newRow("file shortened, rollback removed")
        << "rollback removed" << true << "erased at the end";
}

void TestIniFile::cutShortChangeLeavesOldOrNew() {
    QFETCH(QString, step);
    QFETCH(bool, becomesNew);
    QFETCH(QString, change);
    TempDir dir;
    const QString path = dir.file("orvsold.dat");
    const QByteArray old = crlfLines(grownFile());
    writeFile(path, old);
    IniFile changed = IniFile::fromBytes(old);
    applyChange(changed, change);
    const QByteArray fresh = changed.toBytes();

    // "rollback half written" stops once the rollback is saved and then cuts that file in half,
    // like a crash during its write.
    const QString stopAt = step == "rollback half written" ? "rollback saved" : step;
    // The hook is called with the name of each finished step; throwing here stops commit at that
    // step. It is reset below, or every later commit in the process would stop as well.
    fileio::afterStep = [&](const char* done) {
        if (stopAt == done)
            throw Stop{};
    };
    {
        IniFile ini(path);
        applyChange(ini, change);
        QVERIFY_THROWS_EXCEPTION(Stop, ini.commit());
    }
    fileio::afterStep = {};
    if (step == "rollback half written") {
        // The crash came while the rollback file was written: the file was not touched yet.
        const QByteArray rollback = readFile(fileio::rollbackPath(path));
        QVERIFY(rollback.size() > 20);
        // A half rollback has to be recognised as incomplete, which leaves the old file standing.
        writeFile(fileio::rollbackPath(path), rollback.left(rollback.size() / 2));
        QCOMPARE(readFile(path), old);
    }

    // The program starts again and reads the file.
    IniFile::forgetLoadedFiles();
    // Reading the file again either applies the rollback or drops it, and in both cases removes
    // it.
    const IniFile reread(path);
    // Once the rollback has been removed, the new file was already complete, so it stays.
    QCOMPARE(readFile(path), becomesNew ? fresh : old);
    QCOMPARE(reread.readString("Client_Stůl 1", "Item2", "-"),
             becomesNew && change == "same length and an entry" ? QString("G") : QString("-"));
    QVERIFY(!QFile::exists(fileio::rollbackPath(path)));
}

// The file kept in memory is used only while the file on disk is the same one.
void TestIniFile::changedBehindTheProgramIsReadAgain() {
    TempDir dir;
    const QString path = dir.file("orvconfig.cfg");
    writeFile(path, crlfLines({"[Global]", "Days=3"}));
    QCOMPARE(IniFile(path).readInteger("Global", "Days", 0), 3);
    // The new content has the same size, so the check for a change on disk cannot depend on size
    // alone.
    writeFile(path, crlfLines({"[Global]", "Days=4"})); // same size, another program
    QCOMPARE(IniFile(path).readInteger("Global", "Days", 0), 4);
    IniFile ini(path);
    ini.writeInteger("Global", "Days", 5);
    ini.commit();
    QCOMPARE(IniFile(path).readInteger("Global", "Days", 0), 5);
    QFile::remove(path);
    // Once the file is deleted, it reads as empty and the default 0 comes back.
    QCOMPARE(IniFile(path).readInteger("Global", "Days", 0), 0);
}

// Each row breaks one rule: a region far longer than the 3 saved bytes, an offset or old size far
// beyond any file, or 1000 regions when the payload holds one.
void TestIniFile::impossibleRollbackIsRefused_data() {
    QTest::addColumn<quint64>("oldSize");
    QTest::addColumn<quint64>("count");
    QTest::addColumn<quint64>("offset");
    QTest::addColumn<quint64>("length");
    QTest::newRow("length past the saved bytes")
        << quint64(20) << quint64(1) << quint64(0) << (quint64(1) << 63) + 5;
    QTest::newRow("offset far past any file")
        << quint64(20) << quint64(1) << (quint64(1) << 62) << quint64(3);
    QTest::newRow("old size far past any file")
        << (quint64(1) << 50) << quint64(1) << quint64(0) << quint64(3);
    QTest::newRow("more regions than saved")
        << quint64(20) << quint64(1000) << quint64(0) << quint64(3);
}

// A rollback file whose checksum holds but whose numbers cannot be true (written by something
// else than this program) is refused as a whole: the file is not touched.
void TestIniFile::impossibleRollbackIsRefused() {
    QFETCH(quint64, oldSize);
    QFETCH(quint64, count);
    QFETCH(quint64, offset);
    QFETCH(quint64, length);
    TempDir dir;
    const QString path = dir.file("orvsold.dat");
    const QByteArray content = crlfLines({"[Day1]", "Accounts=0"});
    writeFile(path, content);
    // The rollback is built as a header line, four 8-byte numbers (old size, region count, first
    // offset, first length), the 3 payload bytes, and finally an 8-byte hash of everything before
    // it.
    QByteArray rollback = "ORVANA-ROLLBACK-1\n";
    // Appends the number low byte first, 8 bytes in all.
    auto number = [&](quint64 v) {
        for (int i = 0; i < 8; ++i)
            rollback.append(char((v >> (8 * i)) & 0xff));
    };
    number(oldSize);
    number(count);
    number(offset);
    number(length);
    rollback += "abc";
    // Each byte is XORed into the hash, which is then multiplied modulo 2^64. A correct hash means
    // the refusal has to come from the impossible numbers.
    quint64 hash = 14695981039346656037ULL;
    for (const char c : std::as_const(rollback))
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    number(hash);
    writeFile(fileio::rollbackPath(path), rollback);
    IniFile::forgetLoadedFiles();
    // Braces make this an expression; "IniFile(path)" would instead declare a variable named path.
    QVERIFY_THROWS_EXCEPTION(StoreError, IniFile{path});
    QCOMPARE(readFile(path), content);
}

// QTEST_GUILESS_MAIN runs the cases without a GUI application, and the moc include supplies the
// meta-object code for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
