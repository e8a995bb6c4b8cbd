/*
 * Turns system-wide Ctrl shortcuts into calls on slots that other code fills. A facility must be
 * attached before initialize(), which registers the six shortcuts and gathers the refused names in
 * m_unavailable. Each handler looks its slot up at the press, so an empty slot makes the shortcut
 * do nothing.
 */
#include "core/services/desktop/hotkey_service.h"

#include "core/services/desktop/global_hotkey_facility.h"

namespace lanmere {

HotkeyService &HotkeyService::instance()
{
    static HotkeyService service;
    return service;
}

void HotkeyService::attachFacility(GlobalHotkeyFacility *facility)
{
    m_facility = facility;
}

void HotkeyService::initialize()
{
    // Returning without setting the flag lets a later call succeed once a facility is attached.
    if (m_isInitialized || !m_facility)
        return;
    m_facility->unregisterAll();
    m_unavailable.clear();
    registerHotkey(QStringLiteral("new_chat"), Qt::Key_N, &HotkeyService::onNewChat);
    registerHotkey(QStringLiteral("search"), Qt::Key_K, &HotkeyService::onSearch);
    registerHotkey(QStringLiteral("settings"), Qt::Key_Comma, &HotkeyService::onSettings);
    registerHotkey(QStringLiteral("next_chat"), Qt::Key_Down, &HotkeyService::onNextChat);
    registerHotkey(QStringLiteral("prev_chat"), Qt::Key_Up, &HotkeyService::onPrevChat);
    registerHotkey(QStringLiteral("close_chat"), Qt::Key_W, &HotkeyService::onCloseChat);
    if (!m_unavailable.isEmpty())
        qInfo("Hotkeys: %s not available (held by another program, or no global hotkeys here)",
              qPrintable(m_unavailable.join(QStringLiteral(", "))));
    // Set even when some shortcuts were refused, so those are not tried again.
    m_isInitialized = true;
}

void HotkeyService::registerHotkey(const QString &name, Qt::Key key, Slot HotkeyService::*slot)
{
    const Hotkey hotkey{name, key, Qt::ControlModifier, QUuid::createUuid()};
    // The slot is read at the press: the home shell fills and clears it after registration.
    auto handler = [this, slot] {
        const Slot target = this->*slot; // a copy: the slot may change while it runs
        if (target)
            target();
    };
    if (!m_facility->registerHotkey(hotkey, std::move(handler)))
        m_unavailable.append(name);
}

} // namespace lanmere
