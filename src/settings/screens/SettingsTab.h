#pragma once
// A page of the settings screen: its controls, what it shows from the data files and what
// it hands back to be saved. Each page sets its captions in retranslate(), which the screen
// calls at creation and whenever the UI language changes.

#include "Context.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class SettingsTab : public QWidget {
    Q_OBJECT
public:
    SettingsTab(Context& context, QWidget* parent);
    virtual void retranslate() = 0;

protected:
    // Controls carrying the name tests and assistive technology find them by.
    QLineEdit* lineEdit(const QString& name);
    QCheckBox* checkBox(const QString& name);
    QPushButton* button(const QString& name);
    QSpinBox* spinBox(const QString& name, int minimum, int maximum);
    // A label for a caption (its text is set in retranslate()).
    QLabel* label();
    // Makes `page` (long lists of fields) the tab's content, scrolled when it is taller.
    void setScrolledPage(QWidget* page);

    Context& m_context;
};
