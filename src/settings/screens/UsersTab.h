#pragma once
// The tab "Uživatelé": the list of users, creating and deleting them, the fourteen rights of
// the selected user and its new password. Only a user with the right UserAdmin works here,
// and only ADMIN itself changes ADMIN's rights and password.

#include "Session.h"
#include "SettingsTab.h"

#include <array>

class ClickableLabel;
class QGroupBox;
class QListWidget;

class UsersTab : public SettingsTab {
    Q_OBJECT
public:
    UsersTab(Context& context, QWidget* parent);

    // Lists the users of security.dat; nobody is selected afterwards. StoreError when the
    // file cannot be read.
    void reload();
    // Enables the controls the current user may use, by its rights and the boxes ticked.
    void applyRights();
    // OK's part: the selected user's rights and, when one is typed, its new password. Returns
    // the part of the save message; empty with nobody selected.
    QString saveSelected();
    // The selected user; empty when none is.
    QString selectedUser() const;
    Rights shownRights() const;

    // "Nový" and "Odstranit".
    void createUser();
    void deleteUser();

    void retranslate() override;

    QListWidget* userList;
    QPushButton* newButton;
    QPushButton* deleteButton;
    QGroupBox* rightsGroup;
    // One box per right, in the order of the Right enum.
    std::array<QCheckBox*, RightCount> rights{};
    QLineEdit* newPassword;
    ClickableLabel* loginLabel;

private:
    void selectionChanged();
    QCheckBox* box(Right right) const { return rights[static_cast<int>(right)]; }

    QGroupBox* m_modules;
    QGroupBox* m_limits;
    QLabel* m_passwordLabel;
    QLabel* m_tip;
};
