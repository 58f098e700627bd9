#pragma once
// The password cipher: a byte-wise Vigenère cipher over all 256 byte values. It enciphers
// stored passwords and, line by line, the encoded form of orvconfig.cfg.

#include <QByteArray>

class TBUVigenereCipher {
public:
    static constexpr const char* DefaultKey = "tovamelirusnakep";

    TBUVigenereCipher() : m_key(DefaultKey) {}
    explicit TBUVigenereCipher(const QByteArray& key) : m_key(key) {}

    const QByteArray& Key() const { return m_key; }
    void setKey(const QByteArray& key);
    const QByteArray& Decoded() const { return m_decoded; }
    const QByteArray& Encoded() const { return m_encoded; }

    // Stores the plain text and recomputes the enciphered one.
    void SetDecoded(const QByteArray& text);
    // Stores the enciphered text and recomputes the plain one.
    void SetEncoded(const QByteArray& text);

    // One-shot helpers with the default key.
    static QByteArray encode(const QByteArray& plain);
    static QByteArray decode(const QByteArray& enciphered);

private:
    QByteArray apply(const QByteArray& in, int direction) const;

    QByteArray m_key;
    QByteArray m_decoded;
    QByteArray m_encoded;
};
