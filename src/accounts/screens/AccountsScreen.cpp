/*
 * The customer-accounts screen lays out three columns: guest and table buttons, the current
 * account (entries, total LED, barcode field, action buttons), and the offer of category and goods
 * buttons with paging. Clicks go to the AccountBook for account changes and to the catalog browser
 * m_catalog for the offer, each call wrapped in guarded, and the screen continues only when
 * guarded reports success. The book's answers come back as AccountBook::Result, which report turns
 * into speech, a payment dialog and a message-table entry, while the book's currentChanged signal
 * redraws the account column. Leaving the screen runs optional callbacks set by the owner, and a
 * timer keeps the clock, the date and the barcode focus current while the window is active.
 */
#include "AccountsScreen.h"

#include "Announcer.h"
#include "DateTimeText.h"
#include "Dialogs.h"
#include "Guard.h"
#include "ListChoice.h"
#include "Look.h"
#include "MessageTable.h"
#include "Session.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Object names of category buttons 1 to 10, indexed by k - 1; buildOffer reads
// CatalogBrowser::CategoryButtons entries from it, so it must hold at least that many.
constexpr const char* kCategoryButtonNames[] = {"KatIBut",  "KatIIBut", "KatIIIBut", "KatIVBut",
                                                "KatVBut",  "KatVIBut", "KatVIIBut", "KatVIIIBut",
                                                "KatIXBut", "KatXBut"};

// A touch button whose caption wraps onto more lines instead of being cut off ("Plzeň 12°
// 0,5 l (94)" on a narrow goods button). The caption stays the button's text.
class WrapButton : public QPushButton {
public:
    using QPushButton::QPushButton;

    // Fixed small hints let the grid and the Expanding size policy decide the size, not the length
    // of the caption.
    QSize sizeHint() const override { return {60, 48}; }
    QSize minimumSizeHint() const override { return {40, 48}; }

protected:
    // The style draws the frame with an empty caption, and the caption is then drawn by hand with
    // word wrap inside a 4 px by 2 px margin. Its colour is taken from the Disabled palette group
    // when the button is disabled.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.setPen(option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                            QPalette::ButtonText));
        painter.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap,
                         caption);
    }
};

QPushButton* makeButton(QWidget* parent, const QString& name) {
    auto* button = new WrapButton(parent);
    look::setName(button, name);
    // Buttons never take focus, so a click does not pull focus away from the barcode field.
    button->setFocusPolicy(Qt::NoFocus); // the barcode field keeps the focus
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

QLabel* makeBigLabel(QWidget* parent, const char* name, int pixelSize) {
    auto* label = look::named(new QLabel(parent), name);
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: bold;").arg(pixelSize));
    label->setTextFormat(Qt::PlainText); // names as typed, never markup
    return label;
}

} // namespace

// The columns get stretch 3, 3 and 5, so the offer takes the widest share. m_staffName starts from
// the session's current user, and showAccount runs once here so the account column is filled
// before any currentChanged arrives.
AccountsScreen::AccountsScreen(Context& context, AccountBook& book, QWidget* parent)
    : Screen(context, "TForm2", parent, Qt::Window | Qt::WindowStaysOnTopHint), m_book(book),
      m_catalog(context.session), m_staffName(context.session.currentUser()) {
    auto* layout = new QHBoxLayout(this);
    auto* guests = new QWidget(this);
    auto* account = new QWidget(this);
    auto* offer = new QWidget(this);
    buildGuests(guests);
    buildAccount(account);
    buildOffer(offer);
    layout->addWidget(guests, 3);
    layout->addWidget(account, 3);
    layout->addWidget(offer, 5);

    // The timer is only configured here; changeEvent starts it when the window becomes active.
    m_timer.setInterval(TimerIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AccountsScreen::Timer1Timer);
    // The staff label follows every login; an empty user name shows the translatable "Obsluha".
    connect(&m_context.session, &Session::loggedIn, this, [this](const QString& user) {
        m_staffName = user;
        Personal->setText(m_staffName.isEmpty() ? tr("Obsluha") : m_staffName);
    });

    connect(&m_book, &AccountBook::currentChanged, this, &AccountsScreen::showAccount);

    showAccount();
    setWindowState(Qt::WindowMaximized);
    retranslate();
}

void AccountsScreen::buildGuests(QWidget* area) {
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    hostsLabel = look::named(new QLabel(area), "hostsLabel");
    column->addWidget(hostsLabel);
    auto* grid = new QGridLayout;
    constexpr int columns = 4;
    // Buttons are numbered from 1 and placed four to a row: button 6 lands in row 1, column 1. n
    // is captured by value, so each button reports its own number.
    for (int n = 1; n <= GuestButtons; ++n) {
        QPushButton* button = makeButton(area, QStringLiteral("host%1").arg(n));
        hosts[n - 1] = button;
        grid->addWidget(button, (n - 1) / columns, (n - 1) % columns);
        connect(button, &QPushButton::clicked, this, [this, n] { hostClick(n); });
    }
    // The bar counter's own account is always there.
    look::setSlotCaption(hosts[GuestButtons - 1], AccountBook::barAccount());
    for (int n = 1; n < GuestButtons; ++n)
        look::setSlotCaption(hosts[n - 1], AccountBook::noAccount());
    column->addLayout(grid, 1);
}

void AccountsScreen::buildAccount(QWidget* area) {
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);

    Personal = makeBigLabel(area, "Personal", 18);
    JmenoHosta = look::named(new ClickableLabel(area), "JmenoHosta");
    JmenoHosta->setTextFormat(Qt::PlainText); // the account's name as typed, never markup
    JmenoHosta->setStyleSheet(
        QStringLiteral("font-size: 26px; font-weight: bold; color: #0b5d0b;"));
    JmenoHosta->setCursor(Qt::PointingHandCursor);
    // Clicking the account name reloads that account from the book; the date label below is wired
    // to the same handler.
    connect(JmenoHosta, &ClickableLabel::clicked, this, &AccountsScreen::JmenoHostaClick);

    Ucet = look::named(new QListWidget(area), "Ucet");
    Ucet->setSelectionMode(QAbstractItemView::SingleSelection);
    // The entry list takes no focus, so typing and scanning keep going to the barcode field.
    Ucet->setFocusPolicy(Qt::NoFocus);
    LEDUhrada = look::makeLed(12, area, "LEDUhrada");

    barcode = look::named(new QLineEdit(area), "barcode");
    connect(barcode, &QLineEdit::returnPressed, this, &AccountsScreen::barcodeKeyPress);

    NovyUcetBut = makeButton(area, QStringLiteral("NovyUcetBut"));
    vybratbut = makeButton(area, QStringLiteral("vybratbut"));
    OdebratBut = makeButton(area, QStringLiteral("OdebratBut"));
    zaplatitbut = makeButton(area, QStringLiteral("zaplatitbut"));
    zaplatitbut->setStyleSheet(QStringLiteral("font-size: 24px;"));
    SRColorButton1 = makeButton(area, QStringLiteral("SRColorButton1"));
    VybratBarmana = makeButton(area, QStringLiteral("VybratBarmana"));
    OKBut = makeButton(area, QStringLiteral("OKBut"));
    connect(NovyUcetBut, &QPushButton::clicked, this, &AccountsScreen::NovyUcetButClick);
    connect(vybratbut, &QPushButton::clicked, this, &AccountsScreen::vybratbutClick);
    connect(OdebratBut, &QPushButton::clicked, this, &AccountsScreen::OdebratButClick);
    connect(zaplatitbut, &QPushButton::clicked, this, &AccountsScreen::zaplatitbutClick);
    connect(SRColorButton1, &QPushButton::clicked, this, &AccountsScreen::SRColorButton1Click);
    connect(VybratBarmana, &QPushButton::clicked, this, &AccountsScreen::VybratBarmanaClick);
    connect(OKBut, &QPushButton::clicked, this, &AccountsScreen::OKButClick);

    cas = makeBigLabel(area, "cas", 20);
    datum = look::named(new ClickableLabel(area), "datum");
    datum->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    connect(datum, &ClickableLabel::clicked, this, &AccountsScreen::JmenoHostaClick);
    zamekbut = new LockPicture(area);
    // A double-click on the lock picture asks the context to lock the application with this screen
    // as the one locked.
    connect(zamekbut, &LockPicture::doubleClicked, this, [this] { m_context.lock(this); });
    Image5 = look::named(new ClickableLabel(area), "Image5");
    Image5->setText(QStringLiteral("?"));
    Image5->setAlignment(Qt::AlignCenter);
    Image5->setMinimumSize(44, 44);
    Image5->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: bold; color: #0b5d0b; "
                                         "border: 2px solid #0b5d0b; border-radius: 22px;"));
    // A double-click on "?" opens tips page 1.
    connect(Image5, &ClickableLabel::doubleClicked, this, [this] { m_context.showTips(1); });

    column->addWidget(Personal);
    column->addWidget(JmenoHosta);
    column->addWidget(Ucet, 1);
    column->addWidget(LEDUhrada);
    column->addWidget(barcode);
    auto* buttons = new QGridLayout;
    buttons->addWidget(NovyUcetBut, 0, 0);
    buttons->addWidget(vybratbut, 0, 1);
    buttons->addWidget(OdebratBut, 1, 0);
    buttons->addWidget(SRColorButton1, 1, 1);
    buttons->addWidget(zaplatitbut, 2, 0, 1, 2);
    buttons->addWidget(VybratBarmana, 3, 0);
    buttons->addWidget(OKBut, 3, 1);
    column->addLayout(buttons);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cas);
    bottom->addWidget(datum);
    bottom->addStretch(1);
    bottom->addWidget(Image5);
    bottom->addWidget(zamekbut);
    column->addLayout(bottom);
}

void AccountsScreen::buildOffer(QWidget* area) {
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    offerLabel = look::named(new QLabel(area), "offerLabel");
    offerLabel->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    column->addWidget(offerLabel);

    auto* categories = new QGridLayout;
    // Category buttons sit five to a row, numbered from 1, each starting with the browser's
    // default caption for its number.
    for (int k = 1; k <= CatalogBrowser::CategoryButtons; ++k) {
        QPushButton* button = makeButton(area, QLatin1String(kCategoryButtonNames[k - 1]));
        button->setText(CatalogBrowser::defaultCaption(k));
        categoryButtons[k - 1] = button;
        categories->addWidget(button, (k - 1) / 5, (k - 1) % 5);
        connect(button, &QPushButton::clicked, this, [this, k] { KatButClick(k); });
    }
    column->addLayout(categories, 2);

    auto* categoryPaging = new QHBoxLayout;
    katleft = makeButton(area, QStringLiteral("katleft"));
    katright = makeButton(area, QStringLiteral("katright"));
    katleft->setText(QStringLiteral("<"));
    katright->setText(QStringLiteral(">"));
    katlabel = makeBigLabel(area, "katlabel", 18);
    katlabel->setAlignment(Qt::AlignCenter);
    katlabel->setText(QStringLiteral("0"));
    for (QPushButton* paging : {katleft, katright}) {
        paging->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        paging->setMinimumWidth(110);
    }
    // Paging starts at the first page: left is inactive and right active. Later showCategories and
    // showGoods update only the left button.
    look::setActive(katleft, false);
    look::setActive(katright, true);
    connect(katleft, &QPushButton::clicked, this, &AccountsScreen::katleftClick);
    connect(katright, &QPushButton::clicked, this, &AccountsScreen::katrightClick);
    categoryPaging->addWidget(katleft);
    categoryPaging->addStretch(1);
    categoryPaging->addWidget(katlabel);
    categoryPaging->addStretch(1);
    categoryPaging->addWidget(katright);
    column->addLayout(categoryPaging);

    auto* goods = new QGridLayout;
    constexpr int columns = 5;
    // Goods buttons sit five to a row and read "--" until a page is shown.
    for (int p = 1; p <= CatalogBrowser::GoodsButtons; ++p) {
        QPushButton* button = makeButton(area, QStringLiteral("Preset%1").arg(p));
        look::setSlotCaption(button, QStringLiteral("--"));
        presets[p - 1] = button;
        goods->addWidget(button, (p - 1) / columns, (p - 1) % columns);
        connect(button, &QPushButton::clicked, this, [this, p] { PresetClick(p); });
    }
    column->addLayout(goods, 6);

    auto* goodsPaging = new QHBoxLayout;
    zbozileft = makeButton(area, QStringLiteral("zbozileft"));
    zboziright = makeButton(area, QStringLiteral("zboziright"));
    zbozileft->setText(QStringLiteral("<"));
    zboziright->setText(QStringLiteral(">"));
    zbozilabel = makeBigLabel(area, "zbozilabel", 18);
    zbozislash = makeBigLabel(area, "zbozislash", 18);
    zbozicelkemlabel = makeBigLabel(area, "zbozicelkemlabel", 18);
    zbozilabel->setText(QStringLiteral("0"));
    zbozislash->setText(QStringLiteral("/"));
    zbozicelkemlabel->setText(QStringLiteral("0"));
    for (QPushButton* paging : {zbozileft, zboziright}) {
        paging->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        paging->setMinimumWidth(110);
    }
    look::setActive(zbozileft, false);
    look::setActive(zboziright, true);
    connect(zbozileft, &QPushButton::clicked, this, &AccountsScreen::zbozileftClick);
    connect(zboziright, &QPushButton::clicked, this, &AccountsScreen::zbozirightClick);
    goodsPaging->addWidget(zbozileft);
    goodsPaging->addStretch(1);
    goodsPaging->addWidget(zbozilabel);
    goodsPaging->addWidget(zbozislash);
    goodsPaging->addWidget(zbozicelkemlabel);
    goodsPaging->addStretch(1);
    goodsPaging->addWidget(zboziright);
    column->addLayout(goodsPaging);
}

// All fixed texts go through tr. The staff label repeats the fallback used after login, so a
// retranslation keeps the user's name.
void AccountsScreen::retranslate() {
    setWindowTitle(tr("Zákaznické Účty - Orvana ") + QLatin1String(Session::Version));
    offerLabel->setText(tr("Nápojový / Jídelní lístek:"));
    hostsLabel->setText(tr("Hosté a stoly:"));
    Personal->setText(m_staffName.isEmpty() ? tr("Obsluha") : m_staffName);
    NovyUcetBut->setText(tr("Nový účet"));
    vybratbut->setText(tr("Vybrat"));
    zaplatitbut->setText(tr("ZAPLATIT"));
    OKBut->setText(tr("OK"));
    OdebratBut->setText(tr("Odebrat z účtu"));
    VybratBarmana->setText(tr("Barman"));
    SRColorButton1->setText(tr("Časování stolu / hosta"));
    barcode->setPlaceholderText(tr("Čárový kód"));
    Image5->setToolTip(tr("Tipy"));
}

// ---- showing ----------------------------------------------------------------------------------

void AccountsScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Only shows that the program triggers reload the captions and the offer; a spontaneous show
    // from the window system leaves them as they were.
    if (!event->spontaneous())
        showStep();
}

void AccountsScreen::showStep() {
    // The book's captions are indexed from 0 for buttons 1 to HostButtons, so the list must hold
    // at least that many. The bar caption is set afterwards, so it stands even when the loaded
    // captions reach the last button.
    guarded(this, [this] {
        const CatalogBrowser::View view = m_catalog.showStep();
        const QStringList hostCaptions = m_book.hostCaptions();
        for (int n = 1; n <= AccountBook::HostButtons; ++n)
            look::setSlotCaption(hosts[n - 1], hostCaptions[n - 1]);
        look::setSlotCaption(hosts[GuestButtons - 1], AccountBook::barAccount());
        showCategories(view.categories);
        showGoods(view.goods);
    });
}

void AccountsScreen::changeEvent(QEvent* event) {
    // On activation the clock is set at once instead of after the first interval, and focus
    // returns to the barcode field. On deactivation the timer stops, so it does not keep
    // refreshing the clock and the focus while another window is active.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            Timer1Timer();
            m_timer.start();
        } else {
            m_timer.stop();
        }
    }
    Screen::changeEvent(event);
}

void AccountsScreen::showCategories(const CategoryPage& page) {
    // The label shows the page offset and the left arrow is active only when the page can move
    // left; the right arrow keeps its state.
    katlabel->setText(QString::number(page.offset));
    look::setActive(katleft, page.canPageLeft());
    for (int k = 0; k < CatalogBrowser::CategoryButtons; ++k)
        look::setSlotCaption(categoryButtons[k], page.captions[k]);
}

void AccountsScreen::showGoods(const GoodsPage& page) {
    // Shows the goods page offset over the total slot count. Captions and active state are taken
    // per button from the page.
    zbozilabel->setText(QString::number(page.offset));
    zbozicelkemlabel->setText(QString::number(page.slotCount));
    look::setActive(zbozileft, page.canPageLeft());
    for (int p = 0; p < CatalogBrowser::GoodsButtons; ++p) {
        presets[p]->setText(page.buttons[p].caption);
        look::setActive(presets[p], page.buttons[p].active);
    }
}

void AccountsScreen::showAccount() {
    // The list is rebuilt from scratch in the book's order, and the total goes to the LED as the
    // book's text.
    JmenoHosta->setText(m_book.accountName());
    Ucet->clear();
    Ucet->addItems(m_book.entries());
    look::showOnLed(LEDUhrada, m_book.totalText());
}

void AccountsScreen::announce(const QStringList& texts) {
    for (const QString& text : texts)
        m_context.announcer.mluv(text);
}

void AccountsScreen::report(const AccountBook::Result& result) {
    // Speech comes first, then the payment dialog, then the message-table entry; each one appears
    // only when its field is non-empty.
    announce(result.announcements);
    if (!result.finishedPayment.isEmpty())
        dialogs::message(this, AccountBook::paymentFinishedMessage(result.finishedPayment));
    if (!result.message.isEmpty())
        MessageTable::show(this, result.message);
}

void AccountsScreen::setClockText(const QString& text) {
    cas->setText(text);
}

void AccountsScreen::setDateText(const QString& text) {
    datum->setText(text);
}

void AccountsScreen::Timer1Timer() {
    // Each tick also returns the focus to the barcode field, so a scan after touching another
    // control still reaches it.
    barcode->setFocus();
    setClockText(datetext::time(QTime::currentTime()));
    setDateText(datetext::date(QDate::currentDate()));
}

// ---- the offer -------------------------------------------------------------------------------

void AccountsScreen::selectCategory(int k) {
    // Selecting a category changes only the goods page; the category page stays as it is.
    guarded(this, [&] { showGoods(m_catalog.selectCategory(k)); });
}

void AccountsScreen::KatButClick(int k) {
    selectCategory(k);
}

void AccountsScreen::katleftClick() {
    guarded(this, [this] {
        // Paging categories returns both pages, because the goods shown depend on the category
        // page.
        const CatalogBrowser::View view = m_catalog.pageCategories(-1);
        showCategories(view.categories);
        showGoods(view.goods);
    });
}

void AccountsScreen::katrightClick() {
    guarded(this, [this] {
        const CatalogBrowser::View view = m_catalog.pageCategories(+1);
        showCategories(view.categories);
        showGoods(view.goods);
    });
}

void AccountsScreen::zbozileftClick() {
    guarded(this, [this] { showGoods(m_catalog.pageGoods(-1)); });
}

void AccountsScreen::zbozirightClick() {
    guarded(this, [this] { showGoods(m_catalog.pageGoods(+1)); });
}

void AccountsScreen::PresetClick(int p) {
    // An empty code means the slot holds no item, and the click does nothing.
    const QString code = m_catalog.codeAt(p);
    if (code.isEmpty())
        return;
    AccountBook::Result result;
    if (!guarded(this, [&] { result = m_book.addItem(code); }))
        return;
    report(result);
    // Without a selected client the refusal is reported, and there is no kitchen ticket and no
    // goods reload.
    if (result.outcome == AccountBook::Outcome::NoClientSelected)
        return;
    // A kitchen ticket is requested only when the book asks for one and the owner set the
    // callback.
    if (result.kitchenTicket && onKitchenTicket)
        onKitchenTicket(code);
    // The goods page is reloaded after the add so the buttons reflect the change.
    guarded(this, [this] { showGoods(m_catalog.reload()); });
}

// ---- the account -----------------------------------------------------------------------------

void AccountsScreen::hostClick(int n) {
    // The button's current caption is the account name passed to the book.
    openAccount(hosts[n - 1]->text());
}

void AccountsScreen::openAccount(const QString& name) {
    AccountBook::Result result;
    if (!guarded(this, [&] { result = m_book.openAccount(name); }))
        return;
    showOpened(result);
}

void AccountsScreen::showOpened(const AccountBook::Result& result) {
    // The screen is shown, raised and activated before reporting, so dialogs and messages open
    // over it.
    show();
    raise();
    activateWindow();
    report(result);
}

void AccountsScreen::selectAccount(const QString& name) {
    AccountBook::Result result;
    if (guarded(this, [&] { result = m_book.selectAccount(name); }))
        report(result);
}

void AccountsScreen::JmenoHostaClick() {
    selectAccount(m_book.accountName());
}

void AccountsScreen::barcodeKeyPress() {
    // Surrounding blanks from a typed code or a scanner are dropped before the book sees the code.
    const QString code = barcode->text().trimmed();
    // The field is emptied also after a refusal, so the next scan does not run into this one.
    barcode->clear();
    AccountBook::Result result;
    if (!guarded(this, [&] { result = m_book.scanBarcode(code); }))
        return;
    // An ignored code is dropped silently, with no speech and no message.
    if (result.outcome == AccountBook::Outcome::Ignored)
        return;
    report(result);
    if (result.outcome == AccountBook::Outcome::Done) {
        // After a scan is added, goods button 1 shows the scanned item. The browser is told as
        // well, so its state matches the button.
        m_catalog.showOnFirstButton(code, result.firstButtonCaption);
        look::setSlotCaption(presets[0], result.firstButtonCaption);
        if (result.kitchenTicket && onKitchenTicket)
            onKitchenTicket(code);
    }
}

void AccountsScreen::OdebratButClick() {
    // Without the AccountDelete right the screen hides and the protected-area notice is shown
    // instead.
    if (!m_context.session.has(Right::AccountDelete)) {
        hide();
        m_context.showProtectedNotice();
        return;
    }
    // The selected list text is the entry's code. Nothing happens with no selection or no account
    // selected.
    const QString code = ui::selectedText(Ucet);
    if (code.isEmpty() || !m_book.hasAccount())
        return;
    AccountBook::Result result;
    if (!guarded(this, [&] { result = m_book.removeEntry(code); }))
        return;
    report(result);
    // After a removal the goods page goes back to category 1.
    selectCategory(1);
}

// ---- leaving the screen ----------------------------------------------------------------------

void AccountsScreen::zaplatitbutClick() {
    // Without a pay callback the button does nothing and the screen stays.
    if (!onPay)
        return;
    hide();
    // The screen hides before the callback, which receives the current account name, "--"
    // included.
    onPay(m_book.accountName());
}

void AccountsScreen::vybratbutClick() {
    bool open = false;
    // When the check of open accounts fails, the handler stops with nothing spoken.
    if (!guarded(this, [&] { open = m_book.hasOpenAccounts(); }))
        return;
    if (open) {
        if (onOpenClients) {
            hide();
            onOpenClients();
        }
        // The prompt is spoken even when no callback is set, in which case the screen stays
        // visible.
        m_context.announcer.mluv(QStringLiteral("Vyberte hosta prosím."));
    } else {
        // With no open account there is both speech and a dialog, and the screen stays.
        m_context.announcer.mluv(QStringLiteral("Momentálně neexistuje žádný otevřený účet."));
        dialogs::message(this, QStringLiteral("Není zde aktuálně žádný zákaznický účet."));
    }
}

void AccountsScreen::NovyUcetButClick() {
    if (!onNewClient)
        return;
    hide();
    onNewClient();
}

void AccountsScreen::OKButClick() {
    // The main window is shown before this screen hides, so one of the two is always visible.
    m_context.showMainWindow();
    hide();
}

void AccountsScreen::VybratBarmanaClick() {
    // The screen hides in either case; without a barman callback the login screen opens.
    hide();
    if (onBarman)
        onBarman();
    else
        m_context.openLogin();
}

void AccountsScreen::SRColorButton1Click() {
    // Timing keeps this screen visible and passes the current account name, "--" when none is
    // selected.
    if (onTiming)
        onTiming(m_book.accountName());
}
