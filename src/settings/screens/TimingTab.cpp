/*
 * Edits the tariffs of the table timers. The list shows tariff names from the timers file, and
 * selecting one reads that tariff into the name, price and seconds fields. The buttons write the
 * selected tariff back or add a new one, each writing the file at once. Every file access goes
 * through TariffFile on the session's data folder inside guarded.
 */
#include "TimingTab.h"

#include "Announcer.h"
#include "Dialogs.h"
#include "Guard.h"
#include "ListChoice.h"
#include "Look.h"
#include "Session.h"
#include "Timers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

TimingTab::TimingTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    list = new QListWidget(this);
    look::setName(list, QStringLiteral("SazbyList"));
    m_nameLabel = label();
    m_priceLabel = label();
    m_timeLabel = label();
    m_secondsLabel = label();
    name = lineEdit(QStringLiteral("SazbaName"));
    // Price and unit both start at 1; these fields don't accept zero.
    price = spinBox(QStringLiteral("SazbaPrice"), 1, 32000);
    seconds = spinBox(QStringLiteral("SazbaTime"), 1, 32767);
    saveButton = button(QStringLiteral("UlozitZmenyBut"));
    newButton = button(QStringLiteral("NovaSazbaBut"));
    deleteButton = button(QStringLiteral("OdstranitSazbuBut"));
    deleteButton->setEnabled(false);

    auto* fields = new QGridLayout;
    fields->addWidget(m_nameLabel, 0, 0);
    fields->addWidget(name, 0, 1, 1, 2);
    fields->addWidget(m_priceLabel, 1, 0);
    fields->addWidget(price, 1, 1);
    fields->addWidget(m_timeLabel, 2, 0);
    fields->addWidget(seconds, 2, 1);
    fields->addWidget(m_secondsLabel, 2, 2);
    fields->setRowStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveButton);
    buttons->addWidget(newButton);
    buttons->addWidget(deleteButton);
    fields->addLayout(buttons, 4, 0, 1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(fields, 2);

    connect(list, &QListWidget::itemSelectionChanged, this, &TimingTab::selectionChanged);
    connect(saveButton, &QPushButton::clicked, this, &TimingTab::saveSelected);
    connect(newButton, &QPushButton::clicked, this, &TimingTab::addTariff);
}

void TimingTab::retranslate() {
    m_nameLabel->setText(tr("Označení sazby:"));
    m_priceLabel->setText(tr("Cena za jednotku:"));
    m_timeLabel->setText(tr("Jednotka (doba):"));
    m_secondsLabel->setText(tr("vteřin"));
    saveButton->setText(tr("Uložit změny"));
    newButton->setText(tr("Nový"));
    deleteButton->setText(tr("Odstranit"));
}

QString TimingTab::file() const {
    return m_context.session.dataDir().timersFile();
}

void TimingTab::reload() {
    const QStringList names = TariffFile(file()).names();
    {
        // Blocking the list's signals keeps clear() and addItems() from running selectionChanged
        // while the list is rebuilt.
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItems(names);
        list->setCurrentRow(-1);
    }
    name->clear();
    // 1 is the lowest value both fields accept, so this puts them at their minimum rather than
    // zero.
    price->setValue(1);
    seconds->setValue(1);
}

void TimingTab::selectionChanged() {
    const int slot = ui::selectedRow(list);
    // With nothing selected (-1), as right after reload, the fields are left unchanged.
    if (slot < 0)
        return;
    guarded(this, [&] {
        const Tariff t = TariffFile(file()).tariff(slot);
        name->setText(t.name);
        price->setValue(t.price);
        seconds->setValue(t.seconds);
    });
}

void TimingTab::saveSelected() {
    const int slot = ui::selectedRow(list);
    if (slot < 0)
        return;
    // The tariff is taken from the fields as they stand, before the file is touched.
    const Tariff t{name->text(), price->value(), seconds->value()};
    guarded(this, [&] {
        TariffFile(file()).save(slot, t);
        reload();
        // Reselecting the slot after reload runs selectionChanged, which reads the tariff back
        // from the file. Saving slot 2, for example, leaves row 2 selected and showing what was
        // stored.
        list->setCurrentRow(slot);
        m_context.announcer.mluv(TariffFile::savedAnnouncement());
    });
}

void TimingTab::addTariff() {
    const auto typed =
        dialogs::input(this, QStringLiteral("Zadejte onačení (input name)"), tr("Označení sazby:"));
    // A cancelled input box gives no value and adds nothing.
    if (!typed)
        return;
    guarded(this, [&] {
        // When add refuses the name, the message is shown and the list is not rebuilt.
        if (!TariffFile(file()).add(*typed)) {
            dialogs::message(this, QLatin1String(TariffFile::EmptyNameMessage));
            return;
        }
        // After the rebuild nothing is selected, so the new tariff has to be picked before its
        // fields can be edited.
        reload();
        m_context.announcer.mluv(TariffFile::addedAnnouncement(*typed));
    });
}
