/*
 * Builds the print tab: receipt settings in a form on the left and a template editor with open and
 * save buttons on the right. The graphic-print box and the printer commands field are disabled and
 * only show their state. showSettings and collect exchange the enabled fields with Settings, and
 * showSettings also loads the last template if it is still accepted. Opening or saving a template
 * checks the chosen path with templatefiles and then stores the path as the last template in the
 * settings file.
 */
#include "PrintTab.h"

#include "Dialogs.h"
#include "Guard.h"
#include "LineList.h"
#include "SettingsFile.h"
#include "TemplateFiles.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Offers .tpl files first and all files second; the dialogs also get "tpl" as the default suffix.
QString templateFilter() {
    return QStringLiteral("Print Template Orvana (*.tpl);;All files (*)");
}

} // namespace

PrintTab::PrintTab(Context& context, QWidget* parent) : SettingsTab(context, parent) {
    // A default Settings gives the starting values until showSettings fills the real ones.
    const Settings start;
    centreLines = checkBox(QStringLiteral("CentrovatPolozky"));
    staffSalutation = lineEdit(QStringLiteral("OznaceniObsluhy"));
    // The spin box accepts 10 to 10000 characters per line.
    charsPerLine = spinBox(QStringLiteral("ZnakuNaRadek"), 10, 10000);
    stampText = lineEdit(QStringLiteral("OtiskRazitka"));
    // Graphic receipts are not made by this version, and the printer is set up by its print
    // queue: both controls only show that.
    graphicPrint = checkBox(QStringLiteral("TisknoutGraficky"));
    graphicPrint->setEnabled(false);
    printerCommands = lineEdit(QStringLiteral("PrikazyNaTiskarnu"));
    printerCommands->setEnabled(false);
    centreLines->setChecked(start.centreLines);
    staffSalutation->setText(start.staffSalutation);
    charsPerLine->setValue(start.charsPerLine);
    stampText->setText(start.stampText);
    m_staffLabel = label();
    m_charsLabel = label();
    m_stampLabel = label();
    m_commandsLabel = label();

    auto* settings = new QFormLayout;
    settings->addRow(centreLines);
    settings->addRow(m_staffLabel, staffSalutation);
    settings->addRow(m_charsLabel, charsPerLine);
    settings->addRow(m_stampLabel, stampText);
    settings->addRow(graphicPrint);
    settings->addRow(m_commandsLabel, printerCommands);

    templateGroup = new QGroupBox(this);
    editor = new QPlainTextEdit(templateGroup);
    editor->setObjectName(QStringLiteral("Sablona"));
    editor->setAccessibleDescription(QStringLiteral("Sablona"));
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    openButton = button(QStringLiteral("OtevritBut"));
    saveButton = button(QStringLiteral("UlozitSablonuBut"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addWidget(saveButton);
    buttons->addStretch();
    auto* templateLayout = new QVBoxLayout(templateGroup);
    templateLayout->addWidget(editor, 1);
    templateLayout->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(settings, 1);
    layout->addWidget(templateGroup, 1);

    connect(openButton, &QPushButton::clicked, this, &PrintTab::openTemplate);
    connect(saveButton, &QPushButton::clicked, this, &PrintTab::saveTemplate);
}

void PrintTab::retranslate() {
    centreLines->setText(tr("Centrovat položky"));
    m_staffLabel->setText(tr("Označení obsluhy:"));
    m_charsLabel->setText(tr("Znaků na řádek:"));
    m_stampLabel->setText(tr("Otisk razítka:"));
    graphicPrint->setText(tr("Tisknout graficky"));
    graphicPrint->setToolTip(tr("Grafický tisk účtenek zatím není k dispozici."));
    m_commandsLabel->setText(tr("Příkazy na tiskárnu:"));
    printerCommands->setToolTip(tr("Tiskárnu nastavuje její tisková fronta (CUPS)."));
    templateGroup->setTitle(tr(" Šablona účtenky: "));
    openButton->setText(tr("Otevřít..."));
    saveButton->setText(tr("Uložit..."));
}

void PrintTab::showSettings(const Settings& s, const QString& lastTemplate) {
    centreLines->setChecked(s.centreLines);
    staffSalutation->setText(s.staffSalutation);
    charsPerLine->setValue(s.charsPerLine);
    stampText->setText(s.stampText);
    // The graphic-print box shows the stored flag, but collect never writes it back, so this tab
    // cannot change it.
    graphicPrint->setChecked(s.graphicPrint);
    // A remembered file that is no template (any more) is not shown.
    if (templatefiles::openRefusal(m_context.session.dataDir(), lastTemplate).isEmpty())
        loadTemplate(lastTemplate);
}

void PrintTab::collect(Settings& s) const {
    s.centreLines = centreLines->isChecked();
    s.staffSalutation = staffSalutation->text();
    s.charsPerLine = charsPerLine->value();
    s.stampText = stampText->text();
}

QString PrintTab::templatesFolder() const {
    return templatefiles::folder(m_context.session.dataDir());
}

void PrintTab::loadTemplate(const QString& path) {
    guarded(this, [&] { editor->setPlainText(linelist::load(path).join(QLatin1Char('\n'))); });
}

void PrintTab::rememberTemplate(const QString& path) {
    guarded(this, [&] { SettingsFile(m_context.session).writeLastTemplate(path); });
}

// A refused file gives an error and returns before anything is remembered. A cancelled dialog
// still reaches rememberTemplate, which writes m_lastOpened again; that path is empty if nothing
// was opened in this tab.
void PrintTab::openTemplate() {
    const auto chosen = dialogs::openFile(this, tr("Otevřít šablonu"), templatesFolder(),
                                          templateFilter(), QStringLiteral("tpl"));
    if (chosen) {
        if (const QString refusal =
                templatefiles::openRefusal(m_context.session.dataDir(), *chosen);
            !refusal.isEmpty()) {
            dialogs::error(this, refusal);
            return;
        }
        m_lastOpened = *chosen;
        loadTemplate(*chosen);
    }
    rememberTemplate(m_lastOpened);
}

void PrintTab::saveTemplate() {
    // The save dialog starts at the last saved path or, the first time, at the templates folder.
    const QString start = m_lastSaved.isEmpty() ? templatesFolder() : m_lastSaved;
    const auto chosen = dialogs::saveFile(this, tr("Uložit šablonu"), start, templateFilter(),
                                          QStringLiteral("tpl"));
    if (chosen) {
        if (const QString refusal =
                templatefiles::saveRefusal(m_context.session.dataDir(), *chosen);
            !refusal.isEmpty()) {
            dialogs::error(this, refusal);
            return;
        }
        m_lastSaved = *chosen;
        guarded(this,
                [&] { linelist::save(*chosen, editor->toPlainText().split(QLatin1Char('\n'))); });
    }
    // The remembered template becomes the last saved path, even when the dialog was cancelled.
    rememberTemplate(m_lastSaved);
}
