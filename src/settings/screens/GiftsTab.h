#pragma once
// The tab "Dárky a slevové kupony": the 21 gift slots of checkout, each the product code of
// a catalog item, and below them the selected slot's item: its name, stock count and price.
// Touching a slot's code selects the slot. A changed code and a changed name are saved as
// soon as their field is left; "Uložit" saves name, count and price. A code the data file
// cannot hold (GiftSlots::codeProblem) is refused with the stock screen's message and stays
// in its field to be corrected; nothing of it is written.

#include "GiftSlots.h"
#include "SettingsFile.h"
#include "SettingsTab.h"

#include <array>

class QLCDNumber;

class GiftsTab : public SettingsTab {
    Q_OBJECT
public:
    static constexpr int Slots = StoredSettings::GiftSlots;

    GiftsTab(Context& context, QWidget* parent);

    // The codes of the slots; no slot is selected afterwards.
    void showPresents(const std::array<QString, Slots>& codes);
    std::array<QString, Slots> presents() const;
    // The first slot (1..21) whose code was changed here to one that cannot be stored, or 0.
    // A code the file already held is left as it is.
    int refusedSlot() const;
    // The code fields follow the current user's right Sales.
    void applyRights();

    // The selected slot, 1..21, or 0 for none.
    int selectedSlot() const { return m_slot; }
    void selectSlot(int slot);
    GiftItem shownItem() const;
    // "Uložit": the selected slot's code and item.
    void save();
    // "+" and "-" on the count and the price (no limits); a typed value.
    void changeCount(int by);
    void changePrice(int by);

    void retranslate() override;

    std::array<QLineEdit*, Slots> codes{}; // Present1 .. Present21
    QLineEdit* name;
    QLCDNumber* count;
    QLCDNumber* price;
    QPushButton* countPlus;
    QPushButton* countMinus;
    QPushButton* pricePlus;
    QPushButton* priceMinus;
    QPushButton* saveButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showItem(const GiftItem& item);
    void codeEdited(int slot);
    void nameEdited();
    // A double-click on a display: the value typed in an input box.
    void typeValue(QLCDNumber* display);

    int m_slot = 0;
    QString m_shownCode;
    // The codes as the file holds them (shown, or saved since).
    std::array<QString, Slots> m_stored;
    GiftItem m_item;
    std::array<QLabel*, Slots> m_codeLabels{};
    QLabel* m_tip;
    QLabel* m_nameLabel;
    QLabel* m_countLabel;
    QLabel* m_priceLabel;
};
