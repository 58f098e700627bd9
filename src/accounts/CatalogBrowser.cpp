/*
 * Pages the accounts screen's offer: it reads the category captions and the current category's
 * goods from orvconfig.cfg, and remembers what each goods button stands for. Each public operation
 * opens the file once through the session, runs the pure reads captionsAt and load on it, then
 * commits. load replaces both the visible code list and the stored page, which codeAt and
 * showOnFirstButton use. Offsets and the current category carry over between calls, so each paging
 * step starts from the previous one.
 */
#include "CatalogBrowser.h"

#include "BoundedCount.h"
#include "ConfigAccess.h"
#include "Keys.h"
#include "Session.h"

#include <algorithm>

namespace {

const QString EmptyMarker = QStringLiteral("--");

} // namespace

CatalogBrowser::CatalogBrowser(const Session& session) : m_session(session) {
    // Until the first load, every button is inactive and shows "--", so codeAt returns empty and
    // showOnFirstButton already has a first slot to overwrite.
    for (int p = 0; p < GoodsButtons; ++p)
        m_page.buttons.append(GoodsButton{{}, EmptyMarker, false});
}

QString CatalogBrowser::codeAt(int p) const {
    // p counts from 1; an out-of-range or inactive button yields an empty code.
    if (p < 1 || p > m_page.buttons.size() || !m_page.buttons[p - 1].active)
        return {};
    return m_page.buttons[p - 1].code;
}

QString CatalogBrowser::defaultCaption(int k) {
    static const char* const roman[] = {"I.",  "II.",  "III.",  "IV.", "V.",
                                        "VI.", "VII.", "VIII.", "IX.", "X."};
    // For example, k = 4 gives "IV.", while k = 11 falls through to "--".
    if (k >= 1 && k <= CategoryButtons)
        return QLatin1String(roman[k - 1]);
    return EmptyMarker;
}

CategoryPage CatalogBrowser::readCaptions(const IniFile& config, bool paging) const {
    return captionsAt(config, m_categoryOffset, paging);
}

CategoryPage CatalogBrowser::captionsAt(const IniFile& config, int offset, bool paging) {
    CategoryPage page;
    page.offset = offset;
    for (int k = 1; k <= CategoryButtons; ++k) {
        // Category numbers are absolute: at offset 10, button 3 reads the caption of category 13.
        const int category = offset + k;
        page.captions.append(config.readString(keys::section::Global,
                                               keys::global::katName(category),
                                               paging ? EmptyMarker : defaultCaption(category)));
    }
    return page;
}

GoodsPage CatalogBrowser::load(const IniFile& config) {
    using namespace keys;
    const QString categorySection = section::category(m_currentCategory);
    // Hidden codes are skipped below, so the goods offset counts visible entries only, while
    // slotCount keeps all n slots.
    const int n = boundedcount::listItems(config, categorySection, categorySlot);
    m_visible.clear();
    for (int i = 1; i <= n; ++i) {
        const QString code = config.readString(categorySection, categorySlot(i), EmptyMarker);
        if (!config.readBool(section::Catalog, catalog::isHidden(code), false))
            m_visible.append(code);
    }

    GoodsPage page;
    page.category = m_currentCategory;
    page.offset = m_goodsOffset;
    page.slotCount = n;
    for (int p = 1; p <= GoodsButtons; ++p) {
        // For example, at offset 30, button 1 takes visible index 30, the 31st visible code.
        const qsizetype index = qsizetype(m_goodsOffset) + p - 1;
        const QString code = index < m_visible.size() ? m_visible[index] : QString();
        GoodsButton button{code, EmptyMarker, false};
        // Past the list, and on a slot holding the empty marker, the button is inactive.
        const QString name =
            code.isEmpty() || code == EmptyMarker
                ? EmptyMarker
                : config.readString(section::Catalog, catalog::name(code), EmptyMarker);
        if (name != EmptyMarker) {
            button.active = true;
            button.caption = name;
            // Only non-special items get the stock count appended, as in "<name> (5)".
            if (!config.readBool(section::Catalog, catalog::isSpecial(code), false))
                button.caption +=
                    QStringLiteral(" (") +
                    QString::number(config.readInteger(section::Catalog, catalog::count(code), 0)) +
                    QLatin1Char(')');
        }
        page.buttons.append(button);
    }
    // Kept so that codeAt answers from this load until the next one.
    m_page = page;
    return page;
}

CatalogBrowser::View CatalogBrowser::showStep() {
    // The screen always comes back on the first category page, so the captions read here
    // (categories 1..10) are the categories the buttons stand for.
    m_categoryOffset = 0;
    m_goodsOffset = 0;
    m_currentCategory = 1;
    ConfigAccess cfg = m_session.config();
    View view{readCaptions(cfg.ini()), load(cfg.ini())};
    cfg.commit();
    return view;
}

GoodsPage CatalogBrowser::selectCategory(int k) {
    // k is relative to the shown category page.
    m_currentCategory = m_categoryOffset + k;
    return reload();
}

GoodsPage CatalogBrowser::reload() {
    ConfigAccess cfg = m_session.config();
    GoodsPage page = load(cfg.ini());
    cfg.commit();
    return page;
}

CatalogBrowser::View CatalogBrowser::pageCategories(int step) {
    // For example, from offset 0 with step -1, max(0, -10) keeps the first page.
    m_categoryOffset = std::max(0, m_categoryOffset + step * CategoryButtons);
    m_goodsOffset = 0;
    m_currentCategory = m_categoryOffset + 1;
    ConfigAccess cfg = m_session.config();
    View view{readCaptions(cfg.ini(), true), load(cfg.ini())};
    cfg.commit();
    return view;
}

GoodsPage CatalogBrowser::pageGoods(int step) {
    m_goodsOffset = std::max(0, m_goodsOffset + step * GoodsButtons);
    const int onPage = m_currentCategory - m_categoryOffset;
    if (onPage >= 1 && onPage <= CategoryButtons)
        return reload();
    m_page.offset = m_goodsOffset;
    return m_page;
}

void CatalogBrowser::showOnFirstButton(const QString& code, const QString& caption) {
    // The button counts as active unless the caption is "--".
    m_page.buttons[0] = GoodsButton{code, caption, caption != EmptyMarker};
}
