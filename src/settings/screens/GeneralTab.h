#pragma once
// The tab "Všeobecné": speech, the update check, the encoding of the data file (shown only),
// the backup panel with backup, restore and the nightly backup, and the autostart entry.

#include "Session.h"
#include "SettingsTab.h"

#include <QDateTime>
#include <functional>

class Autostart;
class QGroupBox;

class GeneralTab : public SettingsTab {
    Q_OBJECT
public:
    GeneralTab(Context& context, Autostart& autostartEntry, QWidget* parent);

    void showSettings(const Settings& settings);
    void collect(Settings& settings) const;
    // Ticks the autostart box when the desktop's autostart list holds the program.
    void showAutostart();

    // "Navrhnout cestu": BackUps/<date> <seconds>/ for that moment.
    void proposeFolder(const QDateTime& at);
    // "Zálohovat data" into the folder of the field, ending with the completion message.
    // False when it was refused or stopped at a file (and the message said so).
    bool backup();
    // "Obnovit ze zálohy" from the folder of the field, after a question.
    void restore();

    // The current time ("Navrhnout cestu").
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // "Zkontrolovat hned": the update check.
    std::function<void()> checkForUpdate;
    // After a restore replaced files: what is shown must be read again.
    std::function<void()> afterRestore;

    void retranslate() override;

    QCheckBox* useSpeech;
    QCheckBox* checkNew;
    QPushButton* checkNowButton;
    QGroupBox* encodingGroup;
    QCheckBox* autoEncoding;
    QPushButton* encodeButton;
    QPushButton* decodeButton;
    QGroupBox* backupGroup;
    QLineEdit* backupFolder;
    QPushButton* browseButton;
    QPushButton* proposeButton;
    QPushButton* backupButton;
    QPushButton* restoreButton;
    QCheckBox* autoBackup;
    QCheckBox* autostart;

private:
    void autostartClicked(bool registered);
    void browse();

    Autostart& m_autostart;
    QLabel* m_folderLabel;
};
