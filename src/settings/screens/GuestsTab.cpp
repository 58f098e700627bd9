/*
 * Lays out one labelled line edit per guest button in two columns on a scrolled page, and copies
 * the captions between those fields and an array in both directions.
 */
#include "GuestsTab.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

GuestsTab::GuestsTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    constexpr int Columns = 2;
    // Rounds up: 46 guests in 2 columns give 23 rows, and an odd count would leave the second
    // column one row short.
    constexpr int Rows = (Guests + Columns - 1) / Columns;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < Guests; ++i) {
        m_labels[i] = label();
        fields[i] = lineEdit(QStringLiteral("Host%1").arg(i + 1));
        // Index 23 starts the second column pair at row 0, column 2.
        const int column = (i / Rows) * 2;
        grid->addWidget(m_labels[i], i % Rows, column);
        grid->addWidget(fields[i], i % Rows, column + 1);
    }
    // Only the field columns stretch, so the labels keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    setScrolledPage(page);
}

void GuestsTab::retranslate() {
    for (int i = 0; i < Guests; ++i)
        m_labels[i]->setText(tr("Host %1.:").arg(i + 1));
}

void GuestsTab::showHosts(const std::array<QString, Guests>& hosts) {
    for (int i = 0; i < Guests; ++i)
        fields[i]->setText(hosts[i]);
}

std::array<QString, GuestsTab::Guests> GuestsTab::hosts() const {
    std::array<QString, Guests> result;
    for (int i = 0; i < Guests; ++i)
        result[i] = fields[i]->text();
    return result;
}
