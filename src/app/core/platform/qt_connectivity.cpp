#include "qt_connectivity.h"

#include <QMetaMethod>
#include <QTimer>

#include <utility>

namespace lanmere {

namespace {

QNetworkInformation *loadNetworkInformation()
{
    // A back end that also tells the transport is preferred; reachability alone will do.
    using Feature = QNetworkInformation::Feature;
    if (!QNetworkInformation::loadBackendByFeatures(Feature::Reachability | Feature::TransportMedium))
        QNetworkInformation::loadBackendByFeatures(Feature::Reachability);
    return QNetworkInformation::instance();
}

} // namespace

QtConnectivity::QtConnectivity(QObject *parent) : QtConnectivity(&loadNetworkInformation, parent) {}

QtConnectivity::QtConnectivity(SourceLoader loader, QObject *parent) : Connectivity(parent), m_loader(std::move(loader))
{
}

Connectivity::Kind QtConnectivity::kind() const
{
    // Loading on a reading is no change a caller could observe: it is the first reading.
    const_cast<QtConnectivity *>(this)->load();
    return m_kind;
}

void QtConnectivity::connectNotify(const QMetaMethod &signal)
{
    // From the event loop: the socket service subscribes as the root view is made, and the
    // back end's libraries would hold up its first frame. No change can come before it loads.
    if (signal == QMetaMethod::fromSignal(&Connectivity::changed))
        QTimer::singleShot(0, this, &QtConnectivity::load);
}

void QtConnectivity::load()
{
    if (!m_loader)
        return;
    const SourceLoader loader = std::exchange(m_loader, nullptr);
    m_information = loader();
    if (!m_information)
        return;
    connect(m_information, &QNetworkInformation::reachabilityChanged, this, &QtConnectivity::update);
    connect(m_information, &QNetworkInformation::transportMediumChanged, this, &QtConnectivity::update);
    m_kind = kindFrom(m_information->reachability(), m_information->transportMedium());
}

Connectivity::Kind QtConnectivity::kindFrom(QNetworkInformation::Reachability reachability,
                                            QNetworkInformation::TransportMedium medium)
{
    using Medium = QNetworkInformation::TransportMedium;
    if (reachability == QNetworkInformation::Reachability::Disconnected)
        return Kind::None;
    switch (medium) {
    case Medium::WiFi:
        return Kind::Wifi;
    case Medium::Ethernet:
        return Kind::Ethernet;
    case Medium::Cellular:
        return Kind::Mobile;
    case Medium::Bluetooth:
        return Kind::Bluetooth;
    case Medium::Unknown:
        break;
    }
    return Kind::Other;
}

void QtConnectivity::update()
{
    const Kind kind = kindFrom(m_information->reachability(), m_information->transportMedium());
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT changed(kind);
}

} // namespace lanmere
