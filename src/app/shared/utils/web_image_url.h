#pragma once

#include <QString>
#include <QUrl>

namespace lanmere {

// The URL a view loads for a media reference from the server (made absolute with
// ApiConfig::getMediaUrl): only http(s) with a host, anything else gives an empty URL, so a
// reference can never make a view read a local file or another scheme.
QUrl webImageUrl(const QString &mediaReference);

// Whether a URL is http(s) with a host.
bool isWebUrl(const QUrl &url);

} // namespace lanmere
