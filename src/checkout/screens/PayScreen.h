#pragma once
// The pay screen (TForm3, "Zaplatit účet hosta"): the account handed over by the accounts
// screen with its amount due, gifts and the (unused) percentage discount, the split of the
// bill into a new ticket, the receipt, and ZAPLACENO, which settles the account. What it
// shows is the checkout's state, redrawn whenever that changes.

#include "Checkout.h"
#include "ReceiptBuilder.h"
#include "Screen.h"

#include <QDateTime>
#include <QTimer>
#include <array>
#include <functional>

class ClickableLabel;
class LockPicture;
class QLCDNumber;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class ReceiptScreen;

class PayScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int GiftButtons = Checkout::GiftSlots;
    static constexpr int RepaintIntervalMs = 40000;

    PayScreen(Context& context, Checkout& checkout, QWidget* parent = nullptr);

    // ---- what the application wires ----
    // The receipt screen of "Tisk účtenky"; its "OK" comes back here.
    void setReceiptScreen(ReceiptScreen* receipt);
    // "BAR" was settled at once: the main window's accounts button action.
    std::function<void()> onBarSettled;
    // "Nový lístek": the new-client screen, which names the new ticket's account.
    std::function<void()> onNewClientForSplit;
    // The clock (tests set a fixed one).
    std::function<QDateTime()> now;

    // ---- entry points ----
    // The accounts screen's pay button: shows the screen for that account, recounts, and
    // settles "BAR" at once.
    void openFor(const QString& account);

    const QString& account() const { return m_checkout.account(); }
    bool isSplitOn() const { return m_checkout.isSplitOn(); }
    int ticketNumber() const { return m_ticketNumber; }
    const QString& amountText() const { return m_amountText; }
    const QString& splitAmountText() const { return m_splitAmountText; }
    bool isRepaintTimerActive() const { return Timer1.isActive(); }

    // ---- controls ----
    QLabel* JmenoHosta;
    QLabel* UcetLabel;
    QListWidget* Ucet;
    QLCDNumber* LEDUhradit;
    QLabel* ucet2Label;
    QListWidget* ucet2;
    QLCDNumber* LEDUhradit2;
    QLabel* TipLabel;
    QPushButton* SRColorButton8;  // "Přesunout >>"
    QPushButton* SRColorButton10; // "<< Přesunout"
    QPushButton* SRColorButton9;  // "Nový lístek"
    QLabel* ListekLabel;
    ClickableLabel* AccountNumber;
    QLabel* DarkyLabel;
    std::array<QPushButton*, GiftButtons> darek{}; // darek1 ... darek21
    std::array<QPushButton*, 6> procenta{};        // petproc ... tricetproc
    QSlider* sleva;
    QLabel* slevalabel;
    QPushButton* zlevnitbut;
    QPushButton* ZaplacenoBut;
    QPushButton* TiskUctenkyBut;
    QPushButton* OKBut;
    QPushButton* ReCountAccounts; // hidden
    LockPicture* zamekbut;
    QTimer Timer1;

    // ---- handlers ----
    void FormShow();
    // Redraws the lists and amounts and announces the amounts due.
    void recount();
    void ZaplacenoButClick();
    void TiskUctenkyButClick();
    void OKButClick();
    void darekClick(int k);
    void procentaClick(int percent);
    void slevaChange(int value);
    void zlevnitbutClick();
    void SRColorButton8Click();
    void SRColorButton10Click();
    void SRColorButton9Click();
    void Timer1Timer();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QDateTime currentTime() const;
    void announce(const QStringList& texts);
    // Lists and amounts as the checkout holds them now (no announcement).
    void refresh();
    void setAmounts(const QString& total, const QString& splitTotal);
    void applyStep(const Checkout::Step& step);
    // Controls that follow the current user's rights.
    void applyRights();
    bool refuseWithoutSeparate();
    void repaintAll();

    Checkout& m_checkout;
    ReceiptScreen* m_receipt = nullptr;
    int m_ticketNumber = 1;
    QString m_amountText = AccountBook::resetText();
    QString m_splitAmountText = AccountBook::resetText();
};
