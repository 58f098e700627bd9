#pragma once
// A bar chart of the takings per business day, so that a week reads at a glance.

#include "StatisticsReport.h"

#include <QChartView>

class TakingsChart : public QChartView {
    Q_OBJECT
public:
    explicit TakingsChart(QWidget* parent = nullptr);

    void showDays(const QList<StatisticsReport::DayTakings>& days, const QString& title,
                  const QString& currency);
    // What the chart shows now (tests read it).
    const QList<StatisticsReport::DayTakings>& days() const { return m_days; }

private:
    QList<StatisticsReport::DayTakings> m_days;
};
