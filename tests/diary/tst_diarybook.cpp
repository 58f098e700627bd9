// diary.dat: the hour lines of each date read back as stored, whatever the user typed, apart
// from other dates and other hours; and a file no program of ours wrote (garbage, an enormous
// section, a line far too long) reads what it can and keeps every line it held when the diary
// writes to it.

#include "DiaryBook.h"
#include "FileIo.h"
#include "IniFile.h"
#include "Session.h"
#include "TestSupport.h"

#include <QTest>

using testsupport::crlfLines;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Tests how DiaryBook keeps hour lines in diary.dat inside a temporary data directory. Each test
// builds a Fixture, stores lines through store() and checks its return value, the file's raw
// bytes, and day() both straight away and after IniFile::forgetLoadedFiles() drops what is held in
// memory. The hostile-file cases write bytes to the book's path first, read them, store hour 8,
// and then check that every line the file held is still there.
const QDate Day(2024, 3, 9);

// Members are built in declaration order, so the session exists when the book binds to it. The
// data directory is set only in the constructor body, after the book is built.
struct Fixture {
    TempDir dir;
    Session session;
    DiaryBook book{session};
    Fixture() { session.setDataDir(DataDir(dir.path())); }

    // The lines as a program started afresh reads them.
    QStringList reread(const QDate& date) {
        // Without this, day() could answer from what store() left in memory rather than from the
        // bytes on disk.
        IniFile::forgetLoadedFiles();
        return book.day(date);
    }
};

// This is how a date with no stored lines reads: HourCount copies of emptyLine().
QStringList blankDay() {
    return QStringList(DiaryBook::HourCount, DiaryBook::emptyLine());
}

} // namespace

class TestDiaryBook : public QObject {
    Q_OBJECT

private slots:
    void aTypedLineReadsBackAsTheFileHoldsIt_data();
    void aTypedLineReadsBackAsTheFileHoldsIt();
    void eachDateAndHourKeepsItsOwnLine();
    void hostileFile_data();
    void hostileFile();
};

void TestDiaryBook::aTypedLineReadsBackAsTheFileHoldsIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");         // what the line shows from now on
    QTest::addColumn<QStringList>("fileLines"); // diary.dat afterwards, in Windows-1250

    // Every row stores hour 19 of 9.3.2024, so the file holds that section header and one quoted
    // Hour19 key.
    QTest::newRow("Czech letters")
        << "Oběd, 4 osoby: Dvořák"
        << "Oběd, 4 osoby: Dvořák" << QStringList{"[9.3.2024]", "Hour19=\"Oběd, 4 osoby: Dvořák\""};
    QTest::newRow("key and section characters")
        << "[10.3.2024] Hour7=x; =y ;z"
        << "[10.3.2024] Hour7=x; =y ;z"
        << QStringList{"[9.3.2024]", "Hour19=\"[10.3.2024] Hour7=x; =y ;z\""};
    // Each line break becomes a single blank. Both "\r\n" and a lone "\n" give one blank, and so
    // does the trailing "\r".
    QTest::newRow("line breaks") << "Novák\r\n[10.3.2024]\nHour7=x\r"
                                 << "Novák [10.3.2024] Hour7=x "
                                 << QStringList{"[9.3.2024]",
                                                "Hour19=\"Novák [10.3.2024] Hour7=x \""};
    QTest::newRow("blanks around")
        << " \t Novák RESERVE: "
        << " \t Novák RESERVE: " << QStringList{"[9.3.2024]", "Hour19=\" \t Novák RESERVE: \""};
    QTest::newRow("quotes") << "\"U Nováků\""
                            << "\"U Nováků\""
                            << QStringList{"[9.3.2024]", "Hour19=\"\"U Nováků\"\""};
    // The omega has no Windows-1250 code, so both the shown line and the file get "?".
    QTest::newRow("letters Windows-1250 lacks")
        << "Pivo Ωmega"
        << "Pivo ?mega" << QStringList{"[9.3.2024]", "Hour19=\"Pivo ?mega\""};
    // A text of blanks only shows as emptyLine() and writes no line to the file.
    QTest::newRow("blanks only: nothing stored") << " \t "
                                                 << " " << QStringList{};
}

void TestDiaryBook::aTypedLineReadsBackAsTheFileHoldsIt() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, fileLines);
    Fixture f;
    QCOMPARE(f.book.store(Day, 19, typed), shown);
    QCOMPARE(readFile(f.book.path()), crlfLines(fileLines));
    QStringList expected = blankDay();
    expected[19] = shown;
    QCOMPARE(f.book.day(Day), expected);
    QCOMPARE(f.reread(Day), expected);
    // The value text "[10.3.2024]" in some rows must not create a section for the next day.
    QCOMPARE(f.reread(Day.addDays(1)), blankDay());
}

void TestDiaryBook::eachDateAndHourKeepsItsOwnLine() {
    Fixture f;
    f.book.store(Day, 19, "RESERVE: Novák");
    f.book.store(Day, 7, "Snídaně");
    f.book.store(Day.addDays(1), 19, "Oslava");
    f.book.store(Day.addYears(-1), 0, "loni");
    // A blank text takes the line away and leaves the others.
    QCOMPARE(f.book.store(Day, 19, " "), DiaryBook::emptyLine());

    QStringList day = blankDay();
    day[7] = "Snídaně";
    QCOMPARE(f.reread(Day), day);
    QStringList next = blankDay();
    next[19] = "Oslava";
    QCOMPARE(f.reread(Day.addDays(1)), next);
    QCOMPARE(f.reread(Day.addYears(-1)).at(0), "loni");
    QCOMPARE(readFile(f.book.path()),
             crlfLines({"[9.3.2024]", "Hour7=\"Snídaně\"", "[10.3.2024]", "Hour19=\"Oslava\"",
                        "[9.3.2023]", "Hour0=\"loni\""}));
}

void TestDiaryBook::hostileFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("hasDay");    // the file has a section of 9.3.2024
    QTest::addColumn<QString>("hour7");  // its line 7 as read
    QTest::addColumn<QString>("hour19"); // its line 19 as read
    const QByteArray day = crlfLines({"[9.3.2024]", "Hour7=Snídaně", "Hour19=RESERVE: Novák"});
    // This is longer than IniFile::MaxValueLength, so the "1 MB line" row expects only that many
    // x's.
    const QByteArray megabyte(1 << 20, 'x');
    // 100000 keys that are not hour keys come first, and Hour19 after them must still be read.
    QByteArray enormous = "[9.3.2024]\r\n";
    for (int i = 0; i < 100000; ++i)
        enormous += "Note" + QByteArray::number(i) + "=" + QByteArray(20, 'n') + "\r\n";
    enormous += "Hour19=RESERVE: Novak\r\n";
    const QDate first(2000, 1, 1);
    QByteArray manyDates;
    // 20000 days from 1.1.2000 pass 9.3.2024, so that date's Hour7 reads "den " plus its day
    // offset.
    for (int d = 0; d < 20000; ++d)
        manyDates += "[" + first.addDays(d).toString("d.M.yyyy").toLatin1() + "]\r\nHour7=den " +
                     QByteArray::number(d) + "\r\n";
    // Subtracting 1 from sizeof drops only the closing terminator. The embedded NULs stay and are
    // read back as QChar(0).
    const char nul[] = "[9.3.2024]\r\nHour7=Sn\0dan\r\n\0\0\r\nHour19=\0\r\n";

    QTest::newRow("binary garbage") << testsupport::garbage(64 * 1024) << false << " "
                                    << " ";
    QTest::newRow("garbage before the dates")
        << testsupport::garbage(4096) + "\r\n" + day << true << "Snídaně"
        << "RESERVE: Novák";
    QTest::newRow("1 MB line") << "[9.3.2024]\r\nHour7=" + megabyte + "\r\nHour19=RESERVE\r\n"
                               << true << QString(IniFile::MaxValueLength, 'x') << "RESERVE";
    QTest::newRow("1 MB line without a line end")
        << day + "[10.3.2024]\r\nHour7=" + megabyte << true << "Snídaně"
        << "RESERVE: Novák";
    QTest::newRow("enormous section") << enormous << true << " "
                                      << "RESERVE: Novak";
    QTest::newRow("20000 dates") << manyDates << true << "den " + QString::number(first.daysTo(Day))
                                 << " ";
    QTest::newRow("NUL bytes") << QByteArray(nul, sizeof nul - 1) << true
                               << QString("Sn") + QChar(0) + "dan" << QString(QChar(0));
    // Without its closing bracket the header opens no section, so hasDay is false.
    QTest::newRow("header without its bracket")
        << QByteArray("[9.3.2024\r\nHour7=x\r\n") << false << " "
        << " ";
    // The first spelling of hour 7 wins. Hour24, Hour-5 and Hour019 are not hours. The second
    // [9.3.2024] section is not read, so hour 19 stays blank.
    QTest::newRow("keys in other case, twice, out of range")
        << crlfLines({"[9.3.2024]", "hour7=první", "HOUR7=druhé", "Hour24=x", "Hour-5=y",
                      "Hour019=z", "[9.3.2024]", "Hour19=jiná sekce"})
        << true << "první"
        << " ";
    // An opening quote without its pair is kept in the text. Quoted blanks read as an empty line.
    QTest::newRow("quotes unmatched or blank")
        << crlfLines({"[9.3.2024]", "Hour7=\"Snídaně", "Hour19=\"  \""}) << true << "\"Snídaně"
        << " ";
}

void TestDiaryBook::hostileFile() {
    QFETCH(QByteArray, content);
    QFETCH(bool, hasDay);
    QFETCH(QString, hour7);
    QFETCH(QString, hour19);
    Fixture f;
    writeFile(f.book.path(), content);
    QStringList lines = f.reread(Day);
    // Whatever the file holds, the day always has HourCount lines.
    QCOMPARE(lines.size(), DiaryBook::HourCount);
    QCOMPARE(lines.at(7), hour7);
    QCOMPARE(lines.at(19), hour19);

    // A line stored the way the screen stores it: every line the file held is still there, in
    // its order; only the new key (and its section, where there was none) came in.
    QCOMPARE(f.book.store(Day, 8, "Nové"), "Nové");
    lines = f.reread(Day);
    QCOMPARE(lines.at(7), hour7);
    QCOMPARE(lines.at(8), "Nové");
    QCOMPARE(lines.at(19), hour19);
    QList<QByteArray> held = fileio::splitLines(readFile(f.book.path()));
    // chopped(2) strips the CRLF that crlfLines adds, leaving the bare key line to remove.
    QVERIFY(held.removeOne(crlfLines({"Hour8=\"Nové\""}).chopped(2)));
    if (!hasDay)
        QCOMPARE(held.takeLast(), QByteArray("[9.3.2024]"));
    // With the new lines taken away, what remains must be exactly the original lines in their
    // original order.
    QVERIFY(held == fileio::splitLines(content));
}

QTEST_GUILESS_MAIN(TestDiaryBook)
#include "tst_diarybook.moc"
