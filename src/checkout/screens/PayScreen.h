#pragma once
// The pay screen (TForm3, "Zaplatit účet hosta"): the account handed over by the accounts
// screen with its amount due, gifts and the (unused) percentage discount, the split of the
// bill into a new ticket, the receipt, and ZAPLACENO, which settles the account.

#include "Payment.h"
#include "PendingSplit.h"
#include "ReceiptBuilder.h"
#include "Screen.h"
#include "Split.h"

#include <QDateTime>
#include <QTimer>
#include <array>
#include <functional>

class ClickableLabel;
class GuestAccounts;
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
    static constexpr int GiftButtons = Payment::GiftSlots;
    static constexpr int RepaintIntervalMs = 40000;

    explicit PayScreen(Context& context, QWidget* parent = nullptr);

    // ---- what the application wires ----
    // The accounts screen's account service: the entries and amount of the account handed
    // over, and its pending split ticket (taken over by the next account opened by name).
    void setGuestAccounts(GuestAccounts* accounts) { m_accounts = accounts; }
    // The receipt screen of "Tisk účtenky"; its "OK" comes back here.
    void setReceiptScreen(ReceiptScreen* receipt);
    // The account was paid: the accounts screen shows no account any more
    // (AccountsScreen::accountPaid) and the main window refreshes its counters.
    std::function<void()> onPaid;
    // "BAR" was settled at once: the main window's accounts button action.
    std::function<void()> onBarSettled;
    // "Nový lístek": the new-client screen, which names the new ticket's account
    // (GuestAccounts::pendingSplit().on tells it a split ticket is pending).
    std::function<void()> onNewClientForSplit;
    // Split entries went back to that account (the accounts screen may reload it).
    std::function<void(const QString& account)> onSplitGivenBack;
    // The clock (tests set a fixed one).
    std::function<QDateTime()> now;

    // ---- entry points ----
    // The accounts screen's pay button: shows the screen for that account with the entries
    // the accounts screen lists (or, without an account service, the stored ones), recounts,
    // and settles "BAR" at once. Split entries still pending from an earlier "Nový lístek"
    // go back to their account first.
    void openFor(const QString& account);
    // Gives pending split entries back to the account they came from; the application may
    // call it when the new-client screen is left without a name. Returns what went back.
    QStringList returnPendingSplit();

    const QString& account() const { return m_account; }
    const SplitTicket& lists() const { return m_split; }
    bool isSplitOn() const { return m_split.isOn(); }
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
    PendingSplit& pending();
    QDateTime currentTime() const;
    void announce(const QStringList& texts);
    void showLists();
    void setAmounts(const QString& total, const QString& splitTotal);
    void applyStep(const SplitTicket::Step& step);
    bool refuseWithoutSeparate();
    void repaintAll();

    Payment m_payment;
    SplitTicket m_split;
    GuestAccounts* m_accounts = nullptr;
    PendingSplit m_ownPending; // while no account service is wired (a screen on its own)
    ReceiptScreen* m_receipt = nullptr;
    QString m_account = QStringLiteral("--");
    int m_ticketNumber = 1;
    QString m_amountText = Payment::resetText();
    QString m_splitAmountText = Payment::resetText();
};
