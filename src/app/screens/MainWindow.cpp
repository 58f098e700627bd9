#include "MainWindow.h"

#include "Announcer.h"
#include "Application.h"
#include "BackgroundWindow.h"
#include "DateTimeText.h"
#include "Dialogs.h"
#include "EmailScreen.h"
#include "Look.h"
#include "Pictures.h"
#include "ShellService.h"
#include "Translations.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

// Watches the whole program for the main window: a hot key pressed in any of its windows
// acts even while the main window is hidden, and the window that was last active is kept
// for bringing the program back to the front.
class ProgramWatcher : public QObject {
public:
    explicit ProgramWatcher(MainWindow* main) : QObject(main), m_main(main) {
        qApp->installEventFilter(this);
    }
    QWidget* lastActive() const { return m_lastActive; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                m_lastActive = widget;
            return false;
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat() || key->modifiers() != Qt::NoModifier ||
            !MainWindow::hotKeys().contains(key->key()))
            return false;
        // A message box or question waits for its answer first.
        if (QApplication::activeModalWidget())
            return false;
        key->accept();
        m_main->hotKey(key->key());
        return true;
    }

private:
    MainWindow* m_main;
    QPointer<QWidget> m_lastActive;
};

namespace {

QPushButton* menuButton(QWidget* parent, const char* name) {
    auto* b = look::named(new QPushButton(parent), name);
    b->setMinimumSize(190, 84);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setStyleSheet(QStringLiteral("font-size: 20px;"));
    return b;
}

ClickableLabel* picture(QWidget* parent, const char* name, const QPixmap& pm) {
    auto* l = look::named(new ClickableLabel(parent), name);
    l->setPixmap(pm);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

MainWindow::MainWindow(Context& context, QWidget* parent)
    : Screen(context, "TForm1", parent), m_dayFigures(context.session) {
    auto* root = new QVBoxLayout(this);
    m_title = look::named(new QLabel(this), "caption");
    root->addWidget(m_title);

    // Counters.
    auto* counters = new QGridLayout;
    auto addCounter = [&](int col, QLabel*& label, QLCDNumber*& led, int digits, const char* name,
                          const char* initial) {
        label = new QLabel(this);
        led = look::makeLed(digits, this, name);
        look::showOnLed(led, QLatin1String(initial));
        counters->addWidget(label, 0, col);
        counters->addWidget(led, 1, col);
    };
    addCounter(0, m_hostutedLabel, hostuted, 6, "hostuted", "0");
    addCounter(1, m_otevrenoLabel, otevreno, 8, "otevreno", "0.00");
    addCounter(2, m_hostuLabel, hostu, 6, "hostu", "0");
    addCounter(3, m_trzbaLabel, trzba, 8, "trzba", "0.00");
    root->addLayout(counters);

    // Menu.
    auto* menu = new QGridLayout;
    UcetBut = menuButton(this, "UcetBut");
    SkladBut = menuButton(this, "SkladBut");
    StatistikyBut = menuButton(this, "StatistikyBut");
    ZrcadloBut = menuButton(this, "ZrcadloBut");
    DiarBut = menuButton(this, "DiarBut");
    NastaveniBut = menuButton(this, "NastaveniBut");
    loginbut = menuButton(this, "loginbut");
    updatebut = menuButton(this, "updatebut");
    SRColorButton1 = menuButton(this, "SRColorButton1");
    RezimBut = menuButton(this, "RezimBut");
    KonecBut = menuButton(this, "KonecBut");
    const QList<QPushButton*> order{UcetBut,        SkladBut,     StatistikyBut, ZrcadloBut,
                                    DiarBut,        NastaveniBut, loginbut,      updatebut,
                                    SRColorButton1, RezimBut,     KonecBut};
    for (int i = 0; i < order.size(); ++i)
        menu->addWidget(order[i], i / 4, i % 4);
    root->addLayout(menu, 1);

    // Flags and the tips picture.
    auto* bottom = new QHBoxLayout;
    czvlajka = picture(this, "czvlajka", pictures::flag(pictures::Flag::Czech));
    envlajka = picture(this, "envlajka", pictures::flag(pictures::Flag::English));
    frvlajka = picture(this, "frvlajka", pictures::flag(pictures::Flag::French));
    devlajka = picture(this, "devlajka", pictures::flag(pictures::Flag::German));
    frvlajka->hide();
    devlajka->hide();
    Image5 = picture(this, "Image5", pictures::tipsBulb());
    for (auto* l : {czvlajka, envlajka, frvlajka, devlajka})
        bottom->addWidget(l);
    bottom->addStretch();
    bottom->addWidget(Image5);
    root->addLayout(bottom);

    connect(UcetBut, &QPushButton::clicked, this, &MainWindow::UcetButClick);
    connect(SkladBut, &QPushButton::clicked, this, &MainWindow::SkladButClick);
    connect(StatistikyBut, &QPushButton::clicked, this, &MainWindow::StatistikyButClick);
    connect(ZrcadloBut, &QPushButton::clicked, this, &MainWindow::ZrcadloButClick);
    connect(DiarBut, &QPushButton::clicked, this, &MainWindow::DiarButClick);
    connect(NastaveniBut, &QPushButton::clicked, this, &MainWindow::NastaveniButClick);
    connect(loginbut, &QPushButton::clicked, this, &MainWindow::loginbutClick);
    connect(updatebut, &QPushButton::clicked, this, &MainWindow::updatebutClick);
    // The bar's mail account is for someone logged in, as a refused module is.
    connect(SRColorButton1, &QPushButton::clicked, this, [this] {
        if (!EmailScreen::operatorMaySend(m_context.session)) {
            m_context.showProtectedNotice();
            return;
        }
        if (links.email)
            links.email->show();
    });
    connect(RezimBut, &QPushButton::clicked, this, &MainWindow::RezimButClick);
    connect(KonecBut, &QPushButton::clicked, this, &MainWindow::KonecButClick);
    connect(czvlajka, &ClickableLabel::clicked, this,
            [this] { switchLanguage(QStringLiteral("Czech")); });
    connect(envlajka, &ClickableLabel::clicked, this,
            [this] { switchLanguage(QStringLiteral("English")); });
    connect(frvlajka, &ClickableLabel::clicked, this,
            [this] { switchLanguage(QStringLiteral("French")); });
    connect(devlajka, &ClickableLabel::clicked, this,
            [this] { switchLanguage(QStringLiteral("German")); });
    connect(Image5, &ClickableLabel::doubleClicked, this, [this] { m_context.showTips(1); });
    otevreno->installEventFilter(this);

    // Hot keys act whichever window of the program is in front, also while this one is
    // hidden; the application also registers them with the display server (hotKey) for when
    // another program has the keyboard.
    m_watcher = new ProgramWatcher(this);

    // Precise, so that the ticks do not drift across whole seconds.
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    retranslate();
}

QList<int> MainWindow::hotKeys() {
    return {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5,
            Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11};
}

void MainWindow::systemHotKey(int key) {
    if (QApplication::activeModalWidget())
        return;
    hotKey(key);
}

void MainWindow::hotKey(int key) {
    // A locked program answers only the login key.
    if (m_context.session.isLocked() && key != Qt::Key_F4)
        return;
    switch (key) {
    case Qt::Key_F1:
        dialogs::message(this, QStringLiteral("Users Manual is at file: ") +
                                   m_context.session.dataDir().path(QStringLiteral("Help/*.*")));
        break;
    case Qt::Key_F2:
        UcetButClick();
        break;
    case Qt::Key_F3:
        SkladButClick();
        break;
    case Qt::Key_F4:
        loginbutClick();
        break;
    case Qt::Key_F5:
        DiarButClick();
        break;
    case Qt::Key_F6:
        NastaveniButClick();
        break;
    case Qt::Key_F7:
        StatistikyButClick();
        break;
    case Qt::Key_F8:
        updatebutClick();
        break;
    case Qt::Key_F9:
        ZrcadloButClick();
        break;
    case Qt::Key_F11:
        RezimButClick();
        break;
    default:
        break;
    }
}

void MainWindow::retranslate() {
    const QString caption =
        tr("Orvana - Účetní a Evidenční systém (") + QLatin1String(Session::Version) + ')';
    setWindowTitle(caption);
    m_title->setText(caption);
    m_hostutedLabel->setText(tr("Hostů:"));
    m_otevrenoLabel->setText(tr("Otevřené účty celkem:"));
    m_hostuLabel->setText(tr("Dnes hostů:"));
    m_trzbaLabel->setText(tr("Dnešní tržba:"));
    // The captions stay as they are; the hot key shows in the hint.
    const struct {
        QPushButton* button;
        QString caption;
        const char* hotKey;
    } captions[] = {
        {UcetBut, tr("Účty"), "F2"},
        {SkladBut, tr("Sklad"), "F3"},
        {StatistikyBut, tr("Statistiky"), "F7"},
        {ZrcadloBut, tr("Zrcadlo"), "F9"},
        {DiarBut, tr("Diář"), "F5"},
        {NastaveniBut, tr("Nastavení"), "F6"},
        {loginbut, tr("Přihlásit"), "F4"},
        {updatebut, QStringLiteral("UpDate"), "F8"},
        {SRColorButton1, QStringLiteral("E-Mail"), nullptr},
        {RezimBut, tr("Režim zobrazení"), "F11"},
        {KonecBut, tr("Konec"), nullptr},
    };
    for (const auto& c : captions) {
        c.button->setText(c.caption);
        c.button->setToolTip(c.hotKey
                                 ? c.caption + QStringLiteral(" (") + QLatin1String(c.hotKey) + ')'
                                 : QString());
    }
    Image5->setToolTip(tr("Tipy a triky"));
}

void MainWindow::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    becameActive();
}

void MainWindow::hideEvent(QHideEvent* event) {
    Screen::hideEvent(event);
    m_active = false;
}

bool MainWindow::event(QEvent* event) {
    // The activation step runs whenever the window becomes active again: when it is shown,
    // and when it is activated after another window (of this or another program) was.
    if (event->type() == QEvent::WindowActivate)
        becameActive();
    else if (event->type() == QEvent::WindowDeactivate)
        m_active = false;
    return Screen::event(event);
}

void MainWindow::becameActive() {
    // Showing the window also activates it; the step runs once for both.
    if (std::exchange(m_active, true))
        return;
    if (m_runState == QLatin1String("RUN"))
        FormActivate();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The open-total display reruns its step when touched.
    if (watched == otevreno && event->type() == QEvent::MouseButtonRelease)
        otevrenoClick();
    return Screen::eventFilter(watched, event);
}

void MainWindow::Timer1Timer() {
    // While the error box of a failed tick is open the clock waits, so a fault that repeats
    // every second (a data file that cannot be read at start-up) shows one box at a time
    // instead of a new one each second on top of the last.
    if (m_tickErrorOpen)
        return;
    try {
        tick();
    } catch (...) {
        m_tickErrorOpen = true;
        const auto reopen = qScopeGuard([this] { m_tickErrorOpen = false; });
        dialogs::error(isVisible() ? this : nullptr, Application::describeCurrentException());
    }
}

void MainWindow::tick() {
    const QDateTime current = now();
    const QString clock = datetext::time(current.time());
    if (links.background)
        links.background->setClock(clock);

    if (m_runState == QLatin1String("START"))
        startup();

    if (m_runState == QLatin1String("RUN")) {
        showDayFigures();
        if (links.refreshDiaryButtons)
            links.refreshDiaryButtons();
        if (links.setAccountsClock)
            links.setAccountsClock(clock);
        // The full and half hour, and midnight, count when the clock has passed them since
        // the last tick: a tick that comes a little late or early neither skips nor repeats them.
        const QDateTime previous = previousTick(current);
        m_lastRunTick = current;
        const QTime time = current.time();
        const QDateTime halfHour(current.date(), QTime(time.hour(), time.minute() < 30 ? 0 : 30));
        if (halfHour > previous)
            m_context.announcer.mluvcas(datetext::time(halfHour.time()));
        const QDateTime midnight(current.date(), QTime(0, 0));
        if (midnight > previous && m_context.session.settings().autoBackup && links.automaticBackup)
            links.automaticBackup();
        if (links.setAccountsDate)
            links.setAccountsDate(datetext::date(current.date()));
        if (m_context.session.has(Right::NoDesktop))
            bringProgramToFront();
    } else if (m_runState == QLatin1String("KONEC")) {
        Timer1.stop();
        close();
        if (links.endProgram)
            links.endProgram();
    }
}

QDateTime MainWindow::previousTick(const QDateTime& current) const {
    // On the first tick and after a jump of the clock (set by hand, the machine woke up) only
    // a boundary within the current second counts, as if the last tick came just before it.
    const qint64 since = m_lastRunTick.isValid() ? m_lastRunTick.msecsTo(current) : -1;
    if (since >= 0 && since <= MaxTickGapMs)
        return m_lastRunTick;
    const QTime time = current.time();
    return QDateTime(current.date(), QTime(time.hour(), time.minute(), time.second())).addMSecs(-1);
}

void MainWindow::bringProgramToFront() {
    // The program's window the user last worked in, wherever it is: the main window is
    // hidden while another screen is open.
    QWidget* front = QApplication::activeWindow();
    if (!front) {
        QWidget* last = m_watcher->lastActive();
        if (last && last->isVisible())
            front = last;
        else if (isVisible())
            front = this;
    }
    if (!front)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != links.background)
                front = w;
    if (!front)
        front = links.background;
    if (!front)
        return;
    front->raise();
    front->activateWindow();
}

void MainWindow::startup() {
    Session& session = m_context.session;
    m_context.announcer.mluv(QStringLiteral("Orvana."));
    session.setDataDir(DataDir::fromWorkingDirectory());
    shell::tidyDataDirectory(session.dataDir());
    // Told before anything is written into the file (the language below is).
    if (!m_unreadableNoticeShown) {
        if (const QString notice = shell::unreadableConfigNotice(session); !notice.isEmpty()) {
            m_unreadableNoticeShown = true;
            dialogs::message(isVisible() ? this : nullptr, notice);
        }
    }
    const QString language = shell::storedLanguage(session);
    // The flag of the stored language, which also stores it (a missing Lng becomes English).
    if (language == QLatin1String("Czech") || language == QLatin1String("English") ||
        language == QLatin1String("French") || language == QLatin1String("German"))
        switchLanguage(language);
    if (links.ensureSecurityFile)
        links.ensureSecurityFile();
    const shell::ConfigForm form = shell::loadSettingsAtStartup(session);
    if (form == shell::ConfigForm::UnmarkedStaysPlain && !m_unmarkedNoticeShown) {
        m_unmarkedNoticeShown = true;
        dialogs::message(isVisible() ? this : nullptr, shell::unmarkedFileNotice());
    }
    m_context.announcer.setSpeechEnabled(session.settings().useSpeech);
    if (session.settings().checkNew && links.checkForUpdate)
        links.checkForUpdate();
    m_runState = QStringLiteral("RUN");
    if (links.selectFirstCategory)
        links.selectFirstCategory();
    look::showOnLed(otevreno, QStringLiteral("0"));
    otevrenoClick();
    FormActivate();
    showDayFigures();
    m_context.announcer.mluv(QStringLiteral("Systém je připraven."));
}

void MainWindow::showDayFigures() {
    // Read again only when a data file changed, so that the clock stays cheap on a long journal.
    const DayFigures::Figures figures = m_dayFigures.current();
    look::showOnLed(hostu, figures.accounts);
    look::showOnLed(trzba, QString::number(figures.takings));
}

void MainWindow::otevrenoClick() {
    const shell::OpenAccounts open = shell::openAccounts(m_context.session);
    look::showOnLed(hostuted, open.guests);
    look::showOnLed(otevreno, QString::number(open.total));
}

void MainWindow::FormActivate() {
    if (links.reloadClients)
        links.reloadClients();
    otevrenoClick();
}

void MainWindow::openModule(Module module, QWidget* screen, const QString& announcement,
                            bool hideMain) {
    if (!mayOpenModule(m_context.session, module)) {
        m_context.showProtectedNotice();
        return;
    }
    if (!announcement.isEmpty())
        m_context.announcer.mluv(announcement);
    if (screen)
        screen->show();
    if (hideMain)
        hide();
}

void MainWindow::UcetButClick() {
    openModule(Module::Accounts, links.accounts, QStringLiteral("Správa účtů."));
}

void MainWindow::SkladButClick() {
    openModule(Module::Store, links.store, QStringLiteral("Správa skladu."));
}

void MainWindow::StatistikyButClick() {
    if (links.statistics)
        links.statistics->move(0, 0);
    openModule(Module::Statistics, links.statistics, QStringLiteral("Statistika a reporty."));
    if (links.statistics && links.statistics->isVisible())
        links.statistics->showMaximized();
}

void MainWindow::ZrcadloButClick() {
    openModule(Module::Mirrors, links.mirror,
               QStringLiteral("Zrcadlo. Účetní uzávěrka při předávání směny."));
}

void MainWindow::DiarButClick() {
    openModule(Module::Diary, links.diary, QStringLiteral("Diář."));
}

void MainWindow::NastaveniButClick() {
    // The main window stays behind the settings.
    openModule(Module::Settings, links.settings, {}, false);
}

void MainWindow::loginbutClick() {
    if (links.openLogin)
        links.openLogin();
}

void MainWindow::updatebutClick() {
    m_context.announcer.mluv(QStringLiteral("Automatická aktualizace systému."));
    if (links.update)
        links.update->show();
    hide();
}

void MainWindow::RezimButClick() {
    hide();
    if (links.background)
        links.background->toggleDisplayMode();
    show();
}

void MainWindow::KonecButClick() {
    Timer1.setInterval(3000);
    Timer1.start();
    m_context.announcer.mluv(QStringLiteral("Na schledanou."));
    hide();
    if (links.background)
        links.background->hide();
    m_runState = QStringLiteral("KONEC");
}

void MainWindow::switchLanguage(const QString& language) {
    if (language == QLatin1String("Czech") || language == QLatin1String("English")) {
        translations::apply(language);
        m_context.session.setLanguage(language);
    }
    shell::storeLanguage(m_context.session, language);
}
