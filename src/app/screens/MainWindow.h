#pragma once
// The main window (TForm1): the hub of the program. It owns start-up and shut-down, the
// one-second clock, the menu of modules with their hot keys, the four counters and the
// language flags.

#include "DayFigures.h"
#include "Gates.h"
#include "Screen.h"
#include "Session.h"

#include <QDateTime>
#include <QTimer>
#include <functional>
#include <optional>

class BackgroundWindow;
class ClickableLabel;
class ProgramWatcher;
class QLCDNumber;
class QLabel;
class QPushButton;

class MainWindow : public Screen {
    Q_OBJECT
public:
    // The screens the menu opens and what the clock drives elsewhere; the application fills
    // this in after creating every screen.
    struct Links {
        QWidget* accounts = nullptr;
        QWidget* store = nullptr;
        QWidget* statistics = nullptr;
        QWidget* mirror = nullptr;
        QWidget* diary = nullptr;
        QWidget* settings = nullptr;
        QWidget* update = nullptr;
        QWidget* email = nullptr; // TForm26
        BackgroundWindow* background = nullptr;
        // Login window in login mode (it announces the request itself).
        std::function<void()> openLogin;
        // Start-up: security.dat with its defaults when it is missing.
        std::function<void()> ensureSecurityFile;
        // Start-up: select category 1 on the accounts screen.
        std::function<void()> selectFirstCategory;
        // Activation: reload the client list of the clients screen.
        std::function<void()> reloadClients;
        // The accounts screen's clock and date labels.
        std::function<void(const QString&)> setAccountsClock;
        std::function<void(const QString&)> setAccountsDate;
        // The diary's alarm and reservation buttons.
        std::function<void()> refreshDiaryButtons;
        // The automatic backup at midnight.
        std::function<void()> automaticBackup;
        // The update check (start-up with CheckNew on).
        std::function<void()> checkForUpdate;
        // Ends the program (the application quits).
        std::function<void()> endProgram;
    };

    explicit MainWindow(Context& context, QWidget* parent = nullptr);

    Links links;
    // The clock's time source; tests set a fixed time.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Run state: "START", "RUN" or "KONEC".
    const QString& runState() const { return m_runState; }

    // One tick of the clock (Timer1).
    void Timer1Timer();
    // The open-total step: guests now and the sum of the open accounts.
    void otevrenoClick();
    // The activation step.
    void FormActivate();
    // Guarded module buttons and the unguarded ones.
    void UcetButClick();
    void SkladButClick();
    void StatistikyButClick();
    void ZrcadloButClick();
    void DiarButClick();
    void NastaveniButClick();
    void loginbutClick();
    void updatebutClick();
    void RezimButClick();
    void KonecButClick();
    void switchLanguage(const QString& language);
    // The hot keys F1 ... F9 and F11, and what each does.
    static QList<int> hotKeys();
    void hotKey(int key);
    // A hot key grabbed from the desktop (pressed while another program had the keyboard):
    // like one pressed in the program, it waits while a message box or question is open.
    void systemHotKey(int key);

    QLCDNumber* hostuted;
    QLCDNumber* otevreno;
    QLCDNumber* hostu;
    QLCDNumber* trzba;
    QPushButton* UcetBut;
    QPushButton* SkladBut;
    QPushButton* StatistikyBut;
    QPushButton* ZrcadloBut;
    QPushButton* DiarBut;
    QPushButton* NastaveniBut;
    QPushButton* loginbut;
    QPushButton* updatebut;
    QPushButton* SRColorButton1;
    QPushButton* RezimBut;
    QPushButton* KonecBut;
    ClickableLabel* czvlajka;
    ClickableLabel* envlajka;
    ClickableLabel* frvlajka;
    ClickableLabel* devlajka;
    ClickableLabel* Image5;
    QTimer Timer1;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Ticks further apart than this are a jump of the clock, not a late tick.
    static constexpr qint64 MaxTickGapMs = 60 * 1000;

    void tick();
    // The instant since which the clock's boundaries count at this tick.
    QDateTime previousTick(const QDateTime& current) const;
    void bringProgramToFront();
    void becameActive();
    void startup();
    void openModule(Module module, QWidget* screen, const QString& announcement,
                    bool hideMain = true);
    // Dnes hostů and Dnešní tržba: the current business day's settled accounts and takings.
    void showDayFigures();

    DayFigures m_dayFigures;
    QString m_runState = QStringLiteral("START");
    bool m_tickErrorOpen = false;
    bool m_active = false;
    bool m_unmarkedNoticeShown = false;
    bool m_unreadableNoticeShown = false;
    QDateTime m_lastRunTick;
    ProgramWatcher* m_watcher = nullptr;
    QLabel* m_hostutedLabel;
    QLabel* m_otevrenoLabel;
    QLabel* m_hostuLabel;
    QLabel* m_trzbaLabel;
    QLabel* m_title;
};
