#pragma once

#include <QPointer>
#include <QStringList>

#include <functional>

namespace lanmere {

class GlobalHotkeyFacility;

// Six system-wide Ctrl shortcuts, each forwarded to a slot the home shell fills while it is
// mounted. A shortcut the system refuses is skipped and named; the others work.
class HotkeyService
{
public:
    using Slot = std::function<void()>;

    // The process's one instance; it has no hotkeys until the host attaches a facility.
    static HotkeyService &instance();

    HotkeyService() = default;
    HotkeyService(const HotkeyService &) = delete;
    HotkeyService &operator=(const HotkeyService &) = delete;

    // The facility must outlive the service, or be detached with nullptr first.
    void attachFacility(GlobalHotkeyFacility *facility);

    // Registers the six shortcuts, in order; does nothing on a second call. Never fails.
    void initialize();
    bool isInitialized() const { return m_isInitialized; }
    // The names ("new_chat", …) the system refused.
    QStringList unavailableHotkeys() const { return m_unavailable; }

    Slot onNewChat;
    Slot onSearch;
    Slot onSettings;
    Slot onNextChat;
    Slot onPrevChat;
    Slot onCloseChat;

private:
    void registerHotkey(const QString &name, Qt::Key key, Slot HotkeyService::*slot);

    GlobalHotkeyFacility *m_facility = nullptr;
    bool m_isInitialized = false;
    QStringList m_unavailable;
};

} // namespace lanmere
