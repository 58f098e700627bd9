#include "SystemHotKeys.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace {

// The grab is made for the key alone and with the lock modifiers, so NumLock or CapsLock being
// on does not switch the hot keys off.
constexpr uint16_t kLockMasks[] = {0, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK};

struct X11 {
    xcb_connection_t* connection = nullptr;
    Display* display = nullptr;
};

X11 x11() {
    X11 x;
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (app) {
        x.connection = app->connection();
        x.display = app->display();
    }
    return x;
}

} // namespace

SystemHotKeys::~SystemHotKeys() { release(); }

QList<int> SystemHotKeys::grab(const QList<int>& qtKeys) {
    QList<int> grabbed;
    const X11 x = x11();
    if (!x.connection || !x.display)
        return grabbed;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(x.connection)).data->root;
    for (int key : qtKeys) {
        if (key < Qt::Key_F1 || key > Qt::Key_F35)
            continue;
        const KeySym sym = XK_F1 + (key - Qt::Key_F1);
        const xcb_keycode_t code = XKeysymToKeycode(x.display, sym);
        if (code == 0)
            continue;
        // Only the plain key decides: when another program holds it, the key is its own.
        xcb_void_cookie_t cookie = xcb_grab_key_checked(x.connection, 1, m_root, 0, code,
                                                        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(x.connection, cookie)) {
            free(error);
            continue;
        }
        for (uint16_t mask : kLockMasks)
            if (mask)
                xcb_grab_key(x.connection, 1, m_root, mask, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        m_keys.insert(code, key);
        grabbed.append(key);
    }
    xcb_flush(x.connection);
    if (!grabbed.isEmpty() && !m_filterInstalled) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filterInstalled = true;
    }
    return grabbed;
}

void SystemHotKeys::release() {
    if (m_filterInstalled && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    m_filterInstalled = false;
    const X11 x = x11();
    if (x.connection) {
        for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it)
            for (uint16_t mask : kLockMasks)
                xcb_ungrab_key(x.connection, static_cast<xcb_keycode_t>(it.key()), m_root, mask);
        xcb_flush(x.connection);
    }
    m_keys.clear();
}

int SystemHotKeys::keyFor(unsigned keycode, unsigned window) const {
    // A press in one of our own windows reaches that window and its shortcuts; only presses
    // reported on the root window come from the grab while another program has the keyboard.
    if (window != m_root)
        return 0;
    return m_keys.value(keycode, 0);
}

bool SystemHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    const int key = keyFor(press->detail, press->event);
    if (key == 0)
        return false;
    if (onKey)
        onKey(key);
    return true;
}
