// The settings of orvconfig.cfg as the settings screen reads and writes them, the category
// pages, and the gift slots with their catalog items.

#include "GiftSlots.h"
#include "IniFile.h"
#include "SettingsFile.h"
#include "TestSupport.h"

#include <QTest>

using testsupport::crlfLines;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Holds a temporary data directory and a session pointed at it, so every SettingsFile and
// GiftSlots built from the session reads and writes orvconfig.cfg inside that directory.
struct Fixture {
    TempDir dir;
    Session session;
    Fixture() { session.setDataDir(DataDir(dir.path())); }
    // Opens a new IniFile on each call, so each check reads what the code under test last put on
    // disk rather than a cached copy.
    IniFile config() const { return IniFile(dir.file("orvconfig.cfg")); }
};

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void emptyDirectoryReadsDefaults();
    void saveMarksEmptyRestockButtonsButNotGuests();
    void saveWritesInOrder();
    void printSettingsAreStored();
    void categoryPageRaisesCategories_data();
    void categoryPageRaisesCategories();
    void giftSlotWithoutItem();
    void giftSlotWithoutCodeWritesNoItem();
    void giftCodesTheFileCannotHold_data();
    void giftCodesTheFileCannotHold();
};

// With no orvconfig.cfg, load() still fills every guest, restock and gift slot with "--", and the
// session settings take their built-in defaults.
void TestSettingsFile::emptyDirectoryReadsDefaults() {
    Fixture f;
    const StoredSettings s = SettingsFile(f.session).load();
    for (const QString& host : s.hosts)
        QCOMPARE(host, QString("--"));
    for (const RestockButton& b : s.restock)
        QCOMPARE(b, (RestockButton{"--", "--", 0}));
    for (const QString& code : s.presents)
        QCOMPARE(code, QString("--"));
    QCOMPARE(s.session.taxes, (std::array<int, 5>{0, 0, 0, 0, 0}));
    QCOMPARE(s.session.taxName, QString("DPH"));
    QCOMPARE(s.session.currencyName, QString("Kč"));
    QCOMPARE(s.mail.port, QString("25"));
    QCOMPARE(s.mail.smtpPassword, QString("plotnika"));
    // The default template path lies under the data directory, not the working directory.
    QCOMPARE(s.lastTemplate, f.dir.file("Templates/default.tpl"));
    // A category page is always ten names; with nothing stored, each one reads as "--".
    QCOMPARE(SettingsFile(f.session).categoryPage(0), QStringList(10, "--"));
}

// markEmptyRestockButtons replaces only the empty restock name and item name with "--" and keeps
// the count of 5; the empty guest caption is saved as an empty value whose key still exists.
void TestSettingsFile::saveMarksEmptyRestockButtonsButNotGuests() {
    Fixture f;
    StoredSettings s = SettingsFile(f.session).load();
    s.restock[0] = RestockButton{"", "", 5};
    s.hosts[0] = "";
    SettingsFile::markEmptyRestockButtons(s);
    SettingsFile(f.session).save(s);
    const IniFile ini = f.config();
    QCOMPARE(ini.readString("Global", "Store1_Name", "x"), QString("--"));
    QCOMPARE(ini.readString("Global", "Store1_ItemName", "x"), QString("--"));
    QCOMPARE(ini.readInteger("Global", "Store1_Count", -1), 5);
    QVERIFY(ini.hasKey("Global", "Host1"));
    QCOMPARE(ini.readString("Global", "Host1", "x"), QString());
}

// A fresh file gets the keys in the order OK writes them.
void TestSettingsFile::saveWritesInOrder() {
    Fixture f;
    SettingsFile(f.session).save(SettingsFile(f.session).load());
    const QStringList global = f.config().sectionKeys("Global");
    QCOMPARE(global.mid(0, 7), (QStringList{"AutoEncoding", "AutoBackup", "UseSpeech", "CheckNew",
                                            "Store1_Name", "Store1_ItemName", "Store1_Count"}));
    // Host1 is at index 64 because of the 4 switch keys and then 20 restock buttons with 3 keys
    // each (4 + 60).
    QCOMPARE(global.indexOf("Host1"), 4 + 60);
    // The 46 guest keys follow, so the tax keys begin at index 110.
    QCOMPARE(global.mid(4 + 60 + 46, 7),
             (QStringList{"Tax1", "Tax2", "Tax3", "Tax4", "Tax5", "TaxName", "CurrencyName"}));
    QCOMPARE(f.config().sectionKeys("E-Mail"),
             (QStringList{"From", "To", "SMTP", "SMTPUser", "SMTPPassword", "SMTPPort",
                          "MSGReports", "MSGBons", "MSGCheckOuts", "ReplyTo", "Recv"}));
    // There is one Present key for each of the 21 gift slots.
    QCOMPARE(f.config().sectionKeys("Presents").size(), 21);
    // save() writes no category names and no LastTemplate; other calls store those.
    QVERIFY(!global.contains("Kat1Name"));
    QVERIFY(!global.contains("LastTemplate"));
}

// The receipt settings survive a restart: they are stored beside the others and read into
// the session at start-up.
void TestSettingsFile::printSettingsAreStored() {
    Fixture f;
    StoredSettings s = SettingsFile(f.session).load();
    s.session.charsPerLine = 32;
    s.session.centreLines = false;
    s.session.staffSalutation = "Obsluha: ";
    s.session.stampText = "Bar U Soudku";
    SettingsFile(f.session).save(s);
    // readSessionSettings lays the stored keys over the Settings it is given, so checking what
    // save() wrote only needs a default Settings.
    const Settings read = SettingsFile::readSessionSettings(f.config(), Settings{});
    QCOMPARE(read.charsPerLine, 32);
    QCOMPARE(read.centreLines, false);
    QCOMPARE(read.staffSalutation, QString("Obsluha: "));
    QCOMPARE(read.stampText, QString("Bar U Soudku"));
    // Not stored: at their start values.
    const Settings fresh = SettingsFile::readSessionSettings(IniFile(), Settings{});
    QCOMPARE(fresh.charsPerLine, 40);
    QCOMPARE(fresh.staffSalutation, QString("Obsluhoval Vás: "));
}

// saveCategoryPage raises Categories to offset + 10 when the stored count is lower. With no count,
// or with 10, offset 20 gives 30; 25 at offset 0 stays 25 because 0 + 10 is below it; 25 at offset
// 20 becomes 30.
void TestSettingsFile::categoryPageRaisesCategories_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("categories");
    QTest::newRow("no count, page 3") << QStringList{} << 20 << 30;
    QTest::newRow("10, page 3") << QStringList{"Categories=10"} << 20 << 30;
    QTest::newRow("25, page 1") << QStringList{"Categories=25"} << 0 << 25;
    QTest::newRow("25, page 3") << QStringList{"Categories=25"} << 20 << 30;
}

void TestSettingsFile::categoryPageRaisesCategories() {
    QFETCH(QStringList, stored);
    QFETCH(int, offset);
    QFETCH(int, categories);
    Fixture f;
    writeFile(f.dir.file("orvconfig.cfg"), crlfLines(QStringList{"[Global]"} + stored));
    // Ten empty names, with only the first one filled.
    QStringList names(10);
    names[0] = "Pivo";
    SettingsFile(f.session).saveCategoryPage(offset, names);
    const IniFile ini = f.config();
    QCOMPARE(ini.readInteger("Global", "Categories", -1), categories);
    // Key numbers start at one, so offset 20 writes Kat21Name.
    QCOMPARE(ini.readString("Global", QString("Kat%1Name").arg(offset + 1), "x"), QString("Pivo"));
    // Empty names are written empty here.
    QVERIFY(ini.hasKey("Global", QString("Kat%1Name").arg(offset + 2)));
    // Unlike restock names, an empty category name is written empty and not as "--".
    QCOMPARE(ini.readString("Global", QString("Kat%1Name").arg(offset + 2), "x"), QString());
    QCOMPARE(SettingsFile(f.session).categoryPage(offset).constFirst(), QString("Pivo"));
}

// A gift slot whose code names no catalog item shows "--", 0 and 0; saving it creates the
// item's keys.
void TestSettingsFile::giftSlotWithoutItem() {
    Fixture f;
    const GiftSlots gifts(f.session);
    // A code with no catalog keys reads as name "--" and zeros.
    QCOMPARE(gifts.item("999"), (GiftItem{"--", 0, 0}));
    // The second GiftItem field goes to _Count and the third to _Price, as the reads below show.
    gifts.save(3, "999", GiftItem{"Lízátko", 4, 0});
    const IniFile ini = f.config();
    QCOMPARE(ini.readString("Presents", "Present3", "x"), QString("999"));
    QCOMPARE(ini.readString("Catalog", "999_Name", "x"), QString("Lízátko"));
    QCOMPARE(ini.readInteger("Catalog", "999_Price", -1), 0);
    QCOMPARE(ini.readInteger("Catalog", "999_Count", -1), 4);
    QCOMPARE(gifts.item("999"), (GiftItem{"Lízátko", 4, 0}));
}

void TestSettingsFile::giftSlotWithoutCodeWritesNoItem() {
    Fixture f;
    // With the "--" code only the slot is written, even though an item is passed, so no Catalog
    // section appears.
    GiftSlots(f.session).save(2, "--", GiftItem{"x", 1, 1});
    const IniFile ini = f.config();
    QCOMPARE(ini.readString("Presents", "Present2", "x"), QString("--"));
    QVERIFY(!ini.hasSection("Catalog"));
}

// Brackets, "=", ";", a blank at either end, a line break, or a character that Windows-1250 cannot
// encode are expected to be refused; "--" and the empty string are accepted.
void TestSettingsFile::giftCodesTheFileCannotHold_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("refused");
    QTest::newRow("section header") << "[X]" << true;
    QTest::newRow("closing bracket") << "PIVO]" << true;
    QTest::newRow("equals sign") << "A=B" << true;
    QTest::newRow("semicolon") << "A;B" << true;
    QTest::newRow("blank before") << " 999" << true;
    QTest::newRow("blank after") << "999 " << true;
    QTest::newRow("line break") << "99\n9" << true;
    QTest::newRow("no Windows-1250 byte") << "Čaj☕" << true;
    QTest::newRow("digits") << "8594001234567" << false;
    QTest::newRow("Czech letters") << "ČAJ_Š" << false;
    QTest::newRow("empty marker") << "--" << false;
    QTest::newRow("empty") << "" << false;
}

// A gift slot refuses a code that would break the data file's lines, with the stock screen's
// message, and writes nothing; the empty marker and an empty slot stay allowed.
void TestSettingsFile::giftCodesTheFileCannotHold() {
    QFETCH(QString, code);
    QFETCH(bool, refused);
    Fixture f;
    // The file's exact bytes are kept, so a refusal can be shown to leave the file untouched.
    const QByteArray original =
        crlfLines({"[Presents]", "Present1=999", "[Catalog]", "999_Name=Lízátko"});
    writeFile(f.dir.file("orvconfig.cfg"), original);
    const GiftSlots gifts(f.session);
    const QString message = "Produktkód \"" + code +
                            "\" nelze uložit. Produktkód nesmí začínat ani končit mezerou a "
                            "nesmí obsahovat znaky [ ] = ; ani konec řádku.";
    // codeProblem returns an empty string for an accepted code and, for a refused one, the message
    // with the code placed between the quotes.
    QCOMPARE(GiftSlots::codeProblem(code), refused ? message : QString());
    // In the first pass saveCode is called, and in the second save with an item; both must follow
    // the same rule.
    for (int save = 0; save < 2; ++save) {
        try {
            if (save)
                gifts.save(1, code, GiftItem{"Dárek", 2, 0});
            else
                gifts.saveCode(1, code);
            // Reached only when nothing was thrown, so this fails if the row expected a refusal.
            QVERIFY2(!refused, "a code the file cannot hold was stored");
        } catch (const InvalidGiftCode& e) {
            QVERIFY(refused);
            QCOMPARE(e.message(), message);
            QCOMPARE(readFile(f.dir.file("orvconfig.cfg")), original);
        }
    }
    // After an accepted code, the second pass's save has left the code in slot 1.
    if (!refused)
        QCOMPARE(f.config().readString("Presents", "Present1", "x"), code);
}

// Runs the tests under a QCoreApplication, because no widgets are needed here.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
