#pragma once

#include <QString>
#include <QUrl>

#include "core/state/provider.h"

namespace lanmere {

// The two public map services a shared location is shown with: a static-map service that
// draws the preview picture and a web map that opens the point. Both are deployment settings;
// only https addresses with a host are used, so a setting of another kind previews and opens
// nothing.
struct LocationMap
{
    // Scheme, host and path of a service taking center, zoom, size, maptype and markers.
    QString staticMapEndpoint;
    // A web map that shows the point given by q as "latitude,longitude".
    QString webMapAddress;

    // The services this build was configured with.
    static LocationMap deployed();

    // The latitude and the longitude with exactly six decimals each, joined by `separator`,
    // whatever the locale; empty when either is not a finite number.
    static QString coordinatePair(double latitude, double longitude, const QString &separator = QStringLiteral(","));

    // The preview picture: the point at zoom 15 on an 800x360 mapnik map, with a red pushpin.
    // Empty when the endpoint is not an https address with a host or a coordinate is not finite.
    QUrl staticMapUrl(double latitude, double longitude) const;
    // The point in the web map; empty on the same terms.
    QUrl webMapUrl(double latitude, double longitude) const;
};

// The deployed services; a test gives its own.
extern const Provider<LocationMap> locationMapProvider;

} // namespace lanmere
