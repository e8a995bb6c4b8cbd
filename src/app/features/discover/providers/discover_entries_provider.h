#pragma once

#include <QList>

#include <QCoroTask>

#include <memory>

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/discover/models/discover_entry.h"

namespace lanmere {

class ApiClient;
class ProviderContainer;

struct DiscoverEntriesState
{
    QList<DiscoverEntry> entries; // the server's order, only entries with a link
    bool isLoading = false; // a fetch runs; the previous entries stay until it ends
    bool hasLoaded = false; // the first fetch has ended: a fetch from now on is a refresh

    friend bool operator==(const DiscoverEntriesState &, const DiscoverEntriesState &) = default;
};

// The discover entries of GET "/app/discovery", fetched once when first read and again on
// refresh(). A failed or malformed reply gives an empty list, never an error.
class DiscoverEntriesNotifier final : public Notifier<DiscoverEntriesState>
{
public:
    explicit DiscoverEntriesNotifier(std::shared_ptr<ApiClient> apiClient);

    // Fetches again and ends when the new list is in place. Of fetches that overlap, the
    // last one started decides the list.
    QCoro::Task<> refresh();

private:
    QCoro::Task<> fetch(bool waitOutRepeats);

    std::shared_ptr<ApiClient> m_apiClient;
    quint64 m_generation = 0;
};

// Kept for the container's life; rebuilt (and fetched again) with the shared REST client.
extern const Provider<DiscoverEntriesNotifier> discoverEntriesProvider;

// The server announced a change of the entries: fetch them again and wait for the new list.
QCoro::Task<> refreshDiscoverEntries(ProviderContainer &container);

} // namespace lanmere
