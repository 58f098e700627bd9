// The speech service window, driven through its controls.

#include "Announcer.h"
#include "RecordingSpeechProcess.h"
#include "SpeechWindow.h"
#include "UserInput.h"
#include "WidgetTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testsupport::listed;

// Each test builds its own Announcer around a RecordingSpeechProcess and a SpeechWindow on it,
// then checks the window only through its named child widgets, so the object names are what tie
// the test to the form.
class TestSpeechWindow : public QObject {
    Q_OBJECT
private slots:
    void controlsCarryTheirNames();
    void addAndTranslate();
};

// Checks that the window starts hidden with the given title and queue label, and that each named
// control has an accessible description equal to its object name.
void TestSpeechWindow::controlsCarryTheirNames() {
    Announcer announcer(std::make_unique<RecordingSpeechProcess>());
    announcer.stopFlushTimer();
    SpeechWindow window(announcer);
    QCOMPARE(window.windowTitle(), QString("Text To Speech system implementation module"));
    QVERIFY(window.isHidden());
    QCOMPARE(window.findChild<QLabel*>("queLabel")->text(), QString(" Qued Messages: "));
    const QStringList names = {"que", "say", "AddBut", "TranslateBut", "OKBut"};
    for (const QString& name : names) {
        auto* control = window.findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(control->accessibleDescription(), name);
    }
    QCOMPARE(window.findChild<QPushButton*>("AddBut")->text(), QString("Add"));
    QCOMPARE(window.findChild<QPushButton*>("TranslateBut")->text(), QString("Translate"));
    QCOMPARE(window.findChild<QPushButton*>("OKBut")->text(), QString("OK"));
}

void TestSpeechWindow::addAndTranslate() {
    auto owned = std::make_unique<RecordingSpeechProcess>();
    // The raw pointer is kept before ownership moves into the Announcer, so the recorded starts
    // can be read later; the Announcer lives until the end of the test.
    RecordingSpeechProcess* process = owned.get();
    Announcer announcer(std::move(owned));
    announcer.stopFlushTimer();
    announcer.setSpeechEnabled(true);
    announcer.setSayProgram("/opt/orvana/say");
    SpeechWindow window(announcer);
    window.show();
    // Waits until the window is shown so that the typing and clicks below reach its widgets.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* que = window.findChild<QListWidget*>("que");
    auto* say = window.findChild<QLineEdit*>("say");

    // An announcement shows in the queue and in the edit.
    announcer.mluv("Vybrán host jménem Stůl 1.");
    // The announcement arrives lowercased, for example "Stůl 1" becomes "stůl 1".
    QCOMPARE(listed(que), QStringList{"vybrán host jménem stůl 1."});
    QCOMPARE(say->text(), QString("vybrán host jménem stůl 1."));

    // "Add" queues the edit's text as typed.
    testsupport::typeInto(say, QStringLiteral("Test-Č"));
    testsupport::click(window.findChild<QPushButton*>("AddBut"));
    // Unlike an announcement, Add keeps the typed case and the hyphen; the list widget mirrors
    // announcer.queue() entry for entry.
    QCOMPARE(announcer.queue(), QStringList({"vybrán host jménem stůl 1.", "Test-Č"}));
    QCOMPARE(listed(que), announcer.queue());

    // "Translate" speaks the queue now.
    testsupport::click(window.findChild<QPushButton*>("TranslateBut"));
    // One press starts the process once with the whole queue. In the last argument each entry is
    // followed by "\r\n", and "Test-Č" is spoken as "Test Č".
    QCOMPARE(process->starts.size(), 1);
    QCOMPARE(process->starts[0].arguments.last(),
             QString("vybrán host jménem stůl 1.\r\nTest Č\r\n"));
    QCOMPARE(que->count(), 0);

    testsupport::click(window.findChild<QPushButton*>("OKBut"));
    QVERIFY(window.isHidden());
}

QTEST_MAIN(TestSpeechWindow)
#include "tst_speechwindow.moc"
