#include "ScreenRegistry.h"

#include "AccountBook.h"
#include "AccountsScreen.h"
#include "AlarmFile.h"
#include "AlarmWatcher.h"
#include "Announcer.h"
#include "Autostart.h"
#include "BackgroundWindow.h"
#include "Checkout.h"
#include "ClientsScreen.h"
#include "CurlMailer.h"
#include "DataDirLock.h"
#include "DetailedClosingScreen.h"
#include "Dialogs.h"
#include "DiaryScreen.h"
#include "EmailScreen.h"
#include "EmailTab.h"
#include "Gates.h"
#include "Guard.h"
#include "Journal.h"
#include "KitchenTicketWindow.h"
#include "LoginWindow.h"
#include "MainWindow.h"
#include "MessageTable.h"
#include "MirrorScreen.h"
#include "NewClientScreen.h"
#include "PayScreen.h"
#include "PdfPrinter.h"
#include "PeripheryScreens.h"
#include "Printer.h"
#include "ProgramRestart.h"
#include "ProtectedNotice.h"
#include "ReceiptScreen.h"
#include "Session.h"
#include "SettingsScreen.h"
#include "ShellService.h"
#include "SpeechWindow.h"
#include "StatisticsScreen.h"
#include "StockScreen.h"
#include "SystemHotKeys.h"
#include "Taskbar.h"
#include "TimingScreen.h"
#include "UserRightsWindow.h"
#include "UserService.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

ScreenRegistry::ScreenRegistry(Session& session, Announcer& announcer)
    : m_context{session, announcer, {}}, m_taskbar(std::make_unique<Taskbar>()),
      m_printer(std::make_unique<CupsTextPrinter>()), m_mailer(std::make_unique<CurlMailer>()) {
    Context& c = m_context;
    m_autostart = std::make_unique<Autostart>();
    m_restart = std::make_unique<ProgramRestart>();
    m_journal = std::make_unique<Journal>(session);
    m_book = std::make_unique<AccountBook>(session);
    m_book->setRecorder(m_journal.get());
    m_checkout = std::make_unique<Checkout>(session, *m_book);
    m_alarms = std::make_unique<AlarmWatcher>();
    m_alarmFile = std::make_unique<AlarmFile>(*m_alarms, AlarmFile::defaultPath());
    m_main = add(new MainWindow(c));
    m_accounts = add(new AccountsScreen(c, *m_book));
    m_pay = add(new PayScreen(c, *m_checkout));
    add(new MessageTable(c));
    m_settings = add(new SettingsScreen(c, *m_autostart));
    m_stock = add(new StockScreen(c, *m_book));
    m_pdfPrinter = std::make_unique<CupsPdfPrinter>();
    m_statistics = add(new StatisticsScreen(c, *m_pdfPrinter));
    m_mirror = add(new MirrorScreen(c));
    m_newClient = add(new NewClientScreen(c));
    m_clients = add(new ClientsScreen(c));
    m_diary = add(new DiaryScreen(c, *m_alarms, *m_alarmFile));
    m_receipt = add(new ReceiptScreen(c, *m_printer));
    add(new ExpressionsWindow(c));
    m_login = add(new LoginWindow(c, *m_taskbar));
    m_background = add(new BackgroundWindow(c));
    m_update = add(new UpdateScreen(c));
    m_login->setRightsWindow(add(new UserRightsWindow(c)));
    m_notice = add(new ProtectedNotice(c));
    add(new SpeechWindow(announcer));
    m_tips = add(new TipsWindow(c));
    m_detailedClosing = add(new DetailedClosingScreen(c));
    m_kitchen = add(new KitchenTicketWindow(c, *m_printer));
    m_automaticEmail = add(new EmailScreen(c, *m_mailer, "TForm24"));
    m_timing = add(new TimingScreen(c));
    m_email = add(new EmailScreen(c, *m_mailer, "TForm26"));
    wire();
    // Alarms set in an earlier run ring in this one too, without the diary being opened first.
    guarded(nullptr, [this] { m_alarmFile->reload(); });
    m_alarms->setActive(true);
}

ScreenRegistry::~ScreenRegistry() {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        delete it->window;
}

template <class W> W* ScreenRegistry::add(W* window) {
    QString form = window->objectName();
    m_entries.append(Entry{form, window});
    return window;
}

QWidget* ScreenRegistry::byForm(const QString& form) const {
    for (const Entry& e : m_entries)
        if (e.form == form)
            return e.window;
    return nullptr;
}

void ScreenRegistry::wire() {
    Shell& shell = m_context.shell;
    shell.showMainWindow = [this] {
        // A locked program opens only through a login (the background's touch included).
        if (m_context.session.isLocked())
            return;
        m_main->show();
        m_main->raise();
        m_main->activateWindow();
    };
    shell.showProtectedNotice = [this] {
        m_notice->show();
        m_notice->raise();
    };
    shell.openLogin = [this] { m_login->openForLogin(); };
    shell.lock = [this](QWidget* window) { m_login->lockFrom(window); };
    m_login->hideWorkWindows = [this] {
        // Every window that takes input goes, the ones opened from other screens included
        // (timing, pay, receipt, kitchen ticket, clients, notices): only the login window
        // and the background stay.
        for (const Entry& e : std::as_const(m_entries))
            if (e.window != m_login && e.window != m_background)
                e.window->hide();
    };
    m_login->hideTips = [this] { m_tips->hide(); };
    m_taskbar->onChange = [this](bool hidden) { m_background->setCoversPanels(hidden); };
    shell.showTips = [this](int topic) { m_tips->showTopic(topic); };

    // Customer accounts and the windows around them.
    auto showAccounts = [this] {
        m_accounts->show();
        m_accounts->raise();
    };
    m_accounts->onOpenClients = [this] { m_clients->open(); };
    m_accounts->onNewClient = [this] { m_newClient->open(); };
    m_accounts->onTiming = [this](const QString& account) { m_timing->openFor(account); };
    m_accounts->onKitchenTicket = [this](const QString& code) {
        m_kitchen->PrintBon(code, m_accounts->currentAccount());
    };
    m_accounts->onPay = [this](const QString& account) { m_pay->openFor(account); };
    m_pay->setReceiptScreen(m_receipt);
    // "BAR" is settled at once; then the accounts screen opens again as from the main window.
    m_pay->onBarSettled = [this] { m_main->UcetButClick(); };
    m_pay->onNewClientForSplit = [this] { m_newClient->open(); };
    // A name chosen from the list of open accounts only selects that account.
    m_clients->onChosen = [this, showAccounts](const QString& name) {
        m_accounts->selectAccount(name);
        showAccounts();
    };
    m_clients->onBack = showAccounts;
    m_newClient->isSplitPending = [this] { return m_checkout->isNewTicketPending(); };
    // A typed name opens that account, or receives the split ticket waiting for a name.
    m_newClient->onCreated = [this](const QString& name) {
        m_accounts->showOpened(m_checkout->isNewTicketPending() ? m_checkout->confirmSplit(name)
                                                                : m_book->openAccount(name));
    };
    m_newClient->onBack = [this, showAccounts] {
        m_checkout->cancelSplit();
        showAccounts();
    };
    m_timing->onOk = showAccounts;
    // Every show step of the stock screen redraws the accounts screen's offer.
    m_stock->refreshAccounts = [this] { m_accounts->refresh(); };

    // Settings: the update check, the state a restore replaced under the open accounts, the
    // restart after a reset.
    m_settings->checkForUpdate = [this] { m_update->checkNow(); };
    m_settings->afterRestore = [this] { m_book->reload(); };
    m_settings->restartProgram = [this] { restartProgram(); };

    // E-mail: the operator's messages on TForm26 (main window, settings); kitchen tickets and
    // reports go out through TForm24, so they never take over a message being written.
    m_kitchen->onSend = [this](const QStringList& lines) {
        m_automaticEmail->sendAutomatically(
            AutoMail::kitchenTicket(MailSetup::read(m_context.session), lines));
    };
    // A test message goes out with the E-Mail tab's fields as they stand, saved or not.
    m_settings->sendMail = [this](bool testMessage) {
        if (testMessage)
            m_email->openForTest(m_settings->email->typedRoute());
        else
            m_email->openForOperator();
    };
    // The reports of the detailed closing and of the statistics screen, to MSGReports.
    auto sendReport = [this](QWidget* from, const QString& file) {
        guarded(from, [&] {
            m_automaticEmail->sendAutomatically(
                AutoMail::report(MailSetup::read(m_context.session), file));
        });
    };
    m_detailedClosing->sendReport = [this, sendReport](const QString& file) {
        sendReport(m_detailedClosing, file);
    };
    m_statistics->sendReport = [this, sendReport](const QString& file) {
        sendReport(m_statistics, file);
    };
    for (EmailScreen* email : {m_email, m_automaticEmail})
        email->openSmtpSettings = [this] {
            // The settings stay behind their own gate, also on this way in.
            if (!mayOpenModule(m_context.session, Module::Settings)) {
                m_context.showProtectedNotice();
                return;
            }
            m_settings->show();
            m_settings->raise();
            m_settings->PageControl1->setCurrentWidget(m_settings->email);
        };

    // Day closing: the mirror screen and its detailed closing hand over to each other.
    auto showMirror = [this] {
        m_mirror->show();
        m_mirror->raise();
    };
    m_mirror->onDetailedClosing = [this] {
        m_detailedClosing->show();
        m_detailedClosing->raise();
    };
    m_detailedClosing->computeDay = [this]() -> std::optional<qint64> {
        if (!m_mirror->compute())
            return std::nullopt;
        return m_mirror->takings();
    };
    m_detailedClosing->onBack = showMirror;
    m_detailedClosing->onCloseDay = [this, showMirror] {
        showMirror();
        m_mirror->closeDay();
    };

    // The flush speaks only while the loaded settings say so, also after they change.
    QObject::connect(&m_context.session, &Session::settingsChanged, m_main, [this] {
        m_context.announcer.setSpeechEnabled(m_context.session.settings().useSpeech);
    });

    MainWindow::Links& links = m_main->links;
    links.accounts = m_accounts;
    links.selectFirstCategory = [this] { m_accounts->selectCategory(1); };
    links.reloadClients = [this] { m_clients->reload(); };
    links.setAccountsClock = [this](const QString& text) { m_accounts->setClockText(text); };
    links.setAccountsDate = [this](const QString& text) { m_accounts->setDateText(text); };
    links.store = m_stock;
    links.statistics = m_statistics;
    links.mirror = m_mirror;
    links.diary = m_diary;
    links.refreshDiaryButtons = [this] { m_diary->refreshButtons(); };
    links.settings = m_settings;
    links.update = m_update;
    links.email = m_email;
    links.background = m_background;
    links.openLogin = shell.openLogin;
    links.ensureSecurityFile = [this] {
        UserService(m_context.session).writeDefaultFileIfMissing();
    };
    links.checkForUpdate = [this] { m_update->checkNow(); };
    links.automaticBackup = [this] { m_settings->automaticBackup(m_main->now().date()); };
    links.endProgram = [] { QApplication::quit(); };
}

void ScreenRegistry::setProgramRestart(std::unique_ptr<ProgramRestart> restart) {
    m_restart = std::move(restart);
}

void ScreenRegistry::restartProgram() {
    m_settings->hide();
    // The farewell; the program ends at the clock's next tick.
    m_main->KonecButClick();
    // The new instance takes the system-wide hot keys over.
    if (m_hotKeys)
        m_hotKeys->release();
    // The new copy finds the data directory locked until this one has ended: it waits.
    if (m_lock)
        m_lock->announceEnding();
    if (!m_restart->start(m_context.session.dataDir().prefix()))
        dialogs::message(nullptr, QStringLiteral("Program se nepodařilo znovu spustit. Spusťte jej "
                                                 "prosím ručně."));
}

bool ScreenRegistry::claimDataDirectory(DataDirLock& lock) {
    if (lock.acquire())
        return true;
    dialogs::message(nullptr, shell::dataDirInUseMessage(QFileInfo(lock.filePath()).absolutePath(),
                                                         lock.holderPid()));
    return false;
}

void ScreenRegistry::start() {
    m_background->coverScreen();
    m_background->show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The working screens of a shift fill the touch screen.
    for (QWidget* w : {static_cast<QWidget*>(m_accounts), static_cast<QWidget*>(m_pay),
                       static_cast<QWidget*>(m_receipt), static_cast<QWidget*>(m_diary)})
        w->setGeometry(screen);
    m_main->resize(qMin(1000, screen.width()), qMin(560, screen.height()));
    m_main->move(screen.center() - m_main->rect().center());
    m_main->show();
    m_main->raise();
    m_main->Timer1.start();
    m_hotKeys = std::make_unique<SystemHotKeys>();
    m_hotKeys->onKey = [this](int key) { m_main->systemHotKey(key); };
    m_hotKeys->grab(MainWindow::hotKeys());
}
