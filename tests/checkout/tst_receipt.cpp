// The text receipt: template tokens, item lines and tax amounts, centring and the break
// line; the receipt screen's printing (60-column wrap, right, printer errors) and saving.

#include "CheckoutFixture.h"
#include "ScreenTestSupport.h"
#include "Cp1250.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "PayScreen.h"
#include "Printer.h"
#include "ReceiptBuilder.h"
#include "ReceiptScreen.h"
#include "Translations.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using checkoutfixture::Bar;

namespace {

const QDateTime Now(QDate(2026, 3, 14), QTime(9, 5, 7));
const QChar Shy = ReceiptBuilder::SoftHyphen;

// Writes the template: [Global] Lines and the given extra keys, [Template] one line each.
void writeTemplate(Bar& bar, const QStringList& tokens, const QStringList& global = {}) {
    QStringList lines{"[Global]", QStringLiteral("Lines=%1").arg(tokens.size())};
    lines += global;
    lines << "[Template]";
    for (int i = 0; i < tokens.size(); ++i)
        lines << QStringLiteral("Line%1=%2").arg(i + 1).arg(tokens[i]);
    bar.write("Templates/default.tpl", lines);
}

// A printer that keeps what it was given, or fails.
class RecordingPrinter : public TextPrinter {
public:
    void printLines(const QStringList& lines, const QString& jobTitle) override {
        if (!failure.isEmpty())
            throw PrinterError(failure);
        jobs.append(lines);
        titles.append(jobTitle);
    }
    QList<QStringList> jobs;
    QStringList titles;
    QString failure;
};

} // namespace

class TestReceipt : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::answerDialogsInCzech(); }
    void cleanup() { testsupport::restoreDialogs(); }

    void tokens_data();
    void tokens();
    void itemLinesAndTaxes_data();
    void itemLinesAndTaxes();
    void taxBeforeItemsShowsThePreviousBuild();
    void missingTemplate();
    void printing();
    void printingRefusals_data();
    void printingRefusals();
    void savingCreatesTheOutputFolder();
    void fromThePayScreenAndBack();
};

// One template line, expanded and centred (40 characters per line unless stated).
void TestReceipt::tokens_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QString>("line");
    const auto centred = [](const QString& text) { return QString((40 - text.size()) / 2, ' ') + text; };
    QTest::newRow("title in lower case") << "title" << true << centred("Bar U Soudku");
    QTest::newRow("text15") << "Text15" << true << centred("Na shledanou");
    QTest::newRow("free text is an empty line") << "Děkujeme" << true << QString(20, ' ');
    QTest::newRow("free text uncentred") << "Děkujeme" << false << QString();
    QTest::newRow("break line in mixed case") << "BreakLine" << true << QString(40, Shy);
    QTest::newRow("counter") << "COUNTER" << false << "Účet č.: 6.";
    QTest::newRow("date and time") << "DATETIME" << false << "14.3.2026 09:05:07";
    QTest::newRow("date") << "date" << false << "14.3.2026";
    QTest::newRow("time") << "Time" << false << "09:05:07";
    QTest::newRow("staff") << "PERSONAL" << false << "Obsluhoval Vás: Jana";
    QTest::newRow("stamp") << "STAMP" << false << "{STAMP}";
    QTest::newRow("total") << "TOTALWITHTAXES" << true << centred("105Kč");
    QTest::newRow("no text16") << "TEXT16" << false << QString();
}

void TestReceipt::tokens() {
    QFETCH(QString, token);
    QFETCH(bool, centre);
    QFETCH(QString, line);
    Bar bar;
    bar.config();
    writeTemplate(bar, {token}, {"Title=Bar U Soudku", "Text15=Na shledanou"});
    Settings settings = bar.session.settings();
    settings.centreLines = centre;
    ReceiptBuilder builder;
    ReceiptBuilder::Input input{{"Stůl 2", {"P"}, 6, "105"}, "Jana", "Účet č.:", Now};
    const auto result = builder.build(bar.file("Templates/default.tpl"), IniFile(bar.file("orvconfig.cfg")), settings, input);
    QVERIFY(!result.templateMissing);
    QCOMPARE(result.lines, QStringList{line});
}

void TestReceipt::itemLinesAndTaxes_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("tax1");
    QTest::addColumn<QString>("tax2");
    QTest::newRow("quantities by first appearance")
        << QStringList{"L", "P", "L", "L"} << QStringList{"3x Limo(45/ks)= 135Kč", "1x Pivo(30/ks)= 30Kč"}
        << "DPH: 19% (5.7Kč)" << "DPH: 5% (6.75Kč)";
    QTest::newRow("two at 100 in class 0 at 19 %")
        << QStringList{"C", "C"} << QStringList{"2x Cola(100/ks)= 200Kč"} << "DPH: 19% (38Kč)" << "DPH: 5% (0Kč)";
    QTest::newRow("one at 100 in class 1 at 5 %")
        << QStringList{"D"} << QStringList{"1x Dzus(100/ks)= 100Kč"} << "DPH: 19% (0Kč)" << "DPH: 5% (5Kč)";
    QTest::newRow("set: own name, entry price, rate 1")
        << QStringList{"S"} << QStringList{"1x Sada(165/ks)= 165Kč"} << "DPH: 19% (31.35Kč)" << "DPH: 5% (0Kč)";
    QTest::newRow("unknown code and a negative gift")
        << QStringList{"X", "K"} << QStringList{"1x (product)(0/ks)= 0Kč", "1x Kupon(-20/ks)= -20Kč"}
        << "DPH: 19% (-3.8Kč)" << "DPH: 5% (0Kč)";
}

void TestReceipt::itemLinesAndTaxes() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, items);
    QFETCH(QString, tax1);
    QFETCH(QString, tax2);
    Bar bar;
    bar.config({"C_Name=Cola", "C_Price=100", "D_Name=Dzus", "D_Price=100", "D_Tax=1"});
    const IniFile config(bar.file("orvconfig.cfg"));
    writeTemplate(bar, {"ITEMS", "TAX1", "TAX2"});
    ReceiptBuilder builder;
    const auto result = builder.build(bar.file("Templates/default.tpl"), config, bar.session.settings(),
                                      {{"Stůl 2", entries, 1, "0"}, "Jana", "Účet č.:", Now});
    const int centredTax1 = (40 - int(tax1.size())) / 2;
    const int centredTax2 = (40 - int(tax2.size())) / 2;
    const QStringList expected = items + QStringList{QString(centredTax1, ' ') + tax1, QString(centredTax2, ' ') + tax2};
    QCOMPARE(result.lines, expected);
}

void TestReceipt::taxBeforeItemsShowsThePreviousBuild() {
    Bar bar;
    bar.config();
    writeTemplate(bar, {"TAX1", "ITEMS"});
    Settings settings = bar.session.settings();
    settings.centreLines = false;
    settings.currencyName = "EUR";
    const IniFile config(bar.file("orvconfig.cfg"));
    ReceiptBuilder builder;
    ReceiptBuilder::Input input{{"Stůl 2", {"P", "P"}, 1, "60"}, "Jana", "Účet č.:", Now};
    QCOMPARE(builder.build(bar.file("Templates/default.tpl"), config, settings, input).lines.first(),
             QString("DPH: 19% (0EUR)"));
    QCOMPARE(builder.build(bar.file("Templates/default.tpl"), config, settings, input).lines,
             (QStringList{"DPH: 19% (11.4EUR)", "2x Pivo(30/ks)= 60EUR"}));
}

void TestReceipt::missingTemplate() {
    Bar bar;
    bar.config();
    ReceiptBuilder builder;
    auto result = builder.build(bar.file("Templates/default.tpl"), IniFile(bar.file("orvconfig.cfg")),
                                bar.session.settings(), {{"Stůl 2", {"P"}, 1, "30"}, "", "Účet č.:", Now});
    QVERIFY(result.templateMissing);
    QCOMPARE(result.lines, QStringList{QString(20, ' ')});

    writeTemplate(bar, {});
    result = builder.build(bar.file("Templates/default.tpl"), IniFile(bar.file("orvconfig.cfg")),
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
    QCOMPARE(longText.size(), 67);
    writeTemplate(bar, {"BREAKLINE", "TEXT1", "ITEMS"}, {"Text1=" + longText + "xxx"});
    bar.session.settings().centreLines = false;
    bar.grant({Right::AccountPrint});
    RecordingPrinter printer;
    ReceiptScreen screen(bar.context, printer);
    screen.now = [] { return Now; };
    screen.openFor({"Stůl 2", {"P", "P"}, 3, "60"});
    QCOMPARE(screen.Nahled->toPlainText(), QString(40, '-') + "\n" + longText + "xxx\n2x Pivo(30/ks)= 60Kč");
    QCOMPARE(screen.lines().first(), QString(40, Shy));

    QTest::mouseClick(screen.TiskBut, Qt::LeftButton);
    QCOMPARE(printer.jobs.size(), 1);
    QCOMPARE(printer.jobs[0], (QStringList{QString(40, '-'), "Dekujeme za navstevu a tesime se na Vas znovu brzy v nasem", "baru anoxxx",
                                           "2x Pivo(30/ks)= 60Kč"}));
    QCOMPARE(bar.spoken(), QStringList{"tiskne se."});
    QVERIFY(dialogs::takeShown().isEmpty());
}

void TestReceipt::printingRefusals_data() {
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("failure");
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
    printer.failure = failure;
    ReceiptScreen screen(bar.context, printer);
    screen.openFor({"Stůl 2", {"P"}, 3, "30"});
    QTest::mouseClick(screen.TiskBut, Qt::LeftButton);
    QVERIFY(printer.jobs.isEmpty());
    QVERIFY(bar.spoken().isEmpty());
    QCOMPARE(bar.protectedNotices, right ? 0 : 1);
    QCOMPARE(dialogs::takeShown(), right ? QStringList{"error: " + PrinterError(failure).message()} : QStringList{});
    QVERIFY(screen.isVisible());
}

void TestReceipt::savingCreatesTheOutputFolder() {
    Bar bar;
    bar.config();
    writeTemplate(bar, {"BREAKLINE", "ITEMS"});
    QVERIFY(!QFileInfo::exists(bar.file("Mirrors/Accounts")));
    RecordingPrinter printer;
    ReceiptScreen screen(bar.context, printer);
    screen.now = [] { return Now; };
    QString proposed;
    screen.chooseSaveFile = [&](const QString& path) {
        proposed = path;
        return path;
    };
    screen.openFor({"Stůl 2/3", {"P"}, 3, "30"});
    QTest::mouseClick(screen.SRColorButton3, Qt::LeftButton);
    QCOMPARE(proposed, bar.dir.prefix() + "Mirrors/Accounts/14.3.2026 Stůl 2-3.txt");
    QCOMPARE(bar.bytes("Mirrors/Accounts/14.3.2026 Stůl 2-3.txt"),
             testsupport::crlfLines({QString(40, '-'), "1x Pivo(30/ks)= 30Kč"}));

    // Cancelled: nothing written.
    screen.chooseSaveFile = [](const QString&) { return QString(); };
    QTest::mouseClick(screen.SRColorButton3, Qt::LeftButton);
    QCOMPARE(QDir(bar.file("Mirrors/Accounts")).entryList(QDir::Files).size(), 1);
}

// "Tisk účtenky" hands the pay screen's account over as it stands (gifts, ticket number,
// amount display), and "OK" returns to it with nothing lost.
void TestReceipt::fromThePayScreenAndBack() {
    Bar bar;
    bar.config({}, {"[Client_Stůl 2]", "Items=2", "Item1=P", "Item2=L"});
    bar.write("orvsold.dat", {"[Day1]", "Accounts=2"});
    writeTemplate(bar, {"COUNTER", "ITEMS", "TOTALWITHTAXES"});
    bar.session.settings().centreLines = false;
    bar.grant({Right::Sales});
    RecordingPrinter printer;
    ReceiptScreen receipt(bar.context, printer);
    PayScreen pay(bar.context);
    pay.setReceiptScreen(&receipt);
    pay.openFor("Stůl 2");
    QTest::mouseClick(pay.darek[0], Qt::LeftButton);

    QTest::mouseClick(pay.TiskUctenkyBut, Qt::LeftButton); // without AccountPrint
    QCOMPARE(bar.protectedNotices, 1);
    QVERIFY(pay.isVisible());
    QVERIFY(!receipt.isVisible());

    bar.grant({Right::Sales, Right::AccountPrint});
    QTest::mouseClick(pay.TiskUctenkyBut, Qt::LeftButton);
    QVERIFY(receipt.isVisible());
    QVERIFY(!pay.isVisible());
    QCOMPARE(receipt.lines(), (QStringList{"Účet č.: 3.", "1x Limo(45/ks)= 45Kč", "1x Pivo(30/ks)= 30Kč",
                                           "1x Kupon(-20/ks)= -20Kč", "55Kč"}));

    QTest::mouseClick(receipt.OKBut, Qt::LeftButton);
    QVERIFY(pay.isVisible());
    QVERIFY(!receipt.isVisible());
    QCOMPARE(pay.lists().main(), (QStringList{"L", "P", "K"}));
    QCOMPARE(pay.amountText(), QString("55"));
    QCOMPARE(pay.ticketNumber(), 3);
}

QTEST_MAIN(TestReceipt)
#include "tst_receipt.moc"
