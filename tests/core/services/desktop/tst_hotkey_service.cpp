/*
 * Tests the hotkey service on two levels. With a fake facility it checks the order of
 * registration, refused keys and the callback slots; with the XCB facility it takes real key grabs
 * on a private X server, where a second X client plays the keyboard or a rival program. In every
 * test the facility is attached before initialize, which registers the keys, and slots may be set
 * afterwards. Presses on the X server come back through the event loop, so those tests wait for
 * their counters.
 */
#include <QApplication>
#include <QScopeGuard>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>

#include "core/services/desktop/hotkey_service.h"
#include "core/services/desktop/xcb_hotkey_facility.h"
#include "support/fake_hotkey_facility.h"
#include "support/private_x_server.h"

using lanmere::HotkeyService;
using lanmere::XcbHotkeyFacility;
using lanmere::testing::FakeHotkeyFacility;
using lanmere::testing::PrivateXServer;

namespace {

// X keysyms for the two keys that have no character; letters are passed as plain characters, since
// a Latin-1 keysym equals its character code.
constexpr xcb_keysym_t kControlL = 0xffe3;
constexpr xcb_keysym_t kNumLock = 0xff7f;

// The private X server this test runs its application on.
PrivateXServer *xServer = nullptr;

// Another X client on the same server: it sends keys through XTest and can grab keys first.
class OtherClient
{
public:
    // Opens its own connection, because X assigns key grabs per client: only a separate client can
    // compete with the facility for a key.
    OtherClient() : m_connection(xcb_connect(qgetenv("DISPLAY").constData(), nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_connection);
    }
    // The symbol table refers to the connection and is freed first. Disconnecting also makes the
    // server release any grabs this client holds.
    ~OtherClient()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    // Gives the first keycode that produces the keysym, or 0 if the keyboard layout has none. The
    // list comes from the library and must be freed here.
    xcb_keycode_t keycode(xcb_keysym_t keysym)
    {
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        return code;
    }

    // Control is pressed before the key and released after it, so the server sees the key go down
    // with Control held.
    void tap(xcb_keysym_t keysym, bool withControl)
    {
        const xcb_keycode_t control = keycode(kControlL);
        const xcb_keycode_t key = keycode(keysym);
        if (withControl)
            fake(XCB_KEY_PRESS, control);
        fake(XCB_KEY_PRESS, key);
        fake(XCB_KEY_RELEASE, key);
        if (withControl)
            fake(XCB_KEY_RELEASE, control);
        syncWithServer();
    }

    // Returns false when the server refuses the grab, as it does when another client already holds
    // Control with that key. The checked request makes the error come back here instead of in the
    // event queue.
    bool grabControl(xcb_keysym_t keysym)
    {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 1, m_root, XCB_MOD_MASK_CONTROL,
                                                              keycode(keysym), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
        std::free(error);
        return !error;
    }

private:
    void fake(std::uint8_t type, xcb_keycode_t code)
    {
        xcb_test_fake_input(m_connection, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    // XCB buffers requests. Waiting for the reply to any query sends them and shows that the
    // server has processed those before it; the focus itself is of no interest.
    void syncWithServer()
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_key_symbols_t *m_symbols = nullptr;
};

} // namespace

class TestHotkeyService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void registersTheSixInOrder();
    void refusedKeyIsSkippedAndNamed();
    void emptySlotDoesNothing();
    void controlNReachesNewChatOnX11();
    void keyHeldByAnotherClientIsUnavailableOnX11();
    void withoutX11EveryHotkeyIsUnavailable();
};

// The order matters beyond looks: the service reports unavailable keys in the same order, which
// another test compares as text.
void TestHotkeyService::registersTheSixInOrder()
{
    FakeHotkeyFacility facility;
    HotkeyService service;
    service.attachFacility(&facility);
    service.initialize();
    QVERIFY(service.isInitialized());
    // Old registrations are cleared once, before the new ones are made.
    QCOMPARE(facility.unregisterAllCalls, 1);
    QStringList names;
    QList<Qt::Key> keys;
    for (const lanmere::Hotkey &hotkey : std::as_const(facility.registered)) {
        names << hotkey.name;
        keys << hotkey.key;
        QCOMPARE(hotkey.modifiers, Qt::KeyboardModifiers(Qt::ControlModifier));
        QCOMPARE(hotkey.identifier.version(), QUuid::Random);
    }
    QCOMPARE(names, (QStringList{"new_chat", "search", "settings", "next_chat", "prev_chat", "close_chat"}));
    QCOMPARE(keys, (QList<Qt::Key>{Qt::Key_N, Qt::Key_K, Qt::Key_Comma, Qt::Key_Down, Qt::Key_Up, Qt::Key_W}));
    QVERIFY(facility.registered.at(0).identifier != facility.registered.at(1).identifier);

    // Each press reaches its own slot.
    QStringList pressed;
    service.onNewChat = [&] { pressed << "new"; };
    service.onSearch = [&] { pressed << "search"; };
    service.onSettings = [&] { pressed << "settings"; };
    service.onNextChat = [&] { pressed << "next"; };
    service.onPrevChat = [&] { pressed << "prev"; };
    service.onCloseChat = [&] { pressed << "close"; };
    for (const QString &name : names)
        QVERIFY(facility.press(name));
    QCOMPARE(pressed, (QStringList{"new", "search", "settings", "next", "prev", "close"}));

    service.initialize(); // a second call does nothing
    QCOMPARE(facility.unregisterAllCalls, 1);
    QCOMPARE(facility.registered.size(), 6);
}

// A refused key must not stop the rest: "search" is second in the list, and "close_chat", the
// last, still works.
void TestHotkeyService::refusedKeyIsSkippedAndNamed()
{
    FakeHotkeyFacility facility;
    facility.refused = {"search"};
    HotkeyService service;
    service.attachFacility(&facility);
    // Has to be set before initialize, which writes the message. Qt Test also fails the test if
    // the message does not come.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("search not available"));
    service.initialize();
    QCOMPARE(service.unavailableHotkeys(), QStringList{"search"});
    QCOMPARE(facility.registered.size(), 5);
    int closes = 0;
    service.onCloseChat = [&] { ++closes; };
    QVERIFY(facility.press("close_chat"));
    QCOMPARE(closes, 1);
}

void TestHotkeyService::emptySlotDoesNothing()
{
    FakeHotkeyFacility facility;
    HotkeyService service;
    service.attachFacility(&facility);
    service.initialize();
    int presses = 0;
    service.onNewChat = [&] { ++presses; };
    service.onNewChat = nullptr; // the home shell left
    // The press itself succeeds, as the key is still registered; the service finds the slot empty
    // and calls nothing.
    QVERIFY(facility.press("new_chat"));
    QCOMPARE(presses, 0);

    // A slot that clears itself while it runs.
    service.onNewChat = [&] {
        ++presses;
        // This replaces the function object while it is running, so the service has to keep the
        // callable alive for the length of the call.
        service.onNewChat = nullptr;
    };
    QVERIFY(facility.press("new_chat"));
    QVERIFY(facility.press("new_chat"));
    QCOMPARE(presses, 1);
}

void TestHotkeyService::controlNReachesNewChatOnX11()
{
    if (!xServer->isRunning())
        QSKIP(qPrintable(xServer->problem()));
    XcbHotkeyFacility facility;
    HotkeyService service;
    service.attachFacility(&facility);
    service.initialize();
    // Other checks would be meaningless if a grab had failed, so the refused names are printed.
    QVERIFY2(service.unavailableHotkeys().isEmpty(), qPrintable(service.unavailableHotkeys().join(',')));
    int newChats = 0;
    int searches = 0;
    service.onNewChat = [&] { ++newChats; };
    service.onSearch = [&] { ++searches; };

    OtherClient keyboard;
    keyboard.tap('n', true);
    QTRY_COMPARE(newChats, 1);
    keyboard.tap('n', false); // N alone is not the hotkey
    // Control+K serves as a marker: keys arrive in order, so once the search is counted, a wrongly
    // accepted plain N would have been counted too.
    keyboard.tap('k', true);
    QTRY_COMPARE(searches, 1);
    QCOMPARE(newChats, 1);

    // With NumLock on, too.
    keyboard.tap(kNumLock, false);
    {
        // The lock state belongs to the server and outlives this test. The guard switches it off
        // even when the comparison below returns early.
        const auto numLockOff = qScopeGuard([&keyboard] { keyboard.tap(kNumLock, false); });
        // X matches a grab's modifiers exactly and NumLock counts as one, so a grab for Control
        // alone would miss this press.
        keyboard.tap('n', true);
        QTRY_COMPARE(newChats, 2);
    }

    // Released: another client can take the key now.
    facility.unregisterAll();
    // The temporary client disconnects at the end of the statement, which frees the key again for
    // later tests.
    QVERIFY(OtherClient().grabControl('n'));
}

void TestHotkeyService::keyHeldByAnotherClientIsUnavailableOnX11()
{
    if (!xServer->isRunning())
        QSKIP(qPrintable(xServer->problem()));
    OtherClient other;
    // The grab must come before initialize, and this client must live to the end of the test,
    // since its grab ends with its connection.
    QVERIFY(other.grabControl('k'));
    XcbHotkeyFacility facility;
    HotkeyService service;
    service.attachFacility(&facility);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("search not available"));
    service.initialize();
    QCOMPARE(service.unavailableHotkeys(), QStringList{"search"});

    int newChats = 0;
    service.onNewChat = [&] { ++newChats; };
    OtherClient keyboard;
    keyboard.tap('n', true);
    QTRY_COMPARE(newChats, 1);
}

void TestHotkeyService::withoutX11EveryHotkeyIsUnavailable()
{
    // A null connection stands for a desktop without X11; the cast gives the null its pointer
    // type.
    XcbHotkeyFacility facility(static_cast<xcb_connection_t *>(nullptr));
    HotkeyService service;
    service.attachFacility(&facility);
    QTest::ignoreMessage(QtInfoMsg,
                         "Hotkeys: new_chat, search, settings, next_chat, prev_chat, close_chat not available "
                         "(held by another program, or no global hotkeys here)");
    service.initialize();
    QCOMPARE(service.unavailableHotkeys().size(), 6);
    // Initialisation counts as done even though not one key was registered.
    QVERIFY(service.isInitialized());
}

// QTEST_MAIN is not used because QApplication picks its display when it is constructed, so the
// private server has to be arranged before that.
int main(int argc, char *argv[])
{
    return runOnPrivateXServer<TestHotkeyService, QApplication>(argc, argv, xServer);
}

#include "tst_hotkey_service.moc"
