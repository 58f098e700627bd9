/*
 * Builds the five tax rate spin boxes and the tax and currency name fields. showSettings() puts
 * Settings into the fields and collect() writes the fields back into Settings. The captions are
 * set only in retranslate().
 */
#include "AccountingTab.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

AccountingTab::AccountingTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    auto* form = new QFormLayout(this);
    // Until showSettings() runs, the fields show the values of a default-built Settings.
    const Settings start;
    for (int i = 0; i < 5; ++i) {
        m_taxLabels[i] = label();
        // The range is 0..100, so QSpinBox clamps a stored rate outside it when the value is set.
        taxes[i] = spinBox(QStringLiteral("Tax%1").arg(i + 1), 0, 100);
        taxes[i]->setSuffix(QStringLiteral("%"));
        taxes[i]->setValue(start.taxes[i]);
        form->addRow(m_taxLabels[i], taxes[i]);
    }
    m_taxNameLabel = label();
    m_currencyLabel = label();
    taxName = lineEdit(QStringLiteral("TaxName"));
    currencyName = lineEdit(QStringLiteral("CurrencyName"));
    form->addRow(m_taxNameLabel, taxName);
    form->addRow(m_currencyLabel, currencyName);
}

void AccountingTab::retranslate() {
    for (int i = 0; i < 5; ++i)
        m_taxLabels[i]->setText(tr("DPH č.%1.:").arg(i + 1));
    m_taxNameLabel->setText(tr("Označení daně:"));
    m_currencyLabel->setText(tr("Označení měny:"));
}

void AccountingTab::showSettings(const Settings& s) {
    for (int i = 0; i < 5; ++i)
        taxes[i]->setValue(s.taxes[i]);
    taxName->setText(s.taxName);
    currencyName->setText(s.currencyName);
}

// Writes only the taxes and the two names; every other field of `s` is left as the caller passed
// it.
void AccountingTab::collect(Settings& s) const {
    for (int i = 0; i < 5; ++i)
        s.taxes[i] = taxes[i]->value();
    s.taxName = taxName->text();
    s.currencyName = currencyName->text();
}
