#include "Cipher.h"

void TBUVigenereCipher::setKey(const QByteArray& key) {
    m_key = key;
    m_encoded = apply(m_decoded, +1);
}

QByteArray TBUVigenereCipher::apply(const QByteArray& in, int direction) const {
    if (m_key.isEmpty())
        return {};
    QByteArray out(in.size(), Qt::Uninitialized);
    const qsizetype keyLen = m_key.size();
    for (qsizetype i = 0; i < in.size(); ++i) {
        const int k = static_cast<unsigned char>(m_key[i % keyLen]);
        const int b = static_cast<unsigned char>(in[i]);
        out[i] = static_cast<char>((b + direction * k + 256) & 0xFF);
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
