/*
 * Turns Qt Positioning's signals into a single awaited answer. The back end is looked up on first
 * need and shared by the service check and later fixes. A fix listens for both a position and an
 * error, asks for one update and waits for an outcome. Without a back end the request ends at once
 * with an error text in place of a position.
 */
#include "core/platform/qt_location_source.h"

#include <QGeoPositionInfoSource>
#include <QObject>

#include "core/services/api/one_shot.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {

QString errorText(QGeoPositionInfoSource::Error error)
{
    switch (error) {
    case QGeoPositionInfoSource::AccessError:
        return QStringLiteral("access denied");
    case QGeoPositionInfoSource::ClosedError:
        return QStringLiteral("location source closed");
    case QGeoPositionInfoSource::UpdateTimeoutError:
        return QStringLiteral("timed out");
    case QGeoPositionInfoSource::NoError:
    case QGeoPositionInfoSource::UnknownSourceError:
        break;
    }
    return QStringLiteral("unknown error");
}

} // namespace

// Defined here, where QGeoPositionInfoSource is a complete type, as the unique_ptr member needs to
// delete it.
QtLocationSource::QtLocationSource() = default;
QtLocationSource::~QtLocationSource() = default;

// Made on first use: looking for the back ends loads plug-ins.
QGeoPositionInfoSource *QtLocationSource::source()
{
    // The flag marks the lookup as done, not the pointer: a null result is kept too, so a system
    // without a back end is not searched again on each call.
    if (!m_created) {
        m_created = true;
        m_source.reset(QGeoPositionInfoSource::createDefaultSource(nullptr));
    }
    return m_source.get();
}

bool QtLocationSource::isServiceEnabled()
{
    QGeoPositionInfoSource *geo = source();
    return geo && geo->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
}

QCoro::Task<LocationSource::Permission> QtLocationSource::requestPermission()
{
    co_return Permission::granted;
}

QCoro::Task<LocationSource::Fix> QtLocationSource::currentPosition()
{
    QGeoPositionInfoSource *geo = source();
    if (!geo)
        co_return Fix{std::nullopt, QStringLiteral("no location source")};
    const auto fix = OneShot<Fix>::create();
    const QMetaObject::Connection updated =
        QObject::connect(geo, &QGeoPositionInfoSource::positionUpdated, geo, [fix](const QGeoPositionInfo &info) {
            const QGeoCoordinate point = info.coordinate();
            fix->complete(Fix{Position{point.latitude(), point.longitude()}, {}});
        });
    const QMetaObject::Connection failed = QObject::connect(
        geo, &QGeoPositionInfoSource::errorOccurred, geo,
        [fix](QGeoPositionInfoSource::Error error) { fix->complete(Fix{std::nullopt, errorText(error)}); });
    // Requested only after both handlers are connected, so an outcome signalled during the call
    // itself is not missed. If no position comes within kFixTimeoutMs (30000 ms, half a minute),
    // Qt reports UpdateTimeoutError, which the caller sees as "timed out".
    geo->requestUpdate(kFixTimeoutMs);
    Fix result = co_await *fix;
    // The source outlives this request. Handlers left connected would run again for every later
    // fix.
    QObject::disconnect(updated);
    QObject::disconnect(failed);
    co_return result;
}

const Provider<LocationSource> locationSourceProvider{
    "locationSource", [](ProviderContainer &) { return std::make_shared<QtLocationSource>(); }};

} // namespace lanmere
