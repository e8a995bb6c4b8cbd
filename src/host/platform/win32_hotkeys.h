#pragma once

#include <functional>
#include <vector>

namespace lanmere::host::win32 {

// System-wide hotkeys through RegisterHotKey, owned by a message-only window on the thread
// that makes this object; WM_HOTKEY reaches `onHotkey` with the hotkey's id while that
// thread pumps its messages (Qt's event dispatcher does). No Qt here.
class Win32Hotkeys
{
public:
    enum class Result {
        registered,
        // Another program (or another instance of this one) holds the combination.
        taken,
        failed,
    };

    explicit Win32Hotkeys(std::function<void(int id)> onHotkey);
    ~Win32Hotkeys();
    Win32Hotkeys(const Win32Hotkeys &) = delete;
    Win32Hotkeys &operator=(const Win32Hotkeys &) = delete;

    // `modifiers` are MOD_ALT, MOD_CONTROL, MOD_SHIFT and MOD_WIN; a held key does not repeat.
    Result registerHotkey(int id, unsigned modifiers, unsigned virtualKey);
    void unregisterAll();

private:
    std::function<void(int id)> m_onHotkey;
    void *m_window = nullptr;
    std::vector<int> m_ids;
};

} // namespace lanmere::host::win32
