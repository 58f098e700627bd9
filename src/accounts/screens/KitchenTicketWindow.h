#pragma once
// The kitchen ticket window (TForm23, "Tisk BONU pro kuchyň", kept above other windows): the
// ticket of an item marked for the kitchen, editable, printed on the default printer or sent
// by e-mail. The ticket lives only in the window.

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

    // PrintBon: the ticket for one unit of the item put on that account. Builds the ticket
    // anew (earlier edits are dropped) and shows the window.
    void PrintBon(const QString& code, const QString& account);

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
    void ZavritButClick();

protected:
    void retranslate() override;

private:
    TextPrinter& m_printer;
};
