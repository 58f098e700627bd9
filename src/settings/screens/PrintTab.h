#pragma once
// The tab "Tisk účtenek": how receipts are printed (centring, the staff salutation, the line
// width, the stamp text) and an editor for receipt template files.

#include "Session.h"
#include "SettingsTab.h"

class QGroupBox;
class QPlainTextEdit;

class PrintTab : public SettingsTab {
    Q_OBJECT
public:
    PrintTab(Context& context, QWidget* parent);

    // The print settings, and the template last opened or saved when that file exists.
    void showSettings(const Settings& settings, const QString& lastTemplate);
    void collect(Settings& settings) const;

    // "Otevřít..." and "Uložit...": a template file into the editor and back, only templates
    // of the Templates folder (TemplateFiles.h); another file is refused in the error box and
    // neither read nor written. After either dialog, LastTemplate is the template last chosen
    // in that dialog (empty when none was).
    void openTemplate();
    void saveTemplate();

    void retranslate() override;

    QCheckBox* centreLines;
    QLineEdit* staffSalutation;
    QSpinBox* charsPerLine;
    QLineEdit* stampText;
    QCheckBox* graphicPrint;
    QLineEdit* printerCommands;
    QGroupBox* templateGroup;
    QPlainTextEdit* editor;
    QPushButton* openButton;
    QPushButton* saveButton;

private:
    QString templatesFolder() const;
    void loadTemplate(const QString& path);
    void rememberTemplate(const QString& path);

    QString m_lastOpened;
    QString m_lastSaved;
    QLabel* m_staffLabel;
    QLabel* m_charsLabel;
    QLabel* m_stampLabel;
    QLabel* m_commandsLabel;
};
