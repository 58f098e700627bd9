#pragma once
// The stock screen (TForm6, "Sklad"): the catalog by category with its lists, the code list,
// the detail panel of the chosen item (name, speech, unit, tax, stock count and prices, the
// set's components and price mode), the restock buttons and the change of a product code.
// Fills the display. What it shows comes from the catalog editor; the panel's values are
// stored only by "Uložit změny" / "OK".

#include "CatalogEditor.h"
#include "Screen.h"

#include <array>
#include <functional>

class AccountBook;
class ClickableLabel;
class LockPicture;
class QCheckBox;
class QComboBox;
class QLCDNumber;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class StockScreen : public Screen {
    Q_OBJECT
public:
    StockScreen(Context& context, AccountBook& book, QWidget* parent = nullptr);

    // The accounts screen redraws its offer (captions, goods and counts) at every show step.
    std::function<void()> refreshAccounts;

    CatalogEditor& editor() { return m_editor; }

    // One of the three values the panel edits with an LCD, "+"/"-" and an entry field.
    struct NumberEditor {
        QWidget* panel = nullptr;
        QLabel* caption = nullptr;
        QLCDNumber* display = nullptr;
        QLineEdit* entry = nullptr; // over the display while a value is typed
        QPushButton* plus = nullptr;
        QPushButton* minus = nullptr;
        int value = 0;
    };
    int countValue() const { return m_count.value; }
    int priceValue() const { return m_price.value; }
    int purchaseValue() const { return m_purchase.value; }

    // ---- controls (objectName = the described name) ----
    std::array<QPushButton*, CatalogEditor::CategoryButtons>
        categoryButtons{};         // KatIBut ... KatXBut
    QPushButton* pageLeftButton;   // katleft
    QPushButton* pageRightButton;  // katright
    QLabel* pageLabel;             // katlabel
    QLabel* categoryLabel;         // katcislo
    QLabel* positionLabel;         // zbozilabel
    QLabel* entryCountLabel;       // zbozilabel2
    QListWidget* itemList;         // karta
    QPushButton* moveUpButton;     // SpeedButton1
    QPushButton* moveDownButton;   // SpeedButton2
    QComboBox* codeList;           // prodcode2
    QPushButton* assignButton;     // SRColorButton11
    QLineEdit* codeField;          // ProdCode
    QPushButton* addButton;        // AddPolozku
    QPushButton* removeButton;     // DelPolozku
    QCheckBox* onlyFromListBox;    // deljenzkarty
    QPushButton* changeCodeButton; // SRColorButton10
    QLineEdit* nameField;          // jmeno
    QLineEdit* speechField;        // robot
    ClickableLabel* speakerImage;  // Image1
    QLineEdit* unitField;          // jednotka
    QComboBox* taxList;            // dph
    QCheckBox* specialBox;         // JeSpecial
    QRadioButton* fixedPriceRadio; // PevnaCena
    QRadioButton* countPriceRadio; // SpocitatCenu
    QCheckBox* printBonBox;        // bon
    QCheckBox* hiddenBox;          // skryt
    QWidget* componentsPanel;
    QComboBox* componentPicker; // novykod
    QPushButton* addComponentButton;
    QListWidget* componentList; // SpecialCodes
    QPushButton* removeComponentButton;
    QPushButton* saveButton;                                                  // UlozitZmeny
    QPushButton* okButton;                                                    // SRColorButton8
    LockPicture* lockPicture;                                                 // zamekbut
    std::array<QPushButton*, CatalogEditor::RestockButtons> restockButtons{}; // Skl1 ... skl20

    // ---- handlers ----
    void onCategoryClicked(int k);
    void onPageLeft();
    void onPageRight();
    void onItemChosen();
    void onCodeChosen(int index);
    void onAssign();
    void onAdd();
    void onRemove();
    void onChangeCode();
    void onMove(int step);
    void onSave();
    void onOk();
    void onRestock(int n);
    void onSpeak();
    void onAddComponent();
    void onRemoveComponent();
    // The special flag or the price mode changed: which value panels show.
    void applyPanelRule();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildLists();
    QWidget* buildDetail();
    QWidget* buildRestock();
    void buildNumber(NumberEditor& number, QWidget* parent, const char* name, int digits);
    void setNumber(NumberEditor& number, int value);
    void startEntry(NumberEditor& number);
    void takeEntry(NumberEditor& number);
    void showStep();
    void showCategories(const CategoryPage& page);
    void showEntries(int selected = -1);
    void showItem(const ItemDetails& item);
    void filterCode(const QString& text);
    // The code Save writes to; empty when no item is chosen.
    QString itemToSave() const;
    CatalogEditor::Outcome saveSelected();
    ItemDetails panelValues() const;
    // Shows an operation's message: information, or an error box for a refusal.
    void report(const CatalogEditor::Result& result);

    CatalogEditor m_editor;
    NumberEditor m_count;
    NumberEditor m_price;
    NumberEditor m_purchase;
    QLabel* m_nameCaption;
    QLabel* m_speechCaption;
    QLabel* m_unitCaption;
    QLabel* m_taxCaption;
    QLabel* m_codeCaption;
    QLabel* m_codeListCaption;
    QLabel* m_componentsCaption;
    QLabel* m_restockCaption;
    QLabel* m_categoryCaption;
    QLabel* m_listCaption;
};
