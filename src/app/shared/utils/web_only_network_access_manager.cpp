#include "shared/utils/web_only_network_access_manager.h"

#include "shared/utils/web_image_url.h"

namespace lanmere {

WebOnlyNetworkAccessManager::WebOnlyNetworkAccessManager(QObject *parent) : QNetworkAccessManager(parent) {}

QNetworkReply *WebOnlyNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest &request,
                                                          QIODevice *outgoingData)
{
    if (!isWebUrl(request.url())) {
        // An empty URL makes Qt answer with its own protocol error, so callers see a failure.
        QNetworkRequest refused(request);
        refused.setUrl(QUrl());
        return QNetworkAccessManager::createRequest(operation, refused, nullptr);
    }
    return QNetworkAccessManager::createRequest(operation, request, outgoingData);
}

} // namespace lanmere
