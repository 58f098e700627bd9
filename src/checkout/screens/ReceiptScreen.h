#pragma once
// The receipt screen (TForm13, "Tisk Účtenky"): the text receipt of the account on the pay
// screen, built from the receipt template, shown as a preview, printed on the default
// printer (60 columns, word-wrapped) or saved as a text file under Mirrors/Accounts/.

#include "ReceiptBuilder.h"
#include "Screen.h"

#include <QDateTime>
#include <functional>

class LockPicture;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TextPrinter;

class ReceiptScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int PrinterColumns = 60;

    ReceiptScreen(Context& context, TextPrinter& printer, QWidget* parent = nullptr);

    // ---- hooks ----
    // "OK": back to the pay screen (PayScreen::setReceiptScreen wires it).
    std::function<void()> onBack;
    // "Uložit": asks where to save, starting from the proposed path; an empty answer cancels.
    // Unset, a file dialog asks.
    std::function<QString(const QString& proposedPath)> chooseSaveFile;
    // The serving staff member of PERSONAL; unset, the logged-in user.
    std::function<QString()> staffName;
    // The clock (tests set a fixed one).
    std::function<QDateTime()> now;

    // Shows the screen with the receipt of the ticket the source gives; every build (showing,
    // "Generuj Text", "Tisk!") asks it again, so the receipt shows the account as it stands.
    void openFor(std::function<ReceiptTicket()> source);
    void openFor(const ReceiptTicket& ticket);

    // The receipt as built, BREAKLINE as soft hyphens.
    const QStringList& lines() const { return m_lines; }
    // The proposed file of "Uložit": Mirrors/Accounts/<date> <account>.txt in the data
    // directory; a '/' in the account name would lead elsewhere and becomes '-'.
    static QString proposedSavePath(const QString& dataPrefix, const QDate& date,
                                    const QString& account);

    // ---- controls ----
    QGroupBox* GroupBox1; // "Náhled účtenky:"
    QPlainTextEdit* Nahled;
    QLabel* Notice;
    QPushButton* GenerujTextBut;
    QPushButton* TiskBut;
    QPushButton* SRColorButton3; // "Uložit"
    QPushButton* OKBut;
    LockPicture* zamekbut;

    // ---- handlers ----
    void GenerujTextButClick();
    void TiskButClick();
    void SRColorButton3Click();
    void OKButClick();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    QDateTime currentTime() const;
    // Builds the receipt into the preview; StoreError when a data file cannot be read.
    void build();

    TextPrinter& m_printer;
    ReceiptBuilder m_builder;
    std::function<ReceiptTicket()> m_source;
    ReceiptTicket m_ticket;
    QStringList m_lines;
};
