#pragma once
// The tab "Časování stolů": the tariffs of the table timers in Timers.dat. Saving a tariff and
// adding one write at once; tariffs are not deleted.

#include "SettingsTab.h"

class QListWidget;

class TimingTab : public SettingsTab {
    Q_OBJECT
public:
    TimingTab(Context& context, QWidget* parent);

    // Lists the tariffs (slot 0 first); nothing is selected and the fields are cleared.
    // StoreError when Timers.dat cannot be read.
    void reload();
    // "Uložit změny": the fields into the selected tariff.
    void saveSelected();
    // "Nový": a tariff named in an input box.
    void addTariff();

    void retranslate() override;

    QListWidget* list;
    QLineEdit* name;
    QSpinBox* price;
    QSpinBox* seconds;
    QPushButton* saveButton;
    QPushButton* newButton;
    QPushButton* deleteButton;

private:
    void selectionChanged();
    QString file() const;

    QLabel* m_nameLabel;
    QLabel* m_priceLabel;
    QLabel* m_timeLabel;
    QLabel* m_secondsLabel;
};
