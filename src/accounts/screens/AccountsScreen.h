#pragma once
// The customer-accounts screen (TForm2): guest buttons and the current account with its
// sorted entries and total on one side, the offer of categories and goods on the other, and
// a barcode field that always has the focus while the screen is active. The accounts
// themselves live in the account book, which the screen observes and redraws from; other
// folders' screens are reached only through the hooks below, which the application wires.

#include "AccountBook.h"
#include "CatalogBrowser.h"
#include "Screen.h"

#include <QTimer>
#include <array>
#include <functional>

class ClickableLabel;
class LockPicture;
class QLCDNumber;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class AccountsScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int GuestButtons = AccountBook::HostButtons + 1; // host47 is "BAR"
    static constexpr int TimerIntervalMs = 1000;

    AccountsScreen(Context& context, AccountBook& book, QWidget* parent = nullptr);

    // ---- hooks the application wires ----
    // "ZAPLATIT": the pay screen takes over the current account; "BAR" is paid at once there.
    std::function<void(const QString& account)> onPay;
    // "Vybrat" with open accounts: the clients screen (the main window is hidden with it).
    std::function<void()> onOpenClients;
    // "Nový účet": the new-client screen.
    std::function<void()> onNewClient;
    // "Časování stolu / hosta": the timing screen for the current account.
    std::function<void(const QString& account)> onTiming;
    // One unit of an item marked for the kitchen went on the current account (currentAccount()).
    std::function<void(const QString& code)> onKitchenTicket;
    // "Barman": the login window; without it the shell's login entry.
    std::function<void()> onBarman;

    // ---- what other screens call ----
    // Category button k (1..10) of the current category page; start-up selects category 1.
    void selectCategory(int k);
    // Redraws the guest buttons and the offer as on showing the screen (the stock screen
    // changed the catalog).
    void refresh() { showStep(); }
    // Makes the account of that name current (the clients screen's choice).
    void selectAccount(const QString& name);
    // Opens the account of that name (listing it in orvclients.dat when new), shows the
    // screen and announces it.
    void openAccount(const QString& name);
    // Shows the screen for an account the account book has just made current (a split
    // ticket's new account) with the book's announcements.
    void showOpened(const AccountBook::Result& result);

    QString currentAccount() const { return m_book.accountName(); }

    // The clock and the date (the main window's clock writes them too).
    void setClockText(const QString& text);
    void setDateText(const QString& text);

    AccountBook& book() { return m_book; }
    CatalogBrowser& catalog() { return m_catalog; }

    // ---- controls ----
    QLabel* offerLabel;
    std::array<QPushButton*, CatalogBrowser::CategoryButtons>
        categoryButtons{}; // KatIBut ... KatXBut
    QPushButton* katleft;
    QPushButton* katright;
    QLabel* katlabel;
    std::array<QPushButton*, CatalogBrowser::GoodsButtons> presets{}; // Preset1 ... Preset30
    QPushButton* zbozileft;
    QPushButton* zboziright;
    QLabel* zbozilabel;
    QLabel* zbozislash;
    QLabel* zbozicelkemlabel;

    std::array<QPushButton*, GuestButtons> hosts{}; // host1 ... host47
    QLabel* hostsLabel;
    ClickableLabel* JmenoHosta;
    QListWidget* Ucet;
    QLCDNumber* LEDUhrada;
    QLabel* Personal;
    QLineEdit* barcode;
    QLabel* cas;
    ClickableLabel* datum;
    QPushButton* NovyUcetBut;
    QPushButton* vybratbut;
    QPushButton* zaplatitbut;
    QPushButton* OKBut;
    QPushButton* OdebratBut;
    QPushButton* VybratBarmana;
    QPushButton* SRColorButton1;
    LockPicture* zamekbut;
    ClickableLabel* Image5;

    // ---- handlers ----
    void KatButClick(int k);
    void katleftClick();
    void katrightClick();
    void PresetClick(int p);
    void zbozileftClick();
    void zbozirightClick();
    void hostClick(int n);
    void JmenoHostaClick();
    void barcodeKeyPress();
    void OdebratButClick();
    void zaplatitbutClick();
    void vybratbutClick();
    void NovyUcetButClick();
    void OKButClick();
    void VybratBarmanaClick();
    void SRColorButton1Click();
    // The screen timer: focus to the barcode field, clock and date.
    void Timer1Timer();
    bool isTimerActive() const { return m_timer.isActive(); }

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildOffer(QWidget* area);
    void buildAccount(QWidget* area);
    void buildGuests(QWidget* area);
    void showStep();
    void showCategories(const CategoryPage& page);
    void showGoods(const GoodsPage& page);
    void showAccount();
    void announce(const QStringList& texts);
    // Announcements, the message and a finished interrupted payment of an operation.
    void report(const AccountBook::Result& result);

    AccountBook& m_book;
    CatalogBrowser m_catalog;
    QTimer m_timer;
    QString m_staffName;
};
