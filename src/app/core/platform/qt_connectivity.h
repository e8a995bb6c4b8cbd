#pragma once

#include <QNetworkInformation>

#include "core/platform/connectivity.h"

namespace lanmere {

// Connectivity from QNetworkInformation. Without a usable back end the client counts as
// online for good.
class QtConnectivity final : public Connectivity
{
    Q_OBJECT
public:
    // Loads the platform's back end on first use.
    explicit QtConnectivity(QObject *parent = nullptr);
    // Over a given source; null means none is available.
    QtConnectivity(QNetworkInformation *information, QObject *parent);

    Kind kind() const override { return m_kind; }

    static Kind kindFrom(QNetworkInformation::Reachability reachability,
                         QNetworkInformation::TransportMedium medium);

private:
    void update();

    QNetworkInformation *m_information;
    Kind m_kind = Kind::Other;
};

} // namespace lanmere
