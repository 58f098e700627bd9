/*
 * Fills the primary screen behind the other windows with a dark gradient, the program's name and
 * version, and a clock whose text the caller sets through setClock. Any click on the window or its
 * two labels asks the context to show the main window. coverScreen makes it borderless at the
 * screen's size; toggleDisplayMode switches between that and a framed window 60 pixels smaller,
 * and leaves it alone while setCoversPanels has turned panel covering on.
 */
#include "BackgroundWindow.h"

#include "Look.h"
#include "Session.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

BackgroundWindow::BackgroundWindow(Context& context, QWidget* parent)
    : Screen(context, "TForm16", parent, Qt::FramelessWindowHint) {
    setStyleSheet(QStringLiteral("BackgroundWindow { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 #0d3b12, stop:1 #020c04); }"));
    // Without this attribute a plain widget subclass does not paint its style sheet background, so
    // the gradient would not show.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    Label1 = look::named(new ClickableLabel(this), "Label1");
    Label1->setStyleSheet(QStringLiteral("color: #7dff7d; font-size: 44px; font-weight: bold;"));
    hodinky = look::named(new ClickableLabel(this), "hodinky");
    hodinky->setStyleSheet(QStringLiteral("color: #39ff39; font-size: 96px; font-family: monospace;"));
    // The name at the top and the clock at the bottom, where the main window in the middle
    // of the screen leaves them in sight.
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(hodinky, 0, Qt::AlignHCenter);
    for (auto* l : {Label1, hodinky}) {
        // Both signals lead to the main window, so a double tap brings it back just as a single
        // tap does.
        connect(l, &ClickableLabel::clicked, this, [this] { m_context.showMainWindow(); });
        connect(l, &ClickableLabel::doubleClicked, this, [this] { m_context.showMainWindow(); });
    }
    retranslate();
}

void BackgroundWindow::retranslate() {
    setWindowTitle(QStringLiteral("Orvana"));
    Label1->setText(QStringLiteral("Orvana - ") + QLatin1String(Session::Version));
}

void BackgroundWindow::setClock(const QString& text) { hodinky->setText(text); }

void BackgroundWindow::mouseReleaseEvent(QMouseEvent* event) {
    m_context.showMainWindow();
    event->accept();
}

bool BackgroundWindow::isBorderless() const { return windowFlags().testFlag(Qt::FramelessWindowHint); }

void BackgroundWindow::coverScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setWindowFlag(Qt::FramelessWindowHint, true);
    setGeometry(0, 0, screen.width(), screen.height());
}

void BackgroundWindow::setCoversPanels(bool on) {
    m_coversPanels = on;
    // Changing the window flags in coverScreen hides the window, so it is shown again only if it
    // was visible before.
    const bool wasVisible = isVisible();
    coverScreen();
    // Turning it off clears only the full-screen bit and keeps any other state bits the window
    // has.
    setWindowState(on ? (windowState() | Qt::WindowFullScreen)
                      : (windowState() & ~Qt::WindowFullScreen));
    if (wasVisible)
        show();
}

void BackgroundWindow::toggleDisplayMode() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const bool wasVisible = isVisible();
    if (m_coversPanels) {
        // The framed mode would give the desktop's panels back.
    } else if (!isBorderless()) {
        coverScreen();
    } else {
        setWindowFlag(Qt::FramelessWindowHint, false);
        // For example a 1920 by 1080 screen gives a framed 1860 by 1020 window at the top left.
        setGeometry(0, 0, screen.width() - 60, screen.height() - 60);
    }
    if (wasVisible)
        show();
}
