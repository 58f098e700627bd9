/*
 * Builds the settings window from twelve tab pages and moves data between them and the files. A
 * show requested by the program reloads every tab from the data files and updates the session. OK
 * collects the tabs into a StoredSettings, writes it together with the admin switches, the
 * administrator's password and the selected user, then closes the screen. Callbacks set by the
 * application are reached through forwarding lambdas on the tabs, and each login re-runs
 * applyRights.
 */
#include "SettingsScreen.h"

#include "AccountingTab.h"
#include "Announcer.h"
#include "CategoriesTab.h"
#include "Dialogs.h"
#include "EmailTab.h"
#include "GeneralTab.h"
#include "GiftsTab.h"
#include "Guard.h"
#include "GuestsTab.h"
#include "HotKeysTab.h"
#include "Look.h"
#include "PrintTab.h"
#include "RestockTab.h"
#include "SecurityTab.h"
#include "SettingsFile.h"
#include "TimingTab.h"
#include "UserService.h"
#include "UsersTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

SettingsScreen::SettingsScreen(Context& context, Autostart& autostart, QWidget* parent)
    : Screen(context, "TForm5", parent) {
    frame = new QGroupBox(this);
    PageControl1 = look::named(new QTabWidget(frame), "PageControl1");
    general = new GeneralTab(context, autostart, PageControl1);
    users = new UsersTab(context, PageControl1);
    categories = new CategoriesTab(context, PageControl1);
    restock = new RestockTab(context, PageControl1);
    print = new PrintTab(context, PageControl1);
    accounting = new AccountingTab(context, PageControl1);
    guests = new GuestsTab(context, PageControl1);
    security = new SecurityTab(context, PageControl1);
    hotKeys = new HotKeysTab(context, PageControl1);
    email = new EmailTab(context, PageControl1);
    gifts = new GiftsTab(context, PageControl1);
    timing = new TimingTab(context, PageControl1);
    // This order fixes the indices retranslate uses for the tab captions, so a new tab must go at
    // the same place in both lists.
    for (QWidget* tab :
         std::initializer_list<QWidget*>{general, users, categories, restock, print, accounting,
                                         guests, security, hotKeys, email, gifts, timing})
        PageControl1->addTab(tab, QString());
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(PageControl1);

    OKBut = look::named(new QPushButton(this), "OKBut");
    OKBut->setMinimumWidth(160);
    zamekbut = new LockPicture(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(zamekbut);
    bottom->addStretch();
    bottom->addWidget(OKBut);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);

    // The lambdas read the screen's callback at call time, so the application can plug it in after
    // construction; an empty one is skipped.
    general->checkForUpdate = [this] {
        if (checkForUpdate)
            checkForUpdate();
    };
    // The screen reloads first, so it shows the restored files before the application reads its
    // own state again.
    general->afterRestore = [this] {
        reload();
        if (afterRestore)
            afterRestore();
    };
    email->sendMail = [this](bool testMessage) {
        if (sendMail)
            sendMail(testMessage);
        else
            dialogs::message(this, EmailTab::notAvailableMessage());
    };
    security->restartProgram = [this] {
        if (restartProgram)
            restartProgram();
    };
    connect(OKBut, &QPushButton::clicked, this, &SettingsScreen::OKButClick);
    connect(zamekbut, &LockPicture::doubleClicked, this, [this] { m_context.lock(this); });
    // The controls of users, switches and gifts follow whoever logs in.
    connect(&context.session, &Session::loggedIn, this, &SettingsScreen::applyRights);

    resize(1100, 760);
    // Captions are set once before the first showing.
    retranslate();
    applyRights();
}

void SettingsScreen::retranslate() {
    setWindowTitle(tr("Nastavení systému"));
    frame->setTitle(tr(" Nastavení: "));
    const char* const captions[] = {QT_TR_NOOP("Všeobecné"),
                                    QT_TR_NOOP("Uživatelé"),
                                    QT_TR_NOOP("Kategorie zboží"),
                                    QT_TR_NOOP("Rychlé naskladnění"),
                                    QT_TR_NOOP("Tisk účtenek"),
                                    QT_TR_NOOP("Účetnictví"),
                                    QT_TR_NOOP("Hosté"),
                                    QT_TR_NOOP("Zabezpečení"),
                                    QT_TR_NOOP("Klávesové zkratky"),
                                    QT_TR_NOOP("E-Mail"),
                                    QT_TR_NOOP("Dárky a slevové kupony"),
                                    QT_TR_NOOP("Časování stolů")};
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabText(i, tr(captions[i]));
    OKBut->setText(tr("OK"));
    // The cast relies on every page added in the constructor being a SettingsTab.
    for (int i = 0; i < PageControl1->count(); ++i)
        static_cast<SettingsTab*>(PageControl1->widget(i))->retranslate();
}

void SettingsScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only a
    // show requested by the program reloads, so unsaved edits survive a restore.
    if (!event->spontaneous())
        showStep();
}

void SettingsScreen::showStep() {
    m_context.announcer.mluv(QStringLiteral("Nastavení."));
    PageControl1->setCurrentIndex(0);
    reload();
}

void SettingsScreen::reload() {
    Session& session = m_context.session;
    guarded(this, [&] {
        // The session takes the switches and settings from the files before the tabs show them, so
        // the running program and the form agree.
        const StoredSettings s = SettingsFile(session).load();
        const AdminSwitches switches = UserService(session).loadAdminSwitches();
        session.setAdminSwitches(switches);
        session.setSettings(s.session);
        general->showSettings(s.session);
        print->showSettings(s.session, s.lastTemplate);
        accounting->showSettings(s.session);
        restock->showButtons(s.restock);
        gifts->showPresents(s.presents);
        guests->showHosts(s.hosts);
        email->showMail(s.mail);
        security->showSwitches(switches);
        categories->showPage();
        timing->reload();
        users->reload();
    });
    // These two run even when reading the files failed inside guarded.
    general->showAutostart();
    applyRights();
}

void SettingsScreen::applyRights() {
    users->applyRights();
    security->applyRights();
    gifts->applyRights();
}

bool SettingsScreen::OKButClick() {
    Session& session = m_context.session;
    // A gift code the file cannot hold is not saved with the rest: the tab shows it to be
    // corrected.
    if (const int slot = gifts->refusedSlot()) {
        // refusedSlot is one-based and 0 means every code can be stored. Slot 2, for example, is
        // the second code field, codes[1].
        PageControl1->setCurrentWidget(gifts);
        dialogs::error(this, GiftSlots::codeProblem(gifts->codes[slot - 1]->text()));
        return false;
    }
    categories->markEmpty();
    StoredSettings s;
    // Starting from the session's settings keeps any value no tab collects; each collect then
    // overwrites its own fields.
    s.session = session.settings();
    general->collect(s.session);
    print->collect(s.session);
    accounting->collect(s.session);
    s.restock = restock->buttons();
    s.presents = gifts->presents();
    s.hosts = guests->hosts();
    s.mail = email->mail();
    SettingsFile::markEmptyRestockButtons(s);
    // Shown again so the form holds the buttons exactly as they are saved.
    restock->showButtons(s.restock);

    QStringList parts;
    // The settings file is written before the session, switches, password and user change. When
    // guarded returns false, the screen stays open and nothing is announced.
    const bool saved = guarded(this, [&] {
        SettingsFile(session).save(s);
        session.setSettings(s.session);
        const AdminSwitches switches = security->switches();
        UserService(session).saveAdminSwitches(switches);
        session.setAdminSwitches(switches);
        parts << security->saveAdminPassword() << users->saveSelected();
    });
    if (!saved)
        return false;
    // The parts are appended as they are, without separators, and an empty part adds nothing.
    m_context.announcer.mluv(QStringLiteral("Veškeré změny jsou uloženy. ") +
                             parts.join(QString()));
    // A password that was not changed is also shown: with speech off it would go unnoticed.
    for (const QString& part : std::as_const(parts))
        if (UserService::isRefusal(part))
            dialogs::message(this, part.trimmed());
    // The screen closes only after guarded reported success.
    hide();
    return true;
}

void SettingsScreen::automaticBackup(const QDate& date) {
    // The backup folder is proposed for midnight of the given date before the general tab runs its
    // backup.
    general->proposeFolder(QDateTime(date, QTime(0, 0)));
    general->backup();
}
