#pragma once
// The program's entry in the desktop's autostart list: an XDG autostart desktop entry
// ("orvana.desktop" in the user's autostart folder, $XDG_CONFIG_HOME/autostart) that starts
// the program with the data directory as its working directory when the user's desktop
// session starts. GNOME, KDE, Xfce and the other desktops that follow the freedesktop
// conventions read it.

#include <QByteArray>
#include <QString>

class Autostart {
public:
    static constexpr const char* EntryName = "orvana.desktop";

    // folder: the autostart folder; program: the executable the entry starts.
    explicit Autostart(const QString& folder = defaultFolder(),
                       const QString& program = currentProgram());

    // The user's autostart folder.
    static QString defaultFolder();
    // The running executable.
    static QString currentProgram();

    QString entryPath() const;
    // True when the entry exists and is not switched off (Hidden=true, or the GNOME key
    // X-GNOME-Autostart-enabled=false).
    bool isRegistered() const;
    // Writes the entry (starting the program in `workingDirectory`) or removes it. StoreError
    // when the file cannot be written or removed.
    void setRegistered(bool registered, const QString& workingDirectory) const;

    // The entry's text.
    static QByteArray desktopEntry(const QString& program, const QString& workingDirectory);

private:
    QString m_folder;
    QString m_program;
};
