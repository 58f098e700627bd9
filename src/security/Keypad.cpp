/*
 * Gives the letter-key captions for the login keypad and removes the last typed character.
 */
#include "Keypad.h"

QString Keypad::caption(QChar position) const {
    QChar letter = position.toUpper();
    if (m_qwertz && letter == QLatin1Char('Y'))
        letter = QLatin1Char('Z');
    else if (m_qwertz && letter == QLatin1Char('Z'))
        letter = QLatin1Char('Y');
    // With QWERTZ on and CapsLock off, position 'y' shows "z".
    return QString(m_capsLock ? letter : letter.toLower());
}

QString Keypad::backspace(const QString& text) {
    if (text.isEmpty())
        return text;
    // A character outside the basic plane is two code units; remove both.
    const bool pair = text.size() >= 2 && text.back().isLowSurrogate() &&
                      text.at(text.size() - 2).isHighSurrogate();
    // Otherwise one code unit goes: "ab" gives "a".
    return text.chopped(pair ? 2 : 1);
}
