/*
 * Shows one page of ten category names starting at m_offset. "<" and ">" move the offset by ten
 * and reload the page through SettingsFile, and "Uložit názvy" writes the fields back at the same
 * offset. relabel() keeps the row captions, the offset label and the enabling of "<" in step with
 * the offset.
 */
#include "CategoriesTab.h"

#include "Guard.h"
#include "Look.h"
#include "MessageTable.h"
#include "SettingsFile.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CategoriesTab::CategoriesTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    auto* form = new QFormLayout;
    for (int i = 0; i < PerPage; ++i) {
        labels[i] = label();
        names[i] = lineEdit(QStringLiteral("Kat%1").arg(i + 1));
        form->addRow(labels[i], names[i]);
    }
    previousButton = button(QStringLiteral("KatPrevBut"));
    nextButton = button(QStringLiteral("KatNextBut"));
    offsetLabel = label();
    look::setName(offsetLabel, QStringLiteral("KatOffset"));
    saveButton = button(QStringLiteral("UlozitNazvyBut"));
    auto* paging = new QHBoxLayout;
    paging->addWidget(previousButton);
    paging->addWidget(offsetLabel);
    paging->addWidget(nextButton);
    paging->addStretch();
    paging->addWidget(saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(paging);
    layout->addStretch();

    connect(previousButton, &QPushButton::clicked, this, &CategoriesTab::previousPage);
    connect(nextButton, &QPushButton::clicked, this, &CategoriesTab::nextPage);
    connect(saveButton, &QPushButton::clicked, this, &CategoriesTab::saveNames);
    // Called here so the captions and the "<" state are right before the first page is read.
    relabel();
}

void CategoriesTab::retranslate() {
    previousButton->setText(QStringLiteral("<"));
    nextButton->setText(QStringLiteral(">"));
    saveButton->setText(tr("Uložit názvy"));
    relabel();
}

void CategoriesTab::relabel() {
    // The word comes from MessageTable and the numbers from the offset: offset 10 gives the
    // captions 11.: to 20.:.
    const QString word = MessageTable::text(QStringLiteral("kategorie"));
    for (int i = 0; i < PerPage; ++i)
        labels[i]->setText(word + QLatin1Char(' ') + QString::number(m_offset + i + 1) +
                           QStringLiteral(".:"));
    offsetLabel->setText(QString::number(m_offset));
    // "<" is disabled only on the first page.
    previousButton->setEnabled(m_offset != 0);
}

void CategoriesTab::showPage() {
    // Relabels before reading, so the captions follow the new offset before the file is opened.
    relabel();
    const QStringList page = SettingsFile(m_context.session).categoryPage(m_offset);
    for (int i = 0; i < PerPage; ++i)
        names[i]->setText(page.value(i));
}

void CategoriesTab::nextPage() {
    // There is no upper bound; the offset changes before the page is read.
    m_offset += PerPage;
    guarded(this, [this] { showPage(); });
}

void CategoriesTab::previousPage() {
    // qMax keeps the offset at 0 when "<" is pressed on the first page.
    m_offset = qMax(0, m_offset - PerPage);
    guarded(this, [this] { showPage(); });
}

void CategoriesTab::saveNames() {
    QStringList page;
    for (const QLineEdit* field : names)
        page.append(field->text());
    // The page is collected before the call, so the lambda can take it by reference.
    guarded(this, [&] { SettingsFile(m_context.session).saveCategoryPage(m_offset, page); });
}

void CategoriesTab::markEmpty() {
    // Only fields that are exactly empty get the marker; a field of blanks is kept as it is.
    for (QLineEdit* field : names)
        if (field->text().isEmpty())
            field->setText(QStringLiteral("--"));
}
