#pragma once
// The tab "Klávesové zkratky": the main window's fixed hot keys, for reading.

#include "SettingsTab.h"

class QGroupBox;

class HotKeysTab : public SettingsTab {
    Q_OBJECT
public:
    HotKeysTab(Context& context, QWidget* parent);
    void retranslate() override;

    QGroupBox* fixedGroup;
    QLabel* fixedKeys;
    QGroupBox* definableGroup;
};
