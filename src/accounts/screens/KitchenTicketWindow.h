#pragma once
// The kitchen ticket window (TForm23, "Tisk BONU pro kuchyň", kept above other windows): the
// ticket of the items marked for the kitchen, editable, printed on the default printer or sent
// by e-mail. Units ordered while it waits join it; it is never thrown away unprinted without
// a question. The ticket lives only in the window.

#include "KitchenTicket.h"
#include "Screen.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TextPrinter;

class KitchenTicketWindow : public Screen {
    Q_OBJECT
public:
    // Prints through `printer` (the application passes the CUPS default printer).
    KitchenTicketWindow(Context& context, TextPrinter& printer, QWidget* parent = nullptr);

    // PrintBon: one unit of the item was put on that account. While the window holds a ticket
    // that was neither printed nor sent, the unit joins it (its count for that guest goes up;
    // a ticket the operator edited gets the unit added at its end); otherwise a new ticket
    // starts. Shows the window.
    void PrintBon(const QString& code, const QString& account);
    // True while the window holds a ticket that was neither printed nor sent (also while it
    // is hidden by a lock).
    bool hasUnprintedTicket() const { return !m_orders.isEmpty() && !m_done; }

    // "Odeslat": the e-mail screen sends the ticket lines (to [E-Mail] MSGBons, subject
    // kitchenticket::MailSubject, delivery receipt as [E-Mail] Recv). Until it is wired the
    // button says that sending is not available.
    std::function<void(const QStringList& lines)> onSend;
    // The time the ticket is dated with.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // The lines of the ticket as bonek holds them now (with the operator's edits).
    QStringList ticketLines() const;

    // ---- controls ----
    QGroupBox* infoBox;
    QLabel* productkodLabel;
    QLabel* productkod;
    QLabel* guestnameLabel;
    QLabel* guestname;
    QPlainTextEdit* bonek;
    QPushButton* TiskBut;
    QPushButton* OdeslatBut;
    QPushButton* ZavritBut;

    // ---- handlers ----
    // Prints the ticket, wrapped at 60 columns. A printer that cannot be reached is reported
    // in the error box and the window stays open.
    void TiskButClick();
    void OdeslatButClick();
    // Closes the window; a ticket neither printed nor sent is only dropped after a Yes.
    void ZavritButClick();

protected:
    void retranslate() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool mayDropTicket();

    TextPrinter& m_printer;
    QList<kitchenticket::Order> m_orders;
    QString m_generated; // the text as last built, to tell the operator's edits
    bool m_done = false; // printed or sent
};
