/*
 * Builds the statistics form: a side column holds the day and report-type choosers, the style
 * check boxes and the buttons, and a main column holds the takings chart above the PDF preview.
 * Showing the screen fills the day list from 1 up to the report's current day and selects the last
 * one, and denChange() then draws the chart for that day. "Vytvořit report" builds the PDF through
 * StatisticsReport and loads it into the preview, and the file the preview shows is what printing
 * uses. A handler stops where guarded() reports a failure.
 */
#include "StatisticsScreen.h"

#include "Dialogs.h"
#include "Guard.h"
#include "Look.h"
#include "MessageTable.h"
#include "PdfPreview.h"
#include "PdfPrinter.h"
#include "Session.h"
#include "TakingsChart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

StatisticsScreen::StatisticsScreen(Context& context, PdfPrinter& printer, QWidget* parent)
    : Screen(context, "TForm7", parent), m_printer(printer), m_report(context.session) {
    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    m_dayLabel = new QLabel(this);
    den = look::named(new QComboBox(this), "den");
    m_kindLabel = new QLabel(this);
    typreportu = look::named(new QComboBox(this), "typreportu");
    GroupBox1 = look::named(new QGroupBox(this), "GroupBox1");
    auto* styles = new QVBoxLayout(GroupBox1);
    Popisky = look::named(new QCheckBox(GroupBox1), "Popisky");
    Ramecek = look::named(new QCheckBox(GroupBox1), "Ramecek");
    Polozky = look::named(new QCheckBox(GroupBox1), "Polozky");
    Popisky->setChecked(true);
    Ramecek->setChecked(true);
    Polozky->setChecked(true);
    // Checked and disabled, so the user cannot clear it and options.items is read as true.
    Polozky->setEnabled(false);
    styles->addWidget(Popisky);
    styles->addWidget(Ramecek);
    styles->addWidget(Polozky);
    VytvoritBut = look::named(new QPushButton(this), "VytvoritBut");
    VytisknoutBut = look::named(new QPushButton(this), "VytisknoutBut");
    OdeslatBut = look::named(new QPushButton(this), "OdeslatBut");
    OKBut = look::named(new QPushButton(this), "OKBut");
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_dayLabel, den, m_kindLabel, typreportu, GroupBox1,
                                         VytvoritBut, VytisknoutBut, OdeslatBut, OKBut})
        side->addWidget(w);
    for (QPushButton* b : {VytvoritBut, VytisknoutBut, OdeslatBut, OKBut})
        b->setMinimumHeight(44);
    side->addStretch();
    layout->addLayout(side);

    auto* main = new QVBoxLayout;
    graf = look::named(new TakingsChart(this), "graf");
    Nahled = look::named(new PdfPreview(this), "Nahled");
    main->addWidget(graf);
    main->addWidget(Nahled, 1);
    layout->addLayout(main, 1);

    typreportu->addItems({QStringLiteral("Prodej"), QStringLiteral("Příjmy")});
    // Index -1 leaves no type chosen, so VytvoritButClick refuses to build until the user picks
    // one.
    typreportu->setCurrentIndex(-1);

    connect(VytvoritBut, &QPushButton::clicked, this, &StatisticsScreen::VytvoritButClick);
    connect(VytisknoutBut, &QPushButton::clicked, this, &StatisticsScreen::VytisknoutButClick);
    connect(OdeslatBut, &QPushButton::clicked, this, &StatisticsScreen::OdeslatButClick);
    connect(OKBut, &QPushButton::clicked, this, &StatisticsScreen::OKButClick);
    // currentIndexChanged fires on every change of the selection, clear() and addItem() included,
    // which is why showEvent blocks den's signals while it refills the list.
    connect(den, &QComboBox::currentIndexChanged, this, &StatisticsScreen::denChange);

    resize(1100, 800);
    retranslate();
}

void StatisticsScreen::retranslate() {
    setWindowTitle(tr("Statistiky / Reporty"));
    m_dayLabel->setText(tr("Den:"));
    m_kindLabel->setText(tr("Typ:"));
    GroupBox1->setTitle(tr("Stylizace reportu:"));
    Popisky->setText(tr("Popisky"));
    Ramecek->setText(tr("Rámečky"));
    Polozky->setText(tr("Položky"));
    VytvoritBut->setText(tr("Vytvořit report"));
    VytisknoutBut->setText(tr("Vytisknout"));
    OdeslatBut->setText(tr("Odeslat"));
    OKBut->setText(QStringLiteral("OK"));
    // Only a visible screen redraws the chart, so its title takes the new language; during the
    // constructor the screen is hidden and nothing is drawn.
    if (isVisible())
        denChange();
}

void StatisticsScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // A show event raised by the window system, such as restoring from minimized, keeps the list
    // and chart as they are.
    if (event->spontaneous())
        return;
    guarded(this, [this] {
        const int days = m_report.currentDay();
        // With signals blocked, refilling does not call denChange once per item; the single call
        // after the lambda draws the chart once. For example, currentDay() 12 gives the items "1"
        // to "12" with "12" selected.
        const QSignalBlocker block(den);
        den->clear();
        for (int d = 1; d <= days; ++d)
            den->addItem(QString::number(d));
        den->setCurrentIndex(den->count() - 1);
    });
    // Also runs when the fill failed; an empty list gives an empty currentText(), toInt() yields 0
    // and denChange returns at once.
    denChange();
}

void StatisticsScreen::denChange() {
    const int last = den->currentText().toInt();
    if (last < 1)
        return;
    guarded(this, [&] {
        // The range ends at the chosen day and spans ChartDays days: day 10 asks for days 4 to 10,
        // and day 3 asks for days -3 to 3.
        graf->showDays(m_report.takings(last - ChartDays + 1, last), tr("Tržba podle dnů"),
                       m_context.session.settings().currencyName);
    });
}

void StatisticsScreen::VytvoritButClick() {
    if (typreportu->currentIndex() < 0) {
        MessageTable::show(this, QStringLiteral("JePotrebaZvolitTypReportu"));
        return;
    }
    StatisticsReport::Options options;
    options.labels = Popisky->isChecked();
    options.frame = Ramecek->isChecked();
    options.items = Polozky->isChecked();
    stockreport::Labels labels;
    labels.title = MessageTable::text(QStringLiteral("reportstavu"));
    labels.page = MessageTable::text(QStringLiteral("page"));
    labels.footer =
        MessageTable::text(QStringLiteral("vypisbylvytvoren")) + QLatin1String(Session::Version);
    labels.columnHeader = MessageTable::text(QStringLiteral("titulekvreportu"));
    // A failed build returns before load(), so the preview keeps whatever it showed before.
    if (!guarded(this, [&] { m_report.build(options, labels); }))
        return;
    // The build worked but the file could not be rendered: load() has already cleared the preview,
    // so file() is empty and printing refuses until the next successful build.
    if (!Nahled->load(m_report.path()))
        dialogs::error(this, tr("Report nelze zobrazit: %1").arg(m_report.path()));
}

void StatisticsScreen::VytisknoutButClick() {
    // Prints the file the preview shows rather than m_report.path(), so nothing is printed before
    // a successful load.
    if (Nahled->file().isEmpty()) {
        dialogs::message(this,
                         tr("Není zobrazen žádný report. Nejprve stiskněte „Vytvořit report“."));
        return;
    }
    const QString file = Nahled->file();
    guarded(this, [&] { m_printer.printFile(file, QStringLiteral("Orvana - REPORT")); });
}

void StatisticsScreen::OdeslatButClick() {
    // An empty std::function means no sender was set.
    if (!sendReport) {
        dialogs::message(this, tr("Odesílání e-mailem zatím není k dispozici. Report je uložen "
                                  "v souboru %1.")
                                   .arg(m_report.path()));
        return;
    }
    // The file goes whether or not a report was built; a missing one is the sending's error.
    sendReport(m_report.path());
}

void StatisticsScreen::OKButClick() {
    hide();
    // Hides this screen before the main window is shown.
    m_context.showMainWindow();
}
