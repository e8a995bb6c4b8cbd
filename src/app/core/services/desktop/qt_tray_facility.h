#pragma once

#include <memory>

#include "core/services/desktop/tray_facility.h"

class QMenu;
class QSystemTrayIcon;

namespace lanmere {

// The tray through QSystemTrayIcon, which needs a QApplication. Available only where the
// desktop has a system tray (never offscreen or on a bare X server); the icon's own
// visibility is no guide, as it claims to be shown even there.
class QtTrayFacility final : public TrayFacility
{
    Q_OBJECT
public:
    explicit QtTrayFacility(QObject *parent = nullptr);
    ~QtTrayFacility() override;

    bool isAvailable() const override;
    bool setIcon(const QString &resourcePath) override;
    void setToolTip(const QString &text) override;
    void setContextMenu(const QList<TrayMenuEntry> &entries) override;
    void popUpContextMenu() override;
    void show() override;

private:
    // Made on first use, and only where there is a tray.
    QSystemTrayIcon *icon();

    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::unique_ptr<QMenu> m_menu;
};

} // namespace lanmere
