#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>
#include <QObject>

#include <cstdint>

#include "core/services/desktop/global_hotkey_facility.h"

struct xcb_connection_t;

namespace lanmere {

// Global hotkeys on X11: each combination is grabbed on the root window, also with every mix
// of NumLock and CapsLock (else it never fires while either is on), and its presses are
// caught before Qt sees them. A grab another client holds fails and is released again, so
// only whole hotkeys are held. Without an X11 connection (offscreen, Wayland) every
// registration fails: there are no global hotkeys there.
class XcbHotkeyFacility final : public QObject, public QAbstractNativeEventFilter, public GlobalHotkeyFacility
{
    Q_OBJECT
public:
    // Over the GUI application's X11 connection, when it has one.
    explicit XcbHotkeyFacility(QObject *parent = nullptr);
    // Over `connection` (which may be null); it must outlive the facility.
    explicit XcbHotkeyFacility(xcb_connection_t *connection, QObject *parent = nullptr);
    ~XcbHotkeyFacility() override;

    bool registerHotkey(const Hotkey &hotkey, std::function<void()> onKeyDown) override;
    void unregisterAll() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Grab
    {
        std::uint8_t keycode = 0;
        std::uint16_t modifiers = 0; // without the lock modifiers
        std::function<void()> onKeyDown;
    };

    QList<std::uint8_t> keycodesFor(Qt::Key key) const;
    std::uint16_t numLockMask() const;
    // No lock, CapsLock, and NumLock with and without CapsLock when the server has NumLock.
    QList<std::uint16_t> lockCombinations() const;
    void ungrab(std::uint8_t keycode, std::uint16_t modifiers);

    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint16_t m_numLock = 0;
    QList<Grab> m_grabs;
};

} // namespace lanmere
