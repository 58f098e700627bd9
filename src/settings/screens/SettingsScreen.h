#pragma once
// The settings screen (TForm5, "Nastavení systému"): twelve tabs of settings, users and
// rights, backup and restore. Every showing reads everything from the data files; OK writes
// it back and puts what the running program uses into the session. Category names, gifts,
// tariffs, users, templates and the autostart entry are written at once where they are
// changed.

#include "Screen.h"

#include <QDate>
#include <functional>

class AccountingTab;
class Autostart;
class CategoriesTab;
class EmailTab;
class GeneralTab;
class GiftsTab;
class GuestsTab;
class HotKeysTab;
class PrintTab;
class QGroupBox;
class QPushButton;
class QTabWidget;
class RestockTab;
class SecurityTab;
class TimingTab;
class UsersTab;

class SettingsScreen : public Screen {
    Q_OBJECT
public:
    SettingsScreen(Context& context, Autostart& autostart, QWidget* parent = nullptr);

    // Reads every tab from the data files (the showing does it) and updates the session.
    void showStep();
    // OK: saves everything, speaks the save message and closes the screen. False when a
    // file could not be written (the error box said which) or a gift code typed on the gifts
    // tab cannot be stored (nothing is written, the tab shows it); the screen then stays.
    bool OKButClick();
    // The nightly backup into BackUps/<date> 0/, with its closing message. The screen is not
    // shown for it, so a locked program stays locked and open edits stay as they are.
    void automaticBackup(const QDate& date);

    // What the screen reaches outside its folder; the application plugs these in.
    // "Zkontrolovat hned".
    std::function<void()> checkForUpdate;
    // "Odeslat zprávu" / "Odeslat testovací zprávu": the e-mail window; a test message is sent
    // with email->typedRoute(), the E-Mail tab's fields as they stand. While it is not plugged
    // in, the buttons say that sending is not available yet.
    std::function<void(bool testMessage)> sendMail;
    // After a restore replaced data files: state held elsewhere is read again.
    std::function<void()> afterRestore;
    // After the reset: the program ends and starts again.
    std::function<void()> restartProgram;

    QGroupBox* frame;
    QTabWidget* PageControl1;
    GeneralTab* general;
    UsersTab* users;
    CategoriesTab* categories;
    RestockTab* restock;
    PrintTab* print;
    AccountingTab* accounting;
    GuestsTab* guests;
    SecurityTab* security;
    HotKeysTab* hotKeys;
    EmailTab* email;
    GiftsTab* gifts;
    TimingTab* timing;
    QPushButton* OKBut;
    LockPicture* zamekbut;

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    // Everything read again, the tab in front kept.
    void reload();
    // The controls the logged-in user may use.
    void applyRights();
};
