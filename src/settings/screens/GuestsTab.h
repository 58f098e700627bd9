#pragma once
// The tab "Hosté": the captions of the 46 guest buttons of the accounts screen ("--" leaves a
// button unused).

#include "SettingsFile.h"
#include "SettingsTab.h"

#include <array>

class GuestsTab : public SettingsTab {
    Q_OBJECT
public:
    static constexpr int Guests = StoredSettings::GuestButtons;

    GuestsTab(Context& context, QWidget* parent);

    void showHosts(const std::array<QString, Guests>& hosts);
    std::array<QString, Guests> hosts() const;

    void retranslate() override;

    std::array<QLineEdit*, Guests> fields{}; // Host1 .. Host46

private:
    std::array<QLabel*, Guests> m_labels{};
};
