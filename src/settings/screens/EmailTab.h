#pragma once
// The tab "E-Mail": the sender, the recipients and the SMTP server of the messages the
// program sends, and the two buttons that open the e-mail window.

#include "SettingsFile.h"
#include "SettingsTab.h"

#include <functional>

class EmailTab : public SettingsTab {
    Q_OBJECT
public:
    EmailTab(Context& context, QWidget* parent);

    void showMail(const MailSettings& mail);
    MailSettings mail() const;

    // "Odeslat zprávu" (false) and "Odeslat testovací zprávu" (true) open the e-mail window.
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
