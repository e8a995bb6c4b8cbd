/*
 * Stands in for the system tray and the main window, so that tests need no desktop. Calls succeed
 * at once, and what a test may check is kept in public members: the tooltips in order, and how
 * often the window was shown and focused.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

#include "core/services/desktop/tray_facility.h"
#include "core/services/desktop/tray_service.h"
#include "core/services/desktop/window_facility.h"
#include "core/services/desktop/window_service.h"
#include "core/services/desktop_notification_service/desktop_notification_service.h"
#include "support/recording_toast_facility.h"

namespace lanmere::testing {

// A system tray that keeps every tooltip it is given.
class RecordingTrayFacility final : public TrayFacility
{
public:
    bool isAvailable() const override { return true; }
    bool setIcon(const QString &) override { return true; }
    void setToolTip(const QString &text) override { toolTips.append(text); }
    void setContextMenu(const QList<TrayMenuEntry> &) override {}
    void popUpContextMenu() override {}
    void show() override {}

    QStringList toolTips;
};

// A window that records being shown and focused.
class RecordingWindowFacility final : public WindowFacility
{
public:
    // Finishes without suspending, so a caller that awaits it goes straight on.
    QCoro::Task<> waitUntilReadyToShow(WindowOptions) override { co_return; }
    QSize size() const override { return {1200, 800}; }
    QPoint position() const override { return {}; }
    bool isMaximized() const override { return false; }
    // True from the first show() on: hide() leaves the count alone, so it does not make the window
    // invisible here.
    bool isVisible() const override { return shows > 0; }
    void setPosition(QPoint) override {}
    void center() override {}
    void maximize() override {}
    void show() override { ++shows; }
    void hide() override {}
    void focus() override { ++focuses; }
    void close() override {}
    // One screen, large enough for the 1200 by 800 window at its origin.
    std::optional<QList<QRect>> availableScreenAreas() const override { return QList<QRect>{{0, 0, 1920, 1080}}; }

    int shows = 0;
    int focuses = 0;
};

} // namespace lanmere::testing
