/*
 * Delivers system-wide hotkeys to a callback. The constructor makes a message-only window and
 * stores the address of m_onHotkey in its user data; hotkeyWindowProc reads it back on WM_HOTKEY
 * and passes on the id. The destructor drops the registrations first, because they are tied to the
 * window it then destroys.
 */
#include "win32_hotkeys.h"

#include <windows.h>

namespace lanmere::host::win32 {

namespace {

const wchar_t kWindowClass[] = L"LanmereHotkeys";

LRESULT CALLBACK hotkeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HOTKEY) {
        // The user data is zero until the constructor has stored the callback, so an earlier
        // message is swallowed without a call.
        if (auto *onHotkey = reinterpret_cast<std::function<void(int)> *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            (*onHotkey)(static_cast<int>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerWindowClass()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &hotkeyWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    // A second registration fails harmlessly: the class is the process's, made once.
    RegisterClassExW(&windowClass);
}

} // namespace

Win32Hotkeys::Win32Hotkeys(std::function<void(int id)> onHotkey) : m_onHotkey(std::move(onHotkey))
{
    registerWindowClass();
    HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    // The window now points into this object, so the object must stay at its address as long as
    // the window lives.
    if (window)
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_onHotkey));
    m_window = window;
}

Win32Hotkeys::~Win32Hotkeys()
{
    unregisterAll();
    if (m_window)
        DestroyWindow(static_cast<HWND>(m_window));
}

Win32Hotkeys::Result Win32Hotkeys::registerHotkey(int id, unsigned modifiers, unsigned virtualKey)
{
    if (!m_window)
        return Result::failed;
    if (!RegisterHotKey(static_cast<HWND>(m_window), id, modifiers | MOD_NOREPEAT, virtualKey))
        return GetLastError() == ERROR_HOTKEY_ALREADY_REGISTERED ? Result::taken : Result::failed;
    // Only ids that Windows accepted are kept, so unregisterAll never asks for one that failed.
    m_ids.push_back(id);
    return Result::registered;
}

void Win32Hotkeys::unregisterAll()
{
    for (const int id : m_ids)
        UnregisterHotKey(static_cast<HWND>(m_window), id);
    m_ids.clear();
}

} // namespace lanmere::host::win32
