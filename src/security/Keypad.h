#pragma once
// The touch keypad of the login window: what the 26 letter keys show under CapsLock and the
// QWERTY/QWERTZ layout, how a key edits a field, and the two widths of the window.

#include <QString>

class Keypad {
public:
    // The window shows the numeric pad alone, or the letter keyboard beside it too.
    static constexpr int NarrowWidth = 275;
    static constexpr int WideWidth = 783;
    // The width after "Rozšířená klávesnice" was pressed at the given width.
    static int toggledWidth(int width) { return width > WideWidth - 1 ? NarrowWidth : WideWidth; }

    // The letter positions, in QWERTY order: three rows Q…P, A…L, Z…M.
    static QString positions() { return QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM"); }

    bool capsLock() const { return m_capsLock; }
    void setCapsLock(bool on) { m_capsLock = on; }
    bool qwertz() const { return m_qwertz; }
    void setQwertz(bool on) { m_qwertz = on; }

    // What the key at a letter position shows (and types): QWERTZ swaps Y and Z.
    QString caption(QChar position) const;

    // A key appends its caption; "<" removes the last character (nothing on an empty text).
    static QString typed(const QString& text, const QString& key) { return text + key; }
    static QString backspace(const QString& text);

private:
    bool m_capsLock = true;
    bool m_qwertz = false;
};
