#pragma once

#include <QPointer>
#include <QList>
#include <QString>

#include <memory>

#include "core/services/desktop/tray_facility.h"

namespace lanmere {

class Preferences;
class WindowService;

// The client's icon in the system tray: the unread count in its tooltip, a left click hides
// or shows the window, and its menu opens, shows or quits the client. Without a system tray
// it stays unset and every call is harmless.
class TrayService
{
public:
    static const QString kIconPath; // ":/app/assets/logo.ico"

    // The process's one instance, over the window service's instance; it has no tray until
    // the host attaches one.
    static TrayService &instance();

    // Both must outlive the service.
    TrayService(Preferences &preferences, WindowService &windowService);
    ~TrayService();
    TrayService(const TrayService &) = delete;
    TrayService &operator=(const TrayService &) = delete;

    // The tray the service works on, set by the host before `initialize`. Without one (or once
    // it is gone) the service shows nothing.
    void attachTray(TrayFacility *tray);

    // Sets up the icon, tooltip and menu; does nothing once that has succeeded. Never fails.
    void initialize();
    bool isInitialized() const { return m_isInitialized; }

    // The tooltip: the display name, then " (<count> 条未读)" when the count is above 0.
    // Works whether or not `initialize` has run.
    void updateUnreadCount(int count);

    QString displayName() const { return m_displayName; }
    QList<TrayMenuEntry> menuEntries() const;

private:
    void onMenuItemClicked(int index);
    void toggleWindow();
    void onOpenClicked();
    void onExitClicked();

    Preferences &m_preferences;
    WindowService &m_windowService;
    QPointer<TrayFacility> m_tray;
    // The context of the service's connections to the tray: gone with it, they are gone.
    std::unique_ptr<QObject> m_listener;
    bool m_isInitialized = false;
    QString m_displayName = QStringLiteral("Lanmere");
};

} // namespace lanmere
