#pragma once

#include <QString>
#include <QUuid>

#include <functional>

namespace lanmere {

// A system-wide key combination: it fires while another application has the focus.
struct Hotkey
{
    QString name;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QUuid identifier;
};

// The desktop's global hotkeys. Handlers run on the event loop.
class GlobalHotkeyFacility
{
public:
    virtual ~GlobalHotkeyFacility() = default;

    // False when the system refuses the combination (another program holds it, or this
    // desktop has no global hotkeys).
    virtual bool registerHotkey(const Hotkey &hotkey, std::function<void()> onKeyDown) = 0;
    // Releases every hotkey this client holds.
    virtual void unregisterAll() = 0;
};

} // namespace lanmere
