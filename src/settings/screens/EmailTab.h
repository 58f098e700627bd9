#pragma once
// The tab "E-Mail": the sender, the recipients and the SMTP server of the messages the
// program sends, and the two buttons that open the e-mail window.

#include "Mailer.h"
#include "SettingsFile.h"
#include "SettingsTab.h"

#include <functional>

class EmailTab : public SettingsTab {
    Q_OBJECT
public:
    EmailTab(Context& context, QWidget* parent);

    void showMail(const MailSettings& mail);
    MailSettings mail() const;
    // The sender, recipient, reply-to address and SMTP server with its account as they stand
    // in the fields, saved or not: the test message goes out with them.
    MailRoute typedRoute() const;

    // "Odeslat zprávu" (false) and "Odeslat testovací zprávu" (true) open the e-mail window;
    // a test message is sent with typedRoute(), which it does not save (OK does).
    // While nothing is plugged in here, the buttons say that sending is not available yet.
    std::function<void(bool testMessage)> sendMail;
    static QString notAvailableMessage();

    void retranslate() override;

    QLineEdit* from;
    QLineEdit* to;
    QLineEdit* smtp;
    QLineEdit* smtpUser;
    QLineEdit* smtpPassword;
    QSpinBox* port;
    QLineEdit* reports;
    QLineEdit* bons;
    QLineEdit* checkOuts;
    QLineEdit* replyTo;
    QCheckBox* deliveryReceipt;
    QPushButton* sendButton;
    QPushButton* sendTestButton;

private:
    void send(bool testMessage);

    QList<QLabel*> m_labels;
    QLabel* m_toTip;
    QLabel* m_replyTip;
};
