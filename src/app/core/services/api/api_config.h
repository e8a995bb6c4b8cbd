#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace lanmere {

// Something that follows the current server: every REST client.
class BaseUrlUpdatable
{
public:
    virtual ~BaseUrlUpdatable() = default;
    virtual void updateBaseUrl(const QString &serverUrl) = 0;
};

// The process-wide current server, and everything derived from it: the REST base, the
// realtime socket address and absolute media URLs. Server discovery switches nodes through
// updateServer() and answers failover requests through the installed handler.
class ApiConfig
{
public:
    // Asked with the node that failed; gives the URL of the node it applied, or nothing.
    using FailoverHandler = std::function<QCoro::Task<std::optional<QString>>(QString failedUrl)>;

    // Scheme, host and optional port, without a trailing "/". Starts as the built-in default
    // server, or LANMERE_SERVER_URL from the environment when set (for development).
    static QString serverUrl();
    // serverUrl() + "/api/v1".
    static QString apiBaseUrl();

    static void registerClient(BaseUrlUpdatable *client);
    static void unregisterClient(BaseUrlUpdatable *client);
    // Drops one trailing "/"; a change re-bases every registered client, in creation order.
    static void updateServer(const QString &url);

    // The realtime socket address: ws(s)://host[:port]/api/v1/ws.
    static QString wsUrl();
    // A stored media reference as an absolute URL; empty for none.
    static QString getMediaUrl(const std::optional<QString> &value);

    static void setFailoverHandler(FailoverHandler handler);
    static QCoro::Task<std::optional<QString>> failoverFromCurrentNode(QString failedUrl);

    // Back to the start-up state: default server, no clients, no handler.
    static void resetForTesting();
};

} // namespace lanmere
