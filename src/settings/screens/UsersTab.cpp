/*
 * Edits users and their rights. The list shows the users from UserService, and selecting one loads
 * that user's rights into one checkbox per right and clears the password field. The screen's OK
 * calls saveSelected to write them, while creating and deleting users write at once. applyRights
 * enables controls from the logged-in user's rights, the selected user and two boxes:
 * account-related rights need "Účet" checked, and user administration needs "Nastavení" checked.
 */
#include "UsersTab.h"

#include "Announcer.h"
#include "Dialogs.h"
#include "Guard.h"
#include "ListChoice.h"
#include "Look.h"
#include "Screen.h"
#include "UserService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The rights under "Základní nastavení přístupu k modulům:", the others under "Další omezení
// uživatele:".
constexpr Right moduleRights[] = {Right::Store,     Right::Diary,   Right::Settings,
                                  Right::UserAdmin, Right::Mirrors, Right::Statistics,
                                  Right::Accounts};
// Together with moduleRights, this decides which group each box is placed in and in what order.
// The boxes themselves are created in enum order.
constexpr Right limitRights[] = {Right::AccountPrint,    Right::AccountGraphicPrint,
                                 Right::AccountSeparate, Right::AccountDelete,
                                 Right::NoDesktop,       Right::Sales,
                                 Right::NoStartMenu};
// Rights that only count together with "Účet" (Accounts).
constexpr Right accountDependents[] = {Right::AccountPrint, Right::AccountGraphicPrint,
                                       Right::AccountSeparate, Right::AccountDelete, Right::Sales};

} // namespace

UsersTab::UsersTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    userList = new QListWidget(this);
    look::setName(userList, QStringLiteral("UserList"));
    // Single selection keeps selectedUser() to one name.
    userList->setSelectionMode(QAbstractItemView::SingleSelection);
    newButton = button(QStringLiteral("NovyBut"));
    deleteButton = button(QStringLiteral("OdstranitBut"));

    rightsGroup = new QGroupBox(this);
    m_modules = new QGroupBox(rightsGroup);
    m_limits = new QGroupBox(rightsGroup);
    auto* modules = new QVBoxLayout(m_modules);
    auto* limits = new QVBoxLayout(m_limits);
    for (int i = 0; i < RightCount; ++i)
        rights[i] = checkBox(QStringLiteral("Right_") + rightKey(static_cast<Right>(i)));
    for (Right r : moduleRights)
        modules->addWidget(box(r));
    for (Right r : limitRights)
        limits->addWidget(box(r));
    m_passwordLabel = label();
    newPassword = lineEdit(QStringLiteral("NoveHeslo"));
    newPassword->setEchoMode(QLineEdit::Password);
    m_tip = label();
    loginLabel = new ClickableLabel(this);
    look::setName(loginLabel, QStringLiteral("LoginLabel"));
    loginLabel->setCursor(Qt::PointingHandCursor);

    auto* groups = new QHBoxLayout;
    groups->addWidget(m_modules);
    groups->addWidget(m_limits);
    auto* password = new QHBoxLayout;
    password->addWidget(m_passwordLabel);
    password->addWidget(newPassword, 1);
    auto* rightsLayout = new QVBoxLayout(rightsGroup);
    rightsLayout->addLayout(groups);
    rightsLayout->addLayout(password);
    rightsLayout->addWidget(m_tip);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newButton);
    buttons->addWidget(deleteButton);
    auto* left = new QVBoxLayout;
    left->addWidget(userList, 1);
    left->addLayout(buttons);
    auto* layout = new QGridLayout(this);
    layout->addLayout(left, 0, 0);
    layout->addWidget(rightsGroup, 0, 1);
    layout->addWidget(loginLabel, 1, 0, 1, 2);
    layout->setColumnStretch(1, 2);

    connect(userList, &QListWidget::itemSelectionChanged, this, &UsersTab::selectionChanged);
    connect(newButton, &QPushButton::clicked, this, &UsersTab::createUser);
    connect(deleteButton, &QPushButton::clicked, this, &UsersTab::deleteUser);
    // Toggling either box re-runs applyRights, so the dependent boxes follow at once. Unchecking
    // "Účet", for example, disables the printing, splitting, removal and discount boxes.
    connect(box(Right::Accounts), &QCheckBox::toggled, this, &UsersTab::applyRights);
    connect(box(Right::Settings), &QCheckBox::toggled, this, &UsersTab::applyRights);
    connect(loginLabel, &ClickableLabel::doubleClicked, this, [this] { m_context.openLogin(); });
    // Runs once here so the controls match the session before the first reload.
    applyRights();
}

void UsersTab::retranslate() {
    newButton->setText(tr("Nový"));
    deleteButton->setText(tr("Odstranit"));
    rightsGroup->setTitle(tr(" Nastavit práva uživatele: "));
    m_modules->setTitle(tr("Základní nastavení přístupu k modulům:"));
    m_limits->setTitle(tr("Další omezení uživatele:"));
    // Captions are in Right enum order, matching the indices of rights.
    const char* const captions[RightCount] = {QT_TR_NOOP("Sklad"),
                                              QT_TR_NOOP("Diář"),
                                              QT_TR_NOOP("Nastavení"),
                                              QT_TR_NOOP("Správa uživatelů"),
                                              QT_TR_NOOP("Zrcadlo"),
                                              QT_TR_NOOP("Statistika"),
                                              QT_TR_NOOP("Účet"),
                                              QT_TR_NOOP("Tisk účtenek"),
                                              QT_TR_NOOP("Grafický tisk"),
                                              QT_TR_NOOP("Rozdělení účtu"),
                                              QT_TR_NOOP("Odebírání z účtu"),
                                              QT_TR_NOOP("Nesmí na plochu PC"),
                                              QT_TR_NOOP("Povolit funkci slev"),
                                              QT_TR_NOOP("Skrýt nabídku START")};
    for (int i = 0; i < RightCount; ++i)
        rights[i]->setText(tr(captions[i]));
    m_passwordLabel->setText(tr("Nové heslo:"));
    m_tip->setText(tr("TIP: nezadáte-li údaje pro změnu hesla, nebude heslo měněno."));
    loginLabel->setText(tr("Chráněná funkce! Kliknutím zde se přihlásíte."));
}

QString UsersTab::selectedUser() const {
    return ui::selectedText(userList);
}

Rights UsersTab::shownRights() const {
    Rights r;
    for (int i = 0; i < RightCount; ++i)
        r.values[i] = rights[i]->isChecked();
    return r;
}

void UsersTab::reload() {
    const QStringList users = UserService(m_context.session).users();
    {
        // Blocked so that rebuilding the list doesn't run selectionChanged for items being
        // removed.
        const QSignalBlocker blocker(userList);
        userList->clear();
        userList->addItems(users);
        userList->setCurrentRow(-1);
    }
    // With no user selected, every box is cleared and the password field emptied.
    for (QCheckBox* b : rights)
        b->setChecked(false);
    newPassword->clear();
    applyRights();
}

void UsersTab::selectionChanged() {
    const QString user = selectedUser();
    Rights r;
    // An empty name (nothing selected) skips UserService and shows the rights a default Rights
    // holds.
    if (!user.isEmpty())
        guarded(this, [&] { r = UserService(m_context.session).rights(user); });
    // ADMIN always keeps these two; the boxes show it.
    if (UserService::isAdminSection(user)) {
        // For ADMIN, these two are set whatever UserService returned, so the form never shows them
        // off.
        r.set(Right::UserAdmin, true);
        r.set(Right::Settings, true);
    }
    for (int i = 0; i < RightCount; ++i)
        rights[i]->setChecked(r.values[i]);
    // Switching users clears a password typed for the previous one.
    newPassword->clear();
    applyRights();
}

void UsersTab::applyRights() {
    const Session& session = m_context.session;
    // Without UserAdmin, the list and its buttons are disabled, so the tab can't be used to pick,
    // add or remove users.
    const bool userAdmin = session.has(Right::UserAdmin);
    userList->setEnabled(userAdmin);
    newButton->setEnabled(userAdmin);
    deleteButton->setEnabled(userAdmin);
    const QString user = selectedUser();
    const bool adminSelected = UserService::isAdminSection(user);
    // Someone holding UserAdmin must not take the administrator over.
    const bool editable = userAdmin && !(adminSelected && !session.isAdmin());
    // A non-administrator with UserAdmin who selects ADMIN gets adminSelected true and isAdmin
    // false, so editable is false and every box and the password field are disabled. UserAdmin and
    // the account-dependent rights are not in this list and are handled below.
    for (Right r : {Right::Store, Right::Diary, Right::Settings, Right::Mirrors, Right::Statistics,
                    Right::Accounts, Right::NoDesktop, Right::NoStartMenu})
        box(r)->setEnabled(editable);
    newPassword->setEnabled(editable);
    // The form's "Účet" box decides here, not the stored rights, so checking it enables the
    // dependents before anything is saved.
    for (Right r : accountDependents)
        box(r)->setEnabled(editable && box(Right::Accounts)->isChecked());
    // UserAdmin can be given only together with "Nastavení".
    box(Right::UserAdmin)->setEnabled(editable && box(Right::Settings)->isChecked());
    // For ADMIN these two stay disabled even for the administrator, because selectionChanged
    // forces them on.
    if (adminSelected) {
        box(Right::UserAdmin)->setEnabled(false);
        box(Right::Settings)->setEnabled(false);
    }
}

void UsersTab::createUser() {
    const auto name = dialogs::input(this, tr("Nový uživatel"), tr("Jméno nového uživatele:"));
    if (!name)
        return;
    guarded(this, [&] {
        // UserService fills refusal when it turns the name down. The message is shown, and the
        // list is left as it was.
        QString refusal;
        if (UserService(m_context.session).createUser(*name, &refusal) ==
            UserService::Change::Refused) {
            dialogs::message(this, refusal);
            return;
        }
        // The lookup uses the trimmed name.
        const QString created = name->trimmed();
        // reload clears the selection. Setting the current item afterwards, with signals no longer
        // blocked, runs selectionChanged and loads the new user's rights.
        reload();
        const QList<QListWidgetItem*> found = userList->findItems(created, Qt::MatchExactly);
        // If more than one item matches exactly, the last one is selected.
        if (!found.isEmpty())
            userList->setCurrentItem(found.constLast());
        m_context.announcer.mluv(UserService::createdAnnouncement(created));
    });
}

void UsersTab::deleteUser() {
    const QString user = selectedUser();
    if (user.isEmpty())
        return;
    // Built-in users are refused before UserService is asked to delete anything.
    if (UserService::isBuiltInUser(user)) {
        dialogs::message(this, UserService::cannotDeleteMessage());
        return;
    }
    guarded(this, [&] {
        UserService(m_context.session).deleteUser(user);
        // The name was taken before reload, which clears the selection.
        m_context.announcer.mluv(UserService::deletedAnnouncement(user));
        reload();
    });
}

QString UsersTab::saveSelected() {
    const QString user = selectedUser();
    // The part is empty when nothing is selected or the logged-in user lacks UserAdmin, and then
    // no user is saved on OK.
    if (user.isEmpty() || !m_context.session.has(Right::UserAdmin))
        return {};
    const QString part =
        UserService(m_context.session)
            .saveUser(user, shownRights(), newPassword->text(), m_context.session.currentUser());
    // Cleared after the save, so the same password is not sent again on the next OK.
    newPassword->clear();
    return part;
}
