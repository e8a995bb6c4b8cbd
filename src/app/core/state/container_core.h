/*
 * Holds the state behind a provider container: a graph of entries, each with its type-erased
 * instance, its links to other entries and its subscribers. ContainerCore owns the entries and
 * family stores through unique_ptr, while links, the build stack and callers refer to entries by
 * raw pointer. An entry must therefore be gone from those lists before it is destroyed.
 */
#pragma once

// Internal to the provider container and its subscriptions; features include
// provider_container.h instead.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/state/provider_container.h"

namespace lanmere::detail {

struct ProviderEntry
{
    const char *name = "";
    ProviderLifetime lifetime;
    ErasedBuild build;
    std::function<void()> unindex;

    ErasedInstance built;
    bool building = false;
    bool disposing = false;
    std::uint64_t sequence = 0; // creation order of the current instance
    int subscriptions = 0;
    std::vector<ProviderEntry *> dependencies; // read while building; each holds us as dependent
    std::vector<ProviderEntry *> dependents;
    std::vector<ProviderSubscriptionBase *> subscribers;
    Scheduler::TimerId disposalTimer = 0;

    // One dependent is enough without any subscription: with subscriptions at 0 and one entry in
    // dependents this is true, and it turns false once that entry is taken out.
    bool watched() const { return subscriptions > 0 || !dependents.empty(); }
};

class ContainerCore
{
public:
    ContainerCore(ProviderContainer &owner, Scheduler &scheduler) : m_owner(owner), m_scheduler(scheduler) {}

    Scheduler &scheduler() const { return m_scheduler; }
    // False once teardown began: entries are then no longer touched from outside.
    bool isOpen() const { return !m_closed; }

    FamilyStoreBase *findStore(const void *identity) const;
    FamilyStoreBase *addStore(const void *identity, std::unique_ptr<FamilyStoreBase> store);
    ProviderEntry *createEntry(const char *name, ProviderLifetime lifetime, ErasedBuild build,
                               std::function<void()> unindex);

    std::shared_ptr<void> use(ProviderEntry *entry);
    void subscribe(ProviderEntry *entry, ProviderSubscriptionBase *subscriber);
    void unsubscribe(ProviderEntry *entry, ProviderSubscriptionBase *subscriber);
    // Entries keep subscribers by address, so a subscription that continues as another object must
    // swap the stored pointer, or the entry would still point at the old one.
    void replaceSubscriber(ProviderEntry *entry, ProviderSubscriptionBase *from, ProviderSubscriptionBase *to);
    void invalidate(const std::vector<ProviderEntry *> &entries);
    void teardown();

private:
    void build(ProviderEntry *entry);
    void failCycle(ProviderEntry *entry) const;
    void link(ProviderEntry *dependent, ProviderEntry *dependency);
    void disposeInstance(ProviderEntry *entry, bool notify);
    void notifyInvalidated();
    void releaseIfUnwatched(ProviderEntry *entry, bool restartCountdown);
    void cancelDisposal(ProviderEntry *entry);
    void remove(ProviderEntry *entry);

    ProviderContainer &m_owner;
    Scheduler &m_scheduler;
    std::unordered_map<const void *, std::unique_ptr<FamilyStoreBase>> m_stores;
    // Each entry has its own heap allocation, so a rehash here leaves the raw pointers held
    // elsewhere valid.
    std::unordered_map<ProviderEntry *, std::unique_ptr<ProviderEntry>> m_entries;
    std::vector<ProviderEntry *> m_buildStack;
    std::vector<ProviderEntry *> m_invalidated; // watched entries whose watchers are yet to hear
    std::uint64_t m_nextSequence = 1;
    bool m_notifying = false;
    bool m_tearingDown = false;
    bool m_closed = false;
};

} // namespace lanmere::detail
