#pragma once

#include <QQmlNetworkAccessManagerFactory>

namespace lanmere {

class NetworkImageCache;

// What a QML engine of the client loads remote content with: web-only managers over the one
// image disk cache (NetworkImageCache). The engine calls create() on its loader threads.
class AppNetworkAccessFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    // Made on the thread that sets the engine up, before any loader thread asks for a manager.
    AppNetworkAccessFactory();

    QNetworkAccessManager *create(QObject *parent) override;

private:
    NetworkImageCache &m_cache;
};

} // namespace lanmere
