/*
 * Fetches the discover entries and holds them as notifier state. The constructor starts one fetch
 * and refresh() awaits another; both go through fetch(), which publishes a loading state with the
 * old entries, awaits the reply and then publishes the new list. A generation counter lets only
 * the newest of overlapping fetches publish its result.
 */
#include "features/discover/providers/discover_entries_provider.h"

#include <QPointer>

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {

QList<DiscoverEntry> entriesOf(const ApiResponse<> &reply)
{
    QList<DiscoverEntry> entries;
    if (!reply.isSuccess() || !reply.data() || !reply.data()->is_array())
        return entries;
    for (const boost::json::value &element : reply.data()->get_array()) {
        // A bad element costs only itself: it is skipped and the rest of the array is kept.
        if (!element.is_object())
            continue;
        DiscoverEntry entry = DiscoverEntry::fromJson(element.get_object());
        if (!entry.url.isEmpty())
            entries.append(std::move(entry));
    }
    return entries;
}

} // namespace

DiscoverEntriesNotifier::DiscoverEntriesNotifier(std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
    // QCoro tasks start at once, so the loading state is set before the constructor returns; the
    // dropped task runs on by itself.
    fetch(false);
}

QCoro::Task<> DiscoverEntriesNotifier::refresh()
{
    // A change the server just announced must be read, not refused as a repeated GET.
    co_await fetch(true);
}

QCoro::Task<> DiscoverEntriesNotifier::fetch(bool waitOutRepeats)
{
    const quint64 generation = ++m_generation;
    // The notifier may be destroyed while the reply is awaited: self turns null then, and the
    // local client keeps the API client alive.
    const QPointer<DiscoverEntriesNotifier> self(this);
    const std::shared_ptr<ApiClient> client = m_apiClient;
    setState({state().entries, true, state().hasLoaded});
    QList<DiscoverEntry> entries; // stays empty whatever goes wrong
    try {
        const ApiPath path("/app/discovery");
        const QueryParameters noQuery;
        const ApiResponse<> reply
            = co_await client->get(path, noQuery, waitOutRepeats ? GetThrottle::WaitOut : GetThrottle::Refuse);
        entries = entriesOf(reply);
    } catch (...) {
    }
    // When fetch 1 returns after fetch 2 began, 1 != 2 and its reply is dropped. self is tested
    // first because the other tests read through it.
    if (!self || self->isDisposed() || generation != self->m_generation)
        co_return;
    self->setState({std::move(entries), false, true});
}

const Provider<DiscoverEntriesNotifier> discoverEntriesProvider{"discoverEntries", [](ProviderContainer &container) {
    return std::make_shared<DiscoverEntriesNotifier>(container.read(apiClientProvider));
}};

QCoro::Task<> refreshDiscoverEntries(ProviderContainer &container)
{
    const std::shared_ptr<DiscoverEntriesNotifier> entries = container.read(discoverEntriesProvider);
    co_await entries->refresh();
}

} // namespace lanmere
