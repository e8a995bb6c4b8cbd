#pragma once

#include <QHash>
#include <QObject>

#include <functional>

#include "core/services/desktop/global_hotkey_facility.h"
#include "platform/win32_hotkeys.h"

// Global hotkeys on Windows: RegisterHotKey through the host layer's message-only window,
// whose WM_HOTKEY Qt's event dispatcher delivers while it pumps the UI thread's messages.
// Built only by a Windows Qt toolchain.
class Win32HotkeyFacility final : public QObject, public lanmere::GlobalHotkeyFacility
{
public:
    explicit Win32HotkeyFacility(QObject *parent = nullptr);

    bool registerHotkey(const lanmere::Hotkey &hotkey, std::function<void()> onKeyDown) override;
    void unregisterAll() override;

private:
    void onHotkey(int id);

    lanmere::host::win32::Win32Hotkeys m_hotkeys;
    QHash<int, std::function<void()>> m_handlers;
    int m_nextId = 1;
};
