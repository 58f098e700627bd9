/*
 * Window that asks for a new customer name. The name is checked by clientlist::checkTypedName; any
 * problem shows a message and keeps the window open with the text still typed. An acceptable name
 * goes to onCreated inside guarded, and the window hides only when that call did not fail. Each
 * time the window is shown, a red notice appears if isSplitPending reports a split ticket waiting
 * for its account. "Zpět" and a window-manager close both hide the window and call onBack.
 */
#include "NewClientScreen.h"

#include "ClientList.h"
#include "Dialogs.h"
#include "Guard.h"
#include "Look.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NewClientScreen::NewClientScreen(Context& context, QWidget* parent)
    : Screen(context, "TForm9", parent) {
    setMinimumWidth(440);
    auto* layout = new QVBoxLayout(this);
    box = new QGroupBox(this);
    auto* boxLayout = new QVBoxLayout(box);
    promptLabel = new QLabel(box);
    KlientName = look::named(new QLineEdit(box), "KlientName");
    KlientName->setMinimumWidth(360);
    KlientName->setStyleSheet(QStringLiteral("font-size: 22px;"));
    VytvoritBut = look::named(new QPushButton(box), "VytvoritBut");
    look::setActive(VytvoritBut, true);
    boxLayout->addWidget(promptLabel);
    boxLayout->addWidget(KlientName);
    boxLayout->addWidget(VytvoritBut);
    layout->addWidget(box);

    splitNotice = look::named(new QLabel(this), "splitNotice");
    splitNotice->setStyleSheet(
        QStringLiteral("color: #c00000; font-weight: bold; font-size: 18px;"));
    // The notice starts hidden; showEvent decides on it each time the window appears.
    splitNotice->setVisible(false);
    layout->addWidget(splitNotice);

    ZpetBut = look::named(new QPushButton(this), "ZpetBut");
    look::setActive(ZpetBut, true);
    layout->addWidget(ZpetBut);

    connect(VytvoritBut, &QPushButton::clicked, this, &NewClientScreen::VytvoritButClick);
    // Enter in the name field runs the same handler as the button, with the same checks.
    connect(KlientName, &QLineEdit::returnPressed, this, &NewClientScreen::VytvoritButClick);
    connect(ZpetBut, &QPushButton::clicked, this, &NewClientScreen::ZpetButClick);
    retranslate();
}

void NewClientScreen::retranslate() {
    setWindowTitle(tr("Nový klient"));
    box->setTitle(tr(" Zřízení nového zákaznického účtu: "));
    promptLabel->setText(tr("Zadejte identifikaci klienta:"));
    VytvoritBut->setText(tr("Vytvořit"));
    splitNotice->setText(tr("Převádí se rozdělený lístek!"));
    ZpetBut->setText(tr("Zpět"));
}

void NewClientScreen::open() {
    // The field is cleared on every open, so a name refused or abandoned earlier is gone.
    KlientName->clear();
    show();
    raise();
    activateWindow();
    KlientName->setFocus();
}

void NewClientScreen::showEvent(QShowEvent* event) {
    // With no isSplitPending hook set, the notice stays hidden.
    splitNotice->setVisible(isSplitPending && isSplitPending());
    Screen::showEvent(event);
}

void NewClientScreen::VytvoritButClick() {
    // typed.name is used below rather than the raw field text, so the name that is checked is also
    // the name that is created.
    const clientlist::TypedName typed = clientlist::checkTypedName(KlientName->text());
    switch (typed.problem) {
    case clientlist::NameProblem::None:
        break;
    case clientlist::NameProblem::Empty:
        dialogs::message(this, tr("Zadejte identifikaci klienta."));
        return;
    case clientlist::NameProblem::EmptyMarker:
        dialogs::message(this,
                         tr("Jméno \"--\" nelze použít: znamená, že není vybrán žádný účet."));
        return;
    case clientlist::NameProblem::NotStorable:
        dialogs::message(this,
                         tr("Jméno obsahuje znak, který nelze uložit: %1").arg(typed.badCharacter));
        return;
    }
    // A name that could not be opened (a data file that cannot be written) keeps the screen
    // open with the name still typed.
    if (onCreated && !guarded(this, [&] { onCreated(typed.name); }))
        return;
    hide();
}

void NewClientScreen::ZpetButClick() {
    hide();
    if (onBack)
        onBack();
}

void NewClientScreen::closeEvent(QCloseEvent* event) {
    Screen::closeEvent(event);
    // As on the clients screen, only a spontaneous close calls onBack; hide() does not get here.
    if (event->isAccepted() && event->spontaneous() && onBack)
        onBack();
}
