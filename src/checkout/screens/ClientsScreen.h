#pragma once
// The clients screen (TForm10, "Klienti", kept above other windows): the open customer
// accounts by name; choosing one makes it the accounts screen's current account.

#include "Screen.h"

#include <functional>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class ClientsScreen : public Screen {
    Q_OBJECT
public:
    explicit ClientsScreen(Context& context, QWidget* parent = nullptr);

    // Loads hoste from orvclients.dat, in file order (the main window does it whenever it
    // becomes active). StoreError when the file is missing or cannot be read.
    void reload();
    // Reloads the list and shows the screen ("Vybrat" on the accounts screen).
    void open();
    int count() const;
    QStringList names() const;

    // A name was chosen: the accounts screen selects that account and is shown (with the
    // main window behind it). The clients screen is already hidden.
    std::function<void(const QString& name)> onChosen;
    // Left without choosing ("Zpět" or the window closed): the accounts screen again.
    std::function<void()> onBack;

    // ---- controls ----
    QGroupBox* hosteBox;
    QListWidget* hoste;
    QPushButton* ZpetBut;

    // ---- handlers ----
    // A click on a name chooses it: hides the screen, hands the name over and announces it.
    void hosteClick(QListWidgetItem* item);
    void ZpetButClick();

protected:
    void retranslate() override;
    void closeEvent(QCloseEvent* event) override;
};
