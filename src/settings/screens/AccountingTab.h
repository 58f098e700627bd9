#pragma once
// The tab "Účetnictví": the five tax rates, the name of the tax and of the currency.

#include "Session.h"
#include "SettingsTab.h"

#include <array>

class AccountingTab : public SettingsTab {
    Q_OBJECT
public:
    AccountingTab(Context& context, QWidget* parent);

    void showSettings(const Settings& settings);
    void collect(Settings& settings) const;

    void retranslate() override;

    std::array<QSpinBox*, 5> taxes{}; // Tax1 .. Tax5, 0..100 %
    QLineEdit* taxName;
    QLineEdit* currencyName;

private:
    std::array<QLabel*, 5> m_taxLabels{};
    QLabel* m_taxNameLabel;
    QLabel* m_currencyLabel;
};
