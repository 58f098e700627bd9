/*
 * Shows the current day's figures on three LED displays and the built daily report in a text
 * browser. While the screen is visible a one-second timer rereads DayFigures; a read failure stops
 * the timer until the next show. compute builds the report, with or without items per ShowItems,
 * and loads its temporary file into the viewer; closeDay closes the day through DailyReport,
 * announces the time and shows the new day's report, and both return whether the guarded work
 * succeeded. Print opens the viewer's current file outside the program; detailed closing runs the
 * onDetailedClosing hook and hides the screen.
 */
#include "MirrorScreen.h"

#include "Announcer.h"
#include "DateTimeText.h"
#include "Dialogs.h"
#include "Guard.h"
#include "Look.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

MirrorScreen::MirrorScreen(Context& context, QWidget* parent)
    : Screen(context, "TForm8", parent), m_dayFigures(context.session), m_report(context.session) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    GroupBox1 = look::named(new QGroupBox(this), "GroupBox1");
    auto* grid = new QGridLayout(GroupBox1);
    m_dayLabel = new QLabel(GroupBox1);
    m_accountsLabel = new QLabel(GroupBox1);
    m_takingsLabel = new QLabel(GroupBox1);
    AktualniDen = look::makeLed(6, GroupBox1, "AktualniDen");
    AktualneHostu = look::makeLed(6, GroupBox1, "AktualneHostu");
    AktualniTrzba = look::makeLed(6, GroupBox1, "AktualniTrzba");
    grid->addWidget(m_dayLabel, 0, 0);
    grid->addWidget(AktualniDen, 1, 0);
    grid->addWidget(m_accountsLabel, 0, 1);
    grid->addWidget(AktualneHostu, 1, 1);
    grid->addWidget(m_takingsLabel, 0, 2);
    grid->addWidget(AktualniTrzba, 1, 2);
    top->addWidget(GroupBox1, 1);

    auto* buttons = new QVBoxLayout;
    SpocitatBut = look::named(new QPushButton(this), "SpocitatBut");
    TiskBut = look::named(new QPushButton(this), "TiskBut");
    RychlaUzaverkaBut = look::named(new QPushButton(this), "RychlaUzaverkaBut");
    PodrobnaUzaverkaBut = look::named(new QPushButton(this), "PodrobnaUzaverkaBut");
    OKBut = look::named(new QPushButton(this), "OKBut");
    for (QPushButton* b : {SpocitatBut, TiskBut, RychlaUzaverkaBut, PodrobnaUzaverkaBut, OKBut}) {
        b->setMinimumHeight(48);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    layout->addLayout(top);

    ShowItems = look::named(new QCheckBox(this), "ShowItems");
    layout->addWidget(ShowItems);
    Prohlizec = look::named(new QTextBrowser(this), "Prohlizec");
    layout->addWidget(Prohlizec, 1);

    connect(SpocitatBut, &QPushButton::clicked, this, &MirrorScreen::SpocitatButClick);
    connect(TiskBut, &QPushButton::clicked, this, &MirrorScreen::TiskButClick);
    connect(RychlaUzaverkaBut, &QPushButton::clicked, this, &MirrorScreen::RychlaUzaverkaButClick);
    connect(PodrobnaUzaverkaBut, &QPushButton::clicked, this,
            &MirrorScreen::PodrobnaUzaverkaButClick);
    connect(OKBut, &QPushButton::clicked, this, &MirrorScreen::OKButClick);
    // While the screen is shown, its displays follow the files as the main window's do.
    m_refresh.setInterval(1000);
    // Started only in showEvent and stopped in hideEvent or after a failed read.
    connect(&m_refresh, &QTimer::timeout, this, &MirrorScreen::refreshDisplays);

    resize(900, 700);
    retranslate();
}

void MirrorScreen::retranslate() {
    setWindowTitle(tr("Zrcadlo"));
    GroupBox1->setTitle(tr(" Aktuální stav: "));
    m_dayLabel->setText(tr("Den:"));
    m_accountsLabel->setText(tr("Uživatel:"));
    m_takingsLabel->setText(tr("Tržba:"));
    ShowItems->setText(tr("Zobrazit položky v reportu"));
    SpocitatBut->setText(tr("Spočítat údaje"));
    TiskBut->setText(tr("Tisk"));
    RychlaUzaverkaBut->setText(tr("Rychlá uzávěrka"));
    PodrobnaUzaverkaBut->setText(tr("Podrobná uzávěrka"));
    OKBut->setText(QStringLiteral("OK"));
}

void MirrorScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // The timer is started before the first refresh so that a failing first read can stop it
    // again.
    m_refresh.start();
    refreshDisplays();
}

void MirrorScreen::hideEvent(QHideEvent* event) {
    m_refresh.stop();
    Screen::hideEvent(event);
}

void MirrorScreen::refreshDisplays() {
    // A file that cannot be read is told once, not every second; showing the screen again
    // tries anew.
    if (!guarded(this, [this] { showFigures(m_dayFigures.current()); }))
        m_refresh.stop();
}

void MirrorScreen::showFigures(const DayFigures::Figures& figures) {
    // The last figures shown are kept in m_figures as well as displayed.
    m_figures = figures;
    look::showOnLed(AktualniDen, figures.day);
    look::showOnLed(AktualneHostu, figures.accounts);
    // Takings are shown as a plain integer, without grouping or decimals.
    look::showOnLed(AktualniTrzba, QString::number(figures.takings));
}

void MirrorScreen::showBuilt(const DailyReport::Built& built) {
    showFigures(built.figures);
    // The empty source in between and the reload make the viewer read the file anew even when the
    // temporary file has the same path as the page already shown.
    Prohlizec->clearHistory();
    Prohlizec->setSource(QUrl());
    Prohlizec->setSource(QUrl::fromLocalFile(built.tempFile));
    Prohlizec->reload();
}

bool MirrorScreen::compute() {
    return guarded(this, [this] { showBuilt(m_report.build(ShowItems->isChecked())); });
}

bool MirrorScreen::closeDay() {
    return guarded(this, [this] {
        // ShowItems decides whether the closing report lists items, as it does in compute.
        const DailyReport::Closed closed = m_report.closeDay(ShowItems->isChecked());
        const QString time = datetext::time(m_report.now().time());
        m_context.announcer.mluv(QStringLiteral("Den byl uzavřen v ") +
                                 Announcer::timeSentence(time).mid(3));
        // The viewer then holds the newly opened day's report, not the closed day's.
        showBuilt(closed.newDay);
    });
}

void MirrorScreen::SpocitatButClick() {
    compute();
}

void MirrorScreen::TiskButClick() {
    // The source is set only by showBuilt, so it stays empty until a compute or a day closing has
    // succeeded.
    const QString path = Prohlizec->source().toLocalFile();
    if (path.isEmpty()) {
        dialogs::message(this, tr("Report ještě nebyl vytvořen. Stiskněte „Spočítat údaje“."));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    // When openInBrowser is set it replaces the desktop's default handler and reports whether the
    // file opened.
    const bool opened = openInBrowser ? openInBrowser(path) : QDesktopServices::openUrl(url);
    if (!opened) {
        dialogs::error(this, tr("Report nelze otevřít v prohlížeči: %1").arg(path));
        return;
    }
    m_context.announcer.mluv(
        QStringLiteral("Nyní je zobrazen výstup. Pro tisk stiskněte klávesy kontrol a pé."));
}

void MirrorScreen::RychlaUzaverkaButClick() {
    // The result is not needed here; a failure has already been reported by the guard.
    closeDay();
}

void MirrorScreen::PodrobnaUzaverkaButClick() {
    // The hook is optional; the screen hides whether or not it is set.
    if (onDetailedClosing)
        onDetailedClosing();
    hide();
}

void MirrorScreen::OKButClick() {
    // The main window is shown before this screen hides.
    m_context.showMainWindow();
    hide();
}
