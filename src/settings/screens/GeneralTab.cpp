/*
 * Builds the general tab: speech and update-check boxes, an encoding group whose controls only
 * show the file's setting, a backup panel, and an autostart box. showSettings and collect copy
 * four flags between the boxes and a Settings value. The autostart box bypasses Settings: each
 * click changes the registration at once, and then the box is read back from the registration.
 * Backup and restore each build a DataMaintenance on the session's data folder and check the
 * folder text with refusal() before doing anything. The callbacks now, checkForUpdate and
 * afterRestore come from outside; the last two are called only when set.
 */
#include "GeneralTab.h"

#include "Autostart.h"
#include "DataMaintenance.h"
#include "DateTimeText.h"
#include "Dialogs.h"
#include "Guard.h"
#include "MessageTable.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GeneralTab::GeneralTab(Context& context, Autostart& autostartEntry, QWidget* parent)
    : SettingsTab(context, parent), m_autostart(autostartEntry) {
    useSpeech = checkBox(QStringLiteral("UseSpeech"));
    checkNew = checkBox(QStringLiteral("CheckNew"));
    checkNowButton = button(QStringLiteral("ZkontrolovatBut"));

    encodingGroup = new QGroupBox(this);
    autoEncoding = checkBox(QStringLiteral("AutoEncoding"));
    // The file's form follows AutoEncoding by itself at every access, so there is nothing to
    // do by hand: the box shows the setting, which is changed only in the file.
    autoEncoding->setEnabled(false);
    encodeButton = button(QStringLiteral("ZakodovatBut"));
    decodeButton = button(QStringLiteral("DekodovatBut"));
    // Both buttons stay disabled for good; the tool tip set in retranslate tells why.
    encodeButton->setEnabled(false);
    decodeButton->setEnabled(false);
    auto* encoding = new QHBoxLayout(encodingGroup);
    encoding->addWidget(autoEncoding, 1);
    encoding->addWidget(encodeButton);
    encoding->addWidget(decodeButton);

    backupGroup = new QGroupBox(this);
    m_folderLabel = label();
    backupFolder = lineEdit(QStringLiteral("BackupDir"));
    browseButton = button(QStringLiteral("BrowseBut"));
    proposeButton = button(QStringLiteral("NavrhnoutBut"));
    backupButton = button(QStringLiteral("ZalohovatBut"));
    restoreButton = button(QStringLiteral("ObnovitBut"));
    autoBackup = checkBox(QStringLiteral("AutoBackup"));
    // Row 0 holds the label, the folder field over columns 1–2 and "..." in column 3. Row 1 puts
    // propose, backup and restore under columns 1–3, and row 2 gives autoBackup the full width.
    // Column 1 stretches, so the field takes any extra width.
    auto* backupLayout = new QGridLayout(backupGroup);
    backupLayout->addWidget(m_folderLabel, 0, 0);
    backupLayout->addWidget(backupFolder, 0, 1, 1, 2);
    backupLayout->addWidget(browseButton, 0, 3);
    backupLayout->addWidget(proposeButton, 1, 1);
    backupLayout->addWidget(backupButton, 1, 2);
    backupLayout->addWidget(restoreButton, 1, 3);
    backupLayout->addWidget(autoBackup, 2, 0, 1, 4);
    backupLayout->setColumnStretch(1, 1);

    autostart = checkBox(QStringLiteral("Autostart"));

    auto* update = new QHBoxLayout;
    update->addWidget(checkNew, 1);
    update->addWidget(checkNowButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(useSpeech);
    layout->addLayout(update);
    layout->addWidget(encodingGroup);
    layout->addWidget(backupGroup);
    layout->addWidget(autostart);
    layout->addStretch();

    // While checkForUpdate is empty, the button does nothing.
    connect(checkNowButton, &QPushButton::clicked, this, [this] {
        if (checkForUpdate)
            checkForUpdate();
    });
    // The moment comes from the replaceable now member rather than the clock itself, so a fixed
    // time gives a predictable proposed folder.
    connect(proposeButton, &QPushButton::clicked, this, [this] { proposeFolder(now()); });
    // backup() returns whether it finished, but its dialogs already told the user, so the result
    // is dropped here.
    connect(backupButton, &QPushButton::clicked, this, [this] { backup(); });
    connect(restoreButton, &QPushButton::clicked, this, &GeneralTab::restore);
    connect(browseButton, &QPushButton::clicked, this, &GeneralTab::browse);
    // clicked, not toggled: setChecked in showAutostart does not emit clicked, so reading back the
    // state cannot trigger another registration.
    connect(autostart, &QCheckBox::clicked, this, &GeneralTab::autostartClicked);
}

// The constructor sets no captions; every text and tool tip on this tab comes from here.
void GeneralTab::retranslate() {
    useSpeech->setText(tr("Používat hlasovou navigaci"));
    checkNew->setText(tr("Zkontrolovat dostupnost nové verze při startu"));
    checkNowButton->setText(tr("Zkontrolovat hned"));
    encodingGroup->setTitle(tr("Kódování datového souboru:"));
    autoEncoding->setText(tr("Kódovat a dekódovat automaticky"));
    // One hint serves all three encoding controls, because all of them are disabled for the same
    // reason.
    const QString encodingHint =
        tr("Program kóduje a dekóduje soubor orvconfig.cfg sám při každém přístupu podle "
           "nastavení AutoEncoding v souboru.");
    autoEncoding->setToolTip(encodingHint);
    encodeButton->setText(tr("Zakódovat"));
    decodeButton->setText(tr("Dekódovat"));
    encodeButton->setToolTip(encodingHint);
    decodeButton->setToolTip(encodingHint);
    backupGroup->setTitle(tr("Zálohování dat:"));
    m_folderLabel->setText(tr("Složka:"));
    // The browse caption is the same in every language, so it is not passed through tr.
    browseButton->setText(QStringLiteral("..."));
    proposeButton->setText(tr("Navrhnout cestu"));
    backupButton->setText(tr("Zálohovat data"));
    restoreButton->setText(tr("Obnovit ze zálohy"));
    autoBackup->setText(tr("Automaticky"));
    autoBackup->setToolTip(tr("Každou noc o půlnoci zálohovat data do složky BackUps."));
    autostart->setText(tr("Spustit při startu operačního systému"));
}

// Only these four flags come from Settings. The autostart box is filled by showAutostart, and the
// backup folder field is left as it stands.
void GeneralTab::showSettings(const Settings& s) {
    autoEncoding->setChecked(s.autoEncoding);
    autoBackup->setChecked(s.autoBackup);
    useSpeech->setChecked(s.useSpeech);
    checkNew->setChecked(s.checkNew);
}

// Writes just the four flags that showSettings shows and leaves every other member of s to the
// other tabs.
void GeneralTab::collect(Settings& s) const {
    s.autoEncoding = autoEncoding->isChecked();
    s.autoBackup = autoBackup->isChecked();
    s.useSpeech = useSpeech->isChecked();
    s.checkNew = checkNew->isChecked();
}

void GeneralTab::showAutostart() {
    // Starts false, so the box is ticked only when isRegistered ran and returned true.
    bool registered = false;
    guarded(this, [&] { registered = m_autostart.isRegistered(); });
    autostart->setChecked(registered);
}

void GeneralTab::autostartClicked(bool registered) {
    guarded(this,
            [&] { m_autostart.setRegistered(registered, m_context.session.dataDir().prefix()); });
    // Reads the registration back instead of trusting the click: if setRegistered did not go
    // through, the box returns to the real state.
    showAutostart();
}

void GeneralTab::browse() {
    const DataMaintenance maintenance(m_context.session.dataDir());
    // A blank field (spaces only count as blank) starts the dialog at BackUps in the data folder.
    // Otherwise the typed text goes through maintenance.folder. Cancelling leaves the field as it
    // was.
    const QString start = backupFolder->text().trimmed().isEmpty()
                              ? m_context.session.dataDir().path(QStringLiteral("BackUps"))
                              : maintenance.folder(backupFolder->text());
    if (const auto chosen = dialogs::folder(this, tr("Složka zálohy"), start))
        backupFolder->setText(*chosen);
}

// The folder is built from the date and the time text of at; with the default now, clicking twice
// gives two different proposals.
void GeneralTab::proposeFolder(const QDateTime& at) {
    backupFolder->setText(DataMaintenance::proposedFolder(m_context.session.dataDir(), at.date(),
                                                          datetext::time(at.time())));
}

bool GeneralTab::backup() {
    const DataMaintenance maintenance(m_context.session.dataDir());
    const QString text = backupFolder->text();
    // The folder text is checked before anything is copied; a refusal shows its reason and backs
    // up nothing.
    if (const auto why = maintenance.refusal(text)) {
        dialogs::message(this, *why);
        return false;
    }
    const DataMaintenance::Report report = maintenance.backup(text);
    // A backup that stopped at some file reports an error made from the report and returns false.
    // true comes only after the completion message.
    if (!report.complete()) {
        dialogs::error(this,
                       DataMaintenance::stoppedMessage(DataMaintenance::Operation::Backup, report));
        return false;
    }
    MessageTable::show(this, QStringLiteral("zalohadokoncena"));
    return true;
}

// The order is: refusal check, confirmation question, check that the folder holds a backup, then
// the restore. Each step that fails ends with its own message and leaves the data untouched.
void GeneralTab::restore() {
    const DataMaintenance maintenance(m_context.session.dataDir());
    const QString text = backupFolder->text();
    if (const auto why = maintenance.refusal(text)) {
        dialogs::message(this, *why);
        return;
    }
    if (!dialogs::ask(this, MessageTable::text(QStringLiteral("areushure"))))
        return;
    if (!maintenance.holdsBackup(text)) {
        dialogs::message(this, tr("Ve složce %1 není žádný soubor zálohy. Nic nebylo obnoveno.")
                                   .arg(maintenance.folder(text)));
        return;
    }
    const bool admin = m_context.session.isAdmin();
    // The admin flag goes to restore and also chooses the final message below.
    const DataMaintenance::Report report = maintenance.restore(text, admin);
    // afterRestore runs as soon as any file was copied, even if the restore then stopped: files
    // already replaced change what the program must show. It runs before the error message.
    if (!report.copied.isEmpty() && afterRestore)
        guarded(this, afterRestore);
    if (!report.complete()) {
        dialogs::error(
            this, DataMaintenance::stoppedMessage(DataMaintenance::Operation::Restore, report));
        return;
    }
    if (admin) {
        MessageTable::show(this, QStringLiteral("zalohadokoncena"));
        return;
    }
    // A user who is not admin gets the completion text followed by a note that security.dat was
    // left unchanged.
    dialogs::message(this, MessageTable::text(QStringLiteral("zalohadokoncena")) +
                               QLatin1Char(' ') +
                               tr("Uživatelé a hesla (security.dat) zůstali beze změny: obnovit "
                                  "je smí jen ADMIN."));
}
