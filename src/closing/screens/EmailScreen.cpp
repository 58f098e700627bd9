/*
 * Builds the e-mail form and sends one message from it. Showing the screen from code, except while
 * sendAutomatically is filling it itself, drops any test route and loads sender and recipient from
 * the stored settings; openForTest then puts the typed route in until the screen is opened anew.
 * send takes that route or the stored one, builds a MailMessage from the fields, checks each
 * listed attachment again against the data directory and passes the message to the Mailer while
 * Waiting shows the busy state. A failure is thrown as MailError for the caller's guard;
 * OdeslatButClick checks the operator first, sendAutomatically does not.
 */
#include "EmailScreen.h"

#include "Dialogs.h"
#include "Guard.h"
#include "ListChoice.h"
#include "Look.h"
#include "MailAttachments.h"
#include "Mailer.h"
#include "Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The waiting indicator and the busy cursor while a message goes out, gone again however the
// sending ends.
class Waiting {
public:
    // repaint paints the indicator at once rather than on a later pass of the event loop, so it is
    // already visible while the send runs.
    explicit Waiting(QProgressBar* indicator) : m_indicator(indicator) {
        m_indicator->show();
        m_indicator->repaint();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Because this runs during stack unwinding too, a send that throws still gets its one override
    // cursor popped and the indicator hidden.
    ~Waiting() {
        QApplication::restoreOverrideCursor();
        m_indicator->hide();
    }
    // A copy would restore the override cursor a second time and pop a cursor it never set.
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    QProgressBar* m_indicator;
};

} // namespace

EmailScreen::EmailScreen(Context& context, Mailer& mailer, const char* formName, QWidget* parent)
    : Screen(context, formName, parent), m_mailer(mailer) {
    auto* layout = new QVBoxLayout(this);
    frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    layout->addWidget(frame, 1);

    // Labels are appended in creation order, so m_labels[0..3] belong to grid rows 0 to 3 and
    // m_labels[4] to row 5, since row 4 holds the format controls without a label; retranslate
    // indexes by this order.
    auto label = [&](int row) {
        auto* l = new QLabel(frame);
        m_labels.append(l);
        grid->addWidget(l, row, 0, Qt::AlignTop);
        return l;
    };
    smtp_from = look::named(new QLineEdit(frame), "smtp_from");
    // Mail leaves as the bar's configured sender, never as whoever is typed.
    smtp_from->setReadOnly(true);
    smtp_to = look::named(new QLineEdit(frame), "smtp_to");
    smtp_subject = look::named(new QLineEdit(frame), "smtp_subject");
    smtp_body = look::named(new QPlainTextEdit(frame), "smtp_body");
    smtp_body->setMinimumHeight(160);
    prilohy = look::named(new QListWidget(frame), "prilohy");
    prilohy->setMaximumHeight(110);
    soubor = look::named(new QLineEdit(frame), "soubor");
    ProchazetBut = look::named(new QPushButton(frame), "ProchazetBut");
    PridatBut = look::named(new QPushButton(frame), "PridatBut");
    OdebratBut = look::named(new QPushButton(frame), "OdebratBut");
    txt = look::named(new QRadioButton(frame), "txt");
    html = look::named(new QRadioButton(frame), "html");
    // Both radio buttons share the frame as parent, so Qt keeps them exclusive and send only needs
    // to read html.
    txt->setChecked(true);
    dorucenka = look::named(new QCheckBox(frame), "dorucenka");

    label(0);
    grid->addWidget(smtp_from, 0, 1);
    label(1);
    grid->addWidget(smtp_to, 1, 1);
    label(2);
    grid->addWidget(smtp_subject, 2, 1);
    label(3);
    grid->addWidget(smtp_body, 3, 1);
    auto* format = new QHBoxLayout;
    format->addWidget(txt);
    format->addWidget(html);
    format->addSpacing(24);
    format->addWidget(dorucenka);
    format->addStretch(1);
    grid->addLayout(format, 4, 1);
    label(5);
    grid->addWidget(prilohy, 5, 1);
    auto* file = new QHBoxLayout;
    file->addWidget(soubor, 1);
    file->addWidget(ProchazetBut);
    file->addWidget(PridatBut);
    file->addWidget(OdebratBut);
    grid->addLayout(file, 6, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    status = look::named(new QLabel(this), "status");
    status->setTextFormat(Qt::PlainText); // the mail server's own words, never markup
    // The status label keeps the client's last progress text after a send; it starts with this
    // placeholder.
    status->setText(disconnectedText());
    status->setWordWrap(true);
    waitIndicator = look::named(new QProgressBar(this), "waitIndicator");
    waitIndicator->setRange(0, 0); // busy
    waitIndicator->setMaximumHeight(14);
    waitIndicator->hide();
    layout->addWidget(status);
    layout->addWidget(waitIndicator);

    auto* buttons = new QHBoxLayout;
    OdeslatBut = look::named(new QPushButton(this), "OdeslatBut");
    NastaveniBut = look::named(new QPushButton(this), "NastaveniBut");
    ZavritBut = look::named(new QPushButton(this), "ZavritBut");
    for (QPushButton* b : {OdeslatBut, NastaveniBut, ZavritBut}) {
        b->setMinimumSize(150, 48);
        look::setActive(b, true);
        buttons->addWidget(b);
    }
    for (QPushButton* b : {ProchazetBut, PridatBut, OdebratBut})
        look::setActive(b, true);
    layout->addLayout(buttons);
    resize(640, 600);

    connect(PridatBut, &QPushButton::clicked, this, &EmailScreen::PridatButClick);
    connect(OdebratBut, &QPushButton::clicked, this, &EmailScreen::OdebratButClick);
    connect(ProchazetBut, &QPushButton::clicked, this, &EmailScreen::ProchazetButClick);
    connect(OdeslatBut, &QPushButton::clicked, this, &EmailScreen::OdeslatButClick);
    connect(NastaveniBut, &QPushButton::clicked, this, &EmailScreen::NastaveniButClick);
    // Closing only hides the screen: subject, body and attachments stay as they were, and only
    // sender and recipient are refilled by the next showEvent.
    connect(ZavritBut, &QPushButton::clicked, this, &QWidget::hide);

    // Set before retranslate and never translated; it stays until the operator or a caller
    // replaces it.
    smtp_subject->setText(QStringLiteral("Subject"));
    retranslate();
}

void EmailScreen::retranslate() {
    setWindowTitle(tr("E-Mail"));
    frame->setTitle(tr("Odeslání E-Mailu:"));
    m_labels[0]->setText(tr("Od koho:"));
    m_labels[1]->setText(tr("Pro koho:"));
    m_labels[2]->setText(tr("Předmět zprávy:"));
    m_labels[3]->setText(tr("Obsah zprávy:"));
    m_labels[4]->setText(tr("Přílohy:"));
    txt->setText(tr("Text"));
    html->setText(tr("HTML"));
    dorucenka->setText(tr("Doručenka"));
    soubor->setPlaceholderText(tr("Soubor přílohy"));
    ProchazetBut->setText(tr("Vybrat…"));
    PridatBut->setText(tr("Přidat"));
    OdebratBut->setText(tr("Odebrat"));
    OdeslatBut->setText(tr("Odeslat"));
    NastaveniBut->setText(tr("Nastavení SMTP"));
    ZavritBut->setText(tr("Zavřít"));
}

// Only the two address fields come from the settings; everything else on the form is left as it
// is.
void EmailScreen::fillFromSettings(const MailSetup& setup) {
    smtp_from->setText(setup.from);
    smtp_to->setText(setup.to);
}

void EmailScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and must not overwrite what the operator typed. m_filledByCaller is true only inside
    // sendAutomatically's show.
    if (!m_filledByCaller && !event->spontaneous()) {
        m_testRoute.reset();
        guarded(this, [this] { fillFromSettings(MailSetup::read(m_context.session)); });
    }
}

// show on an already visible widget sends no show event, so the test route is cleared here as well
// as in showEvent.
void EmailScreen::openForOperator() {
    show();
    raise();
    activateWindow();
    m_testRoute.reset();
}

void EmailScreen::openForTest(const MailRoute& typed) {
    // openForOperator runs first because it clears the route and, through showEvent, refills the
    // addresses; the typed values must come after it to win.
    openForOperator();
    m_testRoute = typed;
    smtp_from->setText(typed.from);
    smtp_to->setText(typed.to);
    smtp_subject->setText(QStringLiteral("Orvana - TEST"));
    smtp_body->setPlainText(
        QStringLiteral("Testovací zpráva z aplikace Orvana. Test message from Orvana."));
}

void EmailScreen::sendAutomatically(const AutoMail& mail) {
    // The settings are read before show, so a failing read throws to the caller before the screen
    // appears, and the flag keeps showEvent from reading them a second time inside its own guard.
    const MailSetup setup = MailSetup::read(m_context.session);
    m_filledByCaller = true;
    show();
    m_filledByCaller = false;
    fillFromSettings(setup);
    smtp_to->setText(mail.recipient);
    smtp_subject->setText(mail.subject);
    dorucenka->setChecked(mail.deliveryReceipt);
    txt->setChecked(true);
    smtp_body->clear();
    prilohy->clear();
    // send splits the body on '\n' again, so each of the mail's lines becomes one message line.
    smtp_body->setPlainText(mail.bodyLines.join(QLatin1Char('\n')));
    prilohy->addItems(mail.attachments);
    send();
    hide();
}

void EmailScreen::send() {
    MailRoute route;
    if (m_testRoute) {
        route = *m_testRoute;
    } else {
        const MailSetup setup = MailSetup::read(m_context.session);
        // port() is nullopt when the settings' port text is no number from 1 to 65535, for example
        // "abc" or "70000"; the typed text goes into the error.
        const std::optional<int> port = setup.port();
        if (!port)
            throw MailError(tr("Port SMTP serveru \"%1\" není číslo od 1 do 65535 (Nastavení "
                               "systému, E-Mail).")
                                .arg(setup.portText));
        route = MailRoute{setup.from, setup.to, setup.replyTo,
                          SmtpServer{setup.server, *port, setup.user, setup.password}};
    }
    MailMessage message;
    message.from = route.from;
    // Recipient and subject come from the fields, while sender and reply-to come only from the
    // route, so the read-only sender field has no effect on what is sent.
    message.to = smtp_to->text();
    message.subject = smtp_subject->text();
    message.replyTo = route.replyTo;
    message.deliveryReceipt = dorucenka->isChecked();
    message.html = html->isChecked();
    // An empty body still gives one empty line, since split keeps empty parts.
    message.bodyLines = smtp_body->toPlainText().split(QLatin1Char('\n'));
    // Judged again now: a file listed earlier may since have become a link to another one.
    for (int i = 0; i < prilohy->count(); ++i) {
        const mailattachments::Verdict verdict =
            mailattachments::check(m_context.session.dataDir(), prilohy->item(i)->text());
        // The first refused attachment throws before the mailer is called, so a partly checked
        // list sends nothing.
        if (!verdict.allowed())
            throw MailError(verdict.refusal);
        // The resolved real path is attached, not the text shown in the list.
        message.attachments << verdict.realPath;
    }
    {
        // The inner block ends the Waiting before the success box, so the busy cursor and
        // indicator are gone while that box is open.
        Waiting waiting(waitIndicator);
        // Each progress text from the client replaces the status and is painted at once.
        m_mailer.send(route.server, message, [this](const QString& text) {
            status->setText(text);
            status->repaint();
        });
    }
    // Reached only when send returned without throwing.
    dialogs::message(this, sentMessage());
}

bool EmailScreen::operatorMaySend(const Session& session) {
    return !session.currentUser().isEmpty() && !session.isLocked();
}

void EmailScreen::OdeslatButClick() {
    if (!operatorMaySend(m_context.session)) {
        m_context.showProtectedNotice();
        return;
    }
    // A failure thrown by send ends in the guard's error box instead of leaving the handler.
    guarded(this, [this] { send(); });
}

void EmailScreen::PridatButClick() {
    const QString path = soubor->text().trimmed();
    // A path that is empty, missing or not a regular file, resolved against the data directory's
    // prefix, is ignored silently; only a refusal from the attachment check gets an error box.
    if (path.isEmpty() ||
        !QFileInfo(QDir(m_context.session.dataDir().prefix()).absoluteFilePath(path)).isFile())
        return;
    const mailattachments::Verdict verdict =
        mailattachments::check(m_context.session.dataDir(), path);
    if (!verdict.allowed()) {
        dialogs::error(this, verdict.refusal);
        return;
    }
    // The path is listed as typed; send resolves and checks it again.
    prilohy->addItem(path);
    soubor->clear();
}

void EmailScreen::OdebratButClick() {
    // selectedRow gives a negative row when nothing is selected; takeItem hands the item back, so
    // it must be deleted here.
    const int row = ui::selectedRow(prilohy);
    if (row >= 0)
        delete prilohy->takeItem(row);
}

void EmailScreen::ProchazetButClick() {
    // An empty box starts the file dialog in the program's outputs folder, otherwise at the typed
    // path.
    const QString start = soubor->text().trimmed().isEmpty()
                              ? mailattachments::outputsFolder(m_context.session.dataDir())
                              : soubor->text();
    // Cancelling the dialog leaves the box unchanged.
    if (const auto path =
            dialogs::openFile(this, tr("Příloha"), start, tr("Všechny soubory (*)"), {}))
        soubor->setText(*path);
}

void EmailScreen::NastaveniButClick() {
    // Unset hook: the operator is told instead of the click doing nothing.
    if (openSmtpSettings)
        openSmtpSettings();
    else
        dialogs::message(this, tr("Nastavení systému zde není k dispozici."));
}
