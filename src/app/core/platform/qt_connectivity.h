#pragma once

#include <QNetworkInformation>

#include <functional>

#include "core/platform/connectivity.h"

namespace lanmere {

// Connectivity from QNetworkInformation. Without a usable back end the client counts as
// online for good.
class QtConnectivity final : public Connectivity
{
    Q_OBJECT
public:
    // Gives the source of readings; null when none is available.
    using SourceLoader = std::function<QNetworkInformation *()>;

    // Over the platform's back end.
    explicit QtConnectivity(QObject *parent = nullptr);
    // The source is loaded on first use, not before: at once for a reading, from the event
    // loop after a subscription to `changed`. Loading the platform's back end takes
    // milliseconds that start-up does not wait for.
    QtConnectivity(SourceLoader loader, QObject *parent);

    Kind kind() const override;

    static Kind kindFrom(QNetworkInformation::Reachability reachability,
                         QNetworkInformation::TransportMedium medium);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void load();
    void update();

    SourceLoader m_loader;
    QNetworkInformation *m_information = nullptr;
    Kind m_kind = Kind::Other;
};

} // namespace lanmere
