/*
 * Builds the stock screen from three columns: the categories with their lists and codes, the
 * item's detail panel, and the restock buttons. Each button hands its work to a CatalogEditor call
 * and then redraws the screen from the editor's state. showStep reloads everything. It runs on
 * every non-spontaneous show and after assign, add, remove and a code change. Each editor call
 * runs inside guarded, and its Result goes through report, which speaks the announcements and
 * shows a dialog. Count, price and purchase each use a NumberEditor: an LED display with a hidden
 * line edit over it.
 */
#include "StockScreen.h"

#include "Announcer.h"
#include "Dialogs.h"
#include "Guard.h"
#include "ListChoice.h"
#include "Look.h"
#include "MessageTable.h"
#include "ProductCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

// Object names in category order; category button k takes the entry at k-1.
constexpr const char* kCategoryButtonNames[] = {"KatIBut",  "KatIIBut", "KatIIIBut", "KatIVBut",
                                                "KatVBut",  "KatVIBut", "KatVIIBut", "KatVIIIBut",
                                                "KatIXBut", "KatXBut"};

QPushButton* makeButton(QWidget* parent, const QString& name) {
    auto* button = new QPushButton(parent);
    look::setName(button, name);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(parent);
    if (name)
        look::named(label, name);
    return label;
}

// The restock buttons' names as they stand: the first three with a capital letter.
QString restockButtonName(int n) {
    // For example, n = 3 gives "Skl3" and n = 4 gives "skl4".
    return (n <= 3 ? QStringLiteral("Skl") : QStringLiteral("skl")) + QString::number(n);
}

// The sum is widened to qint64 and clamped, so "+" at the int maximum stays at the maximum and
// does not overflow.
int step(int value, int delta) {
    return int(std::clamp<qint64>(qint64(value) + delta, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

} // namespace

// The columns stretch 4:4:3. applyPanelRule runs once everything is built, so the panels start out
// matching the unchecked special box.
StockScreen::StockScreen(Context& context, AccountBook& book, QWidget* parent)
    : Screen(context, "TForm6", parent, Qt::Window), m_editor(context.session, book) {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildLists(), 4);
    layout->addWidget(buildDetail(), 4);
    layout->addWidget(buildRestock(), 3);
    applyPanelRule();
    retranslate();
}

// ---- building -----------------------------------------------------------------------------------

QWidget* StockScreen::buildLists() {
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);

    m_categoryCaption = makeLabel(area);
    m_categoryCaption->setObjectName(QStringLiteral("caption"));
    column->addWidget(m_categoryCaption);
    auto* categories = new QGridLayout;
    for (int k = 1; k <= CatalogEditor::CategoryButtons; ++k) {
        QPushButton* button = makeButton(area, QLatin1String(kCategoryButtonNames[k - 1]));
        look::setSlotCaption(button, CatalogBrowser::defaultCaption(k));
        categoryButtons[k - 1] = button;
        // Two rows of five: k = 7 lands in row 1, column 1.
        categories->addWidget(button, (k - 1) / 5, (k - 1) % 5);
        connect(button, &QPushButton::clicked, this, [this, k] { onCategoryClicked(k); });
    }
    column->addLayout(categories);

    auto* paging = new QHBoxLayout;
    pageLeftButton = makeButton(area, QStringLiteral("katleft"));
    pageRightButton = makeButton(area, QStringLiteral("katright"));
    pageLeftButton->setText(QStringLiteral("<"));
    pageRightButton->setText(QStringLiteral(">"));
    // The page starts at offset 0, so "<" starts inactive; showCategories sets it from each page
    // after that.
    look::setActive(pageLeftButton, false);
    look::setActive(pageRightButton, true);
    pageLabel = makeLabel(area, "katlabel");
    pageLabel->setText(QStringLiteral("0"));
    categoryLabel = makeLabel(area, "katcislo");
    categoryLabel->setText(QStringLiteral("1"));
    for (QLabel* label : {pageLabel, categoryLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    }
    connect(pageLeftButton, &QPushButton::clicked, this, &StockScreen::onPageLeft);
    connect(pageRightButton, &QPushButton::clicked, this, &StockScreen::onPageRight);
    paging->addWidget(pageLeftButton);
    paging->addWidget(pageLabel);
    paging->addWidget(categoryLabel);
    paging->addWidget(pageRightButton);
    column->addLayout(paging);

    auto* listHeader = new QHBoxLayout;
    m_listCaption = makeLabel(area);
    positionLabel = makeLabel(area, "zbozilabel");
    entryCountLabel = makeLabel(area, "zbozilabel2");
    positionLabel->setText(QStringLiteral("0"));
    entryCountLabel->setText(QStringLiteral("0"));
    listHeader->addWidget(m_listCaption, 1);
    listHeader->addWidget(positionLabel);
    listHeader->addWidget(new QLabel(QStringLiteral("/"), area));
    listHeader->addWidget(entryCountLabel);
    column->addLayout(listHeader);

    auto* listRow = new QHBoxLayout;
    itemList = look::named(new QListWidget(area), "karta");
    itemList->setSelectionMode(QAbstractItemView::SingleSelection);
    // Refills happen under a signal blocker in showEntries, so only a user's selection reaches
    // onItemChosen.
    connect(itemList, &QListWidget::itemSelectionChanged, this, &StockScreen::onItemChosen);
    listRow->addWidget(itemList, 1);
    auto* moves = new QVBoxLayout;
    moveUpButton = makeButton(area, QStringLiteral("SpeedButton1"));
    moveDownButton = makeButton(area, QStringLiteral("SpeedButton2"));
    moveUpButton->setText(QStringLiteral("▲"));
    moveDownButton->setText(QStringLiteral("▼"));
    for (QPushButton* b : {moveUpButton, moveDownButton}) {
        b->setMinimumSize(64, 64);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    connect(moveUpButton, &QPushButton::clicked, this, [this] { onMove(-1); });
    connect(moveDownButton, &QPushButton::clicked, this, [this] { onMove(+1); });
    moves->addWidget(moveUpButton);
    moves->addStretch(1);
    moves->addWidget(moveDownButton);
    listRow->addLayout(moves);
    column->addLayout(listRow, 1);

    m_codeListCaption = makeLabel(area);
    column->addWidget(m_codeListCaption);
    auto* codeRow = new QHBoxLayout;
    codeList = look::named(new QComboBox(area), "prodcode2");
    codeList->setMaxVisibleItems(20);
    // showStep refills this combo with its signals blocked, so only a user's choice loads an item.
    connect(codeList, &QComboBox::currentIndexChanged, this, &StockScreen::onCodeChosen);
    assignButton = makeButton(area, QStringLiteral("SRColorButton11"));
    assignButton->setText(QStringLiteral("+"));
    assignButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    assignButton->setMinimumWidth(64);
    connect(assignButton, &QPushButton::clicked, this, &StockScreen::onAssign);
    codeRow->addWidget(codeList, 1);
    codeRow->addWidget(assignButton);
    column->addLayout(codeRow);

    auto* fieldRow = new QHBoxLayout;
    m_codeCaption = makeLabel(area);
    codeField = look::named(new QLineEdit(area), "ProdCode");
    // textEdited fires only on typing, not on setText, so codes the screen fills in itself are
    // never filtered or warned about.
    connect(codeField, &QLineEdit::textEdited, this, &StockScreen::filterCode);
    fieldRow->addWidget(m_codeCaption);
    fieldRow->addWidget(codeField, 1);
    column->addLayout(fieldRow);

    auto* actions = new QGridLayout;
    addButton = makeButton(area, QStringLiteral("AddPolozku"));
    removeButton = makeButton(area, QStringLiteral("DelPolozku"));
    onlyFromListBox = look::named(new QCheckBox(area), "deljenzkarty");
    // Checked by default, so Odstranit removes the entry from the category only; onRemove passes
    // the negation as fromCatalog.
    onlyFromListBox->setChecked(true);
    changeCodeButton = makeButton(area, QStringLiteral("SRColorButton10"));
    connect(addButton, &QPushButton::clicked, this, &StockScreen::onAdd);
    connect(removeButton, &QPushButton::clicked, this, &StockScreen::onRemove);
    connect(changeCodeButton, &QPushButton::clicked, this, &StockScreen::onChangeCode);
    actions->addWidget(addButton, 0, 0);
    actions->addWidget(changeCodeButton, 0, 1);
    actions->addWidget(removeButton, 1, 0);
    actions->addWidget(onlyFromListBox, 1, 1);
    column->addLayout(actions);
    return area;
}

// The lambdas capture the NumberEditor by reference. It must be a member that lives as long as the
// screen, as m_count, m_price and m_purchase are. The entry is a child of the display and lies
// over it while hidden.
void StockScreen::buildNumber(NumberEditor& number, QWidget* parent, const char* name, int digits) {
    number.panel = new QWidget(parent);
    auto* column = new QVBoxLayout(number.panel);
    column->setContentsMargins(0, 0, 0, 0);
    number.caption = makeLabel(number.panel);
    column->addWidget(number.caption);
    auto* row = new QHBoxLayout;
    number.display = look::makeLed(digits, number.panel, name);
    number.display->setCursor(Qt::PointingHandCursor);
    // The filter turns a click on the display into an open entry and Escape in the entry into a
    // cancel; see eventFilter.
    number.display->installEventFilter(this);
    number.entry = new QLineEdit(number.display);
    look::setName(number.entry, QLatin1String(name) + QStringLiteral("Entry"));
    number.entry->setValidator(new QIntValidator(std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max(), number.entry));
    number.entry->hide();
    number.entry->installEventFilter(this);
    connect(number.entry, &QLineEdit::returnPressed, this, [this, &number] { takeEntry(number); });
    number.plus = makeButton(number.panel, QLatin1String(name) + QStringLiteral("Plus"));
    number.minus = makeButton(number.panel, QLatin1String(name) + QStringLiteral("Minus"));
    number.plus->setText(QStringLiteral("+"));
    number.minus->setText(QStringLiteral("-"));
    for (QPushButton* b : {number.plus, number.minus}) {
        b->setMinimumSize(56, 56);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    connect(number.plus, &QPushButton::clicked, this,
            [this, &number] { setNumber(number, step(number.value, +1)); });
    connect(number.minus, &QPushButton::clicked, this,
            [this, &number] { setNumber(number, step(number.value, -1)); });
    row->addWidget(number.display, 1);
    row->addWidget(number.minus);
    row->addWidget(number.plus);
    column->addLayout(row);
    // Starts at 0, with the entry hidden.
    setNumber(number, 0);
}

QWidget* StockScreen::buildDetail() {
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);

    auto* fields = new QGridLayout;
    m_nameCaption = makeLabel(area);
    m_speechCaption = makeLabel(area);
    m_unitCaption = makeLabel(area);
    m_taxCaption = makeLabel(area);
    nameField = look::named(new QLineEdit(area), "jmeno");
    speechField = look::named(new QLineEdit(area), "robot");
    unitField = look::named(new QLineEdit(area), "jednotka");
    taxList = look::named(new QComboBox(area), "dph");
    speakerImage = look::named(new ClickableLabel(area), "Image1");
    speakerImage->setText(QStringLiteral("🔊"));
    speakerImage->setAlignment(Qt::AlignCenter);
    speakerImage->setMinimumSize(48, 48);
    speakerImage->setCursor(Qt::PointingHandCursor);
    speakerImage->setStyleSheet(QStringLiteral("font-size: 28px;"));
    connect(speakerImage, &ClickableLabel::clicked, this, &StockScreen::onSpeak);
    fields->addWidget(m_nameCaption, 0, 0);
    fields->addWidget(nameField, 0, 1, 1, 2);
    fields->addWidget(m_speechCaption, 1, 0);
    fields->addWidget(speechField, 1, 1);
    fields->addWidget(speakerImage, 1, 2);
    fields->addWidget(m_unitCaption, 2, 0);
    fields->addWidget(unitField, 2, 1, 1, 2);
    fields->addWidget(m_taxCaption, 3, 0);
    fields->addWidget(taxList, 3, 1, 1, 2);
    column->addLayout(fields);

    buildNumber(m_count, area, "stavpocet", 7);
    buildNumber(m_price, area, "cenapocet", 8);
    buildNumber(m_purchase, area, "cenanakupka", 8);
    column->addWidget(m_count.panel);
    column->addWidget(m_price.panel);
    column->addWidget(m_purchase.panel);

    auto* flags = new QGridLayout;
    specialBox = look::named(new QCheckBox(area), "JeSpecial");
    fixedPriceRadio = look::named(new QRadioButton(area), "PevnaCena");
    countPriceRadio = look::named(new QRadioButton(area), "SpocitatCenu");
    countPriceRadio->setChecked(true);
    printBonBox = look::named(new QCheckBox(area), "bon");
    hiddenBox = look::named(new QCheckBox(area), "skryt");
    // Only these two toggles re-run the rule. The price radios exclude each other, so choosing
    // "Spočítat cenu" also toggles the fixed-price radio.
    connect(specialBox, &QCheckBox::toggled, this, &StockScreen::applyPanelRule);
    connect(fixedPriceRadio, &QRadioButton::toggled, this, &StockScreen::applyPanelRule);
    flags->addWidget(specialBox, 0, 0);
    flags->addWidget(fixedPriceRadio, 0, 1);
    flags->addWidget(countPriceRadio, 0, 2);
    flags->addWidget(printBonBox, 1, 0);
    flags->addWidget(hiddenBox, 1, 1);
    column->addLayout(flags);

    componentsPanel = new QWidget(area);
    auto* components = new QGridLayout(componentsPanel);
    components->setContentsMargins(0, 0, 0, 0);
    m_componentsCaption = makeLabel(componentsPanel);
    componentPicker = look::named(new QComboBox(componentsPanel), "novykod");
    componentPicker->setEditable(true);
    componentPicker->setInsertPolicy(QComboBox::NoInsert);
    addComponentButton = makeButton(componentsPanel, QStringLiteral("novykodPlus"));
    addComponentButton->setText(QStringLiteral("+"));
    componentList = look::named(new QListWidget(componentsPanel), "SpecialCodes");
    componentList->setMaximumHeight(140);
    removeComponentButton = makeButton(componentsPanel, QStringLiteral("SpecialCodesMinus"));
    removeComponentButton->setText(QStringLiteral("-"));
    for (QPushButton* b : {addComponentButton, removeComponentButton}) {
        b->setMinimumWidth(64);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    connect(addComponentButton, &QPushButton::clicked, this, &StockScreen::onAddComponent);
    connect(removeComponentButton, &QPushButton::clicked, this, &StockScreen::onRemoveComponent);
    components->addWidget(m_componentsCaption, 0, 0, 1, 2);
    components->addWidget(componentPicker, 1, 0);
    components->addWidget(addComponentButton, 1, 1);
    components->addWidget(componentList, 2, 0);
    components->addWidget(removeComponentButton, 2, 1, Qt::AlignTop);
    column->addWidget(componentsPanel);
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    saveButton = makeButton(area, QStringLiteral("UlozitZmeny"));
    okButton = makeButton(area, QStringLiteral("SRColorButton8"));
    lockPicture = new LockPicture(area);
    connect(saveButton, &QPushButton::clicked, this, &StockScreen::onSave);
    connect(okButton, &QPushButton::clicked, this, &StockScreen::onOk);
    // A double click on the lock picture hands this screen to the context's lock.
    connect(lockPicture, &LockPicture::doubleClicked, this, [this] { m_context.lock(this); });
    bottom->addWidget(saveButton, 1);
    bottom->addWidget(okButton, 1);
    bottom->addWidget(lockPicture);
    column->addLayout(bottom);
    return area;
}

QWidget* StockScreen::buildRestock() {
    auto* area = new QWidget(this);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    m_restockCaption = makeLabel(area);
    m_restockCaption->setObjectName(QStringLiteral("caption"));
    column->addWidget(m_restockCaption);
    auto* grid = new QGridLayout;
    for (int n = 1; n <= CatalogEditor::RestockButtons; ++n) {
        QPushButton* button = makeButton(area, restockButtonName(n));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        look::setSlotCaption(button, QStringLiteral("--"));
        restockButtons[n - 1] = button;
        // Two columns of ten: n = 5 lands in row 2, column 0.
        grid->addWidget(button, (n - 1) / 2, (n - 1) % 2);
        connect(button, &QPushButton::clicked, this, [this, n] { onRestock(n); });
    }
    column->addLayout(grid, 1);
    return area;
}

// Sets the fixed texts only; category and restock captions come from the file in showStep.
void StockScreen::retranslate() {
    setWindowTitle(tr("Sklad"));
    m_categoryCaption->setText(tr("Kategorie:"));
    m_listCaption->setText(tr("Zboží v kategorii:"));
    m_codeListCaption->setText(tr("Produktkódy v katalogu:"));
    m_restockCaption->setText(tr("Naskladnění:"));
    moveUpButton->setToolTip(tr("Změna pořadí zboží v kategorii výše"));
    moveDownButton->setToolTip(tr("Změna pořadí zboží v kategorii níže"));
    codeList->setToolTip(tr("Přiřadit produktkód  zvolené kategorii"));
    m_codeCaption->setText(tr("Prod. kód:"));
    addButton->setText(tr("Přidat"));
    removeButton->setText(tr("Odstranit"));
    onlyFromListBox->setText(tr("Jen z karty"));
    changeCodeButton->setText(tr("Změnit"));
    m_nameCaption->setText(tr("Název:"));
    m_speechCaption->setText(tr("Robot:"));
    m_unitCaption->setText(tr("Jednotka:"));
    m_taxCaption->setText(tr("DPH:"));
    speakerImage->setToolTip(tr("Poslech textu tak, jak bude znít"));
    m_count.caption->setText(tr("Skladem kusů:"));
    m_price.caption->setText(tr("Cena za položku:"));
    m_purchase.caption->setText(tr("Nákupka:"));
    for (NumberEditor* number : {&m_count, &m_price, &m_purchase})
        number->display->setToolTip(tr("<- Kliknutím na displej můžete zadat hodnotu"));
    specialBox->setText(tr("Je Special"));
    fixedPriceRadio->setText(tr("Pevná cena"));
    countPriceRadio->setText(tr("Spočítat cenu"));
    printBonBox->setText(tr("Tisk bonu"));
    hiddenBox->setText(tr("Skrýt položku"));
    m_componentsCaption->setText(tr("Složení:"));
    componentPicker->setToolTip(tr("Přidat zboží k odskladnění"));
    saveButton->setText(tr("Uložit změny"));
    okButton->setText(tr("OK"));
}

// ---- showing ----------------------------------------------------------------------------------

void StockScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    // Only a show the application asks for reloads the catalog; a window-system show, such as a
    // restore, does not.
    if (!event->spontaneous())
        showStep();
}

void StockScreen::showStep() {
    guarded(this, [this] {
        // The editor loads first, so showEntries and the code lists read the freshly loaded
        // entries and codes.
        const CatalogEditor::View view = m_editor.showStep();
        showCategories(view.categories);
        showEntries();
        // The screen fills the free area of the display it stands on, or of the primary one.
        if (QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen())
            setGeometry(display->availableGeometry());
        // The chosen tax index is carried across the refill of the tax texts.
        const int tax = taxList->currentIndex();
        taxList->clear();
        taxList->addItems(view.taxes);
        taxList->setCurrentIndex(tax);
        for (int n = 0; n < CatalogEditor::RestockButtons; ++n)
            look::setSlotCaption(restockButtons[n], view.restocks[n]);
        {
            // Refilling without signals loads no item. Index -1 leaves no code chosen, so
            // itemToSave will not fall back to the code list until the user chooses a code.
            const QSignalBlocker blocker(codeList);
            codeList->clear();
            codeList->addItems(m_editor.codes());
            codeList->setCurrentIndex(-1);
        }
        // Whatever the user typed in the editable picker survives its refill.
        const QString picked = componentPicker->currentText();
        componentPicker->clear();
        componentPicker->addItems(m_editor.codes());
        componentPicker->setEditText(picked);
    });
    // The accounts screen shows the catalog as it now stands.
    if (refreshAccounts)
        refreshAccounts();
}

void StockScreen::showCategories(const CategoryPage& page) {
    pageLabel->setText(QString::number(page.offset));
    look::setActive(pageLeftButton, page.canPageLeft());
    for (int k = 0; k < CatalogEditor::CategoryButtons; ++k)
        look::setSlotCaption(categoryButtons[k], page.captions[k]);
}

void StockScreen::showEntries(int selected) {
    {
        const QSignalBlocker blocker(itemList);
        itemList->clear();
        itemList->addItems(m_editor.entries());
        if (selected >= 0 && selected < itemList->count()) {
            itemList->setCurrentRow(selected);
            positionLabel->setText(QString::number(selected));
        } else {
            itemList->setCurrentRow(-1);
            itemList->clearSelection();
        }
    }
    entryCountLabel->setText(QString::number(itemList->count()));
    categoryLabel->setText(QString::number(m_editor.currentCategory()));
}

void StockScreen::showItem(const ItemDetails& item) {
    nameField->setText(item.name);
    speechField->setText(item.speech);
    unitField->setText(item.unit);
    // A tax slot outside the list's range shows as no selection; panelValues turns that back into
    // slot 0.
    taxList->setCurrentIndex(item.tax >= 0 && item.tax < taxList->count() ? item.tax : -1);
    specialBox->setChecked(item.isSpecial);
    printBonBox->setChecked(item.printBon);
    hiddenBox->setChecked(item.isHidden);
    componentList->clear();
    componentList->addItems(item.components);
    // The two price modes exclude each other; a fixed price wins.
    if (item.hardPrice)
        fixedPriceRadio->setChecked(true);
    else
        countPriceRadio->setChecked(true);
    setNumber(m_count, item.count);
    setNumber(m_price, item.price);
    setNumber(m_purchase, item.purchase);
    // Runs explicitly because setChecked emits toggled only when the state changes, so an
    // unchanged box would leave the panels as they were.
    applyPanelRule();
}

void StockScreen::applyPanelRule() {
    const bool special = specialBox->isChecked();
    m_count.panel->setVisible(!special);
    m_purchase.panel->setVisible(!special);
    // The price stays visible for an ordinary item, and for a special item only with a fixed
    // price; a special item with a counted price shows just its components.
    m_price.panel->setVisible(!special || fixedPriceRadio->isChecked());
    componentsPanel->setVisible(special);
}

void StockScreen::setNumber(NumberEditor& number, int value) {
    number.value = value;
    look::showOnLed(number.display, value);
    // Setting a value also drops any open entry without taking its text.
    number.entry->hide();
}

void StockScreen::startEntry(NumberEditor& number) {
    // The entry covers the display and starts with the current value selected, so typing replaces
    // it.
    number.entry->setGeometry(number.display->rect());
    number.entry->setText(QString::number(number.value));
    number.entry->show();
    number.entry->setFocus();
    number.entry->selectAll();
}

void StockScreen::takeEntry(NumberEditor& number) {
    bool ok = false;
    // Empty or out-of-range text fails toInt; the value is then left as it was and the entry stays
    // open.
    const int value = number.entry->text().toInt(&ok);
    if (ok)
        setNumber(number, value);
}

bool StockScreen::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the event. A release or double click on a display opens its entry.
    // Escape in an entry hides it and keeps the old value.
    for (NumberEditor* number : {&m_count, &m_price, &m_purchase}) {
        if (watched == number->display && (event->type() == QEvent::MouseButtonRelease ||
                                           event->type() == QEvent::MouseButtonDblClick)) {
            startEntry(*number);
            return true;
        }
        if (watched == number->entry && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            number->entry->hide();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void StockScreen::filterCode(const QString& text) {
    const QString kept = productcode::typable(text);
    if (kept == text)
        return;
    // The cursor moves back by the number of characters removed. A refused character typed at
    // position 3 of a three-character text leaves two characters with the cursor at 2.
    const int cursor = codeField->cursorPosition() - int(text.size() - kept.size());
    codeField->setText(kept);
    codeField->setCursorPosition(std::max(0, cursor));
    MessageTable::show(this, QStringLiteral("vadnyznak"));
}

ItemDetails StockScreen::panelValues() const {
    ItemDetails item;
    item.name = nameField->text();
    item.speech = speechField->text();
    item.unit = unitField->text();
    // No selected tax is stored as slot 0.
    item.tax = std::max(0, taxList->currentIndex());
    item.count = m_count.value;
    item.price = m_price.value;
    item.purchase = m_purchase.value;
    item.isSpecial = specialBox->isChecked();
    item.printBon = printBonBox->isChecked();
    item.isHidden = hiddenBox->isChecked();
    // Both flags come from the radios, which exclude each other, so exactly one of them is set
    // while a radio is checked.
    item.countPrice = countPriceRadio->isChecked();
    item.hardPrice = fixedPriceRadio->isChecked();
    for (int i = 0; i < componentList->count(); ++i)
        item.components.append(componentList->item(i)->text());
    return item;
}

void StockScreen::report(const CatalogEditor::Result& result) {
    // Announcements are spoken even when there is no message to show.
    for (const QString& text : result.announcements)
        m_context.announcer.mluv(text);
    if (result.message.isEmpty())
        return;
    // The three refusals appear as errors; any other outcome with a message appears as
    // information.
    if (result.outcome == CatalogEditor::Outcome::Exists ||
        result.outcome == CatalogEditor::Outcome::InvalidCode ||
        result.outcome == CatalogEditor::Outcome::ChangedMeanwhile)
        dialogs::error(this, result.message);
    else
        dialogs::message(this, result.message);
}

// ---- categories and lists -----------------------------------------------------------------------

void StockScreen::onCategoryClicked(int k) {
    guarded(this, [&] {
        m_editor.openCategory(k);
        // The opened category is shown with nothing selected.
        showEntries();
    });
}

void StockScreen::onPageLeft() {
    guarded(this, [&] {
        // page() also opens the new page's first category, so the list is redrawn with it.
        showCategories(m_editor.page(-1));
        showEntries();
    });
}

void StockScreen::onPageRight() {
    guarded(this, [&] {
        showCategories(m_editor.page(+1));
        showEntries();
    });
}

void StockScreen::onItemChosen() {
    const int row = ui::selectedRow(itemList);
    if (row < 0)
        return;
    const QString code = itemList->item(row)->text();
    ItemDetails item;
    // When the choice fails inside guarded, the panel keeps its previous item.
    if (!guarded(this, [&] { item = m_editor.choose(code); }))
        return;
    showItem(item);
    // setText does not emit textEdited, so the code is not run through filterCode.
    codeField->setText(code);
    positionLabel->setText(QString::number(row));
    entryCountLabel->setText(QString::number(itemList->count()));
}

void StockScreen::onCodeChosen(int index) {
    const QString code = index >= 0 ? codeList->itemText(index) : QString();
    if (code.isEmpty())
        return;
    ItemDetails item;
    if (!guarded(this, [&] { item = m_editor.choose(code); }))
        return;
    showItem(item);
    codeField->setText(code);
    // The list follows the choice: its entry of that code is selected, or none when the
    // category does not list it (Save then saves the chosen code).
    {
        const QSignalBlocker blocker(itemList);
        // MatchFixedString matches without regard to case, so an entry that differs from the code
        // only in letter case is still found.
        const QList<QListWidgetItem*> found = itemList->findItems(code, Qt::MatchFixedString);
        itemList->clearSelection();
        itemList->setCurrentRow(found.isEmpty() ? -1 : itemList->row(found.first()));
    }
    positionLabel->setText(QString::number(index));
    entryCountLabel->setText(QString::number(itemList->count()));
}

void StockScreen::onMove(int direction) {
    const QList<QListWidgetItem*> selected = itemList->selectedItems();
    if (selected.isEmpty())
        return;
    // The list allows one selection, so the first selected item is the only one.
    const int row = itemList->row(selected.first());
    int moved = -1;
    if (!guarded(this, [&] { moved = m_editor.move(row, direction); }))
        return;
    // The moved entry stays selected, so that it can be moved on; one that cannot move too.
    showEntries(moved >= 0 ? moved : row);
}

// ---- catalog operations -------------------------------------------------------------------------

void StockScreen::onAssign() {
    const QString code = codeList->currentText();
    // The combo's text is empty when no code is chosen, and nothing is assigned.
    if (code.isEmpty())
        return;
    CatalogEditor::Result result;
    if (!guarded(this, [&] { result = m_editor.assign(code); }))
        return;
    report(result);
    // The whole screen reloads after assign, whatever its outcome.
    showStep();
}

void StockScreen::onAdd() {
    CatalogEditor::Result result;
    if (!guarded(this, [&] {
            result = m_editor.add(codeField->text(), nameField->text(), speechField->text());
        }))
        return;
    report(result);
    // Only Done or Exists reloads the screen. Any other refusal leaves the typed fields as they
    // are, so they can be corrected.
    if (result.outcome == CatalogEditor::Outcome::Done ||
        result.outcome == CatalogEditor::Outcome::Exists)
        showStep();
}

void StockScreen::onRemove() {
    // The code field's text is removed, not the list's selection. The screen reloads even when the
    // answer is No.
    if (dialogs::ask(this, MessageTable::text(QStringLiteral("areushure"))))
        guarded(this, [&] { m_editor.remove(codeField->text(), !onlyFromListBox->isChecked()); });
    showStep();
}

void StockScreen::onChangeCode() {
    if (dialogs::ask(this, MessageTable::text(QStringLiteral("areushure")))) {
        CatalogEditor::Result result;
        // Nothing is reported when the call failed inside guarded.
        if (guarded(this, [&] { result = m_editor.changeCode(codeField->text()); }))
            report(result);
    }
    showStep();
}

QString StockScreen::itemToSave() const {
    // The selected entry of the list, or else the item chosen in the code list while the
    // panel still shows it. After a restock or a new category, nothing until one is chosen.
    const QString selected = ui::selectedText(itemList);
    if (!selected.isEmpty())
        return selected;
    // The code list counts only while its text still equals the editor's current item; choosing an
    // entry in the list makes that entry the current item instead.
    if (codeList->currentIndex() >= 0 && codeList->currentText() == m_editor.currentItem())
        return m_editor.currentItem();
    return {};
}

CatalogEditor::Outcome StockScreen::saveSelected() {
    // An empty code field is ignored silently, before the name is checked. An empty name is
    // reported from the message table, not through report.
    if (codeField->text().isEmpty())
        return CatalogEditor::Outcome::Ignored;
    if (nameField->text().isEmpty()) {
        MessageTable::show(this, QStringLiteral("NejsouZadanyVsechnyUdaje"));
        return CatalogEditor::Outcome::NoName;
    }
    const QString code = itemToSave();
    if (code.isEmpty())
        return CatalogEditor::Outcome::Ignored;
    CatalogEditor::Result result;
    // The panel's values are read inside the guarded call, together with the save.
    if (!guarded(this, [&] { result = m_editor.save(code, panelValues()); }))
        return CatalogEditor::Outcome::Ignored;
    if (result.outcome == CatalogEditor::Outcome::ChangedMeanwhile)
        showItem(m_editor.shownItem());
    report(result);
    return result.outcome;
}

void StockScreen::onSave() {
    saveSelected();
}

void StockScreen::onOk() {
    // A save refused because the item changed meanwhile keeps the screen open on the stored
    // values, so that the edit can be made again.
    if (saveSelected() == CatalogEditor::Outcome::ChangedMeanwhile)
        return;
    // Every outcome except ChangedMeanwhile closes the screen, Ignored and NoName included.
    m_context.showMainWindow();
    hide();
}

// ---- stock --------------------------------------------------------------------------------------

void StockScreen::onRestock(int n) {
    CatalogEditor::Result result;
    if (!guarded(this, [&] { result = m_editor.restock(n); }))
        return;
    // A refusal is reported with no redraw.
    if (result.outcome != CatalogEditor::Outcome::Done) {
        report(result);
        return;
    }
    // The display shows the new count; the panel's edit value stays until an item is chosen.
    look::showOnLed(m_count.display, result.count);
    // The list is redrawn with nothing selected.
    showEntries();
    report(result);
    // For button 1, selecting row 0 is not signal-blocked. It chooses that item through
    // onItemChosen and refills the panel, overwriting the count just shown.
    if (n == 1 && itemList->count() > 0)
        itemList->setCurrentRow(0);
}

// ---- components and speech ----------------------------------------------------------------------

void StockScreen::onAddComponent() {
    const QString code = componentPicker->currentText();
    if (!code.isEmpty())
        componentList->addItem(code);
}

void StockScreen::onRemoveComponent() {
    const QList<QListWidgetItem*> selected = componentList->selectedItems();
    if (!selected.isEmpty())
        delete componentList->takeItem(componentList->row(selected.first()));
}

void StockScreen::onSpeak() {
    // An empty speech text is not spoken.
    if (!speechField->text().isEmpty())
        m_context.announcer.mluv(speechField->text());
}
