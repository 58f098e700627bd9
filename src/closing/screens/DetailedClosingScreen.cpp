/*
 * A four-tab screen for the detailed closing: goods, cash, report actions and a PDF preview. The
 * goods tab shows categories, their items, and an item's system stock, sold count and counted
 * value; the cash tab shows system takings and counted cash. Every read and write goes through
 * DetailedClosing inside guarded, so a store error is shown in a dialog and does not propagate.
 * The operator picks a category, which refills the items; picking an item shows its figures; a
 * double-click on a counted display or an agree button stores a value. A report takes a fresh
 * snapshot, is written as a time-stamped PDF under Mirrors, previewed and kept for sending, while
 * closing the day, mailing and going back are left to callbacks the owner sets.
 */
#include "DetailedClosingScreen.h"

#include "Dialogs.h"
#include "Guard.h"
#include "ListChoice.h"
#include "Look.h"
#include "MessageTable.h"
#include "PdfPreview.h"
#include "Session.h"
#include "StoreError.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Tab indices in the order the constructor adds the tabs; retranslate and the tab switches depend
// on that order.
enum Tab { GoodsTab, CashTab, ReportTab, PreviewTab };
}

DetailedClosingScreen::DetailedClosingScreen(Context& context, QWidget* parent)
    : Screen(context, "TForm22", parent), m_closing(context.session) {
    auto* layout = new QVBoxLayout(this);
    PageControl1 = look::named(new QTabWidget(this), "PageControl1");
    layout->addWidget(PageControl1);

    // Goods: categories, their items, the item's figures.
    auto* goods = new QWidget(PageControl1);
    auto* goodsGrid = new QGridLayout(goods);
    karta = look::named(new QListWidget(goods), "karta");
    zbozi = look::named(new QListWidget(goods), "zbozi");
    PredchoziKategorieBut = look::named(new QPushButton(goods), "PredchoziKategorieBut");
    DalsiKategorieBut = look::named(new QPushButton(goods), "DalsiKategorieBut");
    PredchoziZboziBut = look::named(new QPushButton(goods), "PredchoziZboziBut");
    DalsiZboziBut = look::named(new QPushButton(goods), "DalsiZboziBut");
    goodsGrid->addWidget(karta, 0, 0, 1, 2);
    goodsGrid->addWidget(PredchoziKategorieBut, 1, 0);
    goodsGrid->addWidget(DalsiKategorieBut, 1, 1);
    goodsGrid->addWidget(zbozi, 0, 2, 1, 2);
    goodsGrid->addWidget(PredchoziZboziBut, 1, 2);
    goodsGrid->addWidget(DalsiZboziBut, 1, 3);
    auto* figures = new QVBoxLayout;
    m_stockLabel = new QLabel(goods);
    m_countedLabel = new QLabel(goods);
    m_soldLabel = new QLabel(goods);
    // Item figures use six-digit LEDs; the cash displays use ten.
    skladem = look::makeLed(6, goods, "skladem");
    zadano = look::makeLed(6, goods, "zadano");
    prodano = look::makeLed(6, goods, "prodano");
    ZboziSouhlasiBut = look::named(new QPushButton(goods), "ZboziSouhlasiBut");
    for (QWidget* w : std::initializer_list<QWidget*>{m_stockLabel, skladem, m_countedLabel, zadano,
                                                      m_soldLabel, prodano, ZboziSouhlasiBut})
        figures->addWidget(w);
    figures->addStretch();
    goodsGrid->addLayout(figures, 0, 4, 2, 1);
    PageControl1->addTab(goods, QString());

    // Cash.
    auto* cash = new QWidget(PageControl1);
    auto* cashBox = new QVBoxLayout(cash);
    m_cashLabel = new QLabel(cash);
    m_countedCashLabel = new QLabel(cash);
    pokladna = look::makeLed(10, cash, "pokladna");
    zadanapokladna = look::makeLed(10, cash, "zadanapokladna");
    SRColorButton6 = look::named(new QPushButton(cash), "SRColorButton6");
    for (QWidget* w : std::initializer_list<QWidget*>{m_cashLabel, pokladna, m_countedCashLabel,
                                                      zadanapokladna, SRColorButton6})
        cashBox->addWidget(w);
    cashBox->addStretch();
    PageControl1->addTab(cash, QString());

    // Report.
    auto* report = new QWidget(PageControl1);
    auto* reportBox = new QVBoxLayout(report);
    ReportovatVse = look::named(new QRadioButton(report), "ReportovatVse");
    ReportovatVse->setChecked(true);
    VytvoritReportBut = look::named(new QPushButton(report), "VytvoritReportBut");
    UzaverkaBut = look::named(new QPushButton(report), "UzaverkaBut");
    OdeslatBut = look::named(new QPushButton(report), "OdeslatBut");
    OKBut = look::named(new QPushButton(report), "OKBut");
    for (QWidget* w : std::initializer_list<QWidget*>{ReportovatVse, VytvoritReportBut, UzaverkaBut,
                                                      OdeslatBut, OKBut})
        reportBox->addWidget(w);
    reportBox->addStretch();
    PageControl1->addTab(report, QString());

    Nahled = look::named(new PdfPreview(PageControl1), "Nahled");
    PageControl1->addTab(Nahled, QString());

    // Every button on all tabs gets the same minimum height of 44.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setMinimumHeight(44);

    // A choice by mouse, by keys or by the navigation buttons loads alike.
    connect(karta, &QListWidget::itemSelectionChanged, this, &DetailedClosingScreen::kartaClick);
    connect(zbozi, &QListWidget::itemSelectionChanged, this, &DetailedClosingScreen::zboziClick);
    connect(PredchoziKategorieBut, &QPushButton::clicked, this,
            &DetailedClosingScreen::PredchoziKategorieButClick);
    connect(DalsiKategorieBut, &QPushButton::clicked, this,
            &DetailedClosingScreen::DalsiKategorieButClick);
    connect(PredchoziZboziBut, &QPushButton::clicked, this,
            &DetailedClosingScreen::PredchoziZboziButClick);
    connect(DalsiZboziBut, &QPushButton::clicked, this, &DetailedClosingScreen::DalsiZboziButClick);
    connect(ZboziSouhlasiBut, &QPushButton::clicked, this,
            &DetailedClosingScreen::ZboziSouhlasiButClick);
    connect(SRColorButton6, &QPushButton::clicked, this,
            &DetailedClosingScreen::SRColorButton6Click);
    connect(VytvoritReportBut, &QPushButton::clicked, this,
            &DetailedClosingScreen::VytvoritReportButClick);
    connect(UzaverkaBut, &QPushButton::clicked, this, &DetailedClosingScreen::UzaverkaButClick);
    connect(OdeslatBut, &QPushButton::clicked, this, &DetailedClosingScreen::OdeslatButClick);
    connect(OKBut, &QPushButton::clicked, this, &DetailedClosingScreen::OKButClick);
    // QLCDNumber has no double-click signal, so eventFilter catches the double-click on the two
    // counted displays.
    zadano->installEventFilter(this);
    zadanapokladna->installEventFilter(this);

    // Both lists are still empty, so all four navigation buttons start disabled.
    updateNavigation();
    resize(1000, 720);
    retranslate();
}

void DetailedClosingScreen::retranslate() {
    setWindowTitle(tr("Podrobná uzávěrka se zadáním skutečných hodnot"));
    PageControl1->setTabText(GoodsTab, tr("Zboží - stav skladu"));
    PageControl1->setTabText(CashTab, tr("Kasa - hotovost"));
    PageControl1->setTabText(ReportTab, tr("REPORT"));
    PageControl1->setTabText(PreviewTab, tr("Náhled"));
    PredchoziKategorieBut->setText(tr("Předchozí kategorie"));
    DalsiKategorieBut->setText(tr("Další kategorie"));
    PredchoziZboziBut->setText(tr("Předchozí zboží"));
    DalsiZboziBut->setText(tr("Další zboží"));
    m_stockLabel->setText(tr("Skladem dle systému:"));
    m_countedLabel->setText(tr("Skutečný stav skladem:"));
    m_soldLabel->setText(tr("Prodáno ks:"));
    ZboziSouhlasiBut->setText(tr("Pokud souhlasí klikněte zde"));
    m_cashLabel->setText(tr("Stav pokladny dle systému:"));
    m_countedCashLabel->setText(tr("Skutečný stav pokladny:"));
    SRColorButton6->setText(tr("Pokud souhlasí klikněte zde"));
    VytvoritReportBut->setText(tr("Vytvořit report"));
    ReportovatVse->setText(tr("Reportovat vše"));
    UzaverkaBut->setText(tr("Uzávěrka"));
    OdeslatBut->setText(tr("Odeslat e-mailem"));
    OKBut->setText(QStringLiteral("OK"));
    zadano->setToolTip(tr("Dvojklikem zadáte skutečný stav."));
    zadanapokladna->setToolTip(tr("Dvojklikem zadáte skutečný stav."));
}

void DetailedClosingScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // A show from the window system, such as restoring a minimised window, keeps the screen as it
    // was; only a show by the program resets tab and data.
    if (event->spontaneous())
        return;
    PageControl1->setCurrentIndex(GoodsTab);
    // Without the callback, or when it yields nothing, pokladna keeps the value it last showed.
    if (computeDay)
        if (const std::optional<qint64> takings = computeDay())
            look::showOnLed(pokladna, QString::number(*takings));
    guarded(this, [this] {
        // The lists and the chosen item's figures are read again: the day may have been
        // closed, and sales made, since the screen was last shown.
        const QStringList names = m_closing.categories();
        // The chosen category row and item text are kept. setCurrentRow refills zbozi through
        // kartaClick, so the item can then be found again by its text.
        const int row = ui::selectedRow(karta);
        const QString item = ui::selectedText(zbozi);
        karta->clear();
        karta->addItems(names);
        // A row beyond the refilled list leaves no category chosen.
        if (row >= 0 && row < karta->count())
            karta->setCurrentRow(row);
        const QList<QListWidgetItem*> found =
            item.isEmpty() ? QList<QListWidgetItem*>() : zbozi->findItems(item, Qt::MatchExactly);
        if (!found.isEmpty())
            zbozi->setCurrentItem(found.first());
        const DetailedClosing::Cash cash = m_closing.cash();
        // Shows the counted cash stored today, or 0 when none was entered.
        look::showOnLed(zadanapokladna, QString::number(cash.counted.value_or(0)));
    });
    // Called outside guarded because showItemFigures guards its own read and falls back to zeros.
    showItemFigures();
    updateNavigation();
}

void DetailedClosingScreen::closeEvent(QCloseEvent* event) {
    Screen::closeEvent(event);
    if (onBack)
        onBack();
}

bool DetailedClosingScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == zadano)
            zadanoDblClick();
        else if (watched == zadanapokladna)
            zadanapokladnaDblClick();
    }
    return Screen::eventFilter(watched, event);
}

void DetailedClosingScreen::updateNavigation() {
    const auto rules = [](QListWidget* list, QPushButton* previous, QPushButton* next) {
        // Without a current item the row counts as -1, which turns both buttons off. At row 0 of
        // 10 only next is on; at row 9 only previous is on.
        const int row = list->currentItem() ? list->currentRow() : -1;
        look::setActive(previous, row > 0);
        look::setActive(next, row >= 0 && row < list->count() - 1);
    };
    rules(karta, PredchoziKategorieBut, DalsiKategorieBut);
    rules(zbozi, PredchoziZboziBut, DalsiZboziBut);
}

void DetailedClosingScreen::kartaClick() {
    guarded(this, [this] {
        const int row = ui::selectedRow(karta);
        zbozi->clear();
        // List rows are 0-based and categories 1..10, so row 0 loads category 1.
        if (row >= 0)
            zbozi->addItems(m_closing.categoryItems(row + 1));
    });
    updateNavigation();
}

void DetailedClosingScreen::zboziClick() {
    showItemFigures();
    updateNavigation();
}

void DetailedClosingScreen::showItemFigures() {
    const QString code = ui::selectedText(zbozi);
    DetailedClosing::ItemFigures f;
    // The figures are assigned only when the read succeeds; a failure resets them so zeros are
    // shown.
    if (!code.isEmpty() && !guarded(this, [&] { f = m_closing.itemFigures(code); }))
        f = {};
    look::showOnLed(skladem, f.stock);
    look::showOnLed(prodano, f.sold);
    // The counted display starts at 0 for each shown item.
    look::showOnLed(zadano, 0);
}

void DetailedClosingScreen::PredchoziKategorieButClick() {
    if (karta->currentRow() > 0)
        karta->setCurrentRow(karta->currentRow() - 1);
}

void DetailedClosingScreen::DalsiKategorieButClick() {
    // currentItem is checked because with no item currentRow is -1, which would pass the bound
    // test and jump to row 0.
    if (karta->currentItem() && karta->currentRow() < karta->count() - 1)
        karta->setCurrentRow(karta->currentRow() + 1);
}

void DetailedClosingScreen::PredchoziZboziButClick() {
    if (zbozi->currentRow() > 0)
        zbozi->setCurrentRow(zbozi->currentRow() - 1);
}

void DetailedClosingScreen::DalsiZboziButClick() {
    if (zbozi->currentItem() && zbozi->currentRow() < zbozi->count() - 1)
        zbozi->setCurrentRow(zbozi->currentRow() + 1);
}

std::optional<int> DetailedClosingScreen::askValue() {
    const std::optional<QString> text =
        dialogs::input(this, windowTitle(), tr("Zadejte hodnotu"), QStringLiteral("0"));
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Surrounding spaces are ignored: " 12 " gives 12, while "1.5" or "abc" show the error and
    // store nothing.
    const int value = text->trimmed().toInt(&ok);
    if (!ok) {
        dialogs::error(this, tr("'%1' není platné celé číslo. Nic nebylo uloženo.").arg(*text));
        return std::nullopt;
    }
    return value;
}

namespace {
bool noItemSelected(QWidget* parent, const QListWidget* list) {
    if (ui::selectedRow(list) >= 0)
        return false;
    dialogs::message(parent, DetailedClosingScreen::tr(
                                 "Není vybráno žádné zboží. Zvolte zboží v seznamu, pak zadejte "
                                 "jeho skutečný stav."));
    return true;
}
} // namespace

void DetailedClosingScreen::storeItem(std::optional<int> counted) {
    // storeCounted reads the system figures at this moment and returns them. Showing those, not
    // what the displays held before, keeps screen and file in agreement.
    guarded(this, [&] {
        const DetailedClosing::Counted stored =
            m_closing.storeCounted(ui::selectedText(zbozi), counted);
        // The displays show what was stored: the figures of this moment.
        look::showOnLed(skladem, stored.system.stock);
        look::showOnLed(prodano, stored.system.sold);
        look::showOnLed(zadano, stored.counted);
    });
}

void DetailedClosingScreen::zadanoDblClick() {
    if (noItemSelected(this, zbozi))
        return;
    const std::optional<int> value = askValue();
    if (!value)
        return;
    storeItem(*value);
}

void DetailedClosingScreen::ZboziSouhlasiButClick() {
    if (noItemSelected(this, zbozi))
        return;
    // Without a value the stored count equals the system stock.
    storeItem(std::nullopt);
    updateNavigation();
    // After agreeing, the next item is chosen so the next press continues down the list; on the
    // last item the choice stays.
    if (DalsiZboziBut->isEnabled())
        DalsiZboziButClick();
}

void DetailedClosingScreen::storeCash() {
    guarded(this, [this] {
        // Both values are read from the displays, so a caller must update zadanapokladna before
        // calling.
        m_closing.storeCash(qint64(zadanapokladna->value()), qint64(pokladna->value()));
    });
}

void DetailedClosingScreen::zadanapokladnaDblClick() {
    const std::optional<int> value = askValue();
    if (!value)
        return;
    // Shown first because storeCash reads the counted value back from this display.
    look::showOnLed(zadanapokladna, *value);
    storeCash();
}

void DetailedClosingScreen::SRColorButton6Click() {
    // Agreeing copies the system takings into the counted display, stores both and moves on to the
    // report tab.
    look::showOnLed(zadanapokladna, pokladna->intValue());
    storeCash();
    PageControl1->setCurrentIndex(ReportTab);
}

// Relative to the data directory inside Mirrors, where the attachment check accepts it. The
// millisecond stamp keeps two reports made in the same second apart.
QString DetailedClosingScreen::reportName(const QDateTime& when) {
    return QStringLiteral("Mirrors/FullReport ") +
           when.toString(QStringLiteral("dd MM yyyy HH mm ss zzz")) + QStringLiteral(".pdf");
}

void DetailedClosingScreen::buildReport() {
    const Session& session = m_context.session;
    const QString path = session.dataDir().path(reportName(now()));
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw StoreError(folder, tr("složku nelze vytvořit."));

    stockreport::ClosingReport report;
    report.labels.title = MessageTable::text(QStringLiteral("reportstavu"));
    report.labels.stockHeading = MessageTable::text(QStringLiteral("stavskladu"));
    report.labels.page = MessageTable::text(QStringLiteral("page"));
    report.labels.footer =
        MessageTable::text(QStringLiteral("vypisbylvytvoren")) + QLatin1String(Session::Version);
    report.labels.columnHeader = MessageTable::text(QStringLiteral("titulekvreportu"));
    report.labels.cash = MessageTable::text(QStringLiteral("kasa"));
    report.countedCash = QString::number(qint64(zadanapokladna->value()));
    report.systemCash = QString::number(qint64(pokladna->value()));
    report.currency = session.settings().currencyName;
    // snapshot rewrites report.dat, so the rows come from the file at this moment, not from the
    // screen.
    report.rows = m_closing.snapshot();

    PdfDocument pdf(stockreport::PageWidth, stockreport::PageHeight, stockreport::DocumentTitle);
    stockreport::writeClosingReport(pdf, report);
    pdf.save(path);
    // Set only after a successful save; a failed build keeps the previous report for preview and
    // sending.
    m_lastReport = path;
}

void DetailedClosingScreen::VytvoritReportButClick() {
    if (!guarded(this, [this] { buildReport(); }))
        return;
    // The tab switches to the preview even when loading fails, after the error has been shown.
    if (QFileInfo::exists(m_lastReport)) {
        if (!Nahled->load(m_lastReport))
            dialogs::error(this, tr("Report nelze zobrazit: %1").arg(m_lastReport));
        PageControl1->setCurrentIndex(PreviewTab);
    }
}

void DetailedClosingScreen::UzaverkaButClick() {
    if (onCloseDay)
        onCloseDay();
    // Hides without calling onBack, unlike OK and closing the window.
    hide();
}

void DetailedClosingScreen::OdeslatButClick() {
    // Refused both before any report was built on this screen and when the saved file has since
    // gone.
    if (m_lastReport.isEmpty() || !QFileInfo::exists(m_lastReport)) {
        dialogs::message(this, QStringLiteral("Report neexistuje. Report does not exists."));
        return;
    }
    if (!sendReport) {
        dialogs::message(this, tr("Odesílání e-mailem zatím není k dispozici. Report je uložen "
                                  "v souboru %1.")
                                   .arg(m_lastReport));
        return;
    }
    sendReport(m_lastReport);
}

void DetailedClosingScreen::OKButClick() {
    hide();
    if (onBack)
        onBack();
}
