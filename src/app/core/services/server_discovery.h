#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/utils/scheduler.h"

namespace lanmere {

class Preferences;

// Where discovery finds its node list and what it falls back to.
struct ServerDiscoverySettings
{
    QStringList nodeListUrls; // each serves the encrypted node list
    QString defaultServer;    // the fallback list, alone
    QByteArray nodeListKey;   // AES-256 key, 32 bytes
    QByteArray nodeListIv;    // 16 bytes

    // The build's settings: the node list on its object-storage host, the default server
    // (or LANMERE_SERVER_URL from the environment, as ApiConfig starts with).
    static ServerDiscoverySettings fromBuild();
};

// Chooses the API server node the client talks to. It downloads the encrypted node list,
// probes the nodes at once and applies the first that answers through
// ApiConfig::updateServer; the choice is cached for six hours in the preferences
// ("svc_disc_node", "svc_disc_time"). Creating it installs ApiConfig's failover handler,
// through which the REST client and the socket ask for a forced refresh.
//
// Discovery is not single flight: every refresh runs its own discovery and each applies its
// winner when it ends.
class ServerDiscovery
{
public:
    // The process's one instance, with the build's settings and the platform's preferences.
    static ServerDiscovery &instance();

    ServerDiscovery(ServerDiscoverySettings settings, Preferences &preferences,
                    Scheduler &scheduler = Scheduler::global());
    // Cancels a pending background refresh; discoveries under way no longer apply a node.
    ~ServerDiscovery();
    ServerDiscovery(const ServerDiscovery &) = delete;
    ServerDiscovery &operator=(const ServerDiscovery &) = delete;

    // At start-up: a fresh cached node is applied at once (a full discovery follows 5 s
    // later in the background); otherwise a discovery runs. The node applied, or nothing
    // when none answered (noReachableNodeMessage()).
    QCoro::Task<std::optional<QString>> initialize();
    // Drops the cache and discovers, probing `failedNode` last. Nothing when none answered;
    // the current server then stays.
    QCoro::Task<std::optional<QString>> forceRefresh(QString failedNode);

    std::optional<QString> currentNode() const;

    static QString noReachableNodeMessage();

    struct State;

private:
    std::shared_ptr<State> d;
};

} // namespace lanmere
