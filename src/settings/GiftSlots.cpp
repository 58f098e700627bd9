#include "GiftSlots.h"

#include "Keys.h"

GiftSlots::GiftSlots(const Session& session) : m_session(session) {}

bool GiftSlots::namesItem(const QString& code) {
    const QString c = code.trimmed();
    return !c.isEmpty() && c != QLatin1String("--");
}

GiftItem GiftSlots::item(const QString& code) const {
    using namespace keys;
    GiftItem g;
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
    ConfigAccess cfg = m_session.config();
    cfg->writeString(keys::section::Presents, keys::present(slot), code);
    cfg.commit();
}

void GiftSlots::save(int slot, const QString& code, const GiftItem& item) const {
    using namespace keys;
    ConfigAccess cfg = m_session.config();
    IniFile& ini = cfg.ini();
    ini.writeString(section::Presents, present(slot), code);
    if (namesItem(code)) {
        ini.writeString(section::Catalog, catalog::name(code), item.name);
        ini.writeInteger(section::Catalog, catalog::price(code), item.price);
        ini.writeInteger(section::Catalog, catalog::count(code), item.count);
    }
    cfg.commit();
}
