#pragma once
// Hot keys registered with the display server, so that they act even while another program
// has the keyboard. On X11 each key (without modifiers, also with NumLock or CapsLock on) is
// grabbed on the root window; a key another program already holds is left to it. On any other
// display (Wayland, offscreen) nothing is grabbed and the program's own shortcuts remain.

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <functional>

class SystemHotKeys : public QAbstractNativeEventFilter {
public:
    SystemHotKeys() = default;
    ~SystemHotKeys() override;
    SystemHotKeys(const SystemHotKeys&) = delete;
    SystemHotKeys& operator=(const SystemHotKeys&) = delete;

    // Grabs the function keys given as Qt key codes (Qt::Key_F1 ...). Returns the keys that were
    // grabbed; an empty list where the display server offers no grabs.
    QList<int> grab(const QList<int>& qtKeys);
    // Gives every grabbed key back.
    void release();

    // A grabbed key was pressed while another program had the keyboard.
    std::function<void(int qtKey)> onKey;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // Maps a pressed X key code on the root window to the Qt key it was grabbed for; 0 for any
    // other event. (The event filter's decision, reachable without a display.)
    int keyFor(unsigned keycode, unsigned window) const;

private:
    QHash<unsigned, int> m_keys; // X key code -> Qt key
    unsigned m_root = 0;
    bool m_filterInstalled = false;
};
