// The kitchen ticket window: the ticket text, printing it wrapped through the printer, a
// printer that cannot be reached, and handing the ticket over for sending.

#include "Announcer.h"
#include "Dialogs.h"
#include "EncodedForm.h"
#include "KitchenTicketWindow.h"
#include "Printer.h"
#include "Session.h"
#include "TestSupport.h"
#include "Translations.h"
#include "UserInput.h"
#include "WidgetTestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Remembers what it was asked to print.
class RecordingPrinter : public TextPrinter {
public:
    void printLines(const QStringList& lines, const QString& jobTitle) override {
        jobs.append({jobTitle, lines});
    }
    QList<std::pair<QString, QStringList>> jobs;
};

// Fixed time returned by each window's clock, so the date line the window writes equals the one
// hard-coded in dishTicket.
const QDateTime Noon(QDate(2025, 2, 3), QTime(12, 5, 9));

// The ticket of one guest's dishes ("2× Guláš").
QStringList dishTicket(const QStringList& dishes, const QString& guest) {
    // Five header lines, then one line per dish, then the guest line and a closing bar; one dish
    // therefore gives eight lines, with the dish at index 5.
    return QStringList{"========================", "=  BON for FOOD Create =",
                       "========================", "Date: 3.2.2025 12:05:09",
                       "========================"} +
           dishes + QStringList{"Guest: " + guest, "========================"};
}

// A single unit always shows as "1× " plus the name, so an empty name leaves just "1× " on that
// line.
QStringList ticket(const QString& itemName, const QString& guest) {
    return dishTicket(QStringList{"1× " + itemName}, guest);
}

} // namespace

// Each slot gets a fresh temporary data directory, session, announcer and context, because init
// runs before every test function.
class TestKitchenTicket : public QObject {
    Q_OBJECT
private slots:
    void init();
    void ticketText_data();
    void ticketText();
    void printsTheWrappedTicket();
    void unreachablePrinterKeepsTheWindowOpen();
    void sendHandsTheTicketOver();
    void unitsAccumulateUntilPrinted();
    void namesShowAsTyped();

private:
    // The unique_ptrs are destroyed in reverse order, so the context goes before the session and
    // announcer it refers to.
    std::unique_ptr<testsupport::TempDir> m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<Context> m_context;
};

// The responder answers Yes to every dialog, and takeShown drops dialogs recorded by an earlier
// test so that later checks see only their own.
void TestKitchenTicket::init() {
    dialogs::setResponder({[](dialogs::Kind, const QString&) { return true; }, {}});
    dialogs::takeShown();
    m_dir = std::make_unique<testsupport::TempDir>();
    // The catalog holds one item, GUL, with a name and the print-ticket flag; the file is written
    // with CRLF line ends.
    testsupport::writeFile(
        m_dir->file("orvconfig.cfg"),
        testsupport::crlfLines({"[Global]", "EncodeTest=OK", "[Catalog]",
                                "GUL_Name=Guláš s knedlíkem", "GUL_PrintBon=1"}));
    m_session = std::make_unique<Session>();
    m_session->setDataDir(DataDir(m_dir->path()));
    m_announcer = std::make_unique<Announcer>();
    m_announcer->stopFlushTimer();
    // The context refers to the session and announcer above and leaves its third member default.
    m_context.reset(new Context{*m_session, *m_announcer, {}});
}

// Rows cover a known item, a code missing from the catalog, and a config file kept encoded with
// automatic encoding on.
void TestKitchenTicket::ticketText_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<QString>("itemName");
    QTest::newRow("item with a name") << "GUL" << false << "Guláš s knedlíkem";
    QTest::newRow("item without a name: no name on its line") << "XYZ" << false << "";
    QTest::newRow("file kept encoded by automatic encoding")
        << "GUL" << true << "Guláš s knedlíkem";
}

void TestKitchenTicket::ticketText() {
    QFETCH(QString, code);
    QFETCH(bool, encoded);
    QFETCH(QString, itemName);
    const QString config = m_dir->file("orvconfig.cfg");
    if (encoded) {
        // zakodovat must succeed, or the encoded row would only repeat the plain one.
        QVERIFY(zakodovat(config));
        m_session->settings().autoEncoding = true;
    }
    // Bytes taken before the window opens, compared at the end to show that showing a ticket never
    // rewrites the file.
    const QByteArray before = testsupport::readFile(config);

    RecordingPrinter printer;
    KitchenTicketWindow window(*m_context, printer);
    window.clock = [] { return Noon; };
    QCOMPARE(window.windowTitle(), QString("Tisk BONU pro kuchyň"));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    window.PrintBon(code, "Stůl 4");
    QVERIFY(window.isVisible());
    QCOMPARE(window.findChild<QLabel*>("productkod")->text(), code);
    QCOMPARE(window.findChild<QLabel*>("guestname")->text(), QString("Stůl 4"));
    // The editor text is split on newlines so that each ticket line is compared on its own.
    QCOMPARE(window.findChild<QPlainTextEdit*>("bonek")->toPlainText().split('\n'),
             ticket(itemName, "Stůl 4"));
    // Showing a ticket writes nothing, and an encoded file stays encoded.
    QCOMPARE(testsupport::readFile(config), before);
}

// Units ordered while the ticket waits join it with their quantities; after printing a new
// ticket starts; an unprinted ticket is only closed after a Yes.
void TestKitchenTicket::unitsAccumulateUntilPrinted() {
    // Overwrites the config from init with two catalog items, so the names are short and no print
    // flag is set.
    testsupport::writeFile(
        m_dir->file("orvconfig.cfg"),
        testsupport::crlfLines({"[Catalog]", "GUL_Name=Guláš", "POL_Name=Polévka"}));
    RecordingPrinter printer;
    KitchenTicketWindow window(*m_context, printer);
    window.clock = [] { return Noon; };
    window.PrintBon("GUL", "Stůl 4");
    window.PrintBon("POL", "Stůl 4");
    window.PrintBon("GUL", "Stůl 4");
    // The third GUL order raises the existing line to "2×" instead of adding a line; lines keep
    // the order of first appearance.
    QCOMPARE(window.ticketLines(), dishTicket({"2× Guláš", "1× Polévka"}, "Stůl 4"));
    window.PrintBon("GUL", "BAR");
    // mid(0, 8) keeps the five header lines, both dish lines and the first guest line, dropping
    // the closing bar; the second guest's unit, guest line and bar follow.
    const QStringList twoGuests = dishTicket({"2× Guláš", "1× Polévka"}, "Stůl 4").mid(0, 8) +
                                  QStringList{"1× Guláš", "Guest: BAR", "========================"};
    QCOMPARE(window.ticketLines(), twoGuests);

    // No to the question: the ticket stays.
    dialogs::setResponder({[](dialogs::Kind, const QString&) { return false; }, {}});
    testsupport::click(window.findChild<QPushButton*>("ZavritBut"));
    QCOMPARE(
        dialogs::takeShown(),
        QStringList{"question: Bon pro kuchyň nebyl vytištěn ani odeslán. Opravdu ho zahodit?"});
    QVERIFY(window.isVisible());
    QVERIFY(window.hasUnprintedTicket());

    // The operator's own wording stays; a unit ordered meanwhile is written under it.
    auto* bonek = window.findChild<QPlainTextEdit*>("bonek");
    // Once the operator has typed over the ticket, a later unit is appended as one line carrying
    // its guest after " / " instead of a rebuilt ticket.
    testsupport::typeInto(bonek, "Stůl 4: 2× Guláš bez cibule");
    window.PrintBon("POL", "Stůl 5");
    QCOMPARE(window.ticketLines(),
             (QStringList{"Stůl 4: 2× Guláš bez cibule", "1× Polévka / Guest: Stůl 5"}));

    // Printing clears the unprinted state, so the next PrintBon starts a fresh eight-line ticket.
    testsupport::click(window.findChild<QPushButton*>("TiskBut"));
    QCOMPARE(printer.jobs.size(), 1);
    QVERIFY(!window.hasUnprintedTicket());
    window.PrintBon("GUL", "Stůl 6");
    QCOMPARE(window.ticketLines(), ticket("Guláš", "Stůl 6"));
    // Drains any dialogs this test left, so none are carried over.
    dialogs::takeShown();
}

// The account's name (typed by a person) shows as the characters typed, never as markup.
void TestKitchenTicket::namesShowAsTyped() {
    RecordingPrinter printer;
    KitchenTicketWindow window(*m_context, printer);
    // Each markup-like name must appear in the label exactly as given, and the code label must
    // stay literal too.
    for (const QString& name : testsupport::markupTexts()) {
        window.PrintBon("GUL", name);
        QVERIFY2(testsupport::showsLiterally(window.findChild<QLabel*>("guestname"), name),
                 qPrintable(name));
        QVERIFY(testsupport::showsLiterally(window.findChild<QLabel*>("productkod"), "GUL"));
    }
}

void TestKitchenTicket::printsTheWrappedTicket() {
    RecordingPrinter printer;
    KitchenTicketWindow window(*m_context, printer);
    window.clock = [] { return Noon; };
    window.PrintBon("GUL", "Stůl 4");
    auto* bonek = window.findChild<QPlainTextEdit*>("bonek");
    const QString note = "Bez cibule a bez cesneku, prosim dve porce navic pro dite. Dekuji";
    // Pins the note's length so that the point where the printed line wraps stays where the
    // expected lines put it.
    QCOMPARE(note.size(), 65);
    // The operator's note typed on a line of its own under the ticket.
    testsupport::click(bonek);
    // Ctrl+End moves to the end of the document and Return opens a new line, so the note sits on a
    // line of its own.
    QTest::keyClick(bonek, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(bonek, Qt::Key_Return);
    QTest::keyClicks(bonek, note);

    testsupport::click(window.findChild<QPushButton*>("TiskBut"));
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs[0].first, QString("Orvana - BON"));
    // The long note reaches the printer split at a word boundary into two lines, while the ticket
    // lines are unchanged.
    const QStringList expected =
        ticket("Guláš s knedlíkem", "Stůl 4") +
        QStringList{"Bez cibule a bez cesneku, prosim dve porce navic pro dite.", "Dekuji"};
    QCOMPARE(printer.jobs[0].second, expected);
    // A successful print shows no dialog and leaves the window open.
    QCOMPARE(dialogs::takeShown(), QStringList());
    QVERIFY(window.isVisible());
}

void TestKitchenTicket::unreachablePrinterKeepsTheWindowOpen() {
    // The real CUPS printer, pointed at a scheduler that does not exist.
    qputenv("CUPS_SERVER", (m_dir->path() + "/no-scheduler/cups.sock").toUtf8());
    CupsTextPrinter printer;
    KitchenTicketWindow window(*m_context, printer);
    window.PrintBon("GUL", "Stůl 4");

    testsupport::click(window.findChild<QPushButton*>("TiskBut"));
    const QStringList shown = dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    // Exactly one error dialog whose text starts with the fixed prefix; the rest of the message is
    // left unchecked.
    QVERIFY2(shown[0].startsWith("error: Tiskárna neodpovídá: "), qPrintable(shown[0]));
    QVERIFY(window.isVisible());
    // Index 5 is the first dish line, so the ticket survives the failed print.
    QCOMPARE(window.ticketLines()[5], QString("1× Guláš s knedlíkem"));
}

void TestKitchenTicket::sendHandsTheTicketOver() {
    RecordingPrinter printer;
    KitchenTicketWindow window(*m_context, printer);
    window.clock = [] { return Noon; };
    window.PrintBon("GUL", "Stůl 4");
    auto* send = window.findChild<QPushButton*>("OdeslatBut");

    // Not wired yet: it says so, in the language of the captions.
    testsupport::click(send);
    QCOMPARE(dialogs::takeShown(),
             QStringList{"message: Odesílání e-mailem zatím není k dispozici."});
    // Captions change on the already open window when the language switches.
    QVERIFY(translations::apply("English"));
    QCOMPARE(window.windowTitle(), QString("Kitchen ticket print"));
    testsupport::click(send);
    QCOMPARE(dialogs::takeShown(), QStringList{"message: Sending by e-mail is not available yet."});
    // Switches back to Czech so later tests see Czech captions.
    translations::apply("Czech");

    QStringList sent;
    // With a handler set, Send passes the current ticket lines to it and sends nothing to the
    // printer.
    window.onSend = [&](const QStringList& lines) { sent = lines; };
    testsupport::click(send);
    QCOMPARE(sent, ticket("Guláš s knedlíkem", "Stůl 4"));
    QVERIFY(printer.jobs.isEmpty());

    // Close hides the window; any question it asks is answered Yes by the responder set in init.
    testsupport::click(window.findChild<QPushButton*>("ZavritBut"));
    QVERIFY(!window.isVisible());
}

// QTEST_MAIN builds a main that runs every private slot in turn.
QTEST_MAIN(TestKitchenTicket)
#include "tst_kitchenticket.moc"
