#include "Cipher.h"
#include "ConfigAccess.h"
#include "Cp1250.h"
#include "EncodedForm.h"
#include "FileIo.h"
#include "StoreError.h"
#include "TestSupport.h"

#include <QTest>

#include <sys/stat.h>

using testsupport::crlfLines;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

class TestEncodedForm : public QObject {
    Q_OBJECT

private slots:
    void cipher_data();
    void cipher();
    void printableAsciiStaysInUpperHalf();
    void linesSurviveSaveAndReload_data();
    void linesSurviveSaveAndReload();
    void strayLineBreakMovesNoSection();
    void wholeFileOperationsTestTheMarker();
    void accessWithAutomaticEncoding();
    void accessWithoutAutomaticEncodingKeepsTheForm();
    void failedOperationWritesNothing();
    void startupRecoversAnEncodedFile();
    void configFileIsPrivate_data();
    void configFileIsPrivate();
};

void TestEncodedForm::cipher_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("empty key gives empty text")
        << QByteArray() << QByteArray("abc") << QByteArray();
    QTest::newRow("single byte") << QByteArray("t") << QByteArray("a") << QByteArray("\xd5");
    QTest::newRow("wraps around 256")
        << QByteArray("t") << QByteArray("\xff") << QByteArray("\x73");
    QTest::newRow("key repeats") << QByteArray("ab") << QByteArray("\x01\x01\x01")
                                 << QByteArray("\x62\x63\x62");
    QTest::newRow("default password") << QByteArray(TBUVigenereCipher::DefaultKey)
                                      << QByteArray("vemlo") << QByteArray("\xea\xd4\xe3\xcd\xdc");
}

void TestEncodedForm::cipher() {
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, encoded);
    TBUVigenereCipher c(key);
    c.SetDecoded(plain);
    QCOMPARE(c.Encoded(), encoded);
    if (key.isEmpty())
        return;
    TBUVigenereCipher back(key);
    back.SetEncoded(encoded);
    QCOMPARE(back.Decoded(), plain);
}

void TestEncodedForm::printableAsciiStaysInUpperHalf() {
    QByteArray all;
    for (char c = 0x20; c < 0x7f; ++c)
        all.append(c);
    for (int shift = 0; shift < 16; ++shift) {
        const QByteArray enc = TBUVigenereCipher::encode(all.mid(shift) + all.left(shift));
        for (char c : enc)
            QVERIFY(uchar(c) >= 0x81 && uchar(c) <= 0xf8);
    }
}

void TestEncodedForm::linesSurviveSaveAndReload_data() {
    QTest::addColumn<QString>("line");
    // With the key's first letter 't' (0x74): Ś (0x8C) enciphers to NUL, – (0x96) to LF,
    // ™ (0x99) to CR, and 0x9C (ś) to the escape byte itself.
    QTest::newRow("ascii") << "Kat1Name=Pivo";
    QTest::newRow("to NUL") << "Śpekáček";
    QTest::newRow("to LF") << "–";
    QTest::newRow("to CR") << "™ a dál";
    QTest::newRow("to escape byte") << "śnek";
    QTest::newRow("Czech") << "Host1=Stůl 1 – Čeněk Řehoř, žluťoučký kůň";
    QTest::newRow("empty") << "";
}

void TestEncodedForm::linesSurviveSaveAndReload() {
    QFETCH(QString, line);
    const QByteArray plain = cp1250::encode(line);
    const QByteArray stored = encodedform::encodeLine(plain);
    QVERIFY(!stored.contains('\n') && !stored.contains('\r') && !stored.contains('\0'));
    // Through a file: two copies of the line must come back as two equal lines.
    const QByteArray file = fileio::joinLines({stored, stored});
    QCOMPARE(fileio::splitLines(file).size(), 2);
    QCOMPARE(encodedform::decodeFile(file), fileio::joinLines({plain, plain}));
    if (QTest::currentDataTag() == QByteArray("ascii"))
        QCOMPARE(stored.size(), plain.size());
    // A line enciphered without escapes (an older file) reads back too: "śnek" enciphers to
    // DLE followed by an ordinary byte, which is not an escape.
    if (QTest::currentDataTag() == QByteArray("to escape byte"))
        QCOMPARE(encodedform::decodeLine(TBUVigenereCipher::encode(plain)), plain);
}

// A stored line that deciphers to a line break (a damaged byte, or a line an older program split
// at an enciphered line break: "~" deciphers to LF) leaves every later line in its section.
void TestEncodedForm::strayLineBreakMovesNoSection() {
    QByteArray stored = "~~~\r\n";
    for (const QByteArray& line :
         {QByteArray("[Catalog]"), QByteArray("1_Price=45"),
          QByteArray("                    [Global]  "), QByteArray("EncodeTest=OK")})
        stored += encodedform::encodeLine(line) + "\r\n";
    const IniFile ini = IniFile::fromBytes(stored, {}, IniFile::Form::Encoded);
    QCOMPARE(ini.sectionNames(), QStringList({"Catalog", "Global"}));
    QCOMPARE(ini.readInteger("Catalog", "1_Price", 0), 45);
    QCOMPARE(ini.readString("Global", "EncodeTest", "--"), QString("OK"));
}

void TestEncodedForm::wholeFileOperationsTestTheMarker() {
    TempDir dir;
    const QString cfg = dir.file("orvconfig.cfg");
    const QByteArray plain =
        crlfLines({"[Global]", "EncodeTest=OK", "Kat1Name=Pivo", "Kat1Name=Pivo"});
    writeFile(cfg, plain);

    QVERIFY(!dekodovat(cfg)); // plain: refused
    QCOMPARE(readFile(cfg), plain);

    QVERIFY(zakodovat(cfg));
    const QByteArray encoded = readFile(cfg);
    QCOMPARE(encoded.size(), plain.size());
    const auto lines = fileio::splitLines(encoded);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[2], lines[3]); // the key restarts with every line
    QCOMPARE(IniFile(cfg).readString("Global", "EncodeTest", "--"), QString("--"));

    QVERIFY(!zakodovat(cfg)); // already encoded: refused
    QCOMPARE(readFile(cfg), encoded);

    QVERIFY(dekodovat(cfg));
    QCOMPARE(readFile(cfg), plain);
    QCOMPARE(IniFile(cfg).readString("Global", "EncodeTest", "--"), QString("OK"));

    // No marker: the form cannot be told, so neither operation touches the file.
    writeFile(cfg, crlfLines({"[Global]", "Days=2"}));
    QVERIFY(!zakodovat(cfg));
    QVERIFY(!dekodovat(cfg));

    QVERIFY_THROWS_EXCEPTION(StoreError, zakodovat(dir.file("missing.cfg")));
}

void TestEncodedForm::accessWithAutomaticEncoding() {
    TempDir dir;
    const QString cfg = dir.file("orvconfig.cfg");
    writeFile(cfg, crlfLines({"[Global]", "EncodeTest=OK", "AutoEncoding=1"}));
    {
        ConfigAccess access(cfg, true);
        access->writeString("Catalog", "1_Name", "Špekáček – ™");
        access.commit();
    }
    QCOMPARE(encodedform::detect(readFile(cfg)), encodedform::Form::Encoded);
    {
        ConfigAccess access(cfg, true);
        QVERIFY(access.foundEncoded());
        QCOMPARE(access->readString("Catalog", "1_Name", {}), QString("Špekáček – ™"));
        access.commit(); // nothing changed: the file stays as it is
    }
    QVERIFY(dekodovat(cfg));
    QCOMPARE(readFile(cfg), crlfLines({"[Global]", "EncodeTest=OK", "AutoEncoding=1", "[Catalog]",
                                       "1_Name=Špekáček – ™"}));
}

void TestEncodedForm::accessWithoutAutomaticEncodingKeepsTheForm() {
    TempDir dir;
    const QString cfg = dir.file("orvconfig.cfg");
    const QByteArray plain = crlfLines({"[Global]", "EncodeTest=OK", "Days=1"});
    writeFile(cfg, plain);
    {
        ConfigAccess access(cfg, false);
        QCOMPARE(access->readInteger("Global", "Days", 0), 1);
        access.commit();
    }
    QCOMPARE(readFile(cfg), plain);

    // Encoded by hand: still readable and written back encoded.
    QVERIFY(zakodovat(cfg));
    {
        ConfigAccess access(cfg, false);
        QCOMPARE(access->readInteger("Global", "Days", 0), 1);
        access->writeInteger("Global", "Days", 2);
        access.commit();
    }
    QCOMPARE(encodedform::detect(readFile(cfg)), encodedform::Form::Encoded);
    QVERIFY(dekodovat(cfg));
    QCOMPARE(IniFile(cfg).readInteger("Global", "Days", 0), 2);

    // A file without the marker is never encoded, whatever the setting.
    writeFile(cfg, crlfLines({"[Global]", "Days=1"}));
    {
        ConfigAccess access(cfg, true);
        access->writeInteger("Global", "Days", 5);
        access.commit();
    }
    QCOMPARE(readFile(cfg), crlfLines({"[Global]", "Days=5"}));
}

void TestEncodedForm::failedOperationWritesNothing() {
    TempDir dir;
    const QString cfg = dir.file("orvconfig.cfg");
    writeFile(cfg, crlfLines({"[Global]", "EncodeTest=OK"}));
    QVERIFY(zakodovat(cfg));
    const QByteArray before = readFile(cfg);
    try {
        ConfigAccess access(cfg, true);
        access->writeInteger("Global", "Days", 9);
        throw std::runtime_error("the operation stops half-way");
    } catch (const std::runtime_error&) {
    }
    QCOMPARE(readFile(cfg), before);
}

// At start-up a file left encoded is decoded so that its settings can be read, unless its
// own setting keeps it encoded: it would only be encoded again at once.
void TestEncodedForm::startupRecoversAnEncodedFile() {
    TempDir dir;
    const QString cfg = dir.file("orvconfig.cfg");
    for (const bool autoEncoding : {false, true}) {
        const QByteArray plain =
            crlfLines({"[Global]", "EncodeTest=OK",
                       autoEncoding ? "AutoEncoding=1" : "AutoEncoding=0", "Lng=Czech"});
        writeFile(cfg, plain);
        QVERIFY(zakodovat(cfg));
        const QByteArray encoded = readFile(cfg);
        QCOMPARE(ConfigAccess::recoverAtStartup(cfg), autoEncoding);
        QCOMPARE(readFile(cfg), autoEncoding ? encoded : plain);
        QCOMPARE(ConfigAccess(cfg, autoEncoding)->readString("Global", "Lng", {}),
                 QString("Czech"));
    }

    writeFile(cfg, crlfLines({"[Global]", "EncodeTest=OK"}));
    QVERIFY(!ConfigAccess::recoverAtStartup(cfg));
    QVERIFY(!ConfigAccess::recoverAtStartup(dir.file("missing.cfg")));
}

namespace {

struct stat statOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

void TestEncodedForm::configFileIsPrivate_data() {
    QTest::addColumn<int>("existingMode"); // -1: no file before
    QTest::addColumn<bool>("large");       // a small change is then written in place
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("inPlace"); // the same file afterwards, not a new one renamed over it
    QTest::newRow("new file") << -1 << false << "access" << false;
    QTest::newRow("copy put back 0644") << 0644 << false << "access" << false;
    QTest::newRow("copy put back 0666, large") << 0666 << true << "access" << false;
    QTest::newRow("group-readable, encoded on write") << 0640 << false << "encoding" << false;
    QTest::newRow("private, large: still in place") << 0600 << true << "access" << true;
    QTest::newRow("zakodovat of a 0644 file") << 0644 << false << "zakodovat" << false;
    QTest::newRow("dekodovat of a 0644 file") << 0644 << false << "dekodovat" << false;
}

// orvconfig.cfg holds the mail password: after any write it is its owner's alone, whatever
// mode it had (a copy restored by hand) and whatever the umask; a file that is private already
// keeps being changed in place.
void TestEncodedForm::configFileIsPrivate() {
    QFETCH(int, existingMode);
    QFETCH(bool, large);
    QFETCH(QString, operation);
    QFETCH(bool, inPlace);
    TempDir dir;
    const QString cfg = dir.file("orvconfig.cfg");
    QStringList lines{"[Global]", "EncodeTest=OK", "Days=1", "[E-Mail]", "SMTPPassword=tajne"};
    for (int day = 1; large && day < 300; ++day)
        lines << QStringLiteral("[Day%1]").arg(day) << QStringLiteral("P_Sell=%1").arg(day);
    const mode_t umaskBefore = ::umask(0022);
    if (existingMode >= 0) {
        writeFile(cfg, crlfLines(lines));
        if (operation == "dekodovat")
            QVERIFY(zakodovat(cfg));
        QVERIFY(::chmod(QFile::encodeName(cfg).constData(), mode_t(existingMode)) == 0);
    }
    const ino_t inodeBefore = statOf(cfg).st_ino;
    try {
        if (operation == "zakodovat") {
            QVERIFY(zakodovat(cfg));
        } else if (operation == "dekodovat") {
            QVERIFY(dekodovat(cfg));
        } else {
            ConfigAccess access(cfg, operation == "encoding");
            access->writeInteger("Global", "Days", 2);
            access.commit();
        }
    } catch (...) {
        ::umask(umaskBefore);
        throw;
    }
    ::umask(umaskBefore);
    const struct stat st = statOf(cfg);
    QCOMPARE(int(st.st_mode & 07777), 0600);
    if (existingMode >= 0)
        QCOMPARE(st.st_ino == inodeBefore, inPlace);
    const ConfigAccess access(cfg, false);
    QCOMPARE(access->readString("E-Mail", "SMTPPassword", {}),
             existingMode >= 0 ? QString("tajne") : QString());
    QCOMPARE(access->readInteger("Global", "Days", 0),
             operation == "access" || operation == "encoding" ? 2 : 1);
}

QTEST_GUILESS_MAIN(TestEncodedForm)
#include "tst_encodedform.moc"
