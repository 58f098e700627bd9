#include "AlarmWatcher.h"

#include <stdexcept>

AlarmWatcher::AlarmWatcher(QObject* parent) : QObject(parent) {
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &AlarmWatcher::scan);
}

void AlarmWatcher::insert(const QDateTime& when, const QString& text) {
    m_entries.append(AlarmEntry::make(when, text));
}

void AlarmWatcher::checkIndex(int index) const {
    if (index < 0 || index >= count())
        throw std::out_of_range("Unable to get alarm number :" + std::to_string(index) +
                                ". Index out of bounds");
}

const AlarmEntry& AlarmWatcher::entry(int index) const {
    checkIndex(index);
    return m_entries.at(index);
}

void AlarmWatcher::remove(int index) {
    checkIndex(index);
    m_entries.removeAt(index);
}

void AlarmWatcher::setActive(bool active) {
    m_active = active;
    if (active)
        m_timer.start();
    else
        m_timer.stop();
}

void AlarmWatcher::scan() {
    QDateTime second = now();
    second.setTime(QTime(second.time().hour(), second.time().minute(), second.time().second()));
    if (second == m_lastSecond)
        return;
    m_lastSecond = second;
    // Whoever answers an alarm may open a message box, during which later ticks scan again,
    // or reload the list: the texts to ring are taken before the first one rings.
    QStringList due;
    for (const AlarmEntry& e : std::as_const(m_entries))
        if (e.when.isValid() && e.when == second)
            due.append(e.text);
    for (const QString& text : std::as_const(due))
        emit alarm(text);
}
