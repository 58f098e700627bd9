/*
 * Shows the fixed hot keys as one label in a group box, above a second group box that has no
 * content.
 */
#include "HotKeysTab.h"

#include "Look.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

HotKeysTab::HotKeysTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    fixedGroup = new QGroupBox(this);
    fixedKeys = label();
    look::setName(fixedKeys, QStringLiteral("PevneZkratky"));
    auto* fixed = new QVBoxLayout(fixedGroup);
    fixed->addWidget(fixedKeys);
    definableGroup = new QGroupBox(this);
    // The definable group holds no widgets, so a minimum height keeps it visible.
    definableGroup->setMinimumHeight(80);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fixedGroup);
    layout->addWidget(definableGroup);
    layout->addStretch();
}

void HotKeysTab::retranslate() {
    fixedGroup->setTitle(tr(" Pevné klávesové zkratky: "));
    definableGroup->setTitle(tr(" Definovatelné zkratky: "));
    const QStringList keys{tr("F1 - Nápověda"),          tr("F2 - Panel Účty"),
                           tr("F3 - Panel Sklad"),       tr("F4 - Panel přihlášení"),
                           tr("F5 - Panel Diáře"),       tr("F6 - Panel Nastavení"),
                           tr("F7 - Panel Statistiky"),  tr("F8 - UpDate"),
                           tr("F9 - Panel Zrcadla"),     tr("F11 - Změna stylu obrazovky"),
                           tr("ALT+F4 - Ukončení práce")};
    // Every key goes on its own line of the single label.
    fixedKeys->setText(keys.join(QLatin1Char('\n')));
}
