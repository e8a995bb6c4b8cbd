#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

#include "core/state/provider.h"

namespace lanmere {

// The device's position for a location message, with the system's location switch and the
// application's permission in front of it.
class LocationSource
{
public:
    enum class Permission {
        granted,
        denied,
        deniedForever,
    };

    struct Position
    {
        double latitude = 0;
        double longitude = 0;
    };

    // A position, or why there is none.
    struct Fix
    {
        std::optional<Position> position;
        QString error;
    };

    virtual ~LocationSource() = default;

    // Whether the system's location service is on.
    virtual bool isServiceEnabled() = 0;
    virtual Permission checkPermission() = 0;
    virtual QCoro::Task<Permission> requestPermission() = 0;
    virtual QCoro::Task<Fix> currentPosition() = 0;
    // The system's location settings and the application's own settings page.
    virtual void openLocationSettings() = 0;
    virtual void openAppSettings() = 0;
};

extern const Provider<LocationSource> locationSourceProvider;

} // namespace lanmere
