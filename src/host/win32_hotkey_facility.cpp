/*
 * Turns a Qt key and its modifiers into the Windows codes, registers them under a fresh id and
 * keeps the callback under the same id. When that id comes back through onHotkey, the stored
 * callback runs.
 */
#include "win32_hotkey_facility.h"

#include <windows.h>

#include <optional>

namespace {

// The virtual key of the keys the client's hotkeys use; none for the rest.
std::optional<unsigned> virtualKey(Qt::Key key)
{
    // Both ranges run without gaps, so the cast needs no table.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<unsigned>(key); // Qt's codes are the keys' ASCII, as Windows' are
    switch (key) {
    case Qt::Key_Comma:
        return VK_OEM_COMMA;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return std::nullopt;
    }
}

unsigned modifierFlags(Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (modifiers & Qt::ControlModifier)
        flags |= MOD_CONTROL;
    if (modifiers & Qt::ShiftModifier)
        flags |= MOD_SHIFT;
    if (modifiers & Qt::AltModifier)
        flags |= MOD_ALT;
    if (modifiers & Qt::MetaModifier)
        flags |= MOD_WIN;
    return flags;
}

} // namespace

Win32HotkeyFacility::Win32HotkeyFacility(QObject *parent)
    : QObject(parent), m_hotkeys([this](int id) { onHotkey(id); })
{
}

bool Win32HotkeyFacility::registerHotkey(const lanmere::Hotkey &hotkey, std::function<void()> onKeyDown)
{
    const std::optional<unsigned> key = virtualKey(hotkey.key);
    if (!key)
        return false;
    // The id is used up even if registering fails, and unregisterAll leaves the counter alone, so
    // a late call with an old id finds no handler instead of a newer hotkey's.
    const int id = m_nextId++;
    if (m_hotkeys.registerHotkey(id, modifierFlags(hotkey.modifiers), *key)
        != lanmere::host::win32::Win32Hotkeys::Result::registered)
        return false;
    // Stored after success, so a refused hotkey leaves no callback behind.
    m_handlers.insert(id, std::move(onKeyDown));
    return true;
}

void Win32HotkeyFacility::unregisterAll()
{
    m_hotkeys.unregisterAll();
    m_handlers.clear();
}

void Win32HotkeyFacility::onHotkey(int id)
{
    if (const auto handler = m_handlers.constFind(id); handler != m_handlers.constEnd())
        (*handler)();
}
