/*
 * Grabs key combinations on the X11 root window and calls a handler when one is pressed.
 * Registration translates a Qt key into keycodes and grabs each of them under every lock
 * combination, undoing all of it if one grab is refused. Presses then arrive through the native
 * event filter, which strips the lock bits and looks for a matching grab. The NumLock bit is found
 * once at construction and shared by grabbing, ungrabbing and matching, which must agree on it.
 * With no usable connection the object stays inert.
 */
#include "core/services/desktop/xcb_hotkey_facility.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace lanmere {

namespace {

constexpr xcb_keysym_t kNumLockKeysym = 0xff7f;

// The keysyms of the keys hotkeys use: ASCII keys (letters as lower case) and the arrows.
xcb_keysym_t keysymFor(Qt::Key key)
{
    // Qt's values for the arrow keys differ from the X11 keysyms, so they are mapped one by one.
    switch (key) {
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Down:
        return 0xff54;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Right:
        return 0xff53;
    default:
        break;
    }
    // Must come before the ASCII range, which contains the capitals too. Key_A is 0x41 and becomes
    // 0x61, the keysym of the unshifted letter; Shift is expressed through the modifiers instead.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return xcb_keysym_t(key - Qt::Key_A + 'a');
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return xcb_keysym_t(key);
    // Zero stands for a key that is not supported, and registration then fails.
    return 0;
}

// Alt is taken as Mod1 and Meta as Mod4, the usual X11 assignment; it is not looked up on the
// server. Other Qt modifiers, such as the keypad one, are dropped.
std::uint16_t xcbModifiers(Qt::KeyboardModifiers modifiers)
{
    std::uint16_t mask = 0;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

xcb_connection_t *applicationConnection()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr; // null offscreen, where the interface still exists
}

struct KeySymbolsDeleter
{
    void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
};

} // namespace

XcbHotkeyFacility::XcbHotkeyFacility(QObject *parent)
    : XcbHotkeyFacility(applicationConnection(), parent)
{
}

// A connection already in an error state is treated like none. Later methods test only
// m_connection, so it must be null whenever the object cannot work.
XcbHotkeyFacility::XcbHotkeyFacility(xcb_connection_t *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection && !xcb_connection_has_error(connection) ? connection : nullptr)
{
    if (!m_connection)
        return;
    // Hotkeys are grabbed on the root window of the first screen only.
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    if (screens.rem == 0) {
        m_connection = nullptr;
        return;
    }
    m_root = screens.data->root;
    // Needed before the first registration, since the lock combinations are built from it.
    m_numLock = numLockMask();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XcbHotkeyFacility::~XcbHotkeyFacility()
{
    // The grabs are released while the connection can still be used, as the facility does not own
    // it. The application object may already be gone, hence the check below.
    unregisterAll();
    if (m_connection && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

QList<std::uint8_t> XcbHotkeyFacility::keycodesFor(Qt::Key key) const
{
    QList<std::uint8_t> keycodes;
    const xcb_keysym_t keysym = keysymFor(key);
    if (keysym == 0)
        return keycodes;
    // The key symbols are loaded anew for each lookup, so a registration uses the keyboard layout
    // of that moment.
    const std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(xcb_key_symbols_alloc(m_connection));
    if (!symbols)
        return keycodes;
    // One keysym can sit on several keys, or several times on one key, so the result is a list
    // ending in XCB_NO_SYMBOL. Duplicates are skipped because each keycode is grabbed once. The
    // array is the caller's to free.
    xcb_keycode_t *found = xcb_key_symbols_get_keycode(symbols.get(), keysym);
    for (xcb_keycode_t *code = found; code && *code != XCB_NO_SYMBOL; ++code) {
        if (!keycodes.contains(*code))
            keycodes.append(*code);
    }
    std::free(found);
    return keycodes;
}

std::uint16_t XcbHotkeyFacility::numLockMask() const
{
    // NumLock has no fixed modifier bit in X11, so its keycodes are found first and then looked up
    // in the server's modifier table.
    const QList<std::uint8_t> numLockKeys = [this] {
        QList<std::uint8_t> keys;
        const std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(xcb_key_symbols_alloc(m_connection));
        xcb_keycode_t *found = symbols ? xcb_key_symbols_get_keycode(symbols.get(), kNumLockKeysym) : nullptr;
        for (xcb_keycode_t *code = found; code && *code != XCB_NO_SYMBOL; ++code)
            keys.append(*code);
        std::free(found);
        return keys;
    }();
    xcb_get_modifier_mapping_reply_t *reply =
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
    if (!reply)
        return 0;
    std::uint16_t mask = 0;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    // The table has eight rows of perModifier keycodes, one row for each modifier bit, with 0 for
    // an unused slot. With 4 per row, a NumLock keycode at index 17 is in row 4, which gives the
    // mask 1 << 4, or 0x10. The first match ends both loops; without one the mask stays 0.
    for (int modifier = 0; modifier < 8 && mask == 0; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            if (code != 0 && numLockKeys.contains(code)) {
                mask = std::uint16_t(1u << modifier);
                break;
            }
        }
    }
    std::free(reply);
    return mask;
}

bool XcbHotkeyFacility::registerHotkey(const Hotkey &hotkey, std::function<void()> onKeyDown)
{
    if (!m_connection)
        return false;
    const QList<std::uint8_t> keycodes = keycodesFor(hotkey.key);
    if (keycodes.isEmpty())
        return false;
    const std::uint16_t modifiers = xcbModifiers(hotkey.modifiers);
    QList<QPair<std::uint8_t, std::uint16_t>> taken;
    bool refused = false;
    for (const std::uint8_t keycode : keycodes) {
        for (const std::uint16_t lock : lockCombinations()) {
            const std::uint16_t combination = modifiers | lock;
            // The checked request lets the next line wait for the server's answer, so a refusal is
            // known here and not as a later error event. The asynchronous modes keep keyboard and
            // pointer events flowing during the grab.
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(
                m_connection, 1, m_root, combination, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
                std::free(error); // BadAccess: another client holds it
                refused = true;
                break;
            }
            taken.append(qMakePair(keycode, combination));
        }
        if (refused)
            break;
    }
    // Only the combinations taken in this call are released; hotkeys registered earlier stay. The
    // flush sends the buffered requests at once.
    if (refused) {
        for (const auto &[keycode, combination] : std::as_const(taken))
            xcb_ungrab_key(m_connection, keycode, m_root, combination);
        xcb_flush(m_connection);
        return false;
    }
    // One entry is kept for each keycode, without the lock bits, because ungrab adds them again
    // and the event filter compares without them.
    for (const std::uint8_t keycode : keycodes)
        m_grabs.append({keycode, modifiers, onKeyDown});
    return true;
}

QList<std::uint16_t> XcbHotkeyFacility::lockCombinations() const
{
    // With NumLock on 0x10 the list is 0, 0x02, 0x10 and 0x12, so each keycode needs four grabs.
    // X11 matches modifiers exactly, which is why each mix needs its own.
    QList<std::uint16_t> combinations{0, XCB_MOD_MASK_LOCK};
    if (m_numLock != 0)
        combinations += {m_numLock, std::uint16_t(m_numLock | XCB_MOD_MASK_LOCK)};
    return combinations;
}

void XcbHotkeyFacility::ungrab(std::uint8_t keycode, std::uint16_t modifiers)
{
    for (const std::uint16_t lock : lockCombinations())
        xcb_ungrab_key(m_connection, keycode, m_root, modifiers | lock);
}

void XcbHotkeyFacility::unregisterAll()
{
    if (!m_connection || m_grabs.isEmpty())
        return;
    for (const Grab &grab : std::as_const(m_grabs))
        ungrab(grab.keycode, grab.modifiers);
    xcb_flush(m_connection);
    m_grabs.clear();
}

bool XcbHotkeyFacility::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result);
    // Runs for every native event of the application, so the cheap tests come first.
    if (!m_connection || m_grabs.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing
    // the type.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto *press = static_cast<const xcb_key_press_event_t *>(message);
    // The low eight bits are the modifiers; those above are mouse buttons and must not prevent a
    // match. Control with CapsLock and a NumLock of 0x10 arrives as 0x16 and is compared as 0x04.
    const std::uint16_t modifiers = press->state & 0xff & ~(XCB_MOD_MASK_LOCK | m_numLock);
    for (const Grab &grab : std::as_const(m_grabs)) {
        if (grab.keycode == press->detail && grab.modifiers == modifiers) {
            const std::function<void()> handler = grab.onKeyDown; // it may change the grabs
            if (handler)
                handler();
            // Returning true keeps the press from Qt. It returns right after the handler, since
            // the loop must not go on over a list the handler may have changed.
            return true;
        }
    }
    return false;
}

} // namespace lanmere
