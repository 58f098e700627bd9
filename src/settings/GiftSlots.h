#pragma once
// The 21 gift slots offered at checkout ([Presents] Present<n>, a product code each) and the
// catalog item a slot names: its name, price and stock count, edited beside the slots.

#include "Session.h"

#include <QString>
#include <stdexcept>

struct GiftItem {
    QString name = QStringLiteral("--");
    int count = 0;
    int price = 0;
    bool operator==(const GiftItem&) const = default;
};

// A gift slot's code that the data file could not hold as the prefix of an item's keys; the
// message says why, as the stock screen says it for a product code.
class InvalidGiftCode : public std::runtime_error {
public:
    explicit InvalidGiftCode(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

class GiftSlots {
public:
    static constexpr int Slots = 21;

    explicit GiftSlots(const Session& session);

    // The catalog item of a product code; "--", 0 and 0 when it has none of those keys.
    GiftItem item(const QString& code) const;
    // Present<slot> = code. InvalidGiftCode (and nothing written) for a code codeProblem()
    // refuses.
    void saveCode(int slot, const QString& code) const;
    // Present<slot> = code, and the item's name, price and count under that code. A slot
    // without a code (empty or "--") names no item: only the slot is written. InvalidGiftCode
    // (and nothing written) for a code codeProblem() refuses.
    void save(int slot, const QString& code, const GiftItem& item) const;
    // True for a code that names a catalog item.
    static bool namesItem(const QString& code);
    // Why a slot cannot take the code, or an empty text when it can: a code that names an item
    // follows the rule of every product code (productcode::problem); an empty slot and the
    // empty marker "--" are always taken.
    static QString codeProblem(const QString& code);

private:
    const Session& m_session;
};
