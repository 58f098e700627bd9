/*
 * Builds a grid of quick restock buttons, one row per button with its caption, product code and
 * pack count, and moves their values between the form and an array of RestockButton. showButtons
 * fills the controls, buttons() reads them back in the same index order, and retranslate sets the
 * row captions.
 */
#include "RestockTab.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

RestockTab::RestockTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < Buttons; ++i) {
        // n is one-based, so row i = 0 gets the control names Store1_Name, Store1_ItemName and
        // Store1_Count.
        const QString n = QString::number(i + 1);
        m_nameLabels[i] = label();
        m_codeLabels[i] = label();
        m_countLabels[i] = label();
        names[i] = lineEdit(QStringLiteral("Store") + n + QStringLiteral("_Name"));
        codes[i] = lineEdit(QStringLiteral("Store") + n + QStringLiteral("_ItemName"));
        counts[i] = spinBox(QStringLiteral("Store") + n + QStringLiteral("_Count"), 0, 32767);
        grid->addWidget(m_nameLabels[i], i, 0);
        grid->addWidget(names[i], i, 1);
        grid->addWidget(m_codeLabels[i], i, 2);
        grid->addWidget(codes[i], i, 3);
        grid->addWidget(m_countLabels[i], i, 4);
        grid->addWidget(counts[i], i, 5);
    }
    // Column 1 (the caption field) grows twice as fast as column 3 (the code field); the label and
    // count columns keep their natural width.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    setScrolledPage(page);
}

void RestockTab::retranslate() {
    for (int i = 0; i < Buttons; ++i) {
        m_nameLabels[i]->setText(tr("Jméno zboží %1.:").arg(i + 1));
        m_codeLabels[i]->setText(tr("Katalog:"));
        m_countLabels[i]->setText(tr("Ks v balení:"));
    }
}

void RestockTab::showButtons(const std::array<RestockButton, Buttons>& buttons) {
    for (int i = 0; i < Buttons; ++i) {
        names[i]->setText(buttons[i].name);
        codes[i]->setText(buttons[i].code);
        counts[i]->setValue(buttons[i].count);
    }
}

// Index i of the result always comes from row i, so saving and showing again keeps each button on
// its own row.
std::array<RestockButton, RestockTab::Buttons> RestockTab::buttons() const {
    std::array<RestockButton, Buttons> result;
    for (int i = 0; i < Buttons; ++i)
        result[i] = RestockButton{names[i]->text(), codes[i]->text(), counts[i]->value()};
    return result;
}
