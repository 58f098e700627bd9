// The text receipt: template tokens, item lines and tax amounts, centring and the break
// line; the receipt screen's printing (60-column wrap, right, printer errors) and saving.

#include "CheckoutFixture.h"
#include "Cp1250.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "PayScreen.h"
#include "Printer.h"
#include "ReceiptBuilder.h"
#include "ReceiptScreen.h"
#include "ScreenTestSupport.h"
#include "Translations.h"
#include "UserInput.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using checkoutfixture::Bar;

namespace {

// Fixed clock with single-digit hour, minute and second, so the zero-padding of the time shows as
// "09:05:07".
const QDateTime Now(QDate(2026, 3, 14), QTime(9, 5, 7));
// The character the builder uses for each position of the break line.
const QChar Shy = ReceiptBuilder::SoftHyphen;

// Writes the template: [Global] Lines and the given extra keys, [Template] one line each.
void writeTemplate(Bar& bar, const QStringList& tokens, const QStringList& global = {}) {
    QStringList lines{"[Global]", QStringLiteral("Lines=%1").arg(tokens.size())};
    lines += global;
    lines << "[Template]";
    // Template lines are numbered from 1 and hold one token or free text each.
    for (int i = 0; i < tokens.size(); ++i)
        lines << QStringLiteral("Line%1=%2").arg(i + 1).arg(tokens[i]);
    bar.write("Templates/default.tpl", lines);
}

// A printer that keeps what it was given, or fails.
class RecordingPrinter : public TextPrinter {
public:
    // Throws before storing anything, so a failed print leaves both jobs and titles empty.
    void printLines(const QStringList& lines, const QString& jobTitle) override {
        if (!failure.isEmpty())
            throw PrinterError(failure);
        jobs.append(lines);
        titles.append(jobTitle);
    }
    // One entry per successful print job, each the list of lines exactly as the screen passed
    // them.
    QList<QStringList> jobs;
    QStringList titles;
    QString failure;
};

} // namespace

// Each test gets the Czech dialog answers and gives them back in cleanup.
class TestReceipt : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::answerDialogsInCzech(); }
    void cleanup() { testsupport::restoreDialogs(); }

    void tokens_data();
    void tokens();
    void itemLinesAndTaxes_data();
    void itemLinesAndTaxes();
    void taxBeforeItemsIsThisReceipts();
    void missingTemplate();
    void printing();
    void printingRefusals_data();
    void printingRefusals();
    void savingCreatesTheOutputFolder();
    void savingStaysAmongTheReceipts_data();
    void savingStaysAmongTheReceipts();
    void fromThePayScreenAndBack();
};

// One template line, expanded and centred (40 characters per line unless stated).
void TestReceipt::tokens_data() {
    // Rows give one template line, whether centring is on, and the single output line expected.
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QString>("line");
    // Centring pads on the left only, with (40 - length) / 2 spaces: "Bar U Soudku" (12
    // characters) gets 14.
    const auto centred = [](const QString& text) {
        return QString((40 - text.size()) / 2, ' ') + text;
    };
    // Tokens match in any letter case: "title" reads the template's Title key.
    QTest::newRow("title in lower case") << "title" << true << centred("Bar U Soudku");
    QTest::newRow("text15") << "Text15" << true << centred("Na shledanou");
    // Text that is not a token expands to an empty line; centred, that is 20 spaces.
    QTest::newRow("free text is an empty line") << "Děkujeme" << true << QString(20, ' ');
    QTest::newRow("free text uncentred") << "Děkujeme" << false << QString();
    // The break line is 40 soft hyphens whether or not centring is on.
    QTest::newRow("break line in mixed case") << "BreakLine" << true << QString(40, Shy);
    // The counter label from the input, a space, the ticket number 6 and a full stop.
    QTest::newRow("counter") << "COUNTER" << false << "Účet č.: 6.";
    QTest::newRow("date and time") << "DATETIME" << false << "14.3.2026 09:05:07";
    QTest::newRow("date") << "date" << false << "14.3.2026";
    QTest::newRow("time") << "Time" << false << "09:05:07";
    // The staff name comes from the input, here "Jana".
    QTest::newRow("staff") << "PERSONAL" << false << "Obsluhoval Vás: Jana";
    QTest::newRow("stamp") << "STAMP" << false << "{STAMP}";
    // Amount text "105" followed by the default currency "Kč".
    QTest::newRow("total") << "TOTALWITHTAXES" << true << centred("105Kč");
    // No Text16 key is written, so the line comes out empty.
    QTest::newRow("no text16") << "TEXT16" << false << QString();
}

void TestReceipt::tokens() {
    QFETCH(QString, token);
    QFETCH(bool, centre);
    QFETCH(QString, line);
    Bar bar;
    bar.config();
    writeTemplate(bar, {token}, {"Title=Bar U Soudku", "Text15=Na shledanou"});
    // A copy of the session's settings, so centring is set for this build only.
    Settings settings = bar.session.settings();
    settings.centreLines = centre;
    ReceiptBuilder builder;
    // Ticket (name, entries, number 6, amount "105"), then the staff name, the counter label and
    // the time.
    ReceiptBuilder::Input input{{"Stůl 2", {"P"}, 6, "105"}, "Jana", "Účet č.:", Now};
    const auto result = builder.build(bar.file("Templates/default.tpl"),
                                      IniFile(bar.file("orvconfig.cfg")), settings, input);
    // The template exists, so each row must produce exactly one line.
    QVERIFY(!result.templateMissing);
    QCOMPARE(result.lines, QStringList{line});
}

// Item lines, and the tax included in the prices: price × rate / (100 + rate), rounded once per
// line. Rates: 19 % (class 0), 5 % (class 1), 21 %, 15 % and 0 % (classes 2 to 4).
void TestReceipt::itemLinesAndTaxes_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("taxes");
    // Builds the five tax lines, filling every class not given with "0.00".
    const auto rates = [](const QStringList& amounts) {
        const QStringList percent{"19", "5", "21", "15", "0"};
        QStringList lines;
        for (int i = 0; i < 5; ++i)
            lines << "DPH: " + percent[i] + "% (" + amounts.value(i, "0.00") + "Kč)";
        return lines;
    };
    // L comes first because it appears first; 135 × 5 / 105 = 6.43 goes to class 1 and 30 × 19 /
    // 119 = 4.79 to class 0.
    QTest::newRow("quantities by first appearance, one rounding per line")
        << QStringList{"L", "P", "L", "L"}
        << QStringList{"3x Limo(45/ks)= 135Kč", "1x Pivo(30/ks)= 30Kč"} << rates({"4.79", "6.43"});
    // 62 × 21 / 121 = 10.76 in class 2.
    QTest::newRow("62 at 21 %") << QStringList{"T"} << QStringList{"1x Tonic(62/ks)= 62Kč"}
                                << rates({"0.00", "0.00", "10.76"});
    // Both F are one line of 230, so 230 × 15 / 115 = 30.00 is rounded once.
    QTest::newRow("two at 115 at 15 %")
        << QStringList{"F", "F"} << QStringList{"2x Fanta(115/ks)= 230Kč"}
        << rates({"0.00", "0.00", "0.00", "30.00"});
    // Class 4 is 0 %, so no class gets any tax.
    QTest::newRow("0 %") << QStringList{"Z"} << QStringList{"1x Zdarma(50/ks)= 50Kč"} << rates({});
    // 19.16 is 120 × 19 / 119 and 2.14 is 45 × 5 / 105: the parts keep their own classes.
    QTest::newRow("set at the sum of its parts, taxed by their rates")
        << QStringList{"S"} << QStringList{"1x Sada(165/ks)= 165Kč"} << rates({"19.16", "2.14"});
    // 15.97 is 100 × 19 / 119: the whole fixed price of 100 lands in class 0.
    QTest::newRow("fixed-price set shared out by its parts' prices")
        << QStringList{"M"} << QStringList{"1x Menu(100/ks)= 100Kč"} << rates({"15.97"});
    // An unknown code prints as "(product)" at 0, and the gift's -20 gives a negative tax of -20 ×
    // 19 / 119 = -3.19.
    QTest::newRow("unknown code and a negative gift")
        << QStringList{"X", "K"}
        << QStringList{"1x (product)(0/ks)= 0Kč", "1x Kupon(-20/ks)= -20Kč"} << rates({"-3.19"});
}

void TestReceipt::itemLinesAndTaxes() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, items);
    QFETCH(QStringList, taxes);
    Bar bar;
    // Adds the codes T, F and Z with their own prices and tax classes 2 to 4.
    bar.config({"T_Name=Tonic", "T_Price=62", "T_Tax=2", "F_Name=Fanta", "F_Price=115", "F_Tax=3",
                "Z_Name=Zdarma", "Z_Price=50", "Z_Tax=4"});
    const IniFile config(bar.file("orvconfig.cfg"));
    writeTemplate(bar, {"ITEMS", "TAX1", "TAX2", "TAX3", "TAX4", "TAX5"});
    Settings settings = bar.session.settings();
    // Rates by class: 0 → 19, 1 → 5, 2 → 21, 3 → 15, 4 → 0.
    settings.taxes = {19, 5, 21, 15, 0};
    settings.centreLines = false;
    ReceiptBuilder builder;
    const auto result = builder.build(bar.file("Templates/default.tpl"), config, settings,
                                      {{"Stůl 2", entries, 1, "0"}, "Jana", "Účet č.:", Now});
    // All item lines come first, then the five tax lines.
    QCOMPARE(result.lines, items + taxes);
}

// A tax line above the items states this receipt's tax, never the previous receipt's.
void TestReceipt::taxBeforeItemsIsThisReceipts() {
    Bar bar;
    bar.config();
    writeTemplate(bar, {"TAX1", "ITEMS"});
    Settings settings = bar.session.settings();
    settings.centreLines = false;
    // The currency name follows the settings, here EUR instead of Kč.
    settings.currencyName = "EUR";
    const IniFile config(bar.file("orvconfig.cfg"));
    ReceiptBuilder builder;
    ReceiptBuilder::Input input{{"Stůl 2", {"P", "P"}, 1, "60"}, "Jana", "Účet č.:", Now};
    // Two P: 60 × 19 / 119 = 9.58, already known when the tax line above the items is expanded.
    QCOMPARE(builder.build(bar.file("Templates/default.tpl"), config, settings, input).lines,
             (QStringList{"DPH: 19% (9.58EUR)", "2x Pivo(30/ks)= 60EUR"}));
    // The same builder is reused with only L (class 1), so class 0 must read 0.00, not the 9.58 of
    // the build before.
    input.ticket.entries = {"L"};
    QCOMPARE(builder.build(bar.file("Templates/default.tpl"), config, settings, input).lines,
             (QStringList{"DPH: 19% (0.00EUR)", "1x Limo(45/ks)= 45EUR"}));
    // A corrupt line count makes no endless receipt.
    writeTemplate(bar, {"TITLE"});
    IniFile templ(bar.file("Templates/default.tpl"));
    // The line count is overwritten after the template is written, leaving one real line and a
    // huge count.
    templ.writeInteger("Global", "Lines", 2000000000);
    templ.commit();
    // The title line plus at most MaxBlankLines empty lines, however large the count.
    QCOMPARE(builder.build(bar.file("Templates/default.tpl"), config, settings, input).lines.size(),
             1 + ReceiptBuilder::MaxBlankLines);
}

void TestReceipt::missingTemplate() {
    Bar bar;
    bar.config();
    ReceiptBuilder builder;
    // No template file exists at this path yet.
    auto result =
        builder.build(bar.file("Templates/default.tpl"), IniFile(bar.file("orvconfig.cfg")),
                      bar.session.settings(), {{"Stůl 2", {"P"}, 1, "30"}, "", "Účet č.:", Now});
    // A missing template is reported, and the result is a single empty centred line of 20 spaces.
    QVERIFY(result.templateMissing);
    QCOMPARE(result.lines, QStringList{QString(20, ' ')});

    // A template with Lines=0 exists, so it is not missing and yields no lines.
    writeTemplate(bar, {});
    result =
        builder.build(bar.file("Templates/default.tpl"), IniFile(bar.file("orvconfig.cfg")),
                      bar.session.settings(), {{"Stůl 2", {"P"}, 1, "30"}, "", "Účet č.:", Now});
    QVERIFY(!result.templateMissing);
    QCOMPARE(result.lines, QStringList{}); // Lines=0
}

// The preview and the printer show the break line as dashes; a 70-character line breaks
// at the last space that keeps the first part within 60 characters.
void TestReceipt::printing() {
    Bar bar;
    bar.config();
    const QString longText = "Dekujeme za navstevu a tesime se na Vas znovu brzy v nasem baru ano";
    // 67 characters plus "xxx" makes the 70-character line.
    QCOMPARE(longText.size(), 67);
    writeTemplate(bar, {"BREAKLINE", "TEXT1", "ITEMS"}, {"Text1=" + longText + "xxx"});
    // Changes the session's own settings, so the screen sees centring off.
    bar.session.settings().centreLines = false;
    bar.grant({Right::AccountPrint});
    RecordingPrinter printer;
    ReceiptScreen screen(bar.context, printer);
    screen.now = [] { return Now; };
    screen.openFor({"Stůl 2", {"P", "P"}, 3, "60"});
    // The preview shows the break line as 40 dashes.
    QCOMPARE(screen.Nahled->toPlainText(),
             QString(40, '-') + "\n" + longText + "xxx\n2x Pivo(30/ks)= 60Kč");
    // lines() still holds the soft hyphens; only the preview and the printer show dashes.
    QCOMPARE(screen.lines().first(), QString(40, Shy));

    testsupport::click(screen.TiskBut);
    QCOMPARE(printer.jobs.size(), 1);
    // The wrap breaks at the last space within 60 characters, and the rest, with "xxx", goes on
    // its own line.
    QCOMPARE(
        printer.jobs[0],
        (QStringList{QString(40, '-'), "Dekujeme za navstevu a tesime se na Vas znovu brzy v nasem",
                     "baru anoxxx", "2x Pivo(30/ks)= 60Kč"}));
    QCOMPARE(bar.spoken(), QStringList{"tiskne se."});
    QVERIFY(dialogs::takeShown().isEmpty());
}

void TestReceipt::printingRefusals_data() {
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("failure");
    // Without the right, and with the right but a printer that throws the given failure.
    QTest::newRow("without AccountPrint") << false << QString();
    QTest::newRow("printer does not answer") << true << "no default destination";
}

void TestReceipt::printingRefusals() {
    QFETCH(bool, right);
    QFETCH(QString, failure);
    Bar bar;
    bar.config();
    writeTemplate(bar, {"ITEMS"});
    if (right)
        bar.grant({Right::AccountPrint});
    RecordingPrinter printer;
    // Left empty in the first row, so that printer would print if reached.
    printer.failure = failure;
    ReceiptScreen screen(bar.context, printer);
    screen.openFor({"Stůl 2", {"P"}, 3, "30"});
    testsupport::click(screen.TiskBut);
    QVERIFY(printer.jobs.isEmpty());
    QVERIFY(bar.spoken().isEmpty());
    // A missing right raises the protection notice instead of a dialog.
    QCOMPARE(bar.protectedNotices, right ? 0 : 1);
    // A printer failure shows the PrinterError message as an error; in both rows nothing prints,
    // nothing is announced, and the screen stays open.
    QCOMPARE(dialogs::takeShown(),
             right ? QStringList{"error: " + PrinterError(failure).message()} : QStringList{});
    QVERIFY(screen.isVisible());
}

void TestReceipt::savingCreatesTheOutputFolder() {
    Bar bar;
    bar.config();
    writeTemplate(bar, {"BREAKLINE", "ITEMS"});
    // The receipts' folder does not exist before the first save.
    QVERIFY(!QFileInfo::exists(bar.file("Mirrors/Accounts")));
    RecordingPrinter printer;
    ReceiptScreen screen(bar.context, printer);
    screen.now = [] { return Now; };
    QString proposed;
    // Records the proposed path and accepts it as the chosen file.
    screen.chooseSaveFile = [&](const QString& path) {
        proposed = path;
        return path;
    };
    // The name contains "/", which the file name must not keep.
    screen.openFor({"Stůl 2/3", {"P"}, 3, "30"});
    testsupport::click(screen.SRColorButton3);
    // Proposed as "<date> <name>.txt" in Mirrors/Accounts, with "/" turned into "-".
    QCOMPARE(proposed, bar.dir.prefix() + "Mirrors/Accounts/14.3.2026 Stůl 2-3.txt");
    QCOMPARE(bar.bytes("Mirrors/Accounts/14.3.2026 Stůl 2-3.txt"),
             testsupport::crlfLines({QString(40, '-'), "1x Pivo(30/ks)= 30Kč"}));

    // Saving over an existing file asks first; "No" keeps it.
    const QByteArray saved = bar.bytes("Mirrors/Accounts/14.3.2026 Stůl 2-3.txt");
    screen.openFor({"Stůl 2/3", {"L"}, 3, "45"});
    dialogs::takeShown();
    // This responder answers every question with no and any other dialog with yes.
    dialogs::setResponder(
        {[](dialogs::Kind kind, const QString&) { return kind != dialogs::Kind::Question; }, {}});
    testsupport::click(screen.SRColorButton3);
    QCOMPARE(dialogs::takeShown(),
             QStringList{"question: Soubor " + bar.dir.prefix() +
                         "Mirrors/Accounts/14.3.2026 Stůl 2-3.txt již existuje. Přepsat?"});
    // After the no answer the file keeps its earlier contents.
    QCOMPARE(bar.bytes("Mirrors/Accounts/14.3.2026 Stůl 2-3.txt"), saved);
    // With the default answers back, the question gets a yes, so the second save writes over the
    // file with the L receipt.
    testsupport::answerDialogsInCzech();
    testsupport::click(screen.SRColorButton3);
    QVERIFY(bar.bytes("Mirrors/Accounts/14.3.2026 Stůl 2-3.txt").contains("Limo"));

    // Cancelled: nothing written.
    screen.chooseSaveFile = [](const QString&) { return QString(); };
    // The chooser returns an empty path, so nothing is saved and the folder still holds the one
    // file.
    testsupport::click(screen.SRColorButton3);
    QCOMPARE(QDir(bar.file("Mirrors/Accounts")).entryList(QDir::Files).size(), 1);
}

void TestReceipt::savingStaysAmongTheReceipts_data() {
    QTest::addColumn<QString>("chosen"); // %1: the data directory's prefix
    QTest::addColumn<QString>("target"); // the file that must stay as it was
    // Each row gives a path the save dialog returns, relative to the data directory's prefix, and
    // the file that must keep its bytes.
    QTest::newRow("the journal") << "%1orvsold.dat"
                                 << "orvsold.dat";
    QTest::newRow("the users file, by way of ..") << "%1Mirrors/Accounts/../../security.dat"
                                                  << "security.dat";
    // A symbolic link inside the receipts' folder that points at the config file.
    QTest::newRow("a link among the receipts to the settings") << "%1Mirrors/Accounts/link.txt"
                                                               << "orvconfig.cfg";
    // A path outside the data directory.
    QTest::newRow("outside the data directory") << "%1../elsewhere.txt"
                                                << "../elsewhere.txt";
}

// A receipt is saved among the receipts or not at all: no choice in the dialog writes over a
// data file or outside the receipts' folder.
void TestReceipt::savingStaysAmongTheReceipts() {
    QFETCH(QString, chosen);
    QFETCH(QString, target);
    Bar bar;
    bar.config();
    bar.write("orvsold.dat", {"[Day1]", "Accounts=0"});
    bar.write("security.dat", {"[ADMIN]", "Password=x"});
    writeTemplate(bar, {"ITEMS"});
    QDir().mkpath(bar.file("Mirrors/Accounts"));
    // Creates the link that the third row chooses.
    QVERIFY(QFile::link(bar.file("orvconfig.cfg"), bar.file("Mirrors/Accounts/link.txt")));
    // The target's bytes before the save, compared after it.
    const QByteArray before = testsupport::readFile(bar.file(target));
    RecordingPrinter printer;
    ReceiptScreen screen(bar.context, printer);
    screen.now = [] { return Now; };
    // Fills the data directory's prefix into the chosen path.
    const QString path = chosen.arg(bar.dir.prefix());
    screen.chooseSaveFile = [&](const QString&) { return path; };
    screen.openFor({"Stůl 2", {"P"}, 3, "30"});
    dialogs::takeShown();
    testsupport::click(screen.SRColorButton3);
    // Every row gets the same refusal, and the target keeps its bytes.
    QCOMPARE(dialogs::takeShown(),
             QStringList{"message: Účtenku lze uložit jen do složky " + bar.dir.prefix() +
                         "Mirrors/Accounts. Nic nebylo uloženo."});
    QCOMPARE(testsupport::readFile(bar.file(target)), before);
}

// "Tisk účtenky" hands the pay screen's account over as it stands (gifts, ticket number,
// amount display), and "OK" returns to it with nothing lost.
void TestReceipt::fromThePayScreenAndBack() {
    Bar bar;
    bar.config({}, {"[Client_Stůl 2]", "Items=2", "Item1=P", "Item2=L"});
    // Two accounts already recorded, so the pay screen's ticket number is 3.
    bar.write("orvsold.dat", {"[Day1]", "Accounts=2"});
    writeTemplate(bar, {"COUNTER", "ITEMS", "TOTALWITHTAXES"});
    bar.session.settings().centreLines = false;
    // Only Sales at first, so the receipt button must refuse.
    bar.grant({Right::Sales});
    RecordingPrinter printer;
    ReceiptScreen receipt(bar.context, printer);
    PayScreen pay(bar.context, bar.checkout);
    // Links the receipt screen so that the receipt button can open it.
    pay.setReceiptScreen(&receipt);
    pay.openFor("Stůl 2");
    // Adds the K gift, which exists only on the pay screen until payment.
    testsupport::click(pay.darek[0]);

    // Without AccountPrint the pay screen stays up and the receipt screen stays hidden.
    testsupport::click(pay.TiskUctenkyBut); // without AccountPrint
    QCOMPARE(bar.protectedNotices, 1);
    QVERIFY(pay.isVisible());
    QVERIFY(!receipt.isVisible());

    // Sales is granted again alongside AccountPrint, so the gift and the pay screen's other
    // controls stay usable.
    bar.grant({Right::Sales, Right::AccountPrint});
    testsupport::click(pay.TiskUctenkyBut);
    QVERIFY(receipt.isVisible());
    QVERIFY(!pay.isVisible());
    // The receipt shows the sorted goods, then the gift, and the total 45 + 30 - 20 = 55 with
    // ticket 3.
    QCOMPARE(receipt.lines(),
             (QStringList{"Účet č.: 3.", "1x Limo(45/ks)= 45Kč", "1x Pivo(30/ks)= 30Kč",
                          "1x Kupon(-20/ks)= -20Kč", "55Kč"}));

    // OK hides the receipt screen and shows the pay screen again.
    testsupport::click(receipt.OKBut);
    QVERIFY(pay.isVisible());
    QVERIFY(!receipt.isVisible());
    // Checkout still holds the gift, and the amount and ticket are unchanged, so nothing was lost
    // on the way.
    QCOMPARE(bar.checkout.mainList(), (QStringList{"L", "P", "K"}));
    QCOMPARE(pay.amountText(), QString("55"));
    QCOMPARE(pay.ticketNumber(), 3);
}

QTEST_MAIN(TestReceipt)
#include "tst_receipt.moc"
