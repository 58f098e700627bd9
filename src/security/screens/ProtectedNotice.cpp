/*
 * Builds the notice for a function the current user may not use: a red heading, a wrapping text
 * and two buttons that a stretch pushes to the right. The constructor calls retranslate once, so
 * every caption is set before the first show. Showing the notice from the program reads it aloud
 * through the announcer. OK only hides it; the login button hides it and then asks the context to
 * open the login.
 */
#include "ProtectedNotice.h"

#include "Announcer.h"
#include "Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ProtectedNotice::ProtectedNotice(Context& context, QWidget* parent)
    : Screen(context, "TForm19", parent) {
    heading = look::named(new QLabel(this), "heading");
    heading->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold; color: #b00000;"));
    text = look::named(new QLabel(this), "text");
    text->setWordWrap(true);
    OKBut = look::named(new QPushButton(this), "OKBut");
    LoginBut = look::named(new QPushButton(this), "LoginBut");
    for (QPushButton* b : {OKBut, LoginBut})
        b->setMinimumSize(160, 56);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBut);
    buttons->addWidget(LoginBut);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(heading);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
    resize(520, 240);

    connect(OKBut, &QPushButton::clicked, this, &ProtectedNotice::OKButClick);
    connect(LoginBut, &QPushButton::clicked, this, &ProtectedNotice::LoginButClick);
    retranslate();
}

void ProtectedNotice::retranslate() {
    setWindowTitle(tr("Chráněná funkce systému!"));
    heading->setText(tr("Chráněná funkce systému!"));
    text->setText(tr("Použití této funkce Vám není zpřístupněno. Nejste-li přihlášen(a), přihlaste "
                     "se prosím."));
    OKBut->setText(tr("OK"));
    LoginBut->setText(tr("Přihlásit se"));
}

void ProtectedNotice::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, so the speech plays only when the program itself shows the notice.
    if (!event->spontaneous())
        m_context.announcer.mluv(QStringLiteral(
            "Tato funkce je chráněna a stávající uživatel není oprávněn funkci použít. Přihlašte se "
            "prosím pod jiným uživatelem."));
}

void ProtectedNotice::OKButClick() { hide(); }

void ProtectedNotice::LoginButClick() {
    // The notice is hidden first, so it is already gone when the login opens.
    hide();
    m_context.openLogin();
}
