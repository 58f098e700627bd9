/*
 * Window that lists the open customer accounts by name. open reloads the list from the data
 * directory and brings the window forward. A click on a name hides the window, passes the name to
 * onChosen and then announces the chosen guest. "Zpět", or a close by the window manager, hides it
 * and calls onBack instead. Both hooks are optional and are checked before each call.
 */
#include "ClientsScreen.h"

#include "Announcer.h"
#include "ClientList.h"
#include "Look.h"
#include "Session.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ClientsScreen::ClientsScreen(Context& context, QWidget* parent)
    : Screen(context, "TForm10", parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    auto* layout = new QVBoxLayout(this);
    hosteBox = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(hosteBox);
    hoste = look::named(new QListWidget(hosteBox), "hoste");
    hoste->setMinimumSize(360, 420);
    hoste->setStyleSheet(QStringLiteral("QListWidget { font-size: 22px; } QListWidget::item { padding: 10px; }"));
    boxLayout->addWidget(hoste);
    layout->addWidget(hosteBox, 1);

    ZpetBut = look::named(new QPushButton(this), "ZpetBut");
    look::setActive(ZpetBut, true);
    layout->addWidget(ZpetBut);

    connect(hoste, &QListWidget::itemClicked, this, &ClientsScreen::hosteClick);
    connect(ZpetBut, &QPushButton::clicked, this, &ClientsScreen::ZpetButClick);
    retranslate();
}

void ClientsScreen::retranslate() {
    setWindowTitle(tr("Klienti"));
    hosteBox->setTitle(tr(" Hosté: "));
    ZpetBut->setText(tr("Zpět"));
}

void ClientsScreen::reload() {
    // The list is cleared and refilled on every reload, so it always matches the file as it was
    // read.
    const QStringList names = clientlist::load(m_context.session.dataDir());
    hoste->clear();
    hoste->addItems(names);
}

void ClientsScreen::open() {
    reload();
    show();
    raise();
    activateWindow();
}

// count and names read the widget, not the file, so they reflect the last reload.
int ClientsScreen::count() const { return hoste->count(); }

QStringList ClientsScreen::names() const {
    QStringList list;
    for (int i = 0; i < hoste->count(); ++i)
        list.append(hoste->item(i)->text());
    return list;
}

void ClientsScreen::hosteClick(QListWidgetItem* item) {
    if (!item)
        return;
    const QString name = item->text();
    // The window is hidden before the hook runs, so the hook can show the accounts screen without
    // this window staying on top of it.
    hide();
    if (onChosen)
        onChosen(name);
    // The announcement follows the hook, so it is spoken after the account has been selected.
    m_context.announcer.mluv(QStringLiteral("Zvolen host ") + name);
}

void ClientsScreen::ZpetButClick() {
    hide();
    if (onBack)
        onBack();
}

void ClientsScreen::closeEvent(QCloseEvent* event) {
    // Closed by the window manager: the main window and the accounts screen are hidden, so
    // go back rather than leave no window at all.
    Screen::closeEvent(event);
    // Only a spontaneous close, from the user or the window manager, calls onBack. hide() sends no
    // close event, so the handlers above do not call it twice.
    if (event->isAccepted() && event->spontaneous() && onBack)
        onBack();
}
