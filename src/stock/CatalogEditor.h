#pragma once
// The catalog as the stock screen edits it: categories and their lists, catalog items with
// their prices, taxes and components, the restock buttons and the change of a product code.
// Holds what the screen stands on (the category page, the category whose list it shows, the
// item last chosen and the code list); every operation reads orvconfig.cfg afresh and
// commits once, and that state changes only after the commit succeeded.

#include "CatalogBrowser.h"

#include <QList>
#include <QString>
#include <QStringList>

class AccountBook;
class IniFile;
class Session;

// The stored values of a catalog item, as the detail panel shows and saves them.
struct ItemDetails {
    QString name = QStringLiteral("--");
    QString speech;
    QString unit = QStringLiteral("dl");
    int tax = 0; // 0-based tax slot
    int count = 0;
    int price = 0;
    int purchase = 0;
    bool isSpecial = false;
    bool printBon = false;
    bool isHidden = false;
    bool countPrice = true;
    bool hardPrice = false;
    QStringList components; // read only for a special item
};

class CatalogEditor {
public:
    static constexpr int CategoryButtons = CatalogBrowser::CategoryButtons;
    static constexpr int RestockButtons = 20;
    // The checkout's gift slots ([Presents] Present<n>).
    static constexpr int GiftSlots = 21;
    static constexpr int TaxSlots = 5;

    enum class Outcome {
        Done,
        Ignored,     // nothing to do (an empty code, a slot not in use, no item chosen)
        NoName,      // save: the name is empty
        Exists,      // the code already names a record (or stands in the category)
        InvalidCode, // the store cannot hold the code as a key prefix
        // save: a value edited on the screen was changed in the file since the item was
        // shown (a sale, a restock, another screen); nothing was written
        ChangedMeanwhile,
    };
    struct Result {
        Outcome outcome = Outcome::Done;
        // To show: an information text ("Přidáno. ..."), or the refusal's text.
        QString message;
        QStringList announcements;
        int count = 0; // restock: the new stock count
    };

    // What the show step gives the screen.
    struct View {
        CategoryPage categories;
        QStringList taxes;    // five entries: "<TaxName> <Tax<n>>%"
        QStringList restocks; // twenty captions, "--" for a slot not in use
    };

    CatalogEditor(const Session& session, AccountBook& book);

    int offset() const { return m_offset; }
    int currentCategory() const { return m_category; }
    // The list of the current category (karta), as of the last load.
    const QStringList& entries() const { return m_entries; }
    // The code list as of the last show step.
    const QStringList& codes() const { return m_codes; }
    // The item last chosen (the source of a code change); empty until one is chosen.
    const QString& currentItem() const { return m_currentItem; }
    // The current item's values as last read from the file.
    const ItemDetails& shownItem() const { return m_shown; }

    // Shown: one page back (not below 0), its captions, its first category opened, the tax
    // list, the restock captions and the code list.
    View showStep();
    // "<" (step -1) and ">" (step +1): the page, its captions and its first category.
    CategoryPage page(int step);
    // Category button k (1..10): category offset + k is opened, its list compacted in the
    // file, [Global] Categories raised to it when lower.
    void openCategory(int k);
    // The list of the current category again.
    void reopen();

    // An item chosen in the list or the code list becomes the current item; its values with
    // the defaults of a missing key, as the panel shows them.
    ItemDetails choose(const QString& code);
    // Uložit změny: writes into the item of that code the values that differ from those it
    // was shown with (and keys the file lacks), so that what changed meanwhile stays. A value
    // changed both on the screen and in the file refuses the save (ChangedMeanwhile); the
    // item is then current with its stored values, to be chosen and shown again. An empty
    // code is ignored; an empty name refused.
    Result save(const QString& code, const ItemDetails& edited);
    // Přidat: a new item of that code at the end of the current category.
    Result add(const QString& code, const QString& name, const QString& speech);
    // "+" beside the code list: the code at the end of the current category.
    Result assign(const QString& code);
    // Odstranit (answered Yes): the first entry of that code leaves the current category;
    // with `fromCatalog` its record is deleted as well.
    void remove(const QString& code, bool fromCatalog);
    // Moves the entry at `position` (0-based) one place up (step -1) or down (+1) and stores
    // the list; returns its new position, or -1 when it cannot move.
    int move(int position, int step);
    // Restock button n (1..20).
    Result restock(int n);
    // Změnit (answered Yes): the current item gets the code `to`.
    Result changeCode(const QString& to);

    // The refusal of a code that already names a record.
    static QString existsMessage() {
        return QStringLiteral("This product code is exists in Catalog!");
    }
    static QString changedMeanwhileMessage(const QString& code) {
        return QStringLiteral("Položka %1 byla mezitím změněna (prodej, naskladnění nebo jiná "
                              "obrazovka). Změny nebyly uloženy; zobrazeny jsou uložené hodnoty, "
                              "zadejte změny znovu.")
            .arg(code);
    }
    static QString noRestockCodeMessage(const QString& button) {
        return QStringLiteral("Tlačítko naskladnění \"%1\" nemá zadaný produktkód (Nastavení, "
                              "Rychlé naskladnění). Nic nebylo naskladněno.")
            .arg(button);
    }

private:
    QStringList load(IniFile& config, int category);
    void writeList(IniFile& config, int category, const QStringList& entries) const;
    static ItemDetails read(const IniFile& config, const QString& code);

    const Session& m_session;
    AccountBook& m_book;
    int m_offset = 0;
    int m_category = 1;
    QStringList m_entries;
    QStringList m_codes;
    QString m_currentItem;
    ItemDetails m_shown; // the current item's values as last read
};
