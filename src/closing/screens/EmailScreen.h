#pragma once
// The e-mail screen ("E-Mail", TForm26 for the operator and TForm24 for the messages other
// screens send by themselves): sender, recipient, subject, text, attachments, Text or HTML,
// delivery receipt, and sending through the SMTP server of the settings with the client's
// status shown as it goes.

#include "MailSetup.h"
#include "Mailer.h"
#include "Screen.h"

#include <functional>
#include <optional>

class QCheckBox;
class Session;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class EmailScreen : public Screen {
    Q_OBJECT
public:
    // Sends through `mailer` (the application passes the libcurl client). formName is
    // "TForm26" or "TForm24".
    EmailScreen(Context& context, Mailer& mailer, const char* formName, QWidget* parent = nullptr);

    // The sequence other screens send with: show the screen (sender and recipient from the
    // settings), put in the mail's recipient, subject and delivery receipt, replace body and
    // attachments with the mail's, send as text, hide. On a failure (MailError, StoreError)
    // nothing is claimed sent and the screen stays with the message and the client's status.
    void sendAutomatically(const AutoMail& mail);
    // Opened from the settings: the screen for the operator's message, sent with the stored
    // settings.
    void openForOperator();
    // "Odeslat testovací zprávu": a test message from and to the addresses typed on the
    // settings' E-Mail tab, with a subject and a text of its own, sent through the server and
    // account typed there, which are not saved for it. The screen sends with them until it is
    // opened anew.
    void openForTest(const MailRoute& typed);

    // "Nastavení SMTP": the settings screen on its e-mail tab (the application plugs it in).
    std::function<void()> openSmtpSettings;

    // Whether the operator may send: someone is logged in and the program is not locked. The
    // main window's "E-Mail" and "Odeslat" refuse otherwise with the protected-function
    // notice; messages other screens send by themselves do not ask.
    static bool operatorMaySend(const Session& session);

    // The text the status label starts with.
    static QString disconnectedText() { return QStringLiteral("Diconnected"); }
    static QString sentMessage() { return QStringLiteral("Odesláno / Sent."); }

    // ---- controls ----
    QGroupBox* frame;
    QLineEdit* smtp_from; // the configured sender, shown only
    QLineEdit* smtp_to;
    QLineEdit* smtp_subject;
    QPlainTextEdit* smtp_body;
    QListWidget* prilohy;
    QLineEdit* soubor; // the file-name box "Přidat" takes its path from
    QPushButton* ProchazetBut;
    QPushButton* PridatBut;
    QPushButton* OdebratBut;
    QRadioButton* txt;
    QRadioButton* html;
    QCheckBox* dorucenka;
    QLabel* status;
    QProgressBar* waitIndicator;
    QPushButton* OdeslatBut;
    QPushButton* NastaveniBut;
    QPushButton* ZavritBut;

    // ---- handlers ----
    // Appends the path of the file-name box when that file exists and may be attached (the
    // program's outputs only, see MailAttachments.h); a refused one is told in the error box.
    void PridatButClick();
    // Removes the selected attachment (nothing when none is selected).
    void OdebratButClick();
    // Sends when someone is logged in; the error box tells a failure, "Odesláno / Sent." a
    // success.
    void OdeslatButClick();
    void ProchazetButClick();
    void NastaveniButClick();

    // Send: builds the message afresh from the fields and the settings (or the typed ones of
    // a test message) and sends it while the waiting indicator shows. The sender is the
    // settings' (or the typed test sender). Every attachment is judged where it really leads at
    // this moment; one that may not leave stops the whole message. MailError or StoreError
    // when it was not sent.
    void send();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void fillFromSettings(const MailSetup& setup);

    Mailer& m_mailer;
    QList<QLabel*> m_labels;
    bool m_filledByCaller = false;
    // The settings typed for a test message, used instead of the stored ones.
    std::optional<MailRoute> m_testRoute;
};
