#pragma once
// The offer of the accounts screen: ten category buttons and thirty goods buttons, each group
// paged on its own. Holds the two page offsets, the current category and what every goods
// button stands for; every load reads orvconfig.cfg afresh (one access per operation).

#include <QList>
#include <QString>
#include <QStringList>

class IniFile;
class Session;

// Captions of the ten category buttons of the current category page.
struct CategoryPage {
    int offset = 0;       // katlabel; category button k stands for category offset + k
    QStringList captions; // ten captions; "--" = category not in use (inactive button)
    bool canPageLeft() const { return offset > 0; }
};

struct GoodsButton {
    QString code;    // the product code the button stands for; empty past the list
    QString caption; // "--" for an inactive button
    bool active = false;
};

// The goods buttons of the current category at the current goods page offset.
struct GoodsPage {
    int category = 0;
    int offset = 0;             // zbozilabel; goods button p stands for visible entry offset + p
    int slotCount = 0;          // zbozicelkemlabel: all slots of the category, hidden ones included
    QList<GoodsButton> buttons; // thirty
    bool canPageLeft() const { return offset > 0; }
};

class CatalogBrowser {
public:
    static constexpr int CategoryButtons = 10;
    static constexpr int GoodsButtons = 30;

    struct View {
        CategoryPage categories;
        GoodsPage goods;
    };

    explicit CatalogBrowser(const Session& session);

    int categoryOffset() const { return m_categoryOffset; }
    int goodsOffset() const { return m_goodsOffset; }
    int currentCategory() const { return m_currentCategory; }
    // Product codes of the current category without the hidden ones, as of the last load.
    const QStringList& visibleGoods() const { return m_visible; }
    // What the goods buttons show and stand for since the last load.
    const GoodsPage& goodsPage() const { return m_page; }
    // The product code goods button p (1..30) stands for; empty for an inactive button.
    QString codeAt(int p) const;

    // Showing the screen: back to the first category page and the first goods page, the
    // captions of categories 1..10 and the goods of category 1.
    View showStep();
    // Category button k (1..10): the current category becomes category offset + k.
    GoodsPage selectCategory(int k);
    // The same load again, after stock counts changed.
    GoodsPage reload();
    // katleft (step -1) / katright (step +1): ten categories back or on (never below 0),
    // goods page back to 0, captions of the new page, and its first category selected.
    View pageCategories(int step);
    // zbozileft (step -1) / zboziright (step +1): thirty goods back or on (never below 0);
    // the current category is loaded again when it lies on the current category page.
    GoodsPage pageGoods(int step);

    // After a barcode entry goods button 1 shows the scanned item until the next load. It
    // then stands for that item too, so that its caption and what it puts on an account agree.
    void showOnFirstButton(const QString& code, const QString& caption);

    // Caption of category k when [Global] Kat<k>Name is missing: "I." ... "X." for 1..10,
    // "--" beyond.
    static QString defaultCaption(int k);
    // The captions of the category page at `offset` (0, 10, 20, ...): the one rule for both
    // screens that show category buttons. Showing a screen gives unnamed categories 1..10
    // their numerals; paging shows "--" for every unnamed category, page 0 included.
    static CategoryPage captionsAt(const IniFile& config, int offset, bool paging);
    // The pure reads behind the operations, on an open file.
    CategoryPage readCaptions(const IniFile& config, bool paging = false) const;
    GoodsPage load(const IniFile& config);

private:
    const Session& m_session;
    int m_categoryOffset = 0;
    int m_goodsOffset = 0;
    int m_currentCategory = 0;
    QStringList m_visible;
    GoodsPage m_page;
};
