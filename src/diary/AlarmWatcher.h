#pragma once
// The alarm watcher (TBUAlarms): an ordered list of alarms and a timer that, every 500 ms
// while the watcher is active, raises alarm() for each entry whose date-time is the current
// second. Entries stay in the list after they have rung.

#include "AlarmEntry.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class AlarmWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 500;

    explicit AlarmWatcher(QObject* parent = nullptr);

    // The time source; tests set a clock of their own.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    void insert(const QDateTime& when, const QString& text);
    // Entry i; std::out_of_range "Unable to get alarm number :<i>. Index out of bounds" when
    // there is no such entry.
    const AlarmEntry& entry(int index) const;
    int count() const { return static_cast<int>(m_entries.size()); }
    void remove(int index);
    const QList<AlarmEntry>& entries() const { return m_entries; }
    // The list as a whole (read from Diary.alm).
    void replaceAll(const QList<AlarmEntry>& entries) { m_entries = entries; }

    bool isActive() const { return m_active; }
    void setActive(bool active);

    // One tick of the timer: when a new second has begun, every entry of that second rings,
    // in list order. Entries without a readable date-time never ring.
    void scan();

signals:
    void alarm(const QString& text);

private:
    void checkIndex(int index) const;

    QList<AlarmEntry> m_entries;
    bool m_active = false;
    // The second the last scan looked at; none before the first scan.
    QDateTime m_lastSecond;
    QTimer m_timer;
};
