// The diary screen driven through its controls: the hour lines and their editor, reservations,
// alarms typed into the input box, the reminder, and leaving.

#include "AlarmFile.h"
#include "AlarmWatcher.h"
#include "Announcer.h"
#include "DiaryScreen.h"
#include "ScreenTestSupport.h"
#include "Session.h"
#include "TestSupport.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testsupport::TempDir;

namespace {

const QDateTime Evening(QDate(2024, 3, 9), QTime(18, 59, 30));

struct Fixture {
    TempDir dir;
    Session session;
    Announcer announcer;
    Context context{session, announcer, {}};
    AlarmWatcher watcher;
    AlarmFile file{watcher, dir.file("Diary.alm")};
    QDateTime clock = Evening;
    DiaryScreen diary{context, watcher, file};
    int mainShown = 0;
    QList<QWidget*> locked;
    // What the alarm's input box answers; empty for Cancel.
    std::optional<QString> typed;

    Fixture() {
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
    void editLine(int hour) { QTest::mouseDClick(line(hour), Qt::LeftButton); }
    // Typed as a keyboard would, Czech letters included.
    void typeAndEnter(const QString& text) {
        diary.editor->insert(text);
        QTest::keyClick(diary.editor, Qt::Key_Return);
    }
};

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
    f.diary.editor->clear();
    f.typeAndEnter("Snídaně pro 4");
    QCOMPARE(f.line(7)->text(), "Snídaně pro 4");
    QCOMPARE(f.line(19)->text(), " ");
    QVERIFY(!f.diary.editor->isVisible());
    QCOMPARE(f.diary.editor->text(), "");
    QCOMPARE(f.diary.selectedSlot(), -1);
    QVERIFY(!f.diary.alarmButton->isEnabled());

    // The editor holds at most 150 characters.
    f.editLine(8);
    f.diary.editor->clear();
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
    f.diary.editor->setText(before);
    QTest::mouseClick(f.diary.reserveButton, Qt::LeftButton);
    QCOMPARE(f.diary.editor->text(), after);
    // The line changes only when the editor is stored.
    QCOMPARE(f.line(19)->text(), " ");
    QTest::keyClick(f.diary.editor, Qt::Key_Return);
    QCOMPARE(f.line(19)->text(), after);
}

void TestDiaryScreen::leavingWithTheEditorOpenKeepsTheOldText() {
    Fixture f;
    f.editLine(12);
    f.diary.editor->setText("Oběd");
    QTest::keyClick(f.diary.editor, Qt::Key_Return);
    f.editLine(12);
    f.diary.editor->setText("neuloženo");
    QTest::mouseClick(f.diary.okButton, Qt::LeftButton);
    QVERIFY(!f.diary.isVisible());
    QCOMPARE(f.mainShown, 1);
    QCOMPARE(f.line(12)->text(), "Oběd");

    // Shown again: nothing being edited, the calendar on today.
    f.clock = Evening.addDays(3);
    f.diary.show();
    QCOMPARE(f.diary.selectedSlot(), -1);
    QVERIFY(!f.diary.editor->isVisible());
    QVERIFY(!f.diary.reserveButton->isEnabled());
    QCOMPARE(f.line(12)->text(), "Oběd");
    QCOMPARE(f.diary.calendar->selectedDate(), Evening.date().addDays(3));
    QCOMPARE(f.diary.calendar->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
}

void TestDiaryScreen::anAlarmRingsAtItsSecondWithTheDiaryInFront() {
    Fixture f;
    f.editLine(19);
    f.typed = "19:00:30";
    QTest::mouseClick(f.diary.alarmButton, Qt::LeftButton);
    QCOMPARE(testsupport::readFile(f.file.path()), "9.3.2024 19:00:30|19\r\n");
    // Cancel sets nothing.
    f.typed.reset();
    QTest::mouseClick(f.diary.alarmButton, Qt::LeftButton);
    QCOMPARE(f.watcher.count(), 1);
    QVERIFY(f.diary.editor->isVisible());
    f.diary.editor->clear();
    f.typeAndEnter("RESERVE: Novák");
    QTest::mouseClick(f.diary.okButton, Qt::LeftButton);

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
    QTest::mouseClick(f.diary.alarmButton, Qt::LeftButton);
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
    QTest::mouseDClick(f.diary.lockPicture, Qt::LeftButton);
    QCOMPARE(f.locked, QList<QWidget*>{&f.diary});
    QVERIFY(!f.diary.isVisible());
    QCOMPARE(f.diary.lockPicture->objectName(), "zamekbut");
    QCOMPARE(f.diary.okButton->objectName(), "SRColorButton5");
}

QTEST_MAIN(TestDiaryScreen)
#include "tst_diaryscreen.moc"
