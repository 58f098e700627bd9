#pragma once
// The 21 gift slots offered at checkout ([Presents] Present<n>, a product code each) and the
// catalog item a slot names: its name, price and stock count, edited beside the slots.

#include "Session.h"

#include <QString>

struct GiftItem {
    QString name = QStringLiteral("--");
    int count = 0;
    int price = 0;
    bool operator==(const GiftItem&) const = default;
};

class GiftSlots {
public:
    static constexpr int Slots = 21;

    explicit GiftSlots(const Session& session);

    // The catalog item of a product code; "--", 0 and 0 when it has none of those keys.
    GiftItem item(const QString& code) const;
    // Present<slot> = code.
    void saveCode(int slot, const QString& code) const;
    // Present<slot> = code, and the item's name, price and count under that code. A slot
    // without a code (empty or "--") names no item: only the slot is written.
    void save(int slot, const QString& code, const GiftItem& item) const;
    // True for a code that names a catalog item.
    static bool namesItem(const QString& code);

private:
    const Session& m_session;
};
