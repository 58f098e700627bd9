/*
 * Builds the always-on-top kitchen ticket window and keeps its one ticket. PrintBon adds each unit
 * to m_orders and either rebuilds bonek's text from them or, when the operator has edited that
 * text, appends one line. The print and send buttons set m_done only when they succeed. Closing
 * the window, by the button or otherwise, asks before dropping a ticket that is not done, then
 * empties m_orders. m_generated holds the last text built from the orders, so an edit shows as a
 * difference from it.
 */
#include "KitchenTicketWindow.h"

#include "Dialogs.h"
#include "Guard.h"
#include "KitchenTicket.h"
#include "Look.h"
#include "Printer.h"
#include "Session.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

KitchenTicketWindow::KitchenTicketWindow(Context& context, TextPrinter& printer, QWidget* parent)
    : Screen(context, "TForm23", parent, Qt::Window | Qt::WindowStaysOnTopHint),
      m_printer(printer) {
    auto* layout = new QVBoxLayout(this);

    infoBox = new QGroupBox(this);
    auto* info = new QGridLayout(infoBox);
    productkodLabel = new QLabel(infoBox);
    productkod = look::named(new QLabel(infoBox), "productkod");
    guestnameLabel = new QLabel(infoBox);
    guestname = look::named(new QLabel(infoBox), "guestname");
    // The code and the account's name as typed, never markup.
    productkod->setTextFormat(Qt::PlainText);
    guestname->setTextFormat(Qt::PlainText);
    for (QLabel* value : {productkod, guestname})
        value->setStyleSheet(QStringLiteral("font-weight: bold;"));
    info->addWidget(productkodLabel, 0, 0);
    info->addWidget(productkod, 0, 1);
    info->addWidget(guestnameLabel, 1, 0);
    info->addWidget(guestname, 1, 1);
    info->setColumnStretch(1, 1);
    layout->addWidget(infoBox);

    bonek = look::named(new QPlainTextEdit(this), "bonek");
    bonek->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    bonek->setLineWrapMode(QPlainTextEdit::NoWrap);
    bonek->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bonek->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bonek->setMinimumSize(380, 240);
    layout->addWidget(bonek, 1);

    auto* buttons = new QHBoxLayout;
    TiskBut = look::named(new QPushButton(this), "TiskBut");
    OdeslatBut = look::named(new QPushButton(this), "OdeslatBut");
    ZavritBut = look::named(new QPushButton(this), "ZavritBut");
    for (QPushButton* b : {TiskBut, OdeslatBut, ZavritBut}) {
        b->setMinimumWidth(120);
        look::setActive(b, true);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(TiskBut, &QPushButton::clicked, this, &KitchenTicketWindow::TiskButClick);
    connect(OdeslatBut, &QPushButton::clicked, this, &KitchenTicketWindow::OdeslatButClick);
    connect(ZavritBut, &QPushButton::clicked, this, &KitchenTicketWindow::ZavritButClick);

    retranslate();
}

void KitchenTicketWindow::retranslate() {
    setWindowTitle(tr("Tisk BONU pro kuchyň"));
    infoBox->setTitle(tr(" Základní informace o zboží: "));
    productkodLabel->setText(tr("Produktový kód:"));
    guestnameLabel->setText(tr("Host:"));
    TiskBut->setText(tr("Tisk!"));
    OdeslatBut->setText(tr("Odeslat"));
    ZavritBut->setText(tr("Zavřít"));
}

void KitchenTicketWindow::PrintBon(const QString& code, const QString& account) {
    QString name;
    // If the item name cannot be read, guarded has already reported it and the ticket stays as it
    // was.
    if (!guarded(this, [&] { name = kitchenticket::itemName(m_context.session, code); }))
        return;
    // A finished ticket (printed or sent) or an empty one is discarded here, so the unit starts a
    // new ticket rather than joining one already handed over.
    if (!hasUnprintedTicket()) {
        m_orders.clear();
        m_done = false;
        m_generated.clear();
        bonek->clear();
    }
    // This is measured before anything changes. On a new ticket bonek and m_generated are both
    // empty, so it is false. Typing anything into bonek makes it true until the ticket ends.
    const bool edited = bonek->toPlainText() != m_generated;
    // The order list gets the unit even when the text is not rebuilt, so a later rebuild or the
    // drop question still sees it.
    kitchenticket::addUnit(m_orders, account, code, name);
    if (edited) {
        // The operator's wording stays; the new unit is written under it.
        bonek->appendPlainText(QStringLiteral("1× ") + name + QStringLiteral(" / Guest: ") +
                               account);
    } else {
        // The whole text is rebuilt from every order, dated by the clock hook. For example, a
        // second unit of the same code for the same account raises that line's count instead of
        // adding a line.
        m_generated = kitchenticket::text(m_orders, clock()).join('\n');
        bonek->setPlainText(m_generated);
    }
    productkod->setText(code);
    guestname->setText(account);
    show();
    raise();
    activateWindow();
}

QStringList KitchenTicketWindow::ticketLines() const {
    return bonek->toPlainText().split('\n');
}

void KitchenTicketWindow::TiskButClick() {
    try {
        // This prints what bonek holds now, including the operator's edits, not the text built
        // from the orders.
        m_printer.printLines(wrapLinesForPrinter(ticketLines()),
                             QLatin1String(kitchenticket::JobTitle));
        // This line is reached only when printLines returns without throwing. A printer error
        // leaves the ticket pending, so a later unit still joins it.
        m_done = true;
    } catch (const PrinterError& e) {
        dialogs::error(this, e.message());
    }
}

void KitchenTicketWindow::OdeslatButClick() {
    if (!onSend) {
        dialogs::message(this, tr("Odesílání e-mailem zatím není k dispozici."));
        return;
    }
    // m_done is set only if the hook returns without an error that guarded catches.
    if (guarded(this, [this] { onSend(ticketLines()); }))
        m_done = true;
}

bool KitchenTicketWindow::mayDropTicket() {
    // The question is asked only for a pending ticket. A done or empty ticket may always be
    // dropped.
    return !hasUnprintedTicket() ||
           dialogs::ask(this, tr("Bon pro kuchyň nebyl vytištěn ani odeslán. Opravdu ho zahodit?"));
}

void KitchenTicketWindow::ZavritButClick() {
    if (!mayDropTicket())
        return;
    // Emptying the orders makes hasUnprintedTicket false, so the next PrintBon starts a fresh
    // ticket.
    m_orders.clear();
    hide();
}

void KitchenTicketWindow::closeEvent(QCloseEvent* event) {
    if (!mayDropTicket()) {
        // Ignoring the event keeps the window open when the operator answers No.
        event->ignore();
        return;
    }
    m_orders.clear();
    Screen::closeEvent(event);
}
