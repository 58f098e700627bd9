#pragma once
// The new-client screen (TForm9, "Nový klient"): a customer account is opened under a typed
// name. It also names the new account of a split ticket, and then says so.

#include "Screen.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class NewClientScreen : public Screen {
    Q_OBJECT
public:
    explicit NewClientScreen(Context& context, QWidget* parent = nullptr);

    // Shows the screen with an empty name field.
    void open();

    // Asked each time the screen is shown: is a split ticket waiting for its new account?
    // Then the notice "Převádí se rozdělený lístek!" is shown.
    std::function<bool()> isSplitPending;
    // "Vytvořit" or Enter with an acceptable name: the caller opens the account under that
    // name, or gives it a pending split ticket. The screen hides itself afterwards; when the
    // hook fails (the error box has shown why) it stays open.
    std::function<void(const QString& name)> onCreated;
    // Left without a name ("Zpět" or the window closed). A pending split ticket is dropped
    // and its entries stay on the account they were on.
    std::function<void()> onBack;

    // ---- controls ----
    QGroupBox* box;
    QLabel* promptLabel;
    QLineEdit* KlientName;
    QPushButton* VytvoritBut;
    QLabel* splitNotice;
    QPushButton* ZpetBut;

    // ---- handlers ----
    // Opens the account under the typed name without blanks at either end. An empty name,
    // "--" or a character the data files cannot hold is refused with a message, and the
    // screen stays open.
    void VytvoritButClick();
    void ZpetButClick();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
