/*
 * Draws the takings bar chart by building a fresh QChart on each showDays() call, with one bar set
 * named after the currency, a category axis of day numbers and a value axis starting at zero. The
 * new chart is swapped into the view and the previous one is deleted. The list shown is kept in
 * m_days for days().
 */
#include "TakingsChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>

TakingsChart::TakingsChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(220);
    // The view comes with a chart of its own (a chart set over it would be released, not freed).
    chart()->legend()->hide();
}

void TakingsChart::showDays(const QList<StatisticsReport::DayTakings>& days, const QString& title,
                            const QString& currency) {
    m_days = days;
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(title);
    auto* set = new QBarSet(currency);
    QStringList labels;
    qint64 highest = 0;
    for (const StatisticsReport::DayTakings& d : days) {
        *set << double(d.takings);
        labels << QString::number(d.day);
        highest = qMax(highest, d.takings);
    }
    set->setColor(QColor(0x20, 0xa0, 0x20));
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    // The axis tops out 15% above the highest bar: a highest of 2000 gives 0 to 2300. With no
    // takings above zero, or no days at all, the range is 0 to 1.
    y->setRange(0, highest > 0 ? double(highest) * 1.15 : 1.0);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // setChart() hands the previous chart back to the caller instead of deleting it, so it is
    // deleted here once the new one is installed.
    QChart* old = this->chart();
    setChart(chart);
    delete old;
}
