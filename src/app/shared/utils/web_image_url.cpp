/*
 * Resolves media references to absolute URLs and passes on only web addresses, giving an empty
 * QUrl otherwise.
 */
#include "shared/utils/web_image_url.h"

#include "core/services/api/api_config.h"

namespace lanmere {

bool isWebUrl(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QUrl webImageUrl(const QString &mediaReference)
{
    const QString absolute = ApiConfig::getMediaUrl(mediaReference);
    if (absolute.isEmpty())
        return {};
    // Strict parsing makes a malformed address invalid, where the default mode would try to repair
    // it.
    const QUrl url(absolute, QUrl::StrictMode);
    return isWebUrl(url) ? url : QUrl();
}

} // namespace lanmere
