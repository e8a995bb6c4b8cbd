#pragma once

#include <QHash>
#include <QStringList>

#include "core/services/desktop/global_hotkey_facility.h"

namespace lanmere::testing {

// Global hotkeys that refuse the names in `refused`; the test presses the rest by name.
class FakeHotkeyFacility final : public GlobalHotkeyFacility
{
public:
    QStringList refused;
    QList<Hotkey> registered;
    int unregisterAllCalls = 0;

    bool registerHotkey(const Hotkey &hotkey, std::function<void()> onKeyDown) override
    {
        if (refused.contains(hotkey.name))
            return false;
        registered.append(hotkey);
        m_handlers.insert(hotkey.name, std::move(onKeyDown));
        return true;
    }
    void unregisterAll() override
    {
        ++unregisterAllCalls;
        registered.clear();
        m_handlers.clear();
    }

    // False when no such hotkey is held.
    bool press(const QString &name)
    {
        const auto handler = m_handlers.constFind(name);
        if (handler == m_handlers.constEnd())
            return false;
        (*handler)();
        return true;
    }

private:
    QHash<QString, std::function<void()>> m_handlers;
};

} // namespace lanmere::testing
