#include "ConfigAccess.h"

#include "EncodedForm.h"
#include "FileIo.h"
#include "Keys.h"

ConfigAccess::ConfigAccess(const QString& path, bool autoEncoding)
    : m_path(path), m_autoEncoding(autoEncoding) {
    auto bytes = fileio::readIfExists(path);
    m_exists = bytes.has_value();
    if (!m_exists) {
        m_ini = IniFile::fromBytes({}, path);
        return;
    }
    if (encodedform::detect(*bytes) == encodedform::Form::Encoded) {
        m_foundEncoded = true;
        m_ini = IniFile::fromBytes(encodedform::decodeFile(*bytes), path);
    } else {
        m_ini = IniFile::fromBytes(*bytes, path);
    }
}

void ConfigAccess::commit() {
    const QByteArray plain = m_ini.toBytes();
    // Only a file that carries the marker can be encoded, or it could not be recognised.
    const bool encode = (m_autoEncoding || m_foundEncoded) && encodedform::hasMarker(plain);
    const bool formChanges = m_exists && encode != m_foundEncoded;
    if (!m_ini.isModified() && !formChanges)
        return;
    fileio::writeAtomically(m_path, encode ? encodedform::encodeFile(plain) : plain);
    m_ini.setUnmodified();
    m_exists = true;
    m_foundEncoded = encode;
}

bool ConfigAccess::recoverAtStartup(const QString& path) {
    auto bytes = fileio::readIfExists(path);
    if (!bytes)
        return false;
    if (encodedform::detect(*bytes) == encodedform::Form::Encoded)
        dekodovat(path);
    return IniFile(path).readBool(keys::section::Global, keys::global::AutoEncoding, false);
}
