// The clients screen and the new-client screen, driven through their controls.

#include "Announcer.h"
#include "ClientsScreen.h"
#include "Dialogs.h"
#include "NewClientScreen.h"
#include "Session.h"
#include "TestSupport.h"
#include "Translations.h"
#include "UserInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Each test gets a fresh temporary data directory, session, announcer and context, which init()
// builds again before every test; they are held by pointer so that they can be replaced. The
// context refers to the session and the announcer, so it is built after them.
class TestClients : public QObject {
    Q_OBJECT
private slots:
    void init();
    void choosingANameSelectsThatAccount();
    void newClient_data();
    void newClient();
    void englishCaptions();

private:
    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<Context> m_context;
};

void TestClients::init() {
    // The responder answers yes to every dialog. takeShown() then empties the record of shown
    // dialogs, so each test reads only the dialogs that it caused itself.
    dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; }, {}});
    dialogs::takeShown();
    m_dir = std::make_unique<testsupport::TempDir>();
    m_session = std::make_unique<Session>();
    m_session->setDataDir(DataDir(m_dir->path()));
    m_announcer = std::make_unique<Announcer>();
    m_announcer->stopFlushTimer();
    // The context is built from references to the session and announcer that were made just above,
    // so it must be made after both of them.
    m_context.reset(new Context{*m_session, *m_announcer, {}});
}

void TestClients::choosingANameSelectsThatAccount() {
    testsupport::writeFile(m_dir->file("orvclients.dat"),
                           testsupport::crlfLines({"Stůl 1", "Stůl 3.", "BAR"}));
    ClientsScreen screen(*m_context);
    QStringList chosen;
    // The check inside the callback shows that the screen is already hidden by the time it reports
    // the chosen name.
    screen.onChosen = [&](const QString& name) {
        QVERIFY(screen.isHidden());
        chosen << name;
    };
    screen.open();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(screen.windowTitle(), QString("Klienti"));
    QCOMPARE(screen.names(), QStringList({"Stůl 1", "Stůl 3.", "BAR"}));

    // Row 1 is the second name, "Stůl 3.". The announcement carries that name lowered, "stůl 3.",
    // with the trailing dot kept.
    testsupport::clickRow(screen.findChild<QListWidget*>("hoste"), 1);
    QCOMPARE(chosen, QStringList{"Stůl 3."});
    QCOMPARE(m_announcer->queue(), QStringList{"zvolen host stůl 3."});
    QVERIFY(screen.isHidden());
}

void TestClients::newClient_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("splitPending");
    QTest::addColumn<QString>("opened"); // empty: refused
    QTest::addColumn<QString>("message");
    // An empty "opened" marks a refused name. "message" is only the start of the single dialog
    // that a refusal should show.
    QTest::newRow("a name") << "Novák" << false << "Novák"
                            << "";
    QTest::newRow("split ticket pending: notice shown") << "Stůl 3." << true << "Stůl 3."
                                                        << "";
    QTest::newRow("blanks around the name are dropped") << "  Jan Novák " << false << "Jan Novák"
                                                        << "";
    QTest::newRow("empty name refused") << "   " << false << ""
                                        << "Zadejte identifikaci klienta.";
    QTest::newRow("the empty marker refused") << "--" << false << ""
                                              << "Jméno \"--\" nelze použít";
    QTest::newRow("character the files cannot hold refused")
        << "Stůl ☕" << false << ""
        << "Jméno obsahuje znak, který nelze uložit: ☕";
}

void TestClients::newClient() {
    QFETCH(QString, typed);
    QFETCH(bool, splitPending);
    QFETCH(QString, opened);
    QFETCH(QString, message);

    NewClientScreen screen(*m_context);
    // The screen asks this hook whether a split ticket is pending, and the splitNotice label is
    // visible only when the hook returns true.
    screen.isSplitPending = [&] { return splitPending; };
    QStringList created;
    screen.onCreated = [&](const QString& name) { created << name; };
    screen.open();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QCOMPARE(screen.windowTitle(), QString("Nový klient"));
    auto* notice = screen.findChild<QLabel*>("splitNotice");
    QCOMPARE(notice->isVisible(), splitPending);
    QCOMPARE(notice->text(), QString("Převádí se rozdělený lístek!"));

    auto* name = screen.findChild<QLineEdit*>("KlientName");
    QVERIFY(name->text().isEmpty());
    testsupport::enterInto(name, typed);

    const QStringList shown = dialogs::takeShown();
    // A refused name creates nothing, shows exactly one message and leaves the screen open. An
    // accepted name is reported trimmed, for example "  Jan Novák " becomes "Jan Novák", with no
    // dialog shown, and the screen hides.
    if (opened.isEmpty()) {
        QVERIFY(created.isEmpty());
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("message: " + message), qPrintable(shown[0]));
        QVERIFY(screen.isVisible());
    } else {
        QCOMPARE(created, QStringList{opened});
        QCOMPARE(shown, QStringList());
        QVERIFY(screen.isHidden());
    }
}

void TestClients::englishCaptions() {
    ClientsScreen clients(*m_context);
    NewClientScreen newClient(*m_context);
    // Both screens were built before the language was switched, so their captions change in place.
    // Switching back to Czech at the end restores the default captions for the other tests.
    QVERIFY(translations::apply("English"));
    QCOMPARE(clients.windowTitle(), QString("Clients"));
    QCOMPARE(newClient.windowTitle(), QString("New client"));
    QCOMPARE(newClient.findChild<QLabel*>("splitNotice")->text(),
             QString("A split ticket is being transferred!"));
    translations::apply("Czech");
    QCOMPARE(newClient.findChild<QPushButton*>("VytvoritBut")->text(), QString("Vytvořit"));
}

QTEST_MAIN(TestClients)
#include "tst_clients.moc"
