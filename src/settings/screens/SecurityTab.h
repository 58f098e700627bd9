#pragma once
// The tab "Zabezpečení": the admin-only switches, the administrator's password and the reset
// of the system to the empty data set. Only ADMIN changes the switches and the password.

#include "Session.h"
#include "SettingsTab.h"

#include <array>
#include <functional>

class ClickableLabel;
class QGroupBox;

class SecurityTab : public SettingsTab {
    Q_OBJECT
public:
    SecurityTab(Context& context, QWidget* parent);

    void showSwitches(const AdminSwitches& switches);
    AdminSwitches switches() const;
    // The switches and the password fields are ADMIN's.
    void applyRights();
    // OK's part: the administrator's new password, when one is typed. Returns the part of the
    // save message; empty when no new password was typed.
    QString saveAdminPassword();

    // "RESET SYSTEM": after a question, the empty data set replaces the business data, and the
    // program is started again (restartProgram).
    void reset();
    std::function<void()> restartProgram;

    void retranslate() override;

    QGroupBox* switchesGroup;
    // One box per switch, in the order of the AdminSwitch enum (sec_sklad, sec_diar, ...).
    std::array<QCheckBox*, AdminSwitchCount> switchBoxes{};
    QGroupBox* passwordGroup;
    QLineEdit* oldPassword;
    QLineEdit* newPassword;
    ClickableLabel* loginLabel;
    QPushButton* resetButton;

private:
    QLabel* m_switchesLabel;
    QLabel* m_oldLabel;
    QLabel* m_newLabel;
    QLabel* m_tip;
};
