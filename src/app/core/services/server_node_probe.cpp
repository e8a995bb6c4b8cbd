/*
 * Pings server nodes over HTTP and finds the first that answers. Several nodes race: each probe
 * runs as a coroutine of its own, and all share one Race, whose result comes from the first
 * success, the last failure or the group timer. The waiting coroutine then cancels the timer and
 * returns, while slower probes run on.
 */
#include "server_node_probe.h"

#include <QUrl>

#include <memory>

#include "core/services/api/api_transfer.h"
#include "core/services/api/one_shot.h"

namespace lanmere::server_nodes {

QCoro::Task<bool> probeNode(QString node, Scheduler &scheduler)
{
    ApiTransport transport(scheduler);
    ApiTransferRequest request;
    request.method = "GET";
    request.url = QUrl(node + QStringLiteral("/api/v1/ping"));
    request.timeouts = ApiTimeouts{kProbeLimit, kProbeLimit, kProbeLimit};
    // A node answers only with its own 200; a redirect, even to itself, is no answer.
    request.followRedirects = false;
    const ApiTransferResult result = co_await transport.send(std::move(request));
    co_return result.status == 200;
}

namespace {

struct Race
{
    std::shared_ptr<OneShot<std::optional<QString>>> winner = OneShot<std::optional<QString>>::create();
    // Probes that have not failed. A success does not lower it: with three nodes and one answer it
    // stops at 1, so the failures cannot report that nobody answered.
    qsizetype pending = 0;
};

QCoro::Task<> runProbe(QString node, Scheduler &scheduler, std::shared_ptr<Race> race)
{
    const bool answered = co_await probeNode(node, scheduler);
    if (answered)
        race->winner->complete(node);
    else if (--race->pending == 0)
        race->winner->complete(std::nullopt);
}

} // namespace

QCoro::Task<std::optional<QString>> probeFastestGroup(QStringList nodes, Scheduler &scheduler)
{
    if (nodes.isEmpty())
        co_return std::nullopt;
    if (nodes.size() == 1) {
        const bool answered = co_await probeNode(nodes.first(), scheduler);
        co_return answered ? std::optional<QString>(nodes.first()) : std::nullopt;
    }
    auto race = std::make_shared<Race>();
    // Set in full before the first probe starts, since a probe that fails at once would otherwise
    // bring the count to zero with nodes still to try.
    race->pending = nodes.size();
    const auto winner = race->winner;
    const Scheduler::TimerId timer = scheduler.schedule(kGroupLimit, [winner] { winner->complete(std::nullopt); });
    for (const QString &node : nodes)
        runProbe(node, scheduler, race);
    std::optional<QString> result = co_await *winner;
    scheduler.cancel(timer);
    co_return result;
}

} // namespace lanmere::server_nodes
