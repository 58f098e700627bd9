/*
 * Shows the current user's rights as read-only check boxes, one per Right, named from the table
 * below in enum order. The boxes are filled from the session at construction, on every loggedIn
 * signal and in showRights just before the window is shown. retranslate takes the captions from a
 * second array in the same order, so both arrays must follow the Right enum.
 */
#include "UserRightsWindow.h"

#include "Look.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Box names in the order of the Right enum.
const char* const boxNames[RightCount] = {
    "ur_sklad",   "ur_diar",    "ur_nastaveni", "ur_spravauzivatelu", "ur_zrcadlo",
    "ur_statistika", "ur_ucet", "ur_tisk",      "ur_grafickytisk",    "ur_rozdeleni",
    "ur_odebirani", "ur_neplocha", "ur_slevy",  "ur_start"};

} // namespace

UserRightsWindow::UserRightsWindow(Context& context, QWidget* parent)
    : Screen(context, "TForm18", parent) {
    rightsGroup = look::named(new QGroupBox(this), "rightsGroup");
    auto* grid = new QGridLayout(rightsGroup);
    for (int i = 0; i < RightCount; ++i) {
        auto* box = new QCheckBox(rightsGroup);
        look::setName(box, QLatin1String(boxNames[i]));
        // Shown, not edited: the box ignores the mouse and never takes the focus.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        boxes[i] = box;
        // Fourteen boxes make two columns of seven: i = 9 (ur_rozdeleni) goes to row 9 % 7 = 2,
        // column 9 / 7 = 1.
        grid->addWidget(box, i % 7, i / 7);
    }
    OKBut = look::named(new QPushButton(this), "OKBut");
    OKBut->setMinimumSize(140, 56);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(rightsGroup, 1);
    layout->addWidget(OKBut, 0, Qt::AlignRight);
    resize(520, 380);

    connect(OKBut, &QPushButton::clicked, this, &UserRightsWindow::OKButClick);
    // The boxes follow each login even while the window is hidden.
    connect(&m_context.session, &Session::loggedIn, this, &UserRightsWindow::refresh);
    // The window misses any loggedIn signal sent before it existed, so it reads the current rights
    // once here.
    refresh();
    retranslate();
}

void UserRightsWindow::refresh() {
    const Rights& rights = m_context.session.rights();
    for (int i = 0; i < RightCount; ++i)
        boxes[i]->setChecked(rights.values[i]);
}

void UserRightsWindow::showRights() {
    refresh();
    show();
    // Raising brings the window to the front even when it is already visible.
    raise();
}

void UserRightsWindow::OKButClick() { hide(); }

void UserRightsWindow::retranslate() {
    setWindowTitle(tr("Práva uživatele"));
    rightsGroup->setTitle(tr(" Vaše uživatelská práva: "));
    // This array, indexed like boxes, has to keep the Right enum order.
    const QString captions[RightCount] = {
        tr("Sklad"),          tr("Diář"),           tr("Nastavení"),          tr("Správa uživatelů"),
        tr("Zrcadlo"),        tr("Statistika"),     tr("Účet"),               tr("Tisk účtenek"),
        tr("Grafický tisk"),  tr("Rozdělení účtu"), tr("Odebírání z účtu"),   tr("Nesmí na plochu PC"),
        tr("Povolit funkci slev"), tr("Skrýt nabídku START")};
    for (int i = 0; i < RightCount; ++i)
        boxes[i]->setText(captions[i]);
    OKBut->setText(tr("OK"));
}
