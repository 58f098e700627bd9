/*
 * Builds a text receipt of a ticket, shows it in a read-only fixed-font preview, and prints it or
 * saves it as a text file. openFor stores a source function, and build() asks it again on every
 * rebuild, so the preview follows the account as it stands. A programmatic show, "Generuj Text"
 * and "Tisk!" each rebuild. Printing rebuilds and then prints those same lines, while "Uložit"
 * writes the lines of the last build. "OK" hides the screen and hands control back through onBack.
 */
#include "ReceiptScreen.h"

#include "Announcer.h"
#include "ConfigAccess.h"
#include "DateTimeText.h"
#include "Dialogs.h"
#include "Guard.h"
#include "LineList.h"
#include "Look.h"
#include "MessageTable.h"
#include "Printer.h"
#include "Session.h"
#include "StoreError.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ReceiptScreen::ReceiptScreen(Context& context, TextPrinter& printer, QWidget* parent)
    : Screen(context, "TForm13", parent), m_printer(printer) {
    // The notice sits on top and the preview group takes all spare height (stretch 1). In the
    // button row the four text buttons share the width equally, while the lock picture keeps its
    // own size.
    auto* layout = new QVBoxLayout(this);
    Notice = look::named(new QLabel(this), "Notice");
    Notice->setWordWrap(true);
    layout->addWidget(Notice);

    GroupBox1 = look::named(new QGroupBox(this), "GroupBox1");
    auto* box = new QVBoxLayout(GroupBox1);
    Nahled = look::named(new QPlainTextEdit(GroupBox1), "Nahled");
    Nahled->setReadOnly(true);
    Nahled->setLineWrapMode(QPlainTextEdit::NoWrap);
    Nahled->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box->addWidget(Nahled);
    layout->addWidget(GroupBox1, 1);

    auto* buttons = new QHBoxLayout;
    zamekbut = new LockPicture(this);
    GenerujTextBut = look::named(new QPushButton(this), "GenerujTextBut");
    TiskBut = look::named(new QPushButton(this), "TiskBut");
    SRColorButton3 = look::named(new QPushButton(this), "SRColorButton3");
    OKBut = look::named(new QPushButton(this), "OKBut");
    buttons->addWidget(zamekbut);
    buttons->addWidget(GenerujTextBut, 1);
    buttons->addWidget(TiskBut, 1);
    buttons->addWidget(SRColorButton3, 1);
    buttons->addWidget(OKBut, 1);
    layout->addLayout(buttons);

    connect(GenerujTextBut, &QPushButton::clicked, this, &ReceiptScreen::GenerujTextButClick);
    connect(TiskBut, &QPushButton::clicked, this, &ReceiptScreen::TiskButClick);
    connect(SRColorButton3, &QPushButton::clicked, this, &ReceiptScreen::SRColorButton3Click);
    connect(OKBut, &QPushButton::clicked, this, &ReceiptScreen::OKButClick);
    // A double click on the lock picture asks the context to lock, passing this screen.
    connect(zamekbut, &LockPicture::doubleClicked, this, [this] { m_context.lock(this); });

    resize(700, 800);
    // Called last, because it sets the text of controls that must already exist.
    retranslate();
}

void ReceiptScreen::retranslate() {
    setWindowTitle(tr("Tisk Účtenky"));
    GroupBox1->setTitle(tr("Náhled účtenky:"));
    Notice->setText(tr("Tato funkce prochází vývojem! Vaše náměty jsou vítány."));
    GenerujTextBut->setText(tr("Generuj Text"));
    TiskBut->setText(tr("Tisk!"));
    SRColorButton3->setText(tr("Uložit"));
    OKBut->setText(QStringLiteral("OK"));
}

QDateTime ReceiptScreen::currentTime() const {
    // A set now hook replaces the system clock for the receipt's time and the date in the save
    // name.
    return now ? now() : QDateTime::currentDateTime();
}

void ReceiptScreen::openFor(const ReceiptTicket& ticket) {
    // The ticket is captured by value, so every later rebuild gives the same ticket.
    openFor([ticket] { return ticket; });
}

void ReceiptScreen::openFor(std::function<ReceiptTicket()> source) {
    m_source = std::move(source);
    // show() on a visible widget sends no new show event, so the rebuild for the new source is
    // made here.
    if (isVisible())
        GenerujTextButClick();
    show();
    raise();
    activateWindow();
}

void ReceiptScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Spontaneous show events come from the window system, for example when the window is
    // restored. Only the program's own show() rebuilds, so restoring the window keeps the preview
    // as it was.
    if (!event->spontaneous())
        GenerujTextButClick();
}

void ReceiptScreen::GenerujTextButClick() {
    // Build errors go through guarded, so a failure is handled there rather than escaping the
    // click handler.
    guarded(this, [this] { build(); });
}

void ReceiptScreen::build() {
    const Session& session = m_context.session;
    // Without a source, m_ticket keeps the ticket of the previous build.
    if (m_source)
        m_ticket = m_source();
    ReceiptBuilder::Input input;
    input.ticket = m_ticket;
    input.staffName = staffName ? staffName() : session.currentUser();
    input.counterCaption = MessageTable::accountNumber();
    input.now = currentTime();

    ConfigAccess cfg = session.config();
    const ReceiptBuilder::Result result =
        m_builder.build(session.dataDir().templateFile(), cfg.ini(), session.settings(), input);
    cfg.commit();
    // The built lines are kept, so printing and saving use exactly what this build produced.
    m_lines = result.lines;
    if (result.templateMissing)
        dialogs::message(this, ReceiptBuilder::missingTemplateMessage());
    Nahled->setPlainText(ReceiptBuilder::printable(m_lines).join(QLatin1Char('\n')));
}

void ReceiptScreen::TiskButClick() {
    // The right is checked first: without AccountPrint nothing is rebuilt or printed.
    if (!m_context.session.has(Right::AccountPrint)) {
        m_context.showProtectedNotice();
        return;
    }
    // A fresh build makes the printout match the current account. When guarded reports a failure,
    // nothing is printed.
    if (!guarded(this, [this] { build(); }))
        return;
    try {
        // Lines are wrapped to PrinterColumns (60), and the job is titled "Účtenka" followed by
        // the account.
        m_printer.printLines(
            wrapLinesForPrinter(ReceiptBuilder::printable(m_lines), PrinterColumns),
            tr("Účtenka") + QLatin1Char(' ') + m_ticket.account);
    } catch (const PrinterError& e) {
        dialogs::error(this, e.message());
        return;
    }
    // The announcement is made only after printLines returned without a PrinterError.
    m_context.announcer.mluv(QStringLiteral("Tiskne se."));
}

// For example, prefix "D:/data/" and account "Stůl 3/A" give "D:/data/Mirrors/Accounts/<date text>
// Stůl 3-A.txt".
QString ReceiptScreen::proposedSavePath(const QString& dataPrefix, const QDate& date,
                                        const QString& account) {
    QString name = account;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return dataPrefix + QStringLiteral("Mirrors/Accounts/") + datetext::date(date) +
           QLatin1Char(' ') + name + QStringLiteral(".txt");
}

void ReceiptScreen::SRColorButton3Click() {
    const QString proposed = proposedSavePath(m_context.session.dataDir().prefix(),
                                              currentTime().date(), m_ticket.account);
    // A data directory without the output folder gets it rather than a dialog that cannot
    // open where it should.
    QDir().mkpath(QFileInfo(proposed).absolutePath());
    // The program's own dialog, read-only for the file system (no rename, delete or new
    // folder); the overwrite question is asked below.
    QString path = chooseSaveFile
                       ? chooseSaveFile(proposed)
                       : QFileDialog::getSaveFileName(
                             this, tr("Uložit"), proposed, tr("Text (*.txt)"), nullptr,
                             QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog |
                                 QFileDialog::ReadOnly);
    // An empty answer means the save was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".txt", so "ucet" becomes "ucet.txt", while "ucet.csv" is kept
    // as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    // Receipts are saved among the receipts only: never over a data file, nowhere else.
    const QString receipts = QFileInfo(proposed).absolutePath();
    // The check runs on the final path, after any ".txt" was appended, against the folder of the
    // proposed path.
    if (!DataDir::isInside(path, receipts)) {
        dialogs::message(this, tr("Účtenku lze uložit jen do složky %1. Nic nebylo uloženo.")
                                   .arg(QDir::toNativeSeparators(receipts)));
        return;
    }
    // Asked here, after the extension is settled, so that no file is replaced unasked.
    if (QFileInfo::exists(path) &&
        !dialogs::ask(this,
                      tr("Soubor %1 již existuje. Přepsat?").arg(QDir::toNativeSeparators(path))))
        return;
    try {
        linelist::save(path, ReceiptBuilder::printable(m_lines)); // what the preview shows
    } catch (const StoreError& e) {
        // The save error is shown, and the preview and lines stay as they were.
        dialogs::error(this, e.message());
    }
}

void ReceiptScreen::OKButClick() {
    // The screen is hidden before onBack runs. Without a hook set, OK only hides it.
    hide();
    if (onBack)
        onBack();
}
