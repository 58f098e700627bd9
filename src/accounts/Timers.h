#pragma once
// Timer tariffs of tables and guests, kept in Timers.dat (edited on the settings screen), and
// the conversion of clock text to seconds.

#include <QString>
#include <QStringList>
#include <optional>

struct Tariff {
    QString name = QStringLiteral("--");
    int price = 1;   // whole currency units per time unit
    int seconds = 1; // length of the time unit
    bool operator==(const Tariff&) const = default;
};

// The tariff slots of Timers.dat ([Global] Items, Item<i>Name, Item<i>Price, Item<i>Time).
// Slot 0 is always listed; "Nový" creates slots from 1 upward. Each operation loads the file
// once and writes it once; StoreError when it cannot be read or written.
class TariffFile {
public:
    // What the settings screen shows when "Nový" is confirmed with an empty name.
    static constexpr const char* EmptyNameMessage = "BAD INPUT! (you write nothing)";

    explicit TariffFile(const QString& path) : m_path(path) {}

    // The names of slots 0 .. Items ("--" for a slot never saved); position = slot number.
    QStringList names() const;
    // The tariff of a slot, missing fields at their defaults.
    Tariff tariff(int slot) const;
    // "Nový": a new slot with that name after the highest one; returns its number, or nothing
    // (and writes nothing) for an empty name.
    std::optional<int> add(const QString& name);
    // "Uložit změny": writes name, price and seconds of the slot.
    void save(int slot, const Tariff& tariff);

    // The announcements after adding and saving.
    static QString addedAnnouncement(const QString& name);
    static QString savedAnnouncement();

private:
    QString m_path;
};

// Clock text to seconds: "23:59:59" gives 86399, "9:30:00" (seven characters) 34200. A text
// of any other length than seven or eight characters, or whose hour, minute or second is not
// a number, gives 0.
int CasToInt(const QString& text);
