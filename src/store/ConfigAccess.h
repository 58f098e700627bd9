#pragma once
// The one way into orvconfig.cfg. An access loads the file once, deciphering it in memory
// when it is found in encoded form, and its commit writes it once, atomically: in encoded
// form when automatic encoding is on (or when it was found encoded), else plain. So the
// file on disk always has one whole form, and an operation that fails writes nothing.
//
//     ConfigAccess cfg(dataDir.configFile(), session.autoEncoding());
//     cfg->writeInteger("Global", "Days", days + 1);
//     cfg.commit();

#include "IniFile.h"

class ConfigAccess {
public:
    // The file holds the mail account's password: readable by its owner only, and a copy put
    // back with a wider mode is made private again at its next write.
    static constexpr unsigned FileMode = 0600;

    ConfigAccess(const QString& path, bool autoEncoding);

    IniFile& ini() { return m_ini; }
    const IniFile& ini() const { return m_ini; }
    IniFile* operator->() { return &m_ini; }
    const IniFile* operator->() const { return &m_ini; }

    // Writes the file when its content or its due form changed. StoreError on failure.
    void commit();

    bool foundEncoded() const { return m_foundEncoded; }

    // Start-up: a file left in encoded form by an earlier run is decoded, so that its
    // settings can be read, unless its [Global] AutoEncoding is on (it would be encoded again at
    // once); returns that setting. The caller encodes a plain file when it is on (zakodovat).
    static bool recoverAtStartup(const QString& path);

private:
    QString m_path;
    bool m_autoEncoding;
    bool m_exists = false;
    bool m_foundEncoded = false;
    IniFile m_ini;
};
