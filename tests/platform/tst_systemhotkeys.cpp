// The system-wide hot keys on a real X server (a private Xvfb started by the test).

#include "SystemHotKeys.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Another program on the same display, which can hold keys itself.
struct OtherClient {
    // A separate xcb connection, so the X server treats it as a client other than the program's
    // own; it works on the first screen's root window.
    explicit OtherClient(const QByteArray& display) : connection(xcb_connect(display.constData(), nullptr)) {
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    ~OtherClient() { xcb_disconnect(connection); }
    bool grab(xcb_keycode_t code) {
        // Checked with no modifiers; the server rejects the grab when another client already holds
        // that key on the root window, so this returns true only when the grab was accepted.
        auto cookie = xcb_grab_key_checked(connection, 1, root, 0, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(connection, cookie);
        free(error);
        return error == nullptr;
    }
    void ungrab(xcb_keycode_t code) {
        // Unchecked, so nothing waits for a reply; the flush sends the request right away.
        xcb_ungrab_key(connection, code, root, 0);
        xcb_flush(connection);
    }
    xcb_connection_t* connection;
    xcb_window_t root;
};

xcb_keycode_t keycode(KeySym sym) {
    // The keycode comes from Qt's own display connection; both connections use the same server
    // through DISPLAY, so the codes agree.
    Display* d = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    return XKeysymToKeycode(d, sym);
}

} // namespace

class TestSystemHotKeys : public QObject {
    Q_OBJECT

private slots:
    void grabsKeysOthersDoNotHold();
    void pressOnTheRootWindowReachesTheProgram();
};

void TestSystemHotKeys::grabsKeysOthersDoNotHold() {
    const QByteArray display = qgetenv("DISPLAY");
    OtherClient other(display);
    // F9 is held first, so the program's grab must leave it out and keep the other keys.
    QVERIFY(other.grab(keycode(XK_F9))); // another program holds F9 first

    SystemHotKeys keys;
    // grab returns the keys it actually obtained: F2 and F3, without F9.
    QCOMPARE(keys.grab({Qt::Key_F2, Qt::Key_F3, Qt::Key_F9}), (QList<int>{Qt::Key_F2, Qt::Key_F3}));
    QVERIFY(!other.grab(keycode(XK_F2))); // now ours
    QVERIFY(!other.grab(keycode(XK_F3)));

    // release hands the keys back; the other client's grab of F2 succeeding proves it.
    keys.release();
    QVERIFY(other.grab(keycode(XK_F2))); // given back
    // The other client's grabs are undone before its connection is closed.
    other.ungrab(keycode(XK_F2));
    other.ungrab(keycode(XK_F9));
}

void TestSystemHotKeys::pressOnTheRootWindowReachesTheProgram() {
    SystemHotKeys keys;
    QList<int> pressed;
    keys.onKey = [&](int key) { pressed << key; };
    QCOMPARE(keys.grab({Qt::Key_F4}), QList<int>{Qt::Key_F4});
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    // The press is built in memory and given straight to the filter; nothing is sent to the X
    // server.
    xcb_key_press_event_t press{};
    press.response_type = XCB_KEY_PRESS;
    press.detail = keycode(XK_F4);
    press.event = root;
    // True means the filter consumed the press and called onKey with the Qt key.
    QVERIFY(keys.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
    QCOMPARE(pressed, QList<int>{Qt::Key_F4});

    // The same key in one of the program's own windows is left to its shortcuts.
    press.event = root + 1;
    QVERIFY(!keys.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
    // Other keys and other events pass.
    press.event = root;
    press.detail = keycode(XK_F5);
    QVERIFY(!keys.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
    press.response_type = XCB_KEY_RELEASE;
    press.detail = keycode(XK_F4);
    QVERIFY(!keys.nativeEventFilter("xcb_generic_event_t", &press, nullptr));
    // Only the first press reached onKey.
    QCOMPARE(pressed.size(), 1);
}

// A custom main is needed because Xvfb must be running and DISPLAY and QT_QPA_PLATFORM set before
// QGuiApplication opens its connection.
int main(int argc, char** argv) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
        qWarning("SKIPPED: Xvfb is not installed, so the system-wide hot keys cannot be tested here.");
        return 0;
    }
    // A private X server; -displayfd tells which display number it took.
    auto server = std::make_unique<QProcess>();
    // -displayfd 1 makes Xvfb write its display number to its standard output, which the QProcess
    // reads; -nolisten tcp keeps the server local.
    server->start(xvfb, {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
    if (!server->waitForReadyRead(10000)) {
        qCritical("FAILED: Xvfb did not start: %s", qPrintable(server->errorString()));
        return 1;
    }
    // The number, for example "5", becomes DISPLAY ":5".
    const QByteArray number = server->readLine().trimmed();
    qputenv("DISPLAY", ":" + number);
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        TestSystemHotKeys t;
        result = QTest::qExec(&t, argc, argv);
    }
    server->terminate();
    server->waitForFinished(5000);
    return result;
}

#include "tst_systemhotkeys.moc"
