#pragma once

#include <memory>

#include "core/platform/location_source.h"

class QGeoPositionInfoSource;

namespace lanmere {

// The position from Qt Positioning's default source. Where the system offers none, the
// service counts as off. The desktop asks no permission of its own, and there is no system
// settings page to open from here.
class QtLocationSource final : public LocationSource
{
public:
    static constexpr int kFixTimeoutMs = 30000;

    QtLocationSource();
    ~QtLocationSource() override;

    bool isServiceEnabled() override;
    Permission checkPermission() override { return Permission::granted; }
    QCoro::Task<Permission> requestPermission() override;
    QCoro::Task<Fix> currentPosition() override;
    void openLocationSettings() override {}
    void openAppSettings() override {}

private:
    QGeoPositionInfoSource *source();

    std::unique_ptr<QGeoPositionInfoSource> m_source;
    bool m_created = false;
};

} // namespace lanmere
