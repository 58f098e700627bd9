/*
 * Builds the gift tab: a grid of product-code fields, one per slot, above a detail group with the
 * selected slot's name, count and price. State lives in four members: m_slot is the selected slot
 * (0 means none), m_shownCode the code whose item is shown, m_stored the codes as last loaded or
 * saved, and m_item the item being edited. Focus on a code field selects its slot through the
 * event filter, and selecting loads the item through GiftSlots. Leaving a changed code saves the
 * code; leaving a changed name saves the whole item. Count and price change only in m_item until
 * save().
 */
#include "GiftsTab.h"

#include "Dialogs.h"
#include "Guard.h"
#include "IniFile.h"
#include "Look.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GiftsTab::GiftsTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    m_tip = label();
    auto* slotGrid = new QGridLayout;
    constexpr int Columns = 3;
    // Integer division: with 21 slots and 3 columns this gives 7 rows. A count that is not a
    // multiple of 3 would open an extra column pair.
    constexpr int Rows = Slots / Columns;
    for (int i = 0; i < Slots; ++i) {
        m_codeLabels[i] = label();
        codes[i] = lineEdit(QStringLiteral("Present%1").arg(i + 1));
        // The filter turns focus on this field into selecting its slot; see eventFilter.
        codes[i]->installEventFilter(this);
        // Slots fill each column downwards: indexes 0–6 go in column 0, 7–13 in column 2 and 14–20
        // in column 4. For example i = 9 lands at row 2, column 2.
        const int column = (i / Rows) * 2;
        slotGrid->addWidget(m_codeLabels[i], i % Rows, column);
        slotGrid->addWidget(codes[i], i % Rows, column + 1);
        // Slots are numbered from 1, hence i + 1.
        connect(codes[i], &QLineEdit::editingFinished, this, [this, i] { codeEdited(i + 1); });
    }

    auto* detail = new QGroupBox(this);
    m_nameLabel = label();
    m_countLabel = label();
    m_priceLabel = label();
    name = lineEdit(QStringLiteral("GiftName"));
    count = look::makeLed(6, this, "GiftCount");
    price = look::makeLed(6, this, "GiftPrice");
    // The filter catches double-clicks on the displays so a value can be typed.
    count->installEventFilter(this);
    price->installEventFilter(this);
    countPlus = button(QStringLiteral("GiftCountPlus"));
    countMinus = button(QStringLiteral("GiftCountMinus"));
    pricePlus = button(QStringLiteral("GiftPricePlus"));
    priceMinus = button(QStringLiteral("GiftPriceMinus"));
    saveButton = button(QStringLiteral("UlozitDarekBut"));
    auto* detailLayout = new QGridLayout(detail);
    detailLayout->addWidget(m_nameLabel, 0, 0);
    detailLayout->addWidget(name, 0, 1, 1, 3);
    detailLayout->addWidget(m_countLabel, 1, 0);
    detailLayout->addWidget(count, 1, 1);
    detailLayout->addWidget(countPlus, 1, 2);
    detailLayout->addWidget(countMinus, 1, 3);
    detailLayout->addWidget(m_priceLabel, 2, 0);
    detailLayout->addWidget(price, 2, 1);
    detailLayout->addWidget(pricePlus, 2, 2);
    detailLayout->addWidget(priceMinus, 2, 3);
    detailLayout->addWidget(saveButton, 3, 3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tip);
    layout->addLayout(slotGrid);
    layout->addWidget(detail);
    layout->addStretch();

    connect(name, &QLineEdit::editingFinished, this, &GiftsTab::nameEdited);
    connect(countPlus, &QPushButton::clicked, this, [this] { changeCount(1); });
    connect(countMinus, &QPushButton::clicked, this, [this] { changeCount(-1); });
    connect(pricePlus, &QPushButton::clicked, this, [this] { changePrice(1); });
    connect(priceMinus, &QPushButton::clicked, this, [this] { changePrice(-1); });
    connect(saveButton, &QPushButton::clicked, this, &GiftsTab::save);
    // Starts with an empty item and no slot selected, then lets the user's rights decide whether
    // the code fields are enabled.
    showItem(GiftItem{});
    applyRights();
}

void GiftsTab::retranslate() {
    m_tip->setText(tr("TIP: Zadejte produkt kódy zboží, které se má při slevě přidat do lístku. "
                      "Zboží musí mít nulovou, nebo zápornou hodnotu v částce. Zboží musí "
                      "existovat v katalogu odděleně od ostatního zboží. Kliknutím zvolíte zboží "
                      "a dole můžete nastavit hodnoty."));
    for (int i = 0; i < Slots; ++i)
        m_codeLabels[i]->setText(tr("%1. Produkt kód:").arg(i + 1));
    m_nameLabel->setText(tr("Jméno dárku:"));
    m_countLabel->setText(tr("Skladem kusů:"));
    m_priceLabel->setText(tr("Cena za položku:"));
    countPlus->setText(QStringLiteral("+"));
    countMinus->setText(QStringLiteral("-"));
    pricePlus->setText(QStringLiteral("+"));
    priceMinus->setText(QStringLiteral("-"));
    saveButton->setText(tr("Uložit"));
}

void GiftsTab::showPresents(const std::array<QString, Slots>& presents) {
    for (int i = 0; i < Slots; ++i) {
        // Blocks the field's signals while it is filled, so loading codes is not handled as user
        // edits.
        const QSignalBlocker blocker(codes[i]);
        codes[i]->setText(presents[i]);
    }
    // Everything shown now counts as stored, and the selection and detail are reset.
    m_stored = presents;
    m_slot = 0;
    m_shownCode.clear();
    showItem(GiftItem{});
}

std::array<QString, GiftsTab::Slots> GiftsTab::presents() const {
    std::array<QString, Slots> result;
    for (int i = 0; i < Slots; ++i)
        result[i] = codes[i]->text();
    return result;
}

int GiftsTab::refusedSlot() const {
    for (int i = 0; i < Slots; ++i)
        if (codes[i]->text() != m_stored[i] && !GiftSlots::codeProblem(codes[i]->text()).isEmpty())
            return i + 1;
    return 0;
}

void GiftsTab::applyRights() {
    // Only the code fields follow the right; the name, the displays and the buttons stay enabled.
    const bool sales = m_context.session.has(Right::Sales);
    for (QLineEdit* field : codes)
        field->setEnabled(sales);
}

void GiftsTab::showItem(const GiftItem& item) {
    m_item = item;
    {
        // Blocks signals so that showing an item's name is not taken for a user edit.
        const QSignalBlocker blocker(name);
        name->setText(item.name);
    }
    look::showOnLed(count, item.count);
    look::showOnLed(price, item.price);
}

GiftItem GiftsTab::shownItem() const {
    // Count and price come from m_item, which +/- and typed values change; the name comes from the
    // field and may not be saved yet.
    GiftItem item = m_item;
    item.name = name->text();
    return item;
}

void GiftsTab::selectSlot(int slot) {
    // Numbers outside 1..Slots are ignored. Otherwise the slot's current field text is taken as
    // the code, and its item is loaded.
    if (slot < 1 || slot > Slots)
        return;
    m_slot = slot;
    m_shownCode = codes[slot - 1]->text();
    guarded(this, [&] { showItem(GiftSlots(m_context.session).item(m_shownCode)); });
}

void GiftsTab::codeEdited(int slot) {
    // Does nothing unless the slot is the selected one and its code differs from the one shown.
    // Focus selects the slot, so this normally holds when a selected field is left.
    if (slot != m_slot || codes[slot - 1]->text() == m_shownCode)
        return;
    // A new code names another item: the slot takes it, and its item is shown.
    const QString code = codes[slot - 1]->text();
    guarded(this, [&] {
        const GiftSlots gifts(m_context.session);
        gifts.saveCode(slot, code);
        // The stored and shown code change only after saveCode returns in the same guarded call.
        m_stored[slot - 1] = code;
        m_shownCode = code;
        showItem(gifts.item(code));
    });
}

void GiftsTab::nameEdited() {
    // With no slot selected, or with an unchanged name, nothing is written. Otherwise the whole
    // item, count and price included, is saved.
    if (m_slot == 0 || name->text() == m_item.name)
        return;
    save();
}

void GiftsTab::save() {
    if (m_slot == 0)
        return;
    const QString code = codes[m_slot - 1]->text();
    // The item is captured before saving, and the members are updated only after GiftSlots::save
    // returns.
    const GiftItem item = shownItem();
    guarded(this, [&] {
        GiftSlots(m_context.session).save(m_slot, code, item);
        m_stored[m_slot - 1] = code;
        m_shownCode = code;
        m_item = item;
    });
}

void GiftsTab::changeCount(int by) {
    // No bounds, so the count may go negative. Nothing is written until save().
    m_item.count += by;
    look::showOnLed(count, m_item.count);
}

void GiftsTab::changePrice(int by) {
    m_item.price += by;
    look::showOnLed(price, m_item.price);
}

void GiftsTab::typeValue(QLCDNumber* display) {
    // value refers to the member that belongs to the clicked display, so assigning to it updates
    // that one field of m_item.
    int& value = display == count ? m_item.count : m_item.price;
    const auto typed = dialogs::input(
        this, display == count ? tr("Skladem kusů:") : tr("Cena za položku:"),
        display == count ? tr("Skladem kusů:") : tr("Cena za položku:"), QString::number(value));
    // Cancelling the box, or typing text that is not an integer, keeps the old value.
    if (!typed)
        return;
    int number = 0;
    if (!IniFile::parseInteger(typed->trimmed(), number)) {
        dialogs::message(this, tr("Zadejte celé číslo."));
        return;
    }
    value = number;
    look::showOnLed(display, value);
}

bool GiftsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // A slot is selected only on focus from another slot. Focusing the same field again does
        // not reload the item, so unsaved count and price changes survive.
        for (int i = 0; i < Slots; ++i)
            if (watched == codes[i] && m_slot != i + 1)
                selectSlot(i + 1);
    } else if (event->type() == QEvent::MouseButtonDblClick &&
               (watched == count || watched == price)) {
        typeValue(static_cast<QLCDNumber*>(watched));
        // The double-click is consumed after the value is typed, so it goes no further.
        return true;
    }
    return SettingsTab::eventFilter(watched, event);
}
