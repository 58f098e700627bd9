/*
 * Reads and writes the checkout gift slots and the catalog items they name, each call opening one
 * config access and committing it at its end. Every write first passes the code through
 * codeProblem(), which asks productcode::problem() only about codes that name an item, so an empty
 * slot or "--" is always accepted. item() reads the count, price and name stored under a code;
 * saveCode() writes only the slot key, while save() also writes the item's three catalog keys.
 */
#include "GiftSlots.h"

#include "Keys.h"
#include "ProductCode.h"

GiftSlots::GiftSlots(const Session& session) : m_session(session) {}

bool GiftSlots::namesItem(const QString& code) {
    // Trimmed first, so a code of blanks alone, or "--" with blanks around it, names no item.
    const QString c = code.trimmed();
    return !c.isEmpty() && c != QLatin1String("--");
}

QString GiftSlots::codeProblem(const QString& code) {
    return namesItem(code) ? productcode::problem(code) : QString();
}

namespace {

// Checkout books a gift under its code, so a code that would break the data file's lines
// ("[X]" a section header, "a=b" a split key) is never stored.
void refuseInvalid(const QString& code) {
    // Runs before any config access is opened, so a refused code throws before a single key is
    // written.
    const QString problem = GiftSlots::codeProblem(code);
    if (!problem.isEmpty())
        throw InvalidGiftCode(problem);
}

} // namespace

GiftItem GiftSlots::item(const QString& code) const {
    using namespace keys;
    GiftItem g;
    // An empty or "--" code returns the defaults "--", 0 and 0 without opening the file.
    if (!namesItem(code))
        return g;
    ConfigAccess cfg = m_session.config();
    g.count = cfg->readInteger(section::Catalog, catalog::count(code), 0);
    g.price = cfg->readInteger(section::Catalog, catalog::price(code), 0);
    g.name = cfg->readString(section::Catalog, catalog::name(code), QStringLiteral("--"));
    cfg.commit();
    return g;
}

void GiftSlots::saveCode(int slot, const QString& code) const {
    refuseInvalid(code);
    ConfigAccess cfg = m_session.config();
    cfg->writeString(keys::section::Presents, keys::present(slot), code);
    cfg.commit();
}

void GiftSlots::save(int slot, const QString& code, const GiftItem& item) const {
    using namespace keys;
    refuseInvalid(code);
    ConfigAccess cfg = m_session.config();
    // All writes go through one IniFile, so the slot and the three item keys land in the same
    // commit.
    IniFile& ini = cfg.ini();
    ini.writeString(section::Presents, present(slot), code);
    // A slot without a code stores only Present<slot>; no catalog keys are created for "--".
    if (namesItem(code)) {
        ini.writeString(section::Catalog, catalog::name(code), item.name);
        ini.writeInteger(section::Catalog, catalog::price(code), item.price);
        ini.writeInteger(section::Catalog, catalog::count(code), item.count);
    }
    cfg.commit();
}
