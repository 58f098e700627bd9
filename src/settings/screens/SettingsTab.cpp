/*
 * Base of the settings pages. It keeps the shared Context and creates named controls, each with
 * the tab as its parent, so Qt deletes them with the tab.
 */
#include "SettingsTab.h"

#include "Look.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

SettingsTab::SettingsTab(Context& context, QWidget* parent) : QWidget(parent), m_context(context) {}

QLineEdit* SettingsTab::lineEdit(const QString& name) {
    auto* edit = new QLineEdit(this);
    look::setName(edit, name);
    return edit;
}

QCheckBox* SettingsTab::checkBox(const QString& name) {
    auto* box = new QCheckBox(this);
    look::setName(box, name);
    return box;
}

QPushButton* SettingsTab::button(const QString& name) {
    auto* b = new QPushButton(this);
    look::setName(b, name);
    return b;
}

QSpinBox* SettingsTab::spinBox(const QString& name, int minimum, int maximum) {
    auto* spin = new QSpinBox(this);
    look::setName(spin, name);
    spin->setRange(minimum, maximum);
    return spin;
}

QLabel* SettingsTab::label() {
    auto* l = new QLabel(this);
    // Word wrap lets long translated captions break instead of widening the tab.
    l->setWordWrap(true);
    return l;
}

void SettingsTab::setScrolledPage(QWidget* page) {
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(page);
    // The page takes the scroll area's size, and scrollbars appear only when the page needs more
    // room than the tab has.
    scroll->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
}
