#pragma once
// The tab "Rychlé naskladnění": the twenty quick restock buttons of the stock screen, each a
// caption, the product code it restocks and the units in a pack.

#include "SettingsFile.h"
#include "SettingsTab.h"

#include <array>

class RestockTab : public SettingsTab {
    Q_OBJECT
public:
    static constexpr int Buttons = StoredSettings::RestockButtons;

    RestockTab(Context& context, QWidget* parent);

    void showButtons(const std::array<RestockButton, Buttons>& buttons);
    std::array<RestockButton, Buttons> buttons() const;

    void retranslate() override;

    std::array<QLineEdit*, Buttons> names{}; // Store<n>_Name
    std::array<QLineEdit*, Buttons> codes{}; // Store<n>_ItemName
    std::array<QSpinBox*, Buttons> counts{}; // Store<n>_Count

private:
    std::array<QLabel*, Buttons> m_nameLabels{};
    std::array<QLabel*, Buttons> m_codeLabels{};
    std::array<QLabel*, Buttons> m_countLabels{};
};
