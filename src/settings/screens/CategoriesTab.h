#pragma once
// The tab "Kategorie zboží": the names of the catalog's categories, ten to a page. The labels
// and the fields always show the same page, and "Uložit názvy" stores what is shown under the
// numbers shown.

#include "SettingsTab.h"

#include <array>

class CategoriesTab : public SettingsTab {
    Q_OBJECT
public:
    static constexpr int PerPage = 10;

    CategoriesTab(Context& context, QWidget* parent);

    // The page offset: 0, 10, 20, ...
    int offset() const { return m_offset; }
    // Reads the names of the page shown (the page stays when the screen is shown again).
    // StoreError when orvconfig.cfg cannot be read.
    void showPage();
    // ">" and "<" (not below 0).
    void nextPage();
    void previousPage();
    // "Uložit názvy": the page's names as they are, Categories raised to cover the page.
    void saveNames();
    // "--" in every empty field (the screen's OK; nothing is written).
    void markEmpty();

    void retranslate() override;

    std::array<QLabel*, PerPage> labels{};
    std::array<QLineEdit*, PerPage> names{};
    QPushButton* previousButton;
    QPushButton* nextButton;
    QLabel* offsetLabel;
    QPushButton* saveButton;

private:
    void relabel();

    int m_offset = 0;
};
