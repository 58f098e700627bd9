/*
 * Builds the timing window for one account, in which only OK does anything. openFor puts the
 * account name into the disabled host field and brings the window forward. OK hides it and then
 * calls the onOk hook. The LED fields show zeros, the rate list holds one entry, and Start, Stop
 * and Zaúčtovat are made inactive and connected to nothing.
 */
#include "TimingScreen.h"

#include "Look.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Kept above other windows: it opens over the accounts screen, which stays on top itself and
// would otherwise cover it.
TimingScreen::TimingScreen(Context& context, QWidget* parent)
    : Screen(context, "TForm25", parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;

    hostLabel = new QLabel(this);
    host = look::named(new QLineEdit(this), "host");
    // The field is display only. Its text comes only from openFor.
    host->setEnabled(false);
    grid->addWidget(hostLabel, 0, 0);
    grid->addWidget(host, 0, 1, 1, 4);

    sazbaLabel = new QLabel(this);
    sazba = look::named(new QComboBox(this), "sazba");
    // The list cannot be changed by the user. Its single entry is filled in by retranslate.
    sazba->setEnabled(false);
    grid->addWidget(sazbaLabel, 1, 0);
    grid->addWidget(sazba, 1, 1, 1, 4);

    elapsedLabel = new QLabel(this);
    LCD991 = look::makeLed(8, this, "LCD991");
    // The elapsed time and the rate start at zero. Nothing else in the class writes these LEDs, so
    // they keep these values.
    look::showOnLed(LCD991, QStringLiteral("00:00:00"));
    LCD992 = look::makeLed(4, this, "LCD992");
    look::showOnLed(LCD992, 0);
    perLabel = new QLabel(QStringLiteral("/"), this);
    minuteLabel = new QLabel(this);
    grid->addWidget(elapsedLabel, 2, 0);
    grid->addWidget(LCD991, 2, 1);
    grid->addWidget(LCD992, 2, 2);
    grid->addWidget(perLabel, 2, 3);
    grid->addWidget(minuteLabel, 2, 4);

    totalLabel = new QLabel(this);
    LCD993 = look::makeLed(8, this, "LCD993");
    look::showOnLed(LCD993, QStringLiteral("00:00:00"));
    LCD994 = look::makeLed(4, this, "LCD994");
    look::showOnLed(LCD994, 0);
    grid->addWidget(totalLabel, 3, 0);
    grid->addWidget(LCD993, 3, 1);
    grid->addWidget(LCD994, 3, 2);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    StartBut = look::named(new QPushButton(this), "StartBut");
    StopBut = look::named(new QPushButton(this), "StopBut");
    ZauctovatBut = look::named(new QPushButton(this), "ZauctovatBut");
    OKBut = look::named(new QPushButton(this), "OKBut");
    // These three buttons get no click connection, so look::setActive is all that marks them as
    // unavailable.
    for (QPushButton* b : {StartBut, StopBut, ZauctovatBut}) {
        look::setActive(b, false);
        buttons->addWidget(b);
    }
    look::setActive(OKBut, true);
    buttons->addWidget(OKBut);
    layout->addLayout(buttons);

    notice = look::named(new QLabel(this), "notice");
    notice->setWordWrap(true);
    layout->addWidget(notice);

    // OK is the only button wired to a handler.
    connect(OKBut, &QPushButton::clicked, this, &TimingScreen::OKButClick);
    retranslate();
}

void TimingScreen::retranslate() {
    setWindowTitle(tr("Časování stolu / hosta"));
    hostLabel->setText(tr("Zvolený host:"));
    sazbaLabel->setText(tr("Sazba:"));
    // Clearing first keeps a repeated retranslate, on a language change, from piling up copies of
    // the one entry.
    sazba->clear();
    sazba->addItem(tr("Standard"));
    elapsedLabel->setText(tr("Odeběhlo:"));
    minuteLabel->setText(tr("minutu"));
    totalLabel->setText(tr("Celkem:"));
    StartBut->setText(tr("START"));
    StopBut->setText(tr("STOP"));
    ZauctovatBut->setText(tr("Zaúčtovat"));
    OKBut->setText(tr("OK"));
    notice->setText(tr("Tato funkce prochází vývojem! Vaše náměty jsou vítány."));
}

// Only the host name changes here. The LEDs and the rate keep whatever they showed before.
void TimingScreen::openFor(const QString& account) {
    host->setText(account);
    show();
    raise();
    activateWindow();
}

void TimingScreen::OKButClick() {
    // The window hides before the hook runs, so a hook that shows the accounts screen finds this
    // one already gone.
    hide();
    if (onOk)
        onOk();
}
