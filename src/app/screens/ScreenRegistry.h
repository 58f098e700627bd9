#pragma once
// Creates every window of the program once, in the fixed order of their form numbers, wires
// the hand-over hooks between them, and shows the first ones. Afterwards windows are only
// shown and hidden.

#include "Context.h"

#include <QList>
#include <QString>
#include <memory>

class AccountBook;
class AlarmFile;
class AlarmWatcher;
class Autostart;
class AccountsScreen;
class Checkout;
class DataDirLock;
class Journal;
class Announcer;
class ClientsScreen;
class DetailedClosingScreen;
class DiaryScreen;
class EmailScreen;
class KitchenTicketWindow;
class NewClientScreen;
class PayScreen;
class ProgramRestart;
class ReceiptScreen;
class TextPrinter;
class TimingScreen;
class BackgroundWindow;
class MainWindow;
class LoginWindow;
class Mailer;
class MessageTable;
class MirrorScreen;
class PdfPrinter;
class StatisticsScreen;
class StockScreen;
class SystemHotKeys;
class Taskbar;
class Session;
class SettingsScreen;
class TipsWindow;
class UpdateScreen;
class QWidget;

class ScreenRegistry {
public:
    struct Entry {
        QString form; // "TForm2"
        QWidget* window;
    };

    ScreenRegistry(Session& session, Announcer& announcer);
    ~ScreenRegistry();

    // The lock on the data directory (the working directory): true when this copy holds it;
    // otherwise the user is told that another copy runs there, and the program must end.
    static bool claimDataDirectory(DataDirLock& lock);
    // The lock this copy holds; the restart after a reset tells the new copy to wait for it.
    void setDataDirLock(DataDirLock* lock) { m_lock = lock; }

    // Shows the background and the main window and starts the clock.
    void start();

    // Every window in creation order.
    const QList<Entry>& entries() const { return m_entries; }
    QWidget* byForm(const QString& form) const;
    Context& context() { return m_context; }

    MainWindow* mainWindow() const { return m_main; }
    BackgroundWindow* background() const { return m_background; }
    TipsWindow* tips() const { return m_tips; }
    AccountsScreen* accounts() const { return m_accounts; }
    AccountBook& book() const { return *m_book; }
    SettingsScreen* settings() const { return m_settings; }
    MirrorScreen* mirror() const { return m_mirror; }
    DetailedClosingScreen* detailedClosing() const { return m_detailedClosing; }
    StatisticsScreen* statistics() const { return m_statistics; }
    // The e-mail screen of the operator (TForm26) and the one other screens send through (TForm24).
    EmailScreen* email() const { return m_email; }
    EmailScreen* automaticEmail() const { return m_automaticEmail; }
    // How the program is started again after a reset (tests put a recording one in).
    void setProgramRestart(std::unique_ptr<ProgramRestart> restart);
    Checkout& checkout() const { return *m_checkout; }
    DiaryScreen* diary() const { return m_diary; }
    // The diary's alarm watcher, active from start to exit, and its file Diary.alm.
    AlarmWatcher& alarms() const { return *m_alarms; }
    AlarmFile& alarmFile() const { return *m_alarmFile; }

private:
    template <class W> W* add(W* window);
    void wire();
    // After the reset to the empty data set: the program ends and starts again.
    void restartProgram();

    Context m_context;
    // The application's state of the open accounts, shared by the screens.
    std::unique_ptr<Journal> m_journal;
    std::unique_ptr<AccountBook> m_book;
    std::unique_ptr<Checkout> m_checkout;
    std::unique_ptr<AlarmWatcher> m_alarms;
    std::unique_ptr<AlarmFile> m_alarmFile;
    QList<Entry> m_entries;
    MainWindow* m_main = nullptr;
    BackgroundWindow* m_background = nullptr;
    TipsWindow* m_tips = nullptr;
    UpdateScreen* m_update = nullptr;
    QWidget* m_notice = nullptr;
    LoginWindow* m_login = nullptr;
    std::unique_ptr<Taskbar> m_taskbar;
    std::unique_ptr<SystemHotKeys> m_hotKeys;
    std::unique_ptr<TextPrinter> m_printer;
    std::unique_ptr<Mailer> m_mailer;
    std::unique_ptr<Autostart> m_autostart;
    std::unique_ptr<ProgramRestart> m_restart;
    DataDirLock* m_lock = nullptr;
    SettingsScreen* m_settings = nullptr;
    AccountsScreen* m_accounts = nullptr;
    PayScreen* m_pay = nullptr;
    ReceiptScreen* m_receipt = nullptr;
    NewClientScreen* m_newClient = nullptr;
    ClientsScreen* m_clients = nullptr;
    KitchenTicketWindow* m_kitchen = nullptr;
    TimingScreen* m_timing = nullptr;
    StockScreen* m_stock = nullptr;
    std::unique_ptr<PdfPrinter> m_pdfPrinter;
    StatisticsScreen* m_statistics = nullptr;
    MirrorScreen* m_mirror = nullptr;
    DetailedClosingScreen* m_detailedClosing = nullptr;
    EmailScreen* m_email = nullptr;
    EmailScreen* m_automaticEmail = nullptr;
    DiaryScreen* m_diary = nullptr;
};
