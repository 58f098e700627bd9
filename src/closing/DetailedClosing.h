#pragma once
// The detailed closing: counted stock and counted cash of the current business day beside
// the figures the system holds, kept in [FullReport_day<n>] and its per-item sections of
// orvconfig.cfg; and the snapshot report.dat with one row per filled category slot, from
// which the closing PDF is written.

#include "StockReportForm.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile;
class Session;

class DetailedClosing {
public:
    static constexpr int Categories = 10;
    static constexpr int SlotsPerCategory = 30;

    struct ItemFigures {
        int stock = 0; // [Catalog] <code>_Count
        int sold = 0;  // [Day<n>] <code>_Sell
    };
    struct Cash {
        std::optional<qint64> counted; // RealMoney, when entered
        std::optional<qint64> system;  // Money at the moment of entry
    };

    explicit DetailedClosing(const Session& session);

    // The ten category names ([Global] Kat1Name .. Kat10Name), empty ones included.
    QStringList categories() const;
    // The product codes of category k (1..10): its filled slots in slot order.
    QStringList categoryItems(int k) const;
    ItemFigures itemFigures(const QString& code) const;

    // Records a counted item: its code once in the day's list, and its counted value with the
    // system's stock and sold count as the file holds them at this moment (in the business
    // day of this moment), never as they were shown earlier. Without `counted` the item
    // agrees: the counted value is the system's stock. One commit; returns what was stored.
    // A code the file cannot hold as a section name is refused (std::invalid_argument).
    struct Counted {
        int counted = 0;
        ItemFigures system;
    };
    Counted storeCounted(const QString& code, std::optional<int> counted);
    void storeCash(qint64 counted, qint64 system);
    Cash cash() const;
    // The codes counted today, in the order of first counting.
    QStringList countedCodes() const;

    // Writes report.dat afresh (one row per filled slot of the ten categories) and returns
    // the rows as read back from it.
    QList<stockreport::Row> snapshot();

    // Rule on loaded files: the rows of the current day.
    static QList<stockreport::Row> rows(const IniFile& config);

private:
    const Session& m_session;
};
