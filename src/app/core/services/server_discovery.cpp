/*
 * Runs discovery as free coroutines over a shared State; ServerDiscovery starts them and marks the
 * State as disposed when it goes. In discover, a run passes from fetchNodeList through
 * probeFastest to applyNode and saveCache. initialize enters that path directly when the cache
 * gives nothing, while forceRefresh, the failover handler and the background timer go through
 * refresh, which clears the cache first. Runs may overlap, so the last one to end with a winner
 * sets the current node.
 */
#include "server_discovery.h"

#include <QLoggingCategory>
#include <QUrl>

#include <chrono>
#include <limits>
#include <utility>
#include <vector>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/services/api/api_config.h"
#include "core/services/api/api_transfer.h"
#include "core/services/api/one_shot.h"
#include "core/services/server_node_list.h"
#include "core/services/server_node_probe.h"
#include "lanmere_build_config.h"

namespace lanmere {

Q_LOGGING_CATEGORY(lcDiscovery, "lanmere.discovery")

using namespace std::chrono_literals;

namespace {

constexpr std::int64_t kCacheLifetimeUs = 21'600'000'000; // six hours
constexpr auto kBackgroundRefreshDelay = 5s;
// Longer than the limit for object storage, so that source can reach its own verdict before the
// whole fetch gives up.
constexpr auto kNodeListLimit = 7s;
constexpr auto kObjectStorageLimit = 5s;
constexpr auto kDownloadLimit = 5s; // connect and receive of one download

const QString kCacheNodeKey = QStringLiteral("svc_disc_node");
const QString kCacheTimeKey = QStringLiteral("svc_disc_time");

using NodeList = std::optional<QStringList>;

} // namespace

// Each run holds this by shared_ptr, so it can outlive its ServerDiscovery; `disposed` tells such
// a run to apply nothing. The preferences and the scheduler are only referenced and must outlive
// the runs.
struct ServerDiscovery::State
{
    State(ServerDiscoverySettings settings, Preferences &preferences, Scheduler &scheduler)
        : settings(std::move(settings)), preferences(preferences), scheduler(scheduler), backgroundRefresh(scheduler)
    {
    }

    ServerDiscoverySettings settings;
    Preferences &preferences;
    Scheduler &scheduler;
    std::optional<QString> currentNode;
    SingleTimer backgroundRefresh;
    bool disposed = false;
};

namespace {

using StatePtr = std::shared_ptr<ServerDiscovery::State>;

// The first source to give a non-empty list decides; nothing when all gave none or none
// decided within `limit`.
QCoro::Task<NodeList> firstNonEmpty(std::vector<QCoro::Task<NodeList>> sources, Scheduler::Duration limit,
                                    Scheduler &scheduler)
{
    // Shared by the source runners, so it lasts until the slowest source ends, even when the
    // answer was given long before.
    struct Decision
    {
        std::shared_ptr<OneShot<NodeList>> list = OneShot<NodeList>::create();
        std::size_t pending = 0;
    };
    if (sources.empty())
        co_return std::nullopt;
    auto decision = std::make_shared<Decision>();
    // Set to the full count before any runner starts, since a source that is already finished is
    // counted off inside the loop. With two sources, an empty first one brings it to 1, not to 0,
    // and the second still decides.
    decision->pending = sources.size();
    const auto decided = decision->list;
    const Scheduler::TimerId timer = scheduler.schedule(limit, [decided] { decided->complete(std::nullopt); });
    for (QCoro::Task<NodeList> &source : sources) {
        // The lambda captures nothing on purpose: it is gone at the end of the statement, while
        // its parameters live on in the coroutine's frame. The returned task is dropped, and the
        // coroutine runs on without it.
        [](QCoro::Task<NodeList> running, std::shared_ptr<Decision> into) -> QCoro::Task<> {
            NodeList list = co_await running;
            if (list && !list->isEmpty())
                into->list->complete(std::move(list));
            else if (--into->pending == 0)
                into->list->complete(std::nullopt);
        }(std::move(source), decision);
    }
    NodeList result = co_await *decided;
    scheduler.cancel(timer);
    co_return result;
}

// A second source slot the decision rule allows for; it has nothing to offer.
QCoro::Task<NodeList> fetchFromDns()
{
    co_return std::nullopt;
}

// Every failure ends as "nothing" and not as an error, so one bad download leaves the decision to
// the others.
QCoro::Task<NodeList> fetchOssUrl(StatePtr d, QString url)
{
    ApiTransport transport(d->scheduler);
    ApiTransferRequest request;
    request.method = "GET";
    request.url = QUrl(url);
    request.timeouts = ApiTimeouts{kDownloadLimit, std::nullopt, kDownloadLimit};
    const ApiTransferResult result = co_await transport.send(std::move(request));
    if (result.status != 200 || result.body.isEmpty()) {
        qCInfo(lcDiscovery) << "node list not available, status" << result.status;
        co_return std::nullopt;
    }
    NodeList nodes = server_nodes::decrypt(result.body, d->settings.nodeListKey, d->settings.nodeListIv);
    if (!nodes)
        qCWarning(lcDiscovery) << "node list could not be read";
    co_return nodes;
}

QCoro::Task<NodeList> fetchFromOss(StatePtr d)
{
    // QCoro tasks start when they are created, so the downloads run side by side and the vector
    // only collects them.
    std::vector<QCoro::Task<NodeList>> downloads;
    for (const QString &url : d->settings.nodeListUrls)
        downloads.push_back(fetchOssUrl(d, url));
    NodeList nodes = co_await firstNonEmpty(std::move(downloads), kObjectStorageLimit, d->scheduler);
    co_return nodes;
}

QCoro::Task<QStringList> fetchNodeList(StatePtr d)
{
    std::vector<QCoro::Task<NodeList>> sources;
    sources.push_back(fetchFromDns());
    sources.push_back(fetchFromOss(d));
    const NodeList nodes = co_await firstNonEmpty(std::move(sources), kNodeListLimit, d->scheduler);
    // The default server is only a candidate here: it is still probed and has to answer before it
    // is applied.
    co_return nodes ? *nodes : QStringList{d->settings.defaultServer};
}

QCoro::Task<std::optional<QString>> probeFastest(StatePtr d, QStringList list, std::optional<QString> failedNode)
{
    QStringList nodes;
    for (const QString &node : server_nodes::normalizeNodes(list)) {
        if (server_nodes::isAcceptableNode(node, d->settings.defaultServer))
            nodes.append(node);
        else
            qCWarning(lcDiscovery) << "skipped a node that is not https:" << node;
    }
    // Compared by normalized key, because the failed address may be spelled differently from the
    // list's entry, such as with a path or capital letters in the host.
    const std::optional<QString> failedKey = server_nodes::normalizeNode(failedNode);
    // With a single node there is nothing to prefer over the failed one, so it is probed directly
    // below.
    if (failedKey && nodes.size() > 1) {
        QStringList others;
        QStringList failed;
        for (const QString &node : nodes)
            (server_nodes::normalizeNode(node) == failedKey ? failed : others).append(node);
        const std::optional<QString> winner = co_await server_nodes::probeFastestGroup(others, d->scheduler);
        if (winner)
            co_return winner;
        // Reached only when no other node answered. The failed node may be back by now; if it is
        // not in the list, this group is empty.
        const std::optional<QString> lastResort = co_await server_nodes::probeFastestGroup(failed, d->scheduler);
        co_return lastResort;
    }
    const std::optional<QString> winner = co_await server_nodes::probeFastestGroup(nodes, d->scheduler);
    co_return winner;
}

void applyNode(const StatePtr &d, const QString &node)
{
    qCInfo(lcDiscovery) << "using server node" << node;
    d->currentNode = node;
    ApiConfig::updateServer(node);
}

std::optional<QString> loadCache(const StatePtr &d)
{
    const std::optional<QString> node = d->preferences.getString(kCacheNodeKey);
    const std::optional<qint64> savedMs = d->preferences.getInt(kCacheTimeKey);
    if (!node || !savedMs)
        return std::nullopt;
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000;
    const qint64 nowUs = d->scheduler.now().time_since_epoch().count();
    // A saved time in the future counts as fresh.
    const bool fresh = *savedMs > kLimit || (*savedMs > -kLimit && *savedMs * 1000 > nowUs - kCacheLifetimeUs);
    // The cached node is checked again because the default server may differ from the one in use
    // when it was saved, and that decides whether plain http is accepted.
    if (!fresh || !server_nodes::isAcceptableNode(*node, d->settings.defaultServer))
        return std::nullopt;
    return node;
}

void saveCache(const StatePtr &d, const QString &node)
{
    d->preferences.setString(kCacheNodeKey, node);
    d->preferences.setInt(kCacheTimeKey, d->scheduler.nowMs());
}

void clearCache(const StatePtr &d)
{
    d->preferences.remove(kCacheNodeKey);
    d->preferences.remove(kCacheTimeKey);
}

QCoro::Task<std::optional<QString>> discover(StatePtr d, std::optional<QString> failedNode)
{
    const QStringList list = co_await fetchNodeList(d);
    const std::optional<QString> winner = co_await probeFastest(d, list, failedNode);
    if (!winner) {
        qCWarning(lcDiscovery) << ServerDiscovery::noReachableNodeMessage();
        co_return std::nullopt;
    }
    // The owner may have gone during the waits above; its late winner must reach neither ApiConfig
    // nor the cache.
    if (d->disposed)
        co_return std::nullopt;
    applyNode(d, *winner);
    saveCache(d, *winner);
    co_return winner;
}

// The cache is cleared before the search, so if no node answers, the next start finds none and
// runs a full discovery.
QCoro::Task<std::optional<QString>> refresh(StatePtr d, std::optional<QString> failedNode)
{
    clearCache(d);
    const std::optional<QString> node = co_await discover(d, std::move(failedNode));
    co_return node;
}

QCoro::Task<std::optional<QString>> failover(std::weak_ptr<ServerDiscovery::State> weak, QString failedNode)
{
    // Locking turns the weak reference into a strong one for the whole run, so the State stays
    // until the refresh ends.
    const StatePtr d = weak.lock();
    if (!d || d->disposed)
        co_return std::nullopt;
    const std::optional<QString> node = co_await refresh(d, std::move(failedNode));
    co_return node;
}

} // namespace

ServerDiscoverySettings ServerDiscoverySettings::fromBuild()
{
    ServerDiscoverySettings settings;
    settings.nodeListUrls = {QStringLiteral("https://%1/orrin/nodes.enc").arg(QString::fromUtf8(build::nodeListHost))};
    // A variable that is unset or holds only spaces counts as not given, and the build's default
    // is used.
    QString server = qEnvironmentVariable("LANMERE_SERVER_URL").trimmed();
    if (server.isEmpty())
        server = QString::fromUtf8(build::defaultServerUrl);
    if (server.endsWith(u'/'))
        server.chop(1);
    settings.defaultServer = server;
    settings.nodeListKey = QByteArray(build::nodeListKey);
    settings.nodeListIv = QByteArray(build::nodeListIv);
    return settings;
}

ServerDiscovery &ServerDiscovery::instance()
{
    // Lives as long as the process, past every other static that might still ask for it.
    static ServerDiscovery *const discovery = new ServerDiscovery(ServerDiscoverySettings::fromBuild(),
                                                                  Platform::preferences());
    return *discovery;
}

ServerDiscovery::ServerDiscovery(ServerDiscoverySettings settings, Preferences &preferences, Scheduler &scheduler)
    : d(std::make_shared<State>(std::move(settings), preferences, scheduler))
{
    // Holds the State weakly: the handler stays with ApiConfig after this object is gone, and then
    // answers with nothing.
    ApiConfig::setFailoverHandler([weak = std::weak_ptr<State>(d)](QString failedUrl) {
        return failover(weak, std::move(failedUrl));
    });
}

ServerDiscovery::~ServerDiscovery()
{
    // Cancelling the timer stops only a refresh that has not begun; the flag is what reaches runs
    // already waiting on the network.
    d->disposed = true;
    d->backgroundRefresh.cancel();
}

QCoro::Task<std::optional<QString>> ServerDiscovery::initialize()
{
    // A copy in the coroutine's frame, so that nothing after a wait needs `this`.
    const StatePtr state = d;
    const std::optional<QString> cached = loadCache(state);
    if (!cached) {
        const std::optional<QString> node = co_await discover(state, std::nullopt);
        co_return node;
    }
    applyNode(state, *cached);
    state->backgroundRefresh.start(kBackgroundRefreshDelay, [weak = std::weak_ptr<State>(state)] {
        // The task is dropped on purpose: the refresh runs on by itself and applies its own
        // winner, and nobody waits for it.
        if (const StatePtr d = weak.lock(); d && !d->disposed)
            refresh(d, std::nullopt);
    });
    co_return cached;
}

QCoro::Task<std::optional<QString>> ServerDiscovery::forceRefresh(QString failedNode)
{
    const std::optional<QString> node = co_await refresh(d, std::move(failedNode));
    co_return node;
}

std::optional<QString> ServerDiscovery::currentNode() const
{
    return d->currentNode;
}

QString ServerDiscovery::noReachableNodeMessage()
{
    return QStringLiteral("No reachable server node. Please check your network.");
}

} // namespace lanmere
