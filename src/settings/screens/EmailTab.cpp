/*
 * Edits the [E-Mail] settings. showMail() puts MailSettings into the fields, mail() reads them
 * back for saving, and typedRoute() builds the MailRoute a message is sent with. The two send
 * buttons call the sendMail callback with the test flag, or show a notice when no callback is set.
 * retranslate() sets the captions by index, so they must follow the order of the addRow() calls.
 */
#include "EmailTab.h"

#include "Dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

EmailTab::EmailTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    from = lineEdit(QStringLiteral("From"));
    to = lineEdit(QStringLiteral("To"));
    smtp = lineEdit(QStringLiteral("SMTP"));
    smtpUser = lineEdit(QStringLiteral("SMTPUser"));
    smtpPassword = lineEdit(QStringLiteral("SMTPPassword"));
    // Masks the password while it is typed.
    smtpPassword->setEchoMode(QLineEdit::Password);
    // Every TCP port: a stored port above the old limit of 32000 was cut to it by the next OK.
    port = spinBox(QStringLiteral("SMTPPort"), 1, 65535);
    reports = lineEdit(QStringLiteral("MSGReports"));
    bons = lineEdit(QStringLiteral("MSGBons"));
    checkOuts = lineEdit(QStringLiteral("MSGCheckOuts"));
    replyTo = lineEdit(QStringLiteral("ReplyTo"));
    deliveryReceipt = checkBox(QStringLiteral("Recv"));
    sendButton = button(QStringLiteral("OdeslatZpravuBut"));
    sendTestButton = button(QStringLiteral("OdeslatTestBut"));
    m_toTip = label();
    m_replyTip = label();

    auto* form = new QFormLayout(this);
    // Each captioned row appends its label to m_labels, so m_labels[i] receives captions[i] in
    // retranslate(). With 10 rows and 10 captions the two match; a row added without a caption
    // would index past the array.
    auto addRow = [&](QWidget* field) {
        QLabel* caption = label();
        m_labels.append(caption);
        form->addRow(caption, field);
    };
    addRow(from);
    addRow(to);
    // The tips, the receipt check box and the buttons sit on rows without a caption, so they are
    // not in m_labels.
    form->addRow(m_toTip);
    addRow(smtp);
    addRow(smtpUser);
    addRow(smtpPassword);
    addRow(port);
    addRow(reports);
    addRow(bons);
    addRow(checkOuts);
    addRow(replyTo);
    form->addRow(m_replyTip);
    form->addRow(deliveryReceipt);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sendButton);
    buttons->addWidget(sendTestButton);
    form->addRow(buttons);

    connect(sendButton, &QPushButton::clicked, this, [this] { send(false); });
    connect(sendTestButton, &QPushButton::clicked, this, [this] { send(true); });
}

void EmailTab::retranslate() {
    // QT_TR_NOOP only marks the texts for translation; tr() at the point of use translates them.
    const char* const captions[] = {QT_TR_NOOP("E-Mail odesílatele:"),
                                    QT_TR_NOOP("E-Mail příjemce:"),
                                    QT_TR_NOOP("SMTP server:"),
                                    QT_TR_NOOP("SMTP uživatel:"),
                                    QT_TR_NOOP("SMTP heslo:"),
                                    QT_TR_NOOP("Port:"),
                                    QT_TR_NOOP("E-Mail pro odeslání reportů:"),
                                    QT_TR_NOOP("E-Mail pro odeslání bonu:"),
                                    QT_TR_NOOP("E-Mail pro odeslání přehledů:"),
                                    QT_TR_NOOP("Odpovědi zasílat na:")};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(tr(captions[i]));
    m_toTip->setText(tr("TIP: E-Mail příjemce, který bude automaticky předvolen."));
    m_replyTip->setText(tr("TIP: Případné odpovědi na zprávu je možno nechat poslat jinam."));
    deliveryReceipt->setText(tr("Doručenka"));
    sendButton->setText(tr("Odeslat zprávu"));
    sendTestButton->setText(tr("Odeslat testovací zprávu"));
}

QString EmailTab::notAvailableMessage() {
    return tr("Odesílání e-mailů zatím není k dispozici. Bude doplněno v některé z dalších verzí.");
}

void EmailTab::send(bool testMessage) {
    // Without a sendMail callback, both buttons show only the notice.
    if (sendMail)
        sendMail(testMessage);
    else
        dialogs::message(this, notAvailableMessage());
}

void EmailTab::showMail(const MailSettings& m) {
    from->setText(m.from);
    to->setText(m.to);
    smtp->setText(m.smtp);
    smtpUser->setText(m.smtpUser);
    smtpPassword->setText(m.smtpPassword);
    bool ok = false;
    // Trimmed before parsing: " 587 " gives 587, while "" or "abc" fails and takes the default
    // "25". A parsed 70000 or 0 is clamped by the spin box to 65535 or 1.
    const int number = m.port.trimmed().toInt(&ok);
    port->setValue(ok ? number : MailSettings::defaults().port.toInt());
    reports->setText(m.reports);
    bons->setText(m.bons);
    checkOuts->setText(m.checkOuts);
    replyTo->setText(m.replyTo);
    deliveryReceipt->setChecked(m.deliveryReceipt);
}

MailRoute EmailTab::typedRoute() const {
    // Without the blanks around them, as the data file gives them back once OK has saved them.
    auto typed = [](const QLineEdit* field) { return field->text().trimmed(); };
    // Blanks around the fields are trimmed here, unlike mail(), which keeps the texts as typed;
    // the port goes in as a number.
    return MailRoute{typed(from), typed(to), typed(replyTo),
                     SmtpServer{typed(smtp), port->value(), typed(smtpUser), typed(smtpPassword)}};
}

MailSettings EmailTab::mail() const {
    MailSettings m;
    m.from = from->text();
    m.to = to->text();
    m.smtp = smtp->text();
    m.smtpUser = smtpUser->text();
    m.smtpPassword = smtpPassword->text();
    // The port is stored as the spin box's decimal text, so a stored port that could not be parsed
    // becomes 25 at the next save.
    m.port = QString::number(port->value());
    m.reports = reports->text();
    m.bons = bons->text();
    m.checkOuts = checkOuts->text();
    m.replyTo = replyTo->text();
    m.deliveryReceipt = deliveryReceipt->isChecked();
    return m;
}
