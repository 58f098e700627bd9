/*
 * Enciphering adds the key byte to each text byte and deciphering subtracts it, with the key
 * repeating over the input. The object keeps the plain and the enciphered text together, and each
 * setter recomputes the other one.
 */
#include "Cipher.h"

void TBUVigenereCipher::setKey(const QByteArray& key) {
    m_key = key;
    // A new key re-enciphers the stored plain text and leaves it unchanged.
    m_encoded = apply(m_decoded, +1);
}

QByteArray TBUVigenereCipher::apply(const QByteArray& in, int direction) const {
    // With an empty key there is no byte to add, so the result is empty.
    if (m_key.isEmpty())
        return {};
    QByteArray out(in.size(), Qt::Uninitialized);
    const auto* key = reinterpret_cast<const unsigned char*>(m_key.constData());
    const qsizetype keyLen = m_key.size();
    const auto* from = reinterpret_cast<const unsigned char*>(in.constData());
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    for (qsizetype i = 0, k = 0; i < in.size(); ++i) {
        // The sum wraps through unsigned char: 250 + 10 gives 4, and 4 - 10 gives 250 again.
        to[i] = static_cast<unsigned char>(from[i] + direction * key[k]);
        if (++k == keyLen)
            k = 0;
    }
    return out;
}

void TBUVigenereCipher::SetDecoded(const QByteArray& text) {
    m_decoded = text;
    m_encoded = apply(text, +1);
}

void TBUVigenereCipher::SetEncoded(const QByteArray& text) {
    m_encoded = text;
    m_decoded = apply(text, -1);
}

QByteArray TBUVigenereCipher::encode(const QByteArray& plain) {
    TBUVigenereCipher c;
    c.SetDecoded(plain);
    return c.Encoded();
}

QByteArray TBUVigenereCipher::decode(const QByteArray& enciphered) {
    TBUVigenereCipher c;
    c.SetEncoded(enciphered);
    return c.Decoded();
}
