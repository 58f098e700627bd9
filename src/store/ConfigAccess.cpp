#include "ConfigAccess.h"

#include "EncodedForm.h"
#include "Keys.h"

namespace {

bool hasMarker(const IniFile& ini) {
    return ini.readString(keys::section::Global, keys::global::EncodeTest, QStringLiteral("--")) ==
           QLatin1String("OK");
}

} // namespace

ConfigAccess::ConfigAccess(const QString& path, bool autoEncoding)
    : m_path(path), m_autoEncoding(autoEncoding) {
    // The form the file was last seen in first; a file in the other form is read in that one.
    m_ini = IniFile::load(path);
    if (!hasMarker(m_ini)) {
        const auto other =
            m_ini.form() == IniFile::Form::Plain ? IniFile::Form::Encoded : IniFile::Form::Plain;
        IniFile encoded = IniFile::load(path, other);
        if (hasMarker(encoded) || other == IniFile::Form::Plain)
            m_ini = std::move(encoded); // without the marker either way the file is plain
    }
    m_exists = m_ini.existsOnDisk();
    m_foundEncoded = m_ini.form() == IniFile::Form::Encoded;
}

void ConfigAccess::commit() {
    // Only a file that carries the marker can be encoded, or it could not be recognised.
    const bool encode = (m_autoEncoding || m_foundEncoded) && hasMarker(m_ini);
    if (m_exists || m_ini.isModified())
        m_ini.setForm(encode ? IniFile::Form::Encoded : IniFile::Form::Plain);
    if (!m_ini.isModified())
        return;
    m_ini.commit(FileMode);
    m_exists = true;
    m_foundEncoded = encode;
}

bool ConfigAccess::recoverAtStartup(const QString& path) {
    // Read in whichever form it is in. An encoded file is decoded on disk, unless its own
    // setting keeps it encoded: decoding it only to encode it again would write it twice and
    // leave it as it is.
    bool autoEncoding = false;
    bool encoded = false;
    {
        const ConfigAccess cfg(path, false);
        if (!cfg.m_exists)
            return false;
        autoEncoding = cfg->readBool(keys::section::Global, keys::global::AutoEncoding, false);
        encoded = cfg.m_foundEncoded;
    }
    if (encoded && !autoEncoding)
        dekodovat(path);
    return autoEncoding;
}
