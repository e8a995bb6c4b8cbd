/*
 * Builds the preview-picture and web-map addresses of a shared location from the two configured
 * services. Both builders format the coordinates first and then pass through one shared check, so
 * an unusable setting or coordinate ends as an empty QUrl.
 */
#include "features/chat/utils/location_map.h"

#include <cmath>

#include "lanmere_build_config.h"

namespace lanmere {

namespace {

// The address `base` + `query`, when base is an https address with a host and the pair
// could be written.
QUrl httpsAddress(const QString &base, const QString &pair, const QString &query)
{
    const QUrl service(base, QUrl::StrictMode);
    // An empty pair is how coordinatePair reports a coordinate that is not finite.
    if (pair.isEmpty() || !service.isValid() || service.scheme() != QLatin1String("https") || service.host().isEmpty())
        return {};
    // The query is appended as text and starts with "?", so `base` must not carry a query of its
    // own.
    return QUrl(base + query, QUrl::StrictMode);
}

} // namespace

LocationMap LocationMap::deployed()
{
    return {QString::fromUtf8(build::staticMapUrl), QString::fromUtf8(build::webMapUrl)};
}

QString LocationMap::coordinatePair(double latitude, double longitude, const QString &separator)
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return {};
    // QString::number keeps "." as the decimal point in any locale: 39.9 and 116.4 give
    // "39.900000,116.400000".
    return QString::number(latitude, 'f', 6) + separator + QString::number(longitude, 'f', 6);
}

QUrl LocationMap::staticMapUrl(double latitude, double longitude) const
{
    const QString pair = coordinatePair(latitude, longitude);
    return httpsAddress(staticMapEndpoint, pair,
                        QStringLiteral("?center=") + pair + QStringLiteral("&zoom=15&size=800x360&maptype=mapnik&markers=")
                            + pair + QStringLiteral(",red-pushpin"));
}

QUrl LocationMap::webMapUrl(double latitude, double longitude) const
{
    const QString pair = coordinatePair(latitude, longitude);
    return httpsAddress(webMapAddress, pair, QStringLiteral("?q=") + pair);
}

const Provider<LocationMap> locationMapProvider{
    "locationMap", [](ProviderContainer &) { return std::make_shared<LocationMap>(LocationMap::deployed()); }};

} // namespace lanmere
