#pragma once
// The login window (TForm15): a borderless touch keypad that stays on top, with the user
// name and password fields, the letter keyboard beside the numeric pad, the GUEST key, the
// one-click administrator login and the lock that leaves only this window in front.

#include "Keypad.h"
#include "LoginService.h"
#include "Screen.h"

#include <QList>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class Taskbar;
class UserRightsWindow;

class LoginWindow : public Screen {
    Q_OBJECT
public:
    // markerFolder: where the marker file of the one-click administrator login is looked for.
    LoginWindow(Context& context, Taskbar& taskbar,
                const QString& markerFolder = LoginService::defaultMarkerFolder(),
                QWidget* parent = nullptr);
    // The user-rights window shown after a login; it is created after this window.
    void setRightsWindow(UserRightsWindow* rightsWindow) { m_rightsWindow = rightsWindow; }

    LoginService& service() { return m_service; }
    const Keypad& keypad() const { return m_keypad; }

    // The login entry point: announces the request, sets the login mode and shows the window.
    void openForLogin();
    // The lock: hides the window, logs GUEST in and leaves only this window in front. The
    // program stays locked until the next successful login.
    void lockFrom(QWidget* window);

    // After every successful login (the operator field of the accounts screen, counters).
    std::function<void()> onLoggedIn;
    // The lock puts away every window of the program but this one and the background.
    std::function<void()> hideWorkWindows;
    // Hides the tips window.
    std::function<void()> hideTips;

    QLabel* userLabel;
    QLineEdit* user;
    ClickableLabel* PINLabel;
    QLineEdit* PIN;
    std::array<QPushButton*, 10> digitKeys{}; // but0 … but9
    QList<QPushButton*> letterKeys;           // butQ … butM in QWERTY order
    QPushButton* butSPACE;
    QPushButton* butBack; // "<"
    QPushButton* okbut;
    QPushButton* logoutbut;
    QPushButton* extendedbut;
    LockPicture* zamekbut;
    // Says how long the name in the user field still waits after wrong passwords; hidden
    // when it does not wait.
    QLabel* waitLabel;
    QRadioButton* qwerty;
    QRadioButton* qwertz;
    QCheckBox* capslock;

    void okbutClick();
    void logoutbutClick();
    void extendedbutClick();
    void PINLabelClick();
    void capslockClick();
    void layoutClick();

protected:
    void retranslate() override;

private:
    // Appends a key's caption to the focused field, or removes its last character.
    void keyPressed(const QString& caption);
    void backspacePressed();
    QLineEdit* focusedField() const;
    void applyLetterCaptions();
    void setWidth(int width);
    void centre();
    void present();
    LoginFields fields() const;
    void setFields(const LoginFields& f);
    // The window's part of a login's result: the message of a wrong password, or the steps
    // after a successful login.
    void finishLogin(LoginService::Result result);
    // Shows the wait of the name in the user field and counts it down; hides it when the
    // name does not wait (any more).
    void refreshWait();
    // After ADMIN logged in with the default password: asks for a new one, typed twice.
    // Cancel puts it off to the next login.
    void askForNewAdminPassword();

    LoginService m_service;
    UserRightsWindow* m_rightsWindow = nullptr;
    Keypad m_keypad;
    QWidget* m_letterPane;
    QTimer* m_waitTimer;
};
