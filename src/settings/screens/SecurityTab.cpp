/*
 * Builds the security tab: checkboxes for the admin-only switches, the administrator's password
 * fields and the reset button. showSwitches and switches() copy the boxes to and from
 * AdminSwitches by index. applyRights enables the controls only for the administrator.
 * saveAdminPassword is called from the screen's OK, and reset replaces the data set and hands over
 * to restartProgram.
 */
#include "SecurityTab.h"

#include "DataMaintenance.h"
#include "Dialogs.h"
#include "Look.h"
#include "MessageTable.h"
#include "Screen.h"
#include "UserService.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SecurityTab::SecurityTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    switchesGroup = new QGroupBox(this);
    m_switchesLabel = label();
    auto* switches = new QVBoxLayout(switchesGroup);
    switches->addWidget(m_switchesLabel);
    // The names go to the boxes by index, so their order has to match the AdminSwitch enum and the
    // captions in retranslate.
    const char* const names[AdminSwitchCount] = {"sec_sklad",   "sec_diar",       "sec_nastaveni",
                                                 "sec_zrcadlo", "sec_statistika", "sec_ucet"};
    for (int i = 0; i < AdminSwitchCount; ++i) {
        switchBoxes[i] = checkBox(QLatin1String(names[i]));
        switches->addWidget(switchBoxes[i]);
    }

    passwordGroup = new QGroupBox(this);
    m_oldLabel = label();
    m_newLabel = label();
    oldPassword = lineEdit(QStringLiteral("PuvodniHeslo"));
    newPassword = lineEdit(QStringLiteral("NoveAdminHeslo"));
    // Both password fields mask what is typed.
    oldPassword->setEchoMode(QLineEdit::Password);
    newPassword->setEchoMode(QLineEdit::Password);
    m_tip = label();
    loginLabel = new ClickableLabel(this);
    look::setName(loginLabel, QStringLiteral("AdminLoginLabel"));
    loginLabel->setCursor(Qt::PointingHandCursor);
    auto* password = new QFormLayout(passwordGroup);
    password->addRow(m_oldLabel, oldPassword);
    password->addRow(m_newLabel, newPassword);
    password->addRow(m_tip);
    password->addRow(loginLabel);

    resetButton = button(QStringLiteral("ResetBut"));
    // The red look applies only while the button is enabled, so for anyone but the administrator
    // it shows as an ordinary disabled button.
    resetButton->setStyleSheet(
        QStringLiteral("QPushButton:enabled { background: #e64545; color: white; }"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(switchesGroup);
    layout->addWidget(passwordGroup);
    layout->addStretch();
    layout->addWidget(resetButton, 0, Qt::AlignRight);

    connect(loginLabel, &ClickableLabel::doubleClicked, this, [this] { m_context.openLogin(); });
    connect(resetButton, &QPushButton::clicked, this, &SecurityTab::reset);
    // Runs once here so the controls match the session before the screen calls it again.
    applyRights();
}

void SecurityTab::retranslate() {
    switchesGroup->setTitle(tr("Administrátorský přístup:"));
    m_switchesLabel->setText(tr("Vždy vyžadovat administrátorské heslo při přístupu k modulu:"));
    const char* const captions[AdminSwitchCount] = {QT_TR_NOOP("Sklad"),      QT_TR_NOOP("Diář"),
                                                    QT_TR_NOOP("Nastavení"),  QT_TR_NOOP("Zrcadlo"),
                                                    QT_TR_NOOP("Statistika"), QT_TR_NOOP("Účet")};
    for (int i = 0; i < AdminSwitchCount; ++i)
        switchBoxes[i]->setText(tr(captions[i]));
    passwordGroup->setTitle(tr("Změna administrátorského hesla:"));
    m_oldLabel->setText(tr("Původní heslo:"));
    m_newLabel->setText(tr("Nové heslo:"));
    m_tip->setText(tr("TIP: nezadáte-li údaje pro změnu hesla, nebude heslo měněno."));
    loginLabel->setText(tr("Chráněná funkce! Kliknutím zde se přihlásíte."));
    resetButton->setText(QStringLiteral("RESET SYSTEM"));
}

void SecurityTab::showSwitches(const AdminSwitches& s) {
    for (int i = 0; i < AdminSwitchCount; ++i)
        switchBoxes[i]->setChecked(s.values[i]);
}

AdminSwitches SecurityTab::switches() const {
    AdminSwitches s;
    for (int i = 0; i < AdminSwitchCount; ++i)
        s.values[i] = switchBoxes[i]->isChecked();
    return s;
}

void SecurityTab::applyRights() {
    const bool admin = m_context.session.isAdmin();
    for (QCheckBox* b : switchBoxes)
        b->setEnabled(admin);
    oldPassword->setEnabled(admin);
    newPassword->setEnabled(admin);
    // Wiping the data set is the administrator's alone, whoever else may open the settings.
    resetButton->setEnabled(admin);
}

QString SecurityTab::saveAdminPassword() {
    // With no new password, nothing is sent and the fields keep their text. A non-administrator
    // always gets an empty part.
    if (newPassword->text().isEmpty() || !m_context.session.isAdmin())
        return {};
    const QString part = UserService(m_context.session)
                             .changeAdminPassword(oldPassword->text(), newPassword->text());
    // Both fields are cleared after the attempt, whatever UserService returned, so the passwords
    // don't stay in the form.
    oldPassword->clear();
    newPassword->clear();
    return part;
}

void SecurityTab::reset() {
    // The check is repeated here because reset() is public and can be called without going through
    // the disabled button. Anyone else gets the protected-function notice.
    if (!m_context.session.isAdmin()) {
        m_context.showProtectedNotice();
        return;
    }
    if (!dialogs::ask(this, MessageTable::text(QStringLiteral("areushure")) + QLatin1Char(' ') +
                                MessageTable::text(QStringLiteral("deletealldata"))))
        return;
    const DataMaintenance::Report report = DataMaintenance(m_context.session.dataDir()).reset();
    // When the reset stopped part-way, the error box says where, and the program is not restarted.
    if (!report.complete()) {
        dialogs::error(this,
                       DataMaintenance::stoppedMessage(DataMaintenance::Operation::Reset, report));
        return;
    }
    dialogs::message(this, QStringLiteral("OK. System restarting.."));
    // restartProgram may be left unplugged; the confirmation box is then the only result.
    if (restartProgram)
        restartProgram();
}
