// The diary screen driven through its controls: the hour lines and their editor, the lines of
// the date chosen in the calendar kept across a restart, a write that fails, reservations,
// alarms typed into the input box, the reminder, and leaving.

#include "AlarmFile.h"
#include "AlarmWatcher.h"
#include "Announcer.h"
#include "DiaryScreen.h"
#include "IniFile.h"
#include "ScreenTestSupport.h"
#include "Session.h"
#include "TestSupport.h"
#include "UserInput.h"

#include <QCalendarWidget>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using testsupport::crlfLines;
using testsupport::readFile;
using testsupport::TempDir;

namespace {

const QDateTime Evening(QDate(2024, 3, 9), QTime(18, 59, 30));

// One run of the program's diary over a data directory (its own, or one given to start again
// over the data of an earlier run).
struct Fixture {
    TempDir ownDir;
    QString dataDir;
    Session session;
    Announcer announcer;
    Context context{session, announcer, {}};
    AlarmWatcher watcher;
    AlarmFile file{watcher, dataDir + "/Diary.alm"};
    QDateTime clock = Evening;
    DiaryScreen diary{context, watcher, file};
    int mainShown = 0;
    QList<QWidget*> locked;
    // What the alarm's input box answers; empty for Cancel.
    std::optional<QString> typed;

    explicit Fixture(const QString& dir = {}) : dataDir(dir.isEmpty() ? ownDir.path() : dir) {
        session.setDataDir(DataDir(dataDir));
        announcer.stopFlushTimer();
        watcher.now = [this] { return clock; };
        context.shell.showMainWindow = [this] { ++mainShown; };
        context.shell.lock = [this](QWidget* w) {
            locked << w;
            w->hide();
        };
        testsupport::answerDialogsInCzech();
        dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; },
                               [this](const QString&, const QString&) { return typed; }});
        diary.resize(1200, 800);
        diary.show();
    }
    ~Fixture() { testsupport::restoreDialogs(); }

    QLineEdit* line(int hour) { return diary.hourLines.at(hour); }
    QString diaryFile() const { return session.dataDir().diaryFile(); }
    void editLine(int hour) { testsupport::doubleClick(line(hour)); }
    void typeIntoEditor(const QString& text) { testsupport::typeInto(diary.editor, text); }
    void typeAndEnter(const QString& text) {
        typeIntoEditor(text);
        QTest::keyClick(diary.editor, Qt::Key_Return);
    }

    // A click on the day's cell of the month the calendar shows.
    void clickDate(const QDate& date) {
        auto* view = diary.calendar->findChild<QTableView*>();
        QVERIFY(view);
        QCOMPARE(diary.calendar->monthShown(), date.month());
        // Row 0 holds the names of the days, column 0 the week numbers. A day of the first
        // half may also stand at the end for the next month, one of the second half at the
        // start for the previous month.
        QModelIndexList cells;
        for (int row = 1; row < view->model()->rowCount(); ++row)
            for (int column = 1; column < view->model()->columnCount(); ++column) {
                const QModelIndex cell = view->model()->index(row, column);
                if (cell.data().toString() == QString::number(date.day()))
                    cells << cell;
            }
        QVERIFY(!cells.isEmpty());
        testsupport::clickIndex(view, date.day() <= 15 ? cells.first() : cells.last());
        QCOMPARE(diary.calendar->selectedDate(), date);
    }
};

QStringList blankLines() {
    return QStringList(DiaryScreen::HourCount, " ");
}

} // namespace

class TestDiaryScreen : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testsupport::restoreDialogs(); }
    void linesAreEditedOverTheLineAndStoredWithEnter();
    void reservationFollowsTheTextWithoutABlank_data();
    void reservationFollowsTheTextWithoutABlank();
    void leavingWithTheEditorOpenKeepsTheOldText();
    void anAlarmRingsAtItsSecondWithTheDiaryInFront();
    void anAlarmTimeThatIsNoTimeIsToldAndWritesNothing();
    void lockAndOk();
    void aLineStaysWithItsDateAcrossARestart();
    void anOpenEditorIsDroppedWhenAnotherDateIsChosen();
    void aFailedWriteIsToldAndLosesNothing_data();
    void aFailedWriteIsToldAndLosesNothing();
};

void TestDiaryScreen::linesAreEditedOverTheLineAndStoredWithEnter() {
    Fixture f;
    QCOMPARE(f.diary.hourLines.size(), 24);
    QCOMPARE(f.line(0)->objectName(), "hod0");
    QCOMPARE(f.line(23)->text(), " ");
    QVERIFY(!f.diary.reserveButton->isEnabled());
    QVERIFY(!f.diary.alarmButton->isEnabled());

    f.editLine(19);
    QCOMPARE(f.diary.selectedSlot(), 19);
    QVERIFY(f.diary.editor->isVisible());
    QCOMPARE(f.diary.editor->text(), " ");
    QCOMPARE(f.diary.editor->width(), f.line(19)->width() - 10);
    QCOMPARE(f.diary.editor->mapTo(&f.diary, QPoint()), f.line(19)->mapTo(&f.diary, QPoint()));
    QVERIFY(f.diary.reserveButton->isEnabled() && f.diary.alarmButton->isEnabled());

    // Another line takes the editor and the typed text is dropped.
    QTest::keyClicks(f.diary.editor, "zahozeno");
    f.editLine(7);
    QCOMPARE(f.diary.editor->text(), " ");
    QCOMPARE(f.diary.editor->mapTo(&f.diary, QPoint()), f.line(7)->mapTo(&f.diary, QPoint()));
    f.typeAndEnter("Snídaně pro 4");
    QCOMPARE(f.line(7)->text(), "Snídaně pro 4");
    QCOMPARE(f.line(19)->text(), " ");
    QVERIFY(!f.diary.editor->isVisible());
    QCOMPARE(f.diary.editor->text(), "");
    QCOMPARE(f.diary.selectedSlot(), -1);
    QVERIFY(!f.diary.alarmButton->isEnabled());

    // The editor holds at most 150 characters.
    f.editLine(8);
    f.typeAndEnter(QString(200, 'x'));
    QCOMPARE(f.line(8)->text(), QString(150, 'x'));
}

void TestDiaryScreen::reservationFollowsTheTextWithoutABlank_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("after a name") << "Novák"
                                  << "NovákRESERVE: ";
    QTest::newRow("empty editor") << ""
                                  << "RESERVE: ";
}

void TestDiaryScreen::reservationFollowsTheTextWithoutABlank() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    Fixture f;
    f.editLine(19);
    f.typeIntoEditor(before);
    testsupport::click(f.diary.reserveButton);
    QCOMPARE(f.diary.editor->text(), after);
    // The line changes only when the editor is stored.
    QCOMPARE(f.line(19)->text(), " ");
    QTest::keyClick(f.diary.editor, Qt::Key_Return);
    QCOMPARE(f.line(19)->text(), after);
}

void TestDiaryScreen::leavingWithTheEditorOpenKeepsTheOldText() {
    Fixture f;
    f.editLine(12);
    f.typeAndEnter("Oběd");
    f.editLine(12);
    f.typeIntoEditor("neuloženo");
    testsupport::click(f.diary.okButton);
    QVERIFY(!f.diary.isVisible());
    QCOMPARE(f.mainShown, 1);
    QCOMPARE(f.line(12)->text(), "Oběd");

    // Shown again: nothing being edited, the calendar on today.
    f.diary.show();
    QCOMPARE(f.diary.selectedSlot(), -1);
    QVERIFY(!f.diary.editor->isVisible());
    QVERIFY(!f.diary.reserveButton->isEnabled());
    QCOMPARE(f.line(12)->text(), "Oběd");
    QCOMPARE(f.diary.calendar->selectedDate(), Evening.date());
    QCOMPARE(f.diary.calendar->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    QVERIFY(!readFile(f.diaryFile()).contains("neulo"));
}

void TestDiaryScreen::anAlarmRingsAtItsSecondWithTheDiaryInFront() {
    Fixture f;
    f.editLine(19);
    f.typed = "19:00:30";
    testsupport::click(f.diary.alarmButton);
    QCOMPARE(testsupport::readFile(f.file.path()), "9.3.2024 19:00:30|19\r\n");
    // Cancel sets nothing.
    f.typed.reset();
    testsupport::click(f.diary.alarmButton);
    QCOMPARE(f.watcher.count(), 1);
    QVERIFY(f.diary.editor->isVisible());
    f.typeAndEnter("RESERVE: Novák");
    testsupport::click(f.diary.okButton);

    // Another alarm stored meanwhile in the file is read when the diary comes up.
    testsupport::writeFile(
        f.file.path(), testsupport::crlfLines({"9.3.2024 19:00:30|19", "9.3.2024 19:00:31|20"}));
    QList<QTime> told;
    bool hiddenWhenFirstTold = false;
    dialogs::setResponder({[&](dialogs::Kind, const QString& text) {
                               if (told.isEmpty())
                                   hiddenWhenFirstTold = !f.diary.isVisible();
                               if (text == "Budík: Na tento čas byl v diáři nastaveni budík!")
                                   told << f.clock.time();
                               return true;
                           },
                           {}});
    for (int half = 0; half < 130; ++half) {
        f.clock = Evening.addMSecs(half * 500);
        f.watcher.scan();
    }
    QCOMPARE(told, (QList<QTime>{QTime(19, 0, 30), QTime(19, 0, 31)}));
    QVERIFY(hiddenWhenFirstTold);
    QVERIFY(f.diary.isVisible());
    QCOMPARE(f.watcher.count(), 2);
    QCOMPARE(f.line(19)->text(), "RESERVE: Novák");
}

void TestDiaryScreen::anAlarmTimeThatIsNoTimeIsToldAndWritesNothing() {
    Fixture f;
    f.editLine(19);
    f.typed = "19:75:00";
    dialogs::takeShown();
    testsupport::click(f.diary.alarmButton);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0), "input: Zadejte čas budíku ve formátu HH:MM:SS");
    QVERIFY2(shown.at(1).startsWith("message: ") && shown.at(1).contains("19:75:00"),
             qPrintable(shown.at(1)));
    QVERIFY(!QFile::exists(f.file.path()));
    QCOMPARE(f.watcher.count(), 0);
    QCOMPARE(f.diary.selectedSlot(), 19);
}

void TestDiaryScreen::lockAndOk() {
    Fixture f;
    testsupport::doubleClick(f.diary.lockPicture);
    QCOMPARE(f.locked, QList<QWidget*>{&f.diary});
    QVERIFY(!f.diary.isVisible());
    QCOMPARE(f.diary.lockPicture->objectName(), "zamekbut");
    QCOMPARE(f.diary.okButton->objectName(), "SRColorButton5");
}

// A reservation written on one date is there after the program starts again, on that date only:
// another date chosen in the calendar (a click on its day, or the arrow keys) shows its own lines.
void TestDiaryScreen::aLineStaysWithItsDateAcrossARestart() {
    TempDir dir;
    {
        Fixture f(dir.path());
        f.editLine(19);
        f.typeAndEnter("Novák, 6 osob ");
        f.editLine(19);
        testsupport::click(f.diary.reserveButton);
        QTest::keyClick(f.diary.editor, Qt::Key_Return);
        QCOMPARE(f.line(19)->text(), "Novák, 6 osob RESERVE: ");
    }
    QCOMPARE(readFile(dir.file("diary.dat")),
             crlfLines({"[9.3.2024]", "Hour19=\"Novák, 6 osob RESERVE: \""}));

    IniFile::forgetLoadedFiles(); // a new process reads the file afresh
    Fixture f(dir.path());
    QStringList ninth = blankLines();
    ninth[19] = "Novák, 6 osob RESERVE: ";
    QCOMPARE(f.diary.shownDate(), Evening.date());
    QCOMPARE(f.diary.hourLines.at(19)->text(), ninth.at(19));

    const QDate fourteenth(2024, 3, 14);
    f.clickDate(fourteenth);
    QCOMPARE(f.diary.shownDate(), fourteenth);
    for (QLineEdit* line : f.diary.hourLines)
        QCOMPARE(line->text(), " ");
    f.editLine(7);
    f.typeAndEnter("Oslava narozenin");
    QStringList fourteenthLines = blankLines();
    fourteenthLines[7] = "Oslava narozenin";

    f.clickDate(Evening.date());
    for (int h = 0; h < DiaryScreen::HourCount; ++h)
        QCOMPARE(f.line(h)->text(), ninth.at(h));
    // The arrow keys choose the next day.
    auto* days = f.diary.calendar->findChild<QTableView*>();
    QTest::keyClick(days, Qt::Key_Right);
    QCOMPARE(f.diary.shownDate(), QDate(2024, 3, 10));
    QCOMPARE(f.line(19)->text(), " ");

    // Opened on the fourteenth, the diary shows that day's lines.
    testsupport::click(f.diary.okButton);
    f.clock = QDateTime(fourteenth, QTime(8, 0));
    f.diary.show();
    QCOMPARE(f.diary.calendar->selectedDate(), fourteenth);
    for (int h = 0; h < DiaryScreen::HourCount; ++h)
        QCOMPARE(f.line(h)->text(), fourteenthLines.at(h));
}

// An editor open on one date never writes its text to the date chosen next.
void TestDiaryScreen::anOpenEditorIsDroppedWhenAnotherDateIsChosen() {
    Fixture f;
    f.editLine(12);
    f.typeAndEnter("Oběd");
    f.editLine(12);
    f.typeIntoEditor("neuloženo");
    f.clickDate(QDate(2024, 3, 20));
    QVERIFY(!f.diary.editor->isVisible());
    QCOMPARE(f.diary.selectedSlot(), -1);
    QVERIFY(!f.diary.reserveButton->isEnabled());
    QCOMPARE(f.line(12)->text(), " ");
    QTest::keyClick(f.diary.editor, Qt::Key_Return);
    f.clickDate(Evening.date());
    QCOMPARE(f.line(12)->text(), "Oběd");
    QCOMPARE(readFile(f.diaryFile()), crlfLines({"[9.3.2024]", "Hour12=\"Oběd\""}));
}

// A write that fails (a full disk, a read-only data folder, a data folder that cannot exist):
// the error box names diary.dat, the file keeps what it held, the line shows what is stored,
// and the typed text stays in the editor to be stored again.
void TestDiaryScreen::aFailedWriteIsToldAndLosesNothing_data() {
    QTest::addColumn<QString>("failure");
    QTest::newRow("full disk") << "full disk";
    QTest::newRow("read-only data folder") << "read-only folder";
    QTest::newRow("data folder under a file") << "under a file";
}

void TestDiaryScreen::aFailedWriteIsToldAndLosesNothing() {
    QFETCH(QString, failure);
    TempDir dir;
    QString dataDir = dir.path();
    if (failure == "under a file") {
        testsupport::writeFile(dir.file("plain"), "x");
        dataDir = dir.file("plain/data");
    }
    Fixture f(dataDir);
    if (failure != "under a file") {
        f.editLine(19);
        f.typeAndEnter("RESERVE: Novák");
    }
    const QString line19 = f.line(19)->text();
    const QByteArray before = readFile(f.diaryFile());
    const auto folderMode = QFile::permissions(dataDir);
    dialogs::takeShown();
    f.editLine(7);
    {
        std::optional<testsupport::FileSizeLimit> fullDisk;
        std::optional<testsupport::AsOrdinaryUser> user;
        if (failure == "full disk") {
            fullDisk.emplace(before.size());
        } else if (failure == "read-only folder") {
            // Readable for everybody, writable for nobody.
            QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                               QFile::ExeOther | QFile::ReadGroup |
                                               QFile::ExeGroup);
            user.emplace();
        }
        f.typeAndEnter("Dvořák, 6 osob");
    }
    if (failure == "read-only folder")
        QFile::setPermissions(dataDir, folderMode);
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("error: ") && shown[0].contains(f.diaryFile()),
             qPrintable(shown[0]));
    QCOMPARE(readFile(f.diaryFile()), before);
    // No temporary or rollback file left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files),
             QStringList{failure == "under a file" ? "plain" : "diary.dat"});
    QCOMPARE(f.line(7)->text(), " ");
    QCOMPARE(f.line(19)->text(), line19);
    QVERIFY(f.diary.editor->isVisible());
    QCOMPARE(f.diary.editor->text(), "Dvořák, 6 osob");
    QCOMPARE(f.diary.selectedSlot(), 7);

    if (failure == "under a file")
        return;
    // The disk has room again: Enter stores the text still in the editor.
    QTest::keyClick(f.diary.editor, Qt::Key_Return);
    QCOMPARE(f.line(7)->text(), "Dvořák, 6 osob");
    QCOMPARE(readFile(f.diaryFile()),
             crlfLines({"[9.3.2024]", "Hour19=\"RESERVE: Novák\"", "Hour7=\"Dvořák, 6 osob\""}));
}

QTEST_MAIN(TestDiaryScreen)
#include "tst_diaryscreen.moc"
