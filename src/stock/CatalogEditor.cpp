#include "CatalogEditor.h"

#include "AccountBook.h"
#include "AccountTotal.h"
#include "BoundedCount.h"
#include "ConfigAccess.h"
#include "Keys.h"
#include "ProductCode.h"
#include "Session.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {

const QString EmptyMarker = QStringLiteral("--");

// Refuses a code the catalog cannot hold as key names, with the reason; true when refused.
bool refusedCode(const QString& code, CatalogEditor::Result& result) {
    const QString problem = productcode::problem(code);
    if (problem.isEmpty())
        return false;
    result.outcome = CatalogEditor::Outcome::InvalidCode;
    result.message = problem;
    return true;
}

// A whole number that stays a stored 32-bit integer.
int clampToInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// The keys of an item's record that a code change moves, with their type and the value a
// missing key moves as.
enum class Kind { Integer, Text, Bool };
struct RecordKey {
    QString (*key)(const QString& code);
    Kind kind;
};
const RecordKey MovedKeys[] = {
    {keys::catalog::count, Kind::Integer},    {keys::catalog::price, Kind::Integer},
    {keys::catalog::purchase, Kind::Integer}, {keys::catalog::tax, Kind::Integer},
    {keys::catalog::units, Kind::Integer},    {keys::catalog::name, Kind::Text},
    {keys::catalog::speech, Kind::Text},      {keys::catalog::unit, Kind::Text},
    {keys::catalog::isSpecial, Kind::Bool},   {keys::catalog::countPrice, Kind::Bool},
    {keys::catalog::hardPrice, Kind::Bool},   {keys::catalog::printBon, Kind::Bool},
};

// The values the detail panel saves, in the order they are written, each with its key and
// its stored text.
struct SavedField {
    QString (*key)(const QString& code);
    QString (*text)(const ItemDetails& item);
};
QString boolText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
const SavedField SavedFields[] = {
    {keys::catalog::count, [](const ItemDetails& i) { return QString::number(i.count); }},
    {keys::catalog::price, [](const ItemDetails& i) { return QString::number(i.price); }},
    {keys::catalog::purchase, [](const ItemDetails& i) { return QString::number(i.purchase); }},
    {keys::catalog::tax, [](const ItemDetails& i) { return QString::number(i.tax); }},
    {keys::catalog::isSpecial, [](const ItemDetails& i) { return boolText(i.isSpecial); }},
    {keys::catalog::isHidden, [](const ItemDetails& i) { return boolText(i.isHidden); }},
    {keys::catalog::name, [](const ItemDetails& i) { return i.name; }},
    {keys::catalog::speech, [](const ItemDetails& i) { return i.speech; }},
    {keys::catalog::unit, [](const ItemDetails& i) { return i.unit; }},
    {keys::catalog::countPrice, [](const ItemDetails& i) { return boolText(i.countPrice); }},
    {keys::catalog::hardPrice, [](const ItemDetails& i) { return boolText(i.hardPrice); }},
    {keys::catalog::printBon, [](const ItemDetails& i) { return boolText(i.printBon); }},
};

// The numbers of the [Category<k>] sections the file holds.
QList<int> categorySections(const IniFile& config) {
    static const QRegularExpression pattern(QStringLiteral("^Category(\\d+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QList<int> numbers;
    for (const QString& name : config.sectionNames()) {
        const QRegularExpressionMatch match = pattern.match(name);
        bool ok = false;
        const int k = match.hasMatch() ? match.captured(1).toInt(&ok) : 0;
        if (ok && k > 0)
            numbers.append(k);
    }
    return numbers;
}

QString addedMessage(int category, const QString& code, int number) {
    return QStringLiteral("Přidáno. Kategorie: ") + QString::number(category) +
           QStringLiteral(". Produktkód: ") + code + QStringLiteral(" Číslo zboží: ") +
           QString::number(number) + QLatin1Char('.');
}

} // namespace

CatalogEditor::CatalogEditor(const Session& session, AccountBook& book)
    : m_session(session), m_book(book) {}

// ---- categories -------------------------------------------------------------------------------

QStringList CatalogEditor::load(IniFile& config, int category) {
    using namespace keys;
    const QString section = section::category(category);
    const int n =
        accounttotal::boundedCount(config, section, config.readInteger(section, Items, 0));
    QStringList entries;
    for (int i = 1; i <= n; ++i) {
        const QString code = config.readString(section, categorySlot(i), {});
        if (!code.isEmpty())
            entries.append(code);
    }
    // The gaps are closed in the file; keys past the new count stay, unread.
    if (entries.size() != config.readInteger(section, Items, 0))
        writeList(config, category, entries);
    if (config.readInteger(section::Global, global::Categories, 10) < category)
        config.writeInteger(section::Global, global::Categories, category);
    return entries;
}

void CatalogEditor::writeList(IniFile& config, int category, const QStringList& entries) const {
    const QString section = keys::section::category(category);
    config.writeInteger(section, keys::Items, int(entries.size()));
    for (int i = 1; i <= entries.size(); ++i)
        config.writeString(section, keys::categorySlot(i), entries[i - 1]);
}

CatalogEditor::View CatalogEditor::showStep() {
    using namespace keys;
    const int offset = std::max(0, m_offset - CategoryButtons);
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    View view;
    // On the first page unnamed categories 1..10 show their numerals, as on the accounts
    // screen; later pages show "--" for them. Either way the captions are those of the page
    // the buttons stand for.
    view.categories = CatalogBrowser::captionsAt(ini, offset, offset != 0);
    QStringList entries = load(ini, offset + 1);
    const QString taxName = ini.readString(section::Global, global::TaxName, QStringLiteral("TAX"));
    for (int slot = 1; slot <= TaxSlots; ++slot)
        view.taxes.append(taxName + QLatin1Char(' ') +
                          QString::number(ini.readInteger(section::Global, global::tax(slot), 0)) +
                          QLatin1Char('%'));
    for (int n = 1; n <= RestockButtons; ++n)
        view.restocks.append(ini.readString(section::Global, global::storeName(n), EmptyMarker));
    QStringList codes = productcode::codeList(ini);
    cfg.commit();
    m_offset = offset;
    m_category = offset + 1;
    m_entries = entries;
    m_codes = codes;
    return view;
}

CategoryPage CatalogEditor::page(int step) {
    const int offset = std::max(0, m_offset + step * CategoryButtons);
    ConfigAccess cfg = m_session.config();
    const CategoryPage captions = CatalogBrowser::captionsAt(cfg.ini(), offset, true);
    QStringList entries = load(cfg.ini(), offset + 1);
    cfg.commit();
    m_offset = offset;
    m_category = offset + 1;
    m_entries = entries;
    return captions;
}

void CatalogEditor::openCategory(int k) {
    const int category = m_offset + k;
    ConfigAccess cfg = m_session.config();
    QStringList entries = load(cfg.ini(), category);
    cfg.commit();
    m_category = category;
    m_entries = entries;
}

void CatalogEditor::reopen() {
    openCategory(m_category - m_offset);
}

// ---- items ------------------------------------------------------------------------------------

ItemDetails CatalogEditor::read(const IniFile& config, const QString& code) {
    using namespace keys;
    const QString& c = section::Catalog;
    ItemDetails item;
    item.name = config.readString(c, catalog::name(code), EmptyMarker);
    item.speech = config.readString(c, catalog::speech(code), {});
    item.unit = config.readString(c, catalog::unit(code), QStringLiteral("dl"));
    item.tax = config.readInteger(c, catalog::tax(code), 0);
    item.count = config.readInteger(c, catalog::count(code), 0);
    item.price = config.readInteger(c, catalog::price(code), 0);
    item.purchase = config.readInteger(c, catalog::purchase(code), item.price);
    item.isSpecial = config.readBool(c, catalog::isSpecial(code), false);
    item.printBon = config.readBool(c, catalog::printBon(code), false);
    item.isHidden = config.readBool(c, catalog::isHidden(code), false);
    item.countPrice = config.readBool(c, catalog::countPrice(code), true);
    item.hardPrice = config.readBool(c, catalog::hardPrice(code), false);
    if (item.isSpecial)
        item.components = accounttotal::components(config, code);
    return item;
}

ItemDetails CatalogEditor::choose(const QString& code) {
    ConfigAccess cfg = m_session.config();
    ItemDetails item = read(cfg.ini(), code);
    cfg.commit();
    m_currentItem = code;
    m_shown = item;
    return item;
}

CatalogEditor::Result CatalogEditor::save(const QString& code, const ItemDetails& edited) {
    using namespace keys;
    Result result;
    if (code.isEmpty()) {
        result.outcome = Outcome::Ignored;
        return result;
    }
    if (edited.name.isEmpty()) {
        result.outcome = Outcome::NoName;
        return result;
    }
    if (refusedCode(code, result))
        return result;
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    const QString& c = section::Catalog;
    const ItemDetails stored = read(ini, code);
    // What the panel was filled with; an item saved without being shown has only the file.
    const ItemDetails& shown = productcode::sameRecord(code, m_currentItem) ? m_shown : stored;

    // Only what the user changed is written, so that a sale, a restock or another screen's
    // change made while the item was shown is never undone. A value changed here and there
    // both is not guessed at: nothing is written and the stored values are shown again.
    QStringList changedMeanwhile;
    for (const SavedField& field : SavedFields) {
        const QString mine = field.text(edited);
        const QString was = field.text(shown);
        const QString now = field.text(stored);
        if (mine != was && now != was && mine != now)
            changedMeanwhile.append(field.key(code));
    }
    const bool componentsEdited = edited.isSpecial && edited.components != shown.components;
    if (componentsEdited && stored.components != shown.components &&
        stored.components != edited.components)
        changedMeanwhile.append(special::items(code));
    if (!changedMeanwhile.isEmpty()) {
        cfg.commit();
        m_currentItem = code;
        m_shown = stored;
        result.outcome = Outcome::ChangedMeanwhile;
        result.message = changedMeanwhileMessage(code);
        return result;
    }

    for (const SavedField& field : SavedFields) {
        const QString mine = field.text(edited);
        // A key the file lacks is written with the value shown for it, as always.
        if (mine != field.text(shown) || !ini.hasKey(c, field.key(code)))
            ini.writeString(c, field.key(code), mine);
    }
    if (edited.isSpecial) {
        if (componentsEdited || !shown.isSpecial ||
            !ini.hasKey(section::SpecialItems, special::items(code))) {
            const QString& s = section::SpecialItems;
            ini.writeInteger(s, special::items(code), int(edited.components.size()));
            for (int j = 1; j <= edited.components.size(); ++j)
                ini.writeString(s, special::item(code, j), edited.components[j - 1]);
        }
    } else {
        // A set's components stay in the file while the item is not special.
        ini.writeInteger(c, catalog::units(code), 0);
    }
    ItemDetails saved = read(ini, code);
    cfg.commit();
    m_currentItem = code;
    m_shown = saved;
    return result;
}

CatalogEditor::Result CatalogEditor::add(const QString& code, const QString& name,
                                         const QString& speech) {
    using namespace keys;
    Result result;
    if (code.isEmpty()) {
        result.outcome = Outcome::Ignored;
        return result;
    }
    if (refusedCode(code, result))
        return result;
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    // A code that differs from a listed one only in letter case would share its keys.
    const QStringList codes = productcode::codeList(ini);
    if (std::any_of(codes.cbegin(), codes.cend(),
                    [&](const QString& listed) { return productcode::sameRecord(listed, code); })) {
        result.outcome = Outcome::Exists;
        result.message = existsMessage();
        cfg.commit();
        return result;
    }
    const QString section = section::category(m_category);
    const int n = boundedcount::listItems(ini, section, categorySlot);
    ini.writeString(section, categorySlot(n + 1), code);
    ini.writeString(section::Catalog, catalog::name(code), name);
    ini.writeString(section::Catalog, catalog::speech(code), speech);
    // Units a restock received for the code before it had a record stay with it.
    if (!ini.hasKey(section::Catalog, catalog::count(code)))
        ini.writeInteger(section::Catalog, catalog::count(code), 0);
    ini.writeInteger(section::Catalog, catalog::price(code), 0);
    // A new item is shown on the accounts screen, also where a removed one of the same code
    // was hidden.
    ini.deleteKey(section::Catalog, catalog::isHidden(code));
    ini.writeInteger(section, Items, n + 1);
    cfg.commit();
    result.message = addedMessage(m_category, code, n + 1);
    return result;
}

CatalogEditor::Result CatalogEditor::assign(const QString& code) {
    using namespace keys;
    Result result;
    if (code.isEmpty()) {
        result.outcome = Outcome::Ignored;
        return result;
    }
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    const QString section = section::category(m_category);
    const int n = boundedcount::listItems(ini, section, categorySlot);
    const int bound = accounttotal::boundedCount(ini, section, n);
    for (int i = 0; i <= bound; ++i) {
        if (productcode::sameRecord(ini.readString(section, categorySlot(i), {}), code)) {
            result.outcome = Outcome::Exists;
            result.message = existsMessage();
            cfg.commit();
            return result;
        }
    }
    ini.writeString(section, categorySlot(n + 1), code);
    ini.writeInteger(section, Items, n + 1);
    cfg.commit();
    result.message = addedMessage(m_category, code, n + 1);
    return result;
}

void CatalogEditor::remove(const QString& code, bool fromCatalog) {
    using namespace keys;
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    if (fromCatalog && productcode::problem(code).isEmpty()) {
        // _IsHidden and the components stay.
        const QString& c = section::Catalog;
        for (QString (*key)(const QString&) :
             {catalog::name, catalog::price, catalog::count, catalog::speech, catalog::purchase,
              catalog::tax, catalog::isSpecial, catalog::unit, catalog::countPrice,
              catalog::hardPrice, catalog::printBon, catalog::units})
            ini.deleteKey(c, key(code));
    }
    QStringList entries = load(ini, m_category);
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const QString& entry) {
        return productcode::sameRecord(entry, code);
    });
    if (it != entries.end()) {
        entries.erase(it);
        writeList(ini, m_category, entries);
    }
    cfg.commit();
    m_entries = entries;
}

int CatalogEditor::move(int position, int step) {
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    QStringList entries = load(ini, m_category);
    const int target = position + step;
    if (position < 0 || position >= entries.size() || target < 0 || target >= entries.size()) {
        cfg.commit();
        m_entries = entries;
        return -1;
    }
    entries.swapItemsAt(position, target);
    writeList(ini, m_category, entries);
    cfg.commit();
    m_entries = entries;
    return target;
}

// ---- stock ------------------------------------------------------------------------------------

CatalogEditor::Result CatalogEditor::restock(int n) {
    using namespace keys;
    Result result;
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    const QString code = ini.readString(section::Global, global::storeItemName(n), {});
    const QString name = ini.readString(section::Global, global::storeName(n), EmptyMarker);
    if (name == EmptyMarker) {
        result.outcome = Outcome::Ignored;
        cfg.commit();
        return result;
    }
    // A button that names goods but no code has nothing to raise.
    if (code.trimmed().isEmpty() || code == EmptyMarker) {
        result.outcome = Outcome::Ignored;
        result.message = noRestockCodeMessage(name);
        cfg.commit();
        return result;
    }
    if (refusedCode(code, result)) {
        cfg.commit();
        return result;
    }
    const qint64 old = ini.readInteger(section::Catalog, catalog::count(code), 0);
    const int count = clampToInt(old + ini.readInteger(section::Global, global::storeCount(n), 0));
    ini.writeInteger(section::Catalog, catalog::count(code), count);
    QStringList entries = load(ini, m_category);
    cfg.commit();
    m_entries = entries;
    result.count = count;
    result.message = QStringLiteral("Complete.");
    result.announcements.append(QStringLiteral("Skladem ") + QString::number(count) +
                                QStringLiteral(" jednotek ") + code);
    return result;
}

// ---- product code -----------------------------------------------------------------------------

CatalogEditor::Result CatalogEditor::changeCode(const QString& to) {
    using namespace keys;
    Result result;
    const QString from = m_currentItem;
    if (from.isEmpty() || to.isEmpty() || to == from) {
        result.outcome = Outcome::Ignored;
        return result;
    }
    if (refusedCode(to, result))
        return result;
    const QString& c = section::Catalog;
    bool exists = false;
    m_book.renameCode(from, to, [&](IniFile& ini) {
        // Onto another item's record the move would merge two items into one.
        if (!productcode::sameRecord(from, to))
            for (const RecordKey& moved : MovedKeys)
                exists = exists || ini.hasKey(c, moved.key(to));
        if (exists)
            return false;
        const QStringList codes = productcode::codeList(ini);

        // The record: every value is read first, so that a new spelling of the same code
        // (which shares the keys) does not delete what it just wrote.
        QStringList values;
        for (const RecordKey& moved : MovedKeys) {
            const QString key = moved.key(from);
            switch (moved.kind) {
            case Kind::Integer:
                values.append(QString::number(ini.readInteger(c, key, 0)));
                break;
            case Kind::Text:
                values.append(ini.readString(c, key, {}));
                break;
            case Kind::Bool:
                values.append(ini.readBool(c, key, false) ? "1" : "0");
                break;
            }
            ini.deleteKey(c, key);
        }
        for (int i = 0; i < int(std::size(MovedKeys)); ++i)
            ini.writeString(c, MovedKeys[i].key(to), values[i]);

        // Every category that lists it, also one above [Global] Categories.
        QList<int> categories = categorySections(ini);
        const int highest = boundedcount::categories(ini);
        for (int k = 1; k <= highest; ++k)
            if (!categories.contains(k))
                categories.append(k);
        for (int k : std::as_const(categories)) {
            const QString section = section::category(k);
            const int n =
                accounttotal::boundedCount(ini, section, ini.readInteger(section, Items, 1));
            for (int i = 1; i <= n; ++i)
                if (productcode::sameRecord(ini.readString(section, categorySlot(i), {}), from))
                    ini.writeString(section, categorySlot(i), to);
        }

        // The sets it is a component of; the item's own components stay under the old code.
        const QString& s = section::SpecialItems;
        for (const QString& set : codes) {
            if (productcode::sameRecord(set, from) ||
                !ini.readBool(c, catalog::isSpecial(set), false))
                continue;
            const int m =
                accounttotal::boundedCount(ini, s, ini.readInteger(s, special::items(set), 0));
            for (int j = 1; j <= m; ++j)
                if (productcode::sameRecord(ini.readString(s, special::item(set, j), {}), from))
                    ini.writeString(s, special::item(set, j), to);
        }

        // The restock buttons and the gift slots that name it, so that a restock or a gift
        // does not bring back a record under the old code.
        for (int n = 1; n <= RestockButtons; ++n)
            if (productcode::sameRecord(
                    ini.readString(section::Global, global::storeItemName(n), {}), from))
                ini.writeString(section::Global, global::storeItemName(n), to);
        for (int n = 1; n <= GiftSlots; ++n)
            if (productcode::sameRecord(ini.readString(section::Presents, present(n), {}), from))
                ini.writeString(section::Presents, present(n), to);
        return true;
    });
    if (exists) {
        result.outcome = Outcome::Exists;
        result.message = existsMessage();
        return result;
    }
    // The item keeps being the current one under its new code.
    m_currentItem = to;
    return result;
}
