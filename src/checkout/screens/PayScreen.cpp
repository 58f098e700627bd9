#include "PayScreen.h"

#include "AccountTotal.h"
#include "Announcer.h"
#include "ConfigAccess.h"
#include "Dialogs.h"
#include "GuestAccounts.h"
#include "Look.h"
#include "MessageTable.h"
#include "ReceiptScreen.h"
#include "Session.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr const char* kPercentNames[] = {"petproc", "desetproc", "patnactproc", "dvacetproc", "dvacetpetproc", "tricetproc"};
constexpr int kPercents[] = {5, 10, 15, 20, 25, 30};

QPushButton* makeButton(QWidget* parent, const QString& name) {
    auto* button = new QPushButton(parent);
    look::setName(button, name);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

QLabel* makeCaption(QWidget* parent, const char* name) {
    auto* label = look::named(new QLabel(parent), name);
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    return label;
}

int selectedRow(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->row(item) : -1;
}

} // namespace

PayScreen::PayScreen(Context& context, QWidget* parent)
    : Screen(context, "TForm3", parent), m_payment(context.session) {
    auto* layout = new QVBoxLayout(this);

    // The account and the split ticket side by side, the move buttons between them.
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    JmenoHosta = look::named(new QLabel(this), "JmenoHosta");
    JmenoHosta->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: bold; color: #0b5d0b;"));
    UcetLabel = makeCaption(this, "UcetLabel");
    Ucet = look::named(new QListWidget(this), "Ucet");
    Ucet->setSelectionMode(QAbstractItemView::SingleSelection);
    LEDUhradit = look::makeLed(12, this, "LEDUhradit");
    left->addWidget(JmenoHosta);
    left->addWidget(UcetLabel);
    left->addWidget(Ucet, 1);
    left->addWidget(LEDUhradit);

    auto* middle = new QVBoxLayout;
    TipLabel = look::named(new QLabel(this), "TipLabel");
    TipLabel->setWordWrap(true);
    SRColorButton8 = makeButton(this, QStringLiteral("SRColorButton8"));
    SRColorButton10 = makeButton(this, QStringLiteral("SRColorButton10"));
    SRColorButton9 = makeButton(this, QStringLiteral("SRColorButton9"));
    middle->addStretch(1);
    middle->addWidget(TipLabel);
    middle->addWidget(SRColorButton8);
    middle->addWidget(SRColorButton10);
    middle->addWidget(SRColorButton9);
    middle->addStretch(1);

    auto* right = new QVBoxLayout;
    ucet2Label = makeCaption(this, "ucet2Label");
    ucet2 = look::named(new QListWidget(this), "ucet2");
    ucet2->setSelectionMode(QAbstractItemView::SingleSelection);
    LEDUhradit2 = look::makeLed(12, this, "LEDUhradit2");
    auto* ticketRow = new QHBoxLayout;
    ListekLabel = makeCaption(this, "ListekLabel");
    AccountNumber = look::named(new ClickableLabel(this), "AccountNumber");
    AccountNumber->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: bold;"));
    AccountNumber->setCursor(Qt::PointingHandCursor);
    ticketRow->addWidget(ListekLabel);
    ticketRow->addWidget(AccountNumber, 1);
    right->addLayout(ticketRow);
    right->addWidget(ucet2Label);
    right->addWidget(ucet2, 1);
    right->addWidget(LEDUhradit2);

    top->addLayout(left, 3);
    top->addLayout(middle, 1);
    top->addLayout(right, 3);
    layout->addLayout(top, 1);

    // Gifts and the percentage discount.
    DarkyLabel = makeCaption(this, "DarkyLabel");
    layout->addWidget(DarkyLabel);
    auto* gifts = new QGridLayout;
    constexpr int giftColumns = 7;
    for (int k = 1; k <= GiftButtons; ++k) {
        QPushButton* button = makeButton(this, QStringLiteral("darek%1").arg(k));
        darek[k - 1] = button;
        gifts->addWidget(button, (k - 1) / giftColumns, (k - 1) % giftColumns);
        connect(button, &QPushButton::clicked, this, [this, k] { darekClick(k); });
    }
    layout->addLayout(gifts);

    auto* discount = new QHBoxLayout;
    for (int i = 0; i < int(procenta.size()); ++i) {
        QPushButton* button = makeButton(this, QLatin1String(kPercentNames[i]));
        button->setText(QString::number(kPercents[i]) + QLatin1Char('%'));
        procenta[i] = button;
        discount->addWidget(button);
        const int percent = kPercents[i];
        connect(button, &QPushButton::clicked, this, [this, percent] { procentaClick(percent); });
    }
    sleva = look::named(new QSlider(Qt::Horizontal, this), "sleva");
    sleva->setRange(0, 100);
    sleva->setSingleStep(1);
    sleva->setMinimumWidth(200);
    slevalabel = makeCaption(this, "slevalabel");
    zlevnitbut = makeButton(this, QStringLiteral("zlevnitbut"));
    discount->addWidget(sleva, 2);
    discount->addWidget(slevalabel);
    discount->addWidget(zlevnitbut);
    layout->addLayout(discount);

    auto* bottom = new QHBoxLayout;
    zamekbut = new LockPicture(this);
    ReCountAccounts = makeButton(this, QStringLiteral("ReCountAccounts"));
    ReCountAccounts->hide();
    TiskUctenkyBut = makeButton(this, QStringLiteral("TiskUctenkyBut"));
    ZaplacenoBut = makeButton(this, QStringLiteral("ZaplacenoBut"));
    ZaplacenoBut->setStyleSheet(QStringLiteral("font-size: 26px; min-height: 70px;"));
    OKBut = makeButton(this, QStringLiteral("OKBut"));
    bottom->addWidget(zamekbut);
    bottom->addWidget(TiskUctenkyBut, 1);
    bottom->addWidget(ZaplacenoBut, 2);
    bottom->addWidget(OKBut, 1);
    bottom->addWidget(ReCountAccounts);
    layout->addLayout(bottom);

    connect(SRColorButton8, &QPushButton::clicked, this, &PayScreen::SRColorButton8Click);
    connect(SRColorButton10, &QPushButton::clicked, this, &PayScreen::SRColorButton10Click);
    connect(SRColorButton9, &QPushButton::clicked, this, &PayScreen::SRColorButton9Click);
    connect(AccountNumber, &ClickableLabel::clicked, this, &PayScreen::FormShow);
    connect(sleva, &QSlider::valueChanged, this, &PayScreen::slevaChange);
    connect(zlevnitbut, &QPushButton::clicked, this, &PayScreen::zlevnitbutClick);
    connect(ZaplacenoBut, &QPushButton::clicked, this, &PayScreen::ZaplacenoButClick);
    connect(TiskUctenkyBut, &QPushButton::clicked, this, &PayScreen::TiskUctenkyButClick);
    connect(OKBut, &QPushButton::clicked, this, &PayScreen::OKButClick);
    connect(ReCountAccounts, &QPushButton::clicked, this, &PayScreen::recount);
    connect(zamekbut, &LockPicture::doubleClicked, this, [this] { m_context.lock(this); });

    Timer1.setInterval(RepaintIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &PayScreen::Timer1Timer);
    Timer1.start();

    JmenoHosta->setText(m_account);
    AccountNumber->setText(QString::number(m_ticketNumber));
    setAmounts(m_amountText, m_splitAmountText);
    slevaChange(sleva->value());
    setWindowState(Qt::WindowMaximized);
    retranslate();
}

void PayScreen::retranslate() {
    setWindowTitle(tr("Zaplatit účet hosta"));
    UcetLabel->setText(tr("Aktuální účet:"));
    ucet2Label->setText(tr("Rozdělený lístek:"));
    TipLabel->setText(tr("TIP: Zde můžete rozdělit lístek"));
    SRColorButton8->setText(tr("Přesunout >>"));
    SRColorButton10->setText(tr("<< Přesunout"));
    SRColorButton9->setText(tr("Nový lístek"));
    ListekLabel->setText(tr("Lístek č.:"));
    DarkyLabel->setText(tr("Dárky a slevové kupony:"));
    zlevnitbut->setText(tr("Zlevnit"));
    ZaplacenoBut->setText(tr("ZAPLACENO"));
    TiskUctenkyBut->setText(tr("Tisk účtenky"));
    OKBut->setText(QStringLiteral("OK"));
    ReCountAccounts->setText(tr("přepočítat"));
}

void PayScreen::setReceiptScreen(ReceiptScreen* receipt) {
    m_receipt = receipt;
    if (m_receipt) {
        m_receipt->onBack = [this] {
            show();
            raise();
            activateWindow();
        };
    }
}

PendingSplit& PayScreen::pending() { return m_accounts ? m_accounts->pendingSplit() : m_ownPending; }

QDateTime PayScreen::currentTime() const { return now ? now() : QDateTime::currentDateTime(); }

void PayScreen::announce(const QStringList& texts) {
    for (const QString& text : texts)
        m_context.announcer.mluv(text);
}

void PayScreen::showLists() {
    Ucet->clear();
    Ucet->addItems(m_split.main());
    ucet2->clear();
    ucet2->addItems(m_split.split());
}

void PayScreen::setAmounts(const QString& total, const QString& splitTotal) {
    m_amountText = total;
    m_splitAmountText = splitTotal;
    LEDUhradit->display(total);
    LEDUhradit2->display(splitTotal);
}

// ---- opening and showing -------------------------------------------------------------------

QStringList PayScreen::returnPendingSplit() {
    const QString source = m_split.pendingSource();
    const QStringList returned = m_split.giveBack(m_context.session, pending());
    if (!returned.isEmpty()) {
        if (m_accounts && m_accounts->accountName() == source)
            m_accounts->selectAccount(source);
        if (onSplitGivenBack)
            onSplitGivenBack(source);
    }
    return returned;
}

void PayScreen::openFor(const QString& account) {
    // Split entries that no new account took over are not dropped: they go home first.
    returnPendingSplit();

    QStringList entries;
    QString totalText = Payment::resetText();
    if (m_accounts && m_accounts->accountName() == account) {
        entries = m_accounts->entries();
        totalText = m_accounts->totalText();
    } else {
        ConfigAccess cfg = m_context.session.config();
        entries = accounttotal::entries(cfg.ini(), account);
        cfg.commit();
        GuestAccounts::sortEntries(entries);
    }

    show();
    raise();
    activateWindow();
    m_account = account;
    JmenoHosta->setText(account);
    setAmounts(totalText, m_splitAmountText);
    m_split.open(entries);
    showLists();
    recount();
    FormShow();
    if (account == GuestAccounts::barAccount()) {
        ZaplacenoButClick();
        if (onBarSettled)
            onBarSettled();
    }
}

void PayScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void PayScreen::FormShow() {
    const Payment::ShowData data = m_payment.showData();
    const bool sales = m_context.session.has(Right::Sales);
    for (int k = 0; k < GiftButtons; ++k) {
        // A slot not in use stays grey and adds nothing, also for a user with Sales.
        look::setSlotCaption(darek[k], data.giftCaptions[k]);
        if (!sales)
            look::setActive(darek[k], false);
    }
    m_ticketNumber = data.ticketNumber;
    AccountNumber->setText(QString::number(m_ticketNumber));
    sleva->setEnabled(sales);
    for (QPushButton* button : procenta)
        look::setActive(button, sales);
    look::setActive(zlevnitbut, sales);
}

void PayScreen::recount() {
    const Payment::Amounts amounts = m_payment.recount(m_split.main(), m_split.split());
    setAmounts(amounts.totalText, amounts.splitTotalText);
    announce(amounts.announcements);
}

// ---- operator actions ------------------------------------------------------------------------

void PayScreen::ZaplacenoButClick() {
    const Payment::PayResult result =
        m_payment.pay(m_account, m_split.main(), m_split.isOn(), currentTime());
    switch (result.outcome) {
    case Payment::PayResult::Outcome::SplitInProgress:
        dialogs::message(this, Payment::splitRefusal());
        return;
    case Payment::PayResult::Outcome::NoClientSelected:
        MessageTable::show(this, QStringLiteral("NoClientSelected"));
        return;
    case Payment::PayResult::Outcome::Paid:
        break;
    }
    if (m_accounts)
        m_accounts->accountPaid();
    if (onPaid)
        onPaid();
    hide();
    m_context.showMainWindow();
    announce(result.announcements);
    // The lists go with the paid account, so a second ZAPLACENO cannot record it again.
    m_account = GuestAccounts::noAccount();
    JmenoHosta->setText(m_account);
    m_split.drop();
    showLists();
    setAmounts(Payment::resetText(), Payment::resetText());
}

void PayScreen::TiskUctenkyButClick() {
    if (m_split.isOn()) {
        m_context.announcer.mluv(Payment::splitRefusal());
        dialogs::message(this, Payment::splitRefusal());
        return;
    }
    if (!m_context.session.has(Right::AccountPrint)) {
        m_context.showProtectedNotice();
        return;
    }
    if (!m_receipt)
        return;
    m_receipt->openFor(ReceiptTicket{m_account, m_split.main(), m_ticketNumber, m_amountText});
    hide();
}

void PayScreen::OKButClick() {
    // The stored account is untouched; a split in progress was never stored and goes with
    // the lists.
    m_split.drop();
    showLists();
    hide();
    m_context.showMainWindow();
}

void PayScreen::darekClick(int k) {
    m_split.appendToMain(m_payment.giftEntry(k));
    showLists();
    recount();
}

void PayScreen::procentaClick(int percent) { sleva->setValue(percent); }

void PayScreen::slevaChange(int value) { slevalabel->setText(QString::number(value) + QLatin1Char('%')); }

void PayScreen::zlevnitbutClick() {
    look::setActive(zlevnitbut, false);
    dialogs::message(this, QStringLiteral("Funkce je ve vývoji. Použijte pevnou slevu (dárek) níže."));
}

// ---- splitting -------------------------------------------------------------------------------

bool PayScreen::refuseWithoutSeparate() {
    if (m_context.session.has(Right::AccountSeparate))
        return false;
    m_context.showProtectedNotice();
    return true;
}

void PayScreen::applyStep(const SplitTicket::Step& step) {
    announce(step.announcements);
    if (!step.message.isEmpty())
        dialogs::message(this, step.message);
    if (step.changed) {
        showLists();
        recount();
    }
}

void PayScreen::SRColorButton8Click() {
    if (refuseWithoutSeparate())
        return;
    applyStep(m_split.moveRight(selectedRow(Ucet)));
}

void PayScreen::SRColorButton10Click() {
    if (refuseWithoutSeparate())
        return;
    applyStep(m_split.moveLeft(selectedRow(ucet2)));
}

void PayScreen::SRColorButton9Click() {
    if (refuseWithoutSeparate())
        return;
    const SplitTicket::Step step = m_split.newTicket(m_context.session, m_account, pending());
    if (!step.changed)
        return;
    announce(step.announcements);
    showLists();
    setAmounts(m_amountText, Payment::resetText());
    if (onNewClientForSplit)
        onNewClientForSplit();
    hide();
}

// ---- repainting ------------------------------------------------------------------------------

void PayScreen::repaintAll() { update(); }

void PayScreen::Timer1Timer() { repaintAll(); }

void PayScreen::changeEvent(QEvent* event) {
    Screen::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        repaintAll();
}

void PayScreen::mousePressEvent(QMouseEvent* event) {
    Screen::mousePressEvent(event);
    repaintAll();
}
