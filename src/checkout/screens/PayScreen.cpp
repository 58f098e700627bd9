/*
 * Pay screen for one account. It shows the account's entries and the split ticket side by side
 * with their totals on LEDs, plus gift buttons, a discount slider and the pay, print and OK
 * buttons. Each action goes through the shared Checkout. Its changed signal runs refresh, which
 * refills both lists and the LEDs from it. Checkout calls that can fail are wrapped in guarded, so
 * a failed step shows its error and the screen stays usable. Session rights decide which gifts,
 * discounts and split moves are active; they are applied again on every login and every FormShow.
 */
#include "PayScreen.h"

#include "Announcer.h"
#include "Dialogs.h"
#include "Guard.h"
#include "ListChoice.h"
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

// The two arrays are read with the same index: entry i names the button and gives its percentage,
// so index 2 is "patnactproc" with 15.
constexpr const char* kPercentNames[] = {"petproc",    "desetproc",     "patnactproc",
                                         "dvacetproc", "dvacetpetproc", "tricetproc"};
constexpr int kPercents[] = {5, 10, 15, 20, 25, 30};

QPushButton* makeButton(QWidget* parent, const QString& name) {
    auto* button = new QPushButton(parent);
    look::setName(button, name);
    // Expanding width lets the buttons in a row share its full width.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

QLabel* makeCaption(QWidget* parent, const char* name) {
    auto* label = look::named(new QLabel(parent), name);
    label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    return label;
}

} // namespace

PayScreen::PayScreen(Context& context, Checkout& checkout, QWidget* parent)
    : Screen(context, "TForm3", parent), m_checkout(checkout) {
    auto* layout = new QVBoxLayout(this);

    // The account and the split ticket side by side, the move buttons between them.
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    JmenoHosta = look::named(new QLabel(this), "JmenoHosta");
    JmenoHosta->setTextFormat(Qt::PlainText); // the account's name as typed, never markup
    JmenoHosta->setStyleSheet(
        QStringLiteral("font-size: 26px; font-weight: bold; color: #0b5d0b;"));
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
    // A click on the ticket number runs FormShow, which reloads the number and the gift captions.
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
    // Gift slots are numbered from 1 and laid out seven to a row. Example: k=9 goes to row 1,
    // column 1.
    for (int k = 1; k <= GiftButtons; ++k) {
        QPushButton* button = makeButton(this, QStringLiteral("darek%1").arg(k));
        darek[k - 1] = button;
        gifts->addWidget(button, (k - 1) / giftColumns, (k - 1) % giftColumns);
        // k is captured by value, so each button passes its own slot number.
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
        // The percentage is copied into the lambda, so the loop variable does not have to outlive
        // the constructor.
        connect(button, &QPushButton::clicked, this, [this, percent] { procentaClick(percent); });
    }
    sleva = look::named(new QSlider(Qt::Horizontal, this), "sleva");
    // The 0 to 100 range matches the percent label; a percentage button only moves the slider, and
    // valueChanged updates the label.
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

    // The timer repaints the whole window at every interval, whether or not anything changed.
    Timer1.setInterval(RepaintIntervalMs);
    connect(&Timer1, &QTimer::timeout, this, &PayScreen::Timer1Timer);
    Timer1.start();

    // Every change reported by Checkout refills the screen, including changes started elsewhere.
    connect(&m_checkout, &Checkout::changed, this, &PayScreen::refresh);
    // Rights follow the user at once, also while the screen is open.
    connect(&m_context.session, &Session::loggedIn, this, &PayScreen::applyRights);

    // Until the first FormShow, the name, the ticket number and the LEDs show the member values
    // held at construction.
    JmenoHosta->setText(m_checkout.account());
    AccountNumber->setText(QString::number(m_ticketNumber));
    setAmounts(m_amountText, m_splitAmountText);
    applyRights();
    // Called directly because setting up the slider emits no valueChanged, and the label would
    // otherwise stay empty.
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
    // The receipt screen's Back shows this screen again; TiskUctenkyButClick hides it after
    // opening the receipt.
    m_receipt = receipt;
    if (m_receipt) {
        m_receipt->onBack = [this] {
            show();
            raise();
            activateWindow();
        };
    }
}

QDateTime PayScreen::currentTime() const {
    // The now hook lets the payment time be supplied; without it the system clock is used.
    return now ? now() : QDateTime::currentDateTime();
}

void PayScreen::announce(const QStringList& texts) {
    for (const QString& text : texts)
        m_context.announcer.mluv(text);
}

void PayScreen::refresh() {
    JmenoHosta->setText(m_checkout.account());
    // The lists are refilled outside guarded; if computing the amounts fails, the lists are still
    // new while the LEDs keep their previous texts.
    Ucet->clear();
    Ucet->addItems(m_checkout.mainList());
    ucet2->clear();
    ucet2->addItems(m_checkout.splitList());
    guarded(this, [this] {
        const Checkout::Amounts amounts = m_checkout.amounts();
        setAmounts(amounts.totalText, amounts.splitTotalText);
    });
}

void PayScreen::setAmounts(const QString& total, const QString& splitTotal) {
    // The texts are kept so a later call can reset one LED and leave the other as it was, as
    // SRColorButton9Click does.
    m_amountText = total;
    m_splitAmountText = splitTotal;
    look::showOnLed(LEDUhradit, total);
    look::showOnLed(LEDUhradit2, splitTotal);
}

// ---- opening and showing -------------------------------------------------------------------

void PayScreen::openFor(const QString& account) {
    // When the window was hidden, show() raises a non-spontaneous show event whose FormShow still
    // sees the previous account; the FormShow after open and recount loads the new one.
    show();
    raise();
    activateWindow();
    m_checkout.open(account);
    recount();
    FormShow();
    // The bar account is settled at once: it is paid, and onBarSettled runs once the pay step has
    // returned.
    if (account == AccountBook::barAccount()) {
        ZaplacenoButClick();
        if (onBarSettled)
            onBarSettled();
    }
}

void PayScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Only shows started by the program reload the captions; a show from the window system, such
    // as restoring a minimized window, does not.
    if (!event->spontaneous())
        FormShow();
}

void PayScreen::FormShow() {
    Checkout::ShowData data;
    // When showData fails, the gift captions, the ticket number and the rights stay as they were.
    if (!guarded(this, [&] { data = m_checkout.showData(); }))
        return;
    for (int k = 0; k < GiftButtons; ++k)
        look::setSlotCaption(darek[k], data.giftCaptions[k]);
    m_ticketNumber = data.ticketNumber;
    AccountNumber->setText(QString::number(m_ticketNumber));
    applyRights();
}

void PayScreen::applyRights() {
    // Without Sales every gift, percentage and discount control is inactive.
    const bool sales = m_context.session.has(Right::Sales);
    // A slot not in use stays grey and adds nothing, also for a user with Sales.
    for (QPushButton* gift : darek)
        look::setActive(gift, sales && gift->text() != AccountBook::noAccount());
    sleva->setEnabled(sales);
    for (QPushButton* button : procenta)
        look::setActive(button, sales);
    look::setActive(zlevnitbut, sales);
}

void PayScreen::recount() {
    // The amounts are computed twice, once in refresh for the LEDs and again here for the spoken
    // announcements.
    refresh();
    guarded(this, [this] { announce(m_checkout.amounts().announcements); });
}

// ---- operator actions ------------------------------------------------------------------------

void PayScreen::ZaplacenoButClick() {
    std::optional<AccountBook::Result> result;
    // A failed pay can leave the files partly written, so refresh shows what they hold now.
    if (!guarded(this, [&] { result = m_checkout.pay(currentTime()); })) {
        refresh(); // what the files hold after the failed step
        return;
    }
    // No result means Checkout refused to pay while a split is in progress.
    if (!result) {
        dialogs::message(this, Checkout::splitRefusal());
        return;
    }
    // With no client selected the message table is shown and the screen stays open.
    if (result->outcome == AccountBook::Outcome::NoClientSelected) {
        MessageTable::show(this, result->message);
        return;
    }
    hide();
    m_context.showMainWindow();
    announce(result->announcements);
    // After a successful payment both LEDs show the reset text instead of the paid amounts.
    setAmounts(AccountBook::resetText(), AccountBook::resetText());
}

void PayScreen::TiskUctenkyButClick() {
    // Printing is refused while a split is on, both spoken and in a box, before rights are even
    // checked.
    if (m_checkout.isSplitOn()) {
        m_context.announcer.mluv(Checkout::splitRefusal());
        dialogs::message(this, Checkout::splitRefusal());
        return;
    }
    if (!m_context.session.has(Right::AccountPrint)) {
        m_context.showProtectedNotice();
        return;
    }
    if (!m_receipt)
        return;
    // The receipt asks for the account at every build: it prints what is stored then.
    m_receipt->openFor([this] {
        // The amount is filled after the ticket is built, from the same stored account the entries
        // were read from.
        ReceiptTicket ticket{m_checkout.account(), m_checkout.mainList(), m_ticketNumber, {}};
        ticket.amountText = m_checkout.amounts().totalText;
        return ticket;
    });
    hide();
}

void PayScreen::OKButClick() {
    // The stored account is untouched; gifts and a split in progress were never stored and
    // go with the lists.
    m_checkout.drop();
    hide();
    m_context.showMainWindow();
}

void PayScreen::darekClick(int k) {
    // The screen is recounted only when adding the gift succeeded.
    if (guarded(this, [&] { m_checkout.addGift(k); }))
        recount();
}

void PayScreen::procentaClick(int percent) {
    sleva->setValue(percent);
}

void PayScreen::slevaChange(int value) {
    slevalabel->setText(QString::number(value) + QLatin1Char('%'));
}

void PayScreen::zlevnitbutClick() {
    look::setActive(zlevnitbut, false);
    dialogs::message(this,
                     QStringLiteral("Funkce je ve vývoji. Použijte pevnou slevu (dárek) níže."));
}

// ---- splitting -------------------------------------------------------------------------------

bool PayScreen::refuseWithoutSeparate() {
    // Returns true when the action is refused, after the protected notice has been shown.
    if (m_context.session.has(Right::AccountSeparate))
        return false;
    m_context.showProtectedNotice();
    return true;
}

void PayScreen::applyStep(const Checkout::Step& step) {
    // The texts come first, then the message box, which blocks until closed; the lists are
    // recounted only when the step changed something.
    announce(step.announcements);
    if (!step.message.isEmpty())
        dialogs::message(this, step.message);
    if (step.changed)
        recount();
}

void PayScreen::SRColorButton8Click() {
    if (refuseWithoutSeparate())
        return;
    // The selected row of the account's list is handed over as the index to move.
    applyStep(m_checkout.moveRight(ui::selectedRow(Ucet)));
}

void PayScreen::SRColorButton10Click() {
    if (refuseWithoutSeparate())
        return;
    applyStep(m_checkout.moveLeft(ui::selectedRow(ucet2)));
}

void PayScreen::SRColorButton9Click() {
    if (refuseWithoutSeparate())
        return;
    const Checkout::Step step = m_checkout.newTicket();
    // With an empty split ticket nothing happens: no announcement and no screen change.
    if (!step.changed)
        return;
    announce(step.announcements);
    // Only the split LED is reset; the account LED keeps its last text, because nothing here
    // recounts.
    setAmounts(m_amountText, AccountBook::resetText());
    if (onNewClientForSplit)
        onNewClientForSplit();
    hide();
}

// ---- repainting ------------------------------------------------------------------------------

void PayScreen::repaintAll() {
    // update only schedules a repaint; several requests close together can be merged into one.
    update();
}

void PayScreen::Timer1Timer() {
    repaintAll();
}

void PayScreen::changeEvent(QEvent* event) {
    Screen::changeEvent(event);
    // The window is repainted when it becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        repaintAll();
}

void PayScreen::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first, then the window is repainted after each mouse press.
    Screen::mousePressEvent(event);
    repaintAll();
}
