/*
 * Two small screens. The update screen shows the installed version and, once its check button is
 * pressed, a result message; its OK button hides it and asks the context for the main window. The
 * tips window shows one of two HTML pages chosen by topic number and stays above the working
 * screens. Both build all their text in retranslate, so a language change redraws it, the update
 * result included.
 */
#include "PeripheryScreens.h"

#include "Look.h"
#include "Session.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

UpdateScreen::UpdateScreen(Context& context, QWidget* parent) : Screen(context, "TForm17", parent) {
    auto* layout = new QVBoxLayout(this);
    VersionLabel = look::named(new QLabel(this), "VersionLabel");
    VersionLabel->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    ResultLabel = look::named(new QLabel(this), "ResultLabel");
    ResultLabel->setWordWrap(true);
    CheckBut = look::named(new QPushButton(this), "CheckBut");
    OKBut = look::named(new QPushButton(QStringLiteral("OK"), this), "OKBut");
    layout->addWidget(VersionLabel);
    layout->addWidget(ResultLabel);
    layout->addWidget(CheckBut);
    layout->addWidget(OKBut);
    connect(CheckBut, &QPushButton::clicked, this, &UpdateScreen::checkNow);
    connect(OKBut, &QPushButton::clicked, this, [this] {
        hide();
        m_context.showMainWindow();
    });
    resize(520, 300);
    retranslate();
}

void UpdateScreen::checkNow() {
    // The flag outlives this call, so retranslate keeps showing the result after a language change
    // instead of clearing it.
    m_checked = true;
    ResultLabel->setText(lastResult());
}

QString UpdateScreen::lastResult() const {
    // Before any check the result label stays empty.
    if (!m_checked)
        return {};
    return tr("Server s aktualizacemi není dostupný, kontrola nové verze nebyla provedena. "
              "Nic nebylo staženo.");
}

void UpdateScreen::retranslate() {
    setWindowTitle(tr("Aktualizace systému"));
    VersionLabel->setText(tr("Nainstalovaná verze: ") + QLatin1String(Session::Version));
    CheckBut->setText(tr("Zkontrolovat novou verzi"));
    ResultLabel->setText(lastResult());
}

// Tips stay above the working screens (they are opened from the accounts and login windows).
TipsWindow::TipsWindow(Context& context, QWidget* parent)
    : Screen(context, "TForm21", parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    auto* layout = new QVBoxLayout(this);
    TipText = look::named(new QTextBrowser(this), "TipText");
    OKBut = look::named(new QPushButton(QStringLiteral("OK"), this), "OKBut");
    layout->addWidget(TipText);
    layout->addWidget(OKBut);
    // OK only hides the tips; the screen that opened them stays as it was.
    connect(OKBut, &QPushButton::clicked, this, &QWidget::hide);
    resize(560, 420);
    retranslate();
}

void TipsWindow::showTopic(int topic) {
    // Every topic other than 2 falls back to the general page, e.g. showTopic(0) or showTopic(5)
    // shows topic 1; retranslate runs before show so the page already matches the new topic.
    m_topic = topic == 2 ? 2 : 1;
    retranslate();
    show();
    // Raising also brings an already open tips window back over the others.
    raise();
}

void TipsWindow::retranslate() {
    setWindowTitle(tr("Tipy a triky"));
    // The page text passes through tr, so each language can supply its own version of either page.
    if (m_topic == 2) {
        TipText->setHtml(tr("<h2>Přednastavená hesla (default passwords)</h2>"
                            "<p>Po instalaci mají vestavění uživatelé tato hesla:</p>"
                            "<ul><li><b>ADMIN</b>: vemlo</li><li><b>GUEST</b>: tarku</li></ul>"
                            "<p>Změňte heslo administrátora v Nastavení, na záložce Zabezpečení.</p>"));
    } else {
        TipText->setHtml(tr("<h2>Tipy pro práci s programem</h2><ul>"
                            "<li>F2 otevře účty, F4 přihlášení, F11 změní režim zobrazení.</li>"
                            "<li>Čtečka čárových kódů píše do pole pro kód na obrazovce účtů; "
                            "kód potvrdí klávesou Enter.</li>"
                            "<li>Dvojklik na zámek program zamkne a ponechá jen přihlašovací okno.</li>"
                            "<li>Dotykem na displej Otevřené účty celkem se součet přepočítá.</li>"
                            "</ul>"));
    }
}
