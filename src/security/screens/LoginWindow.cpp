/*
 * Builds the frameless, always-on-top login window: a numeric pad with the user and PIN fields, a
 * letter keyboard shown only when the window is widened, and the OK, X, lock and
 * administrator-shortcut controls. Each login action copies the fields into LoginFields, lets
 * LoginService decide, writes the fields back and passes the result to finishLogin().
 * finishLogin() either shows the wait countdown and the wrong-password box, or hides the window
 * and shows the main and rights windows. No key takes the focus, so each caption goes to whichever
 * field had it last. After a login with ADMIN's default password, the window asks twice for a new
 * one.
 */
#include "LoginWindow.h"

#include "Application.h"
#include "Dialogs.h"
#include "Look.h"
#include "UserRightsWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Both widths share this height; setWidth() changes only the width.
constexpr int WindowHeight = 580;

QPushButton* makeKey(QWidget* parent, const QString& name, const QString& caption) {
    auto* key = new QPushButton(caption, parent);
    look::setName(key, name);
    // A key never takes the focus from the field it types into.
    key->setFocusPolicy(Qt::NoFocus);
    key->setMinimumSize(44, 52);
    key->setStyleSheet(QStringLiteral("font-size: 20px;"));
    return key;
}

} // namespace

LoginWindow::LoginWindow(Context& context, Taskbar& taskbar, const QString& markerFolder,
                         QWidget* parent)
    : Screen(context, "TForm15", parent,
             Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_service(context.session, context.announcer, taskbar, markerFolder) {
    // The numeric pad: always visible, exactly the narrow width.
    auto* pad = new QWidget(this);
    // Fixed geometry, not a layout, places the pad and the letter pane side by side.
    pad->setGeometry(0, 0, Keypad::NarrowWidth, WindowHeight);

    userLabel = look::named(new QLabel(pad), "userLabel");
    user = look::named(new QLineEdit(pad), "user");
    PINLabel = look::named(new ClickableLabel(pad), "PINLabel");
    PIN = look::named(new QLineEdit(pad), "PIN");
    PIN->setEchoMode(QLineEdit::Password);
    PIN->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    waitLabel = look::named(new QLabel(pad), "waitLabel");
    // Plain text, so the wait message is never read as markup.
    waitLabel->setTextFormat(Qt::PlainText);
    waitLabel->setWordWrap(true);
    waitLabel->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    waitLabel->hide();
    m_waitTimer = new QTimer(this);
    // A quarter-second tick keeps the whole-second countdown close to the service's clock.
    m_waitTimer->setInterval(250);
    connect(m_waitTimer, &QTimer::timeout, this, &LoginWindow::refreshWait);

    auto* digits = new QGridLayout;
    digits->setSpacing(6);
    // Keys 1 to 9 fill a 3 by 3 grid row by row. For example, d=5 goes to row (5-1)/3=1 and column
    // (5-1)%3=1. Key 0 is placed later, under the middle column.
    for (int d = 0; d < 10; ++d) {
        digitKeys[d] = makeKey(pad, QStringLiteral("but%1").arg(d), QString::number(d));
        connect(digitKeys[d], &QPushButton::clicked, this,
                [this, d] { keyPressed(digitKeys[d]->text()); });
        if (d > 0)
            digits->addWidget(digitKeys[d], (d - 1) / 3, (d - 1) % 3);
    }
    butBack = makeKey(pad, QStringLiteral("butBack"), QStringLiteral("<"));
    connect(butBack, &QPushButton::clicked, this, &LoginWindow::backspacePressed);
    // The bottom row holds backspace, 0 and OK.
    digits->addWidget(butBack, 3, 0);
    digits->addWidget(digitKeys[0], 3, 1);

    okbut = makeKey(pad, QStringLiteral("okbut"), QString());
    logoutbut = makeKey(pad, QStringLiteral("logoutbut"), QString());
    digits->addWidget(okbut, 3, 2);
    extendedbut = makeKey(pad, QStringLiteral("extendedbut"), QString());
    extendedbut->setStyleSheet(QStringLiteral("font-size: 15px;"));

    qwerty = look::named(new QRadioButton(pad), "qwerty");
    qwertz = look::named(new QRadioButton(pad), "qwertz");
    capslock = look::named(new QCheckBox(pad), "capslock");
    for (QWidget* w : std::initializer_list<QWidget*>{qwerty, qwertz, capslock})
        w->setFocusPolicy(Qt::NoFocus);
    // Starts in QWERTY with CapsLock on; applyLetterCaptions() reads these controls.
    qwerty->setChecked(true);
    capslock->setChecked(true);
    zamekbut = new LockPicture(pad);

    auto* actions = new QHBoxLayout;
    actions->addWidget(logoutbut);
    actions->addWidget(extendedbut, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(qwerty);
    options->addWidget(qwertz);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(capslock);
    bottom->addStretch();
    bottom->addWidget(zamekbut);

    auto* padLayout = new QVBoxLayout(pad);
    padLayout->setContentsMargins(10, 10, 10, 10);
    padLayout->setSpacing(6);
    padLayout->addWidget(userLabel);
    padLayout->addWidget(user);
    padLayout->addWidget(PINLabel);
    padLayout->addWidget(PIN);
    padLayout->addWidget(waitLabel);
    padLayout->addSpacing(6);
    padLayout->addLayout(digits);
    padLayout->addLayout(actions);
    padLayout->addLayout(options);
    padLayout->addLayout(bottom);
    padLayout->addStretch();

    // The letter keyboard: beside the pad, seen only in the wide window.
    m_letterPane = new QWidget(this);
    m_letterPane->setGeometry(Keypad::NarrowWidth, 0, Keypad::WideWidth - Keypad::NarrowWidth,
                              WindowHeight);
    auto* letters = new QGridLayout;
    letters->setSpacing(4);
    const QString positions = Keypad::positions();
    // The three rows take 10, 9 and 7 keys, so the loop reads the first 26 characters of
    // Keypad::positions().
    const int rowStart[] = {0, 10, 19, 26};
    for (int row = 0; row < 3; ++row) {
        for (int i = rowStart[row]; i < rowStart[row + 1]; ++i) {
            // Each key spans two columns. Example: index 12 is the third key of row 1, at column
            // (12-10)*2+1=5, so it spans columns 5 and 6.
            QPushButton* key =
                makeKey(m_letterPane, QStringLiteral("but") + positions[i], QString());
            connect(key, &QPushButton::clicked, this, [this, key] { keyPressed(key->text()); });
            letterKeys.append(key);
            // Each row is shifted by half a key, as on a keyboard.
            letters->addWidget(key, row, (i - rowStart[row]) * 2 + row, 1, 2);
        }
    }
    butSPACE = makeKey(m_letterPane, QStringLiteral("butSPACE"), QStringLiteral(" "));
    connect(butSPACE, &QPushButton::clicked, this, [this] { keyPressed(QStringLiteral(" ")); });
    // Space spans columns 4 to 15 of the fourth row.
    letters->addWidget(butSPACE, 3, 4, 1, 12);
    auto* letterLayout = new QVBoxLayout(m_letterPane);
    letterLayout->setContentsMargins(6, 150, 10, 10);
    letterLayout->addLayout(letters);
    letterLayout->addStretch();

    connect(okbut, &QPushButton::clicked, this, &LoginWindow::okbutClick);
    // Enter in the PIN field acts as OK.
    connect(PIN, &QLineEdit::returnPressed, this, &LoginWindow::okbutClick);
    // Typing another name shows that name's wait at once, since waits are kept per name.
    connect(user, &QLineEdit::textChanged, this, &LoginWindow::refreshWait);
    connect(logoutbut, &QPushButton::clicked, this, &LoginWindow::logoutbutClick);
    connect(extendedbut, &QPushButton::clicked, this, &LoginWindow::extendedbutClick);
    connect(PINLabel, &ClickableLabel::clicked, this, &LoginWindow::PINLabelClick);
    connect(capslock, &QCheckBox::clicked, this, &LoginWindow::capslockClick);
    connect(qwerty, &QRadioButton::clicked, this, &LoginWindow::layoutClick);
    connect(qwertz, &QRadioButton::clicked, this, &LoginWindow::layoutClick);
    connect(zamekbut, &LockPicture::doubleClicked, this, [this] { m_context.lock(this); });

    // Captions are set first; then the narrow width hides the letter pane.
    applyLetterCaptions();
    setWidth(Keypad::NarrowWidth);
    retranslate();
}

void LoginWindow::retranslate() {
    setWindowTitle(tr("Chráněná funkce - Zadejte heslo"));
    userLabel->setText(tr("Uživatel:"));
    PINLabel->setText(tr("PIN / heslo: "));
    okbut->setText(tr("OK"));
    logoutbut->setText(tr("X"));
    extendedbut->setText(tr("Rozšířená klávesnice"));
    qwerty->setText(QStringLiteral("QWERTY"));
    qwertz->setText(QStringLiteral("QWERTZ"));
    capslock->setText(QStringLiteral("CapsLock"));
}

QLineEdit* LoginWindow::focusedField() const {
    // The window's focus child, also while another window is active: the keys never take it.
    QWidget* focused = focusWidget();
    if (focused == user)
        return user;
    if (focused == PIN)
        return PIN;
    return nullptr;
}

void LoginWindow::keyPressed(const QString& caption) {
    if (QLineEdit* field = focusedField())
        field->setText(Keypad::typed(field->text(), caption));
}

void LoginWindow::backspacePressed() {
    if (QLineEdit* field = focusedField())
        field->setText(Keypad::backspace(field->text()));
}

void LoginWindow::applyLetterCaptions() {
    // The keypad state is set from both controls before any caption is read. letterKeys and
    // positions share their indexes.
    m_keypad.setCapsLock(capslock->isChecked());
    m_keypad.setQwertz(qwertz->isChecked());
    const QString positions = Keypad::positions();
    for (int i = 0; i < letterKeys.size(); ++i)
        letterKeys[i]->setText(m_keypad.caption(positions[i]));
}

void LoginWindow::capslockClick() {
    applyLetterCaptions();
}

void LoginWindow::layoutClick() {
    applyLetterCaptions();
}

void LoginWindow::setWidth(int width) {
    setFixedSize(width, WindowHeight);
    // The letter pane shows only when the width is above the narrow one.
    m_letterPane->setVisible(width > Keypad::NarrowWidth);
}

void LoginWindow::centre() {
    // Without a screen, the window stays where it is.
    if (QScreen* s = screen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void LoginWindow::extendedbutClick() {
    // The size has changed, so the window is centred again; the user field takes the focus back.
    setWidth(Keypad::toggledWidth(width()));
    centre();
    user->setFocus();
}

void LoginWindow::present() {
    // The window is centred before it shows, then raised above other windows and activated so that
    // typing reaches the user field.
    centre();
    show();
    raise();
    activateWindow();
    user->setFocus();
}

void LoginWindow::openForLogin() {
    // Login mode is entered before the window shows, so OK, X and the shortcut act.
    m_service.enterLoginMode();
    present();
    if (m_service.defaultPasswordTipsWanted())
        m_context.showTips(2);
    // Focus is set again, so typing goes to the user field after the tips are shown.
    user->setFocus();
}

LoginFields LoginWindow::fields() const {
    return LoginFields{user->text(), PIN->text()};
}

void LoginWindow::setFields(const LoginFields& f) {
    user->setText(f.user);
    PIN->setText(f.pin);
}

void LoginWindow::refreshWait() {
    // secondsToWait rounds up, so the label reads 1 until the wait is fully over. At 0, this call
    // stops the timer.
    const int seconds = m_service.secondsToWait(user->text());
    if (seconds <= 0) {
        m_waitTimer->stop();
        waitLabel->hide();
        waitLabel->clear();
        return;
    }
    waitLabel->setText(LoginService::waitMessage(seconds));
    waitLabel->show();
    // Started only when stopped, so repeated refreshes do not restart its tick.
    if (!m_waitTimer->isActive())
        m_waitTimer->start();
}

void LoginWindow::finishLogin(LoginService::Result result) {
    if (result == LoginService::Result::BadPassword || result == LoginService::Result::MustWait) {
        // The wait is shown on the keypad, counting down, also after the wrong password that
        // started it.
        refreshWait();
        // MustWait shows only the countdown; BadPassword also shows the box.
        if (result == LoginService::Result::BadPassword)
            dialogs::message(this, QStringLiteral("BAD PASSWORD!"));
        return;
    }
    // Ignored leaves the window as it was.
    if (result != LoginService::Result::LoggedIn)
        return;
    // Clears the label, because the login has forgotten the name's failures.
    refreshWait();
    hide();
    if (onLoggedIn)
        onLoggedIn();
    m_context.showMainWindow();
    if (m_rightsWindow)
        m_rightsWindow->showRights();
    // Asked only after the main and rights windows are up.
    if (m_service.adminStillHasDefaultPassword())
        askForNewAdminPassword();
}

void LoginWindow::askForNewAdminPassword() {
    const QString title = tr("Heslo administrátora");
    const auto first = dialogs::password(
        this, title, tr("Heslo administrátora je stále výchozí. Zadejte nové heslo:"));
    if (!first)
        return; // postponed to the next login
    const auto repeated = dialogs::password(this, title, tr("Zadejte nové heslo ještě jednou:"));
    // Cancelling the second box also postpones the change; nothing has been written.
    if (!repeated)
        return;
    LoginService::PasswordChange change;
    try {
        // The service refuses mismatched or unusable entries through its result; a thrown error,
        // such as a failed write, is shown instead.
        change = m_service.replaceDefaultAdminPassword(*first, *repeated);
    } catch (...) {
        // The users file cannot be written: the login stands, the box names the file.
        dialogs::error(this, Application::describeCurrentException());
        return;
    }
    if (change.done) {
        // The default passwords are no longer worth showing.
        if (hideTips)
            hideTips();
        dialogs::message(this, tr("Heslo administrátora bylo změněno."));
    } else {
        // A refusal shows the service's message, for example when the two entries differ.
        dialogs::error(this, change.message);
    }
}

void LoginWindow::okbutClick() {
    // The service may change the fields (a successful login empties the PIN), so they are written
    // back before finishLogin().
    LoginFields f = fields();
    const auto result = m_service.ok(f);
    setFields(f);
    finishLogin(result);
}

void LoginWindow::logoutbutClick() {
    LoginFields f = fields();
    // X logs GUEST in with its default password, whatever has been typed.
    const auto result = m_service.guestLogin(f);
    setFields(f);
    finishLogin(result);
}

void LoginWindow::PINLabelClick() {
    // Without the marker file, or outside login mode, the label click does nothing.
    if (!m_service.adminShortcutAvailable())
        return;
    LoginFields f = fields();
    const auto result = m_service.adminShortcut(f);
    setFields(f);
    finishLogin(result);
    // The shortcut goes on past the rights and the tips, whatever the login gave.
    if (m_rightsWindow)
        m_rightsWindow->hide();
    if (hideTips)
        hideTips();
}

void LoginWindow::lockFrom(QWidget* window) {
    // The window the lock came from is hidden before anything else.
    if (window)
        window->hide();
    LoginFields f = fields();
    auto result = LoginService::Result::Ignored;
    QString error;
    try {
        // lock() may throw after it has completed the lock, as the header describes.
        result = m_service.lock(f);
    } catch (...) {
        // The lock is complete all the same (nobody logged in); the box says why GUEST is not.
        error = Application::describeCurrentException();
        // The fields are emptied here, because a throwing lock() did not hand back its emptied
        // copy.
        f = LoginFields{};
    }
    // A successful GUEST login would show the main window and the rights window; the lock
    // puts them away at once, so they are not shown in between.
    if (result == LoginService::Result::LoggedIn && onLoggedIn)
        onLoggedIn();
    // The work windows and the rights window are hidden whatever the result, including a failed
    // GUEST login.
    if (hideWorkWindows)
        hideWorkWindows();
    if (m_rightsWindow)
        m_rightsWindow->hide();
    // present() centres, raises and focuses the login window above the hidden windows.
    present();
    if (hideTips)
        hideTips();
    // The fields are set after present(), so the window shows the emptied fields.
    setFields(f);
    // When GUEST's password has been changed, the lock stands with nobody logged in, and this box
    // says so.
    if (result == LoginService::Result::BadPassword)
        dialogs::message(this, QStringLiteral("BAD PASSWORD!"));
    if (!error.isEmpty())
        dialogs::error(this, error);
}
