#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <type_traits>

#include "core/state/provider.h"
#include "core/state/provider_subscription.h"

class QObject;

namespace lanmere {

namespace detail {

class ContainerCore;
struct ProviderEntry;

// A built instance with what disposing it takes, independent of its type.
struct ErasedInstance
{
    std::shared_ptr<void> instance;
    void (*dispose)(void *) = nullptr;
    QObject *object = nullptr;
};
using ErasedBuild = std::function<ErasedInstance(ProviderContainer &)>;

template<typename T>
concept HasDispose = requires(T &t) { t.dispose(); };

template<typename T>
ErasedInstance erase(std::shared_ptr<T> instance)
{
    ErasedInstance erased;
    if constexpr (std::is_base_of_v<QObject, T>)
        erased.object = instance.get();
    if constexpr (HasDispose<T>)
        erased.dispose = [](void *p) { static_cast<T *>(p)->dispose(); };
    erased.instance = std::move(instance);
    return erased;
}

struct FamilyStoreBase
{
    virtual ~FamilyStoreBase() = default;
};

// The container's entries and overrides of one family (or single provider).
template<typename T, typename Key>
struct FamilyStore final : FamilyStoreBase
{
    using Factory = typename ProviderFamily<T, Key>::Factory;
    Factory familyOverride;
    std::map<Key, std::shared_ptr<T>> valueOverrides;
    std::map<Key, ProviderEntry *> entries;
};

} // namespace detail

// Holds the application's provider instances. Instances are built lazily on first use by the
// provider's factory, which receives the container and may read other providers; those reads
// become dependencies: a dependency stays alive while its dependent lives, and invalidating it
// invalidates the dependent too. Destroying the container disposes every instance in reverse
// order of creation. An instance with a `dispose()` member has it called when disposed (the
// container's reference is then dropped; QObject instances must have no parent).
//
// Uses the scheduler given at construction for keep-alive delays; it must outlive the container.
class ProviderContainer
{
public:
    explicit ProviderContainer(Scheduler &scheduler = Scheduler::global());
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer &) = delete;
    ProviderContainer &operator=(const ProviderContainer &) = delete;

    Scheduler &scheduler() const;

    // The instance, built if needed. Reading an auto-disposed provider nobody watches starts
    // its keep-alive countdown (unless one is already running).
    template<typename T, typename Key>
    std::shared_ptr<T> read(const FamilyMember<T, Key> &member)
    {
        return std::static_pointer_cast<T>(use(entryFor(member)));
    }
    template<typename T>
    std::shared_ptr<T> read(const Provider<T> &provider) { return read(provider.member()); }

    // Keeps the instance alive while the returned subscription lives; builds it at once.
    template<typename T, typename Key>
    ProviderSubscription<T> watch(const FamilyMember<T, Key> &member)
    {
        detail::ProviderEntry *entry = entryFor(member);
        ProviderSubscription<T> subscription(m_core, entry);
        use(entry);
        return subscription;
    }
    template<typename T>
    ProviderSubscription<T> watch(const Provider<T> &provider) { return watch(provider.member()); }

    // Disposes the instance now (and every instance that depends on it); the next use builds
    // a fresh one and watchers hear of it through their subscription.
    template<typename T, typename Key>
    void invalidate(const FamilyMember<T, Key> &member)
    {
        if (detail::ProviderEntry *entry = findEntry(member))
            invalidateEntries({entry});
    }
    template<typename T>
    void invalidate(const Provider<T> &provider) { invalidate(provider.member()); }
    // Every member of the family.
    template<typename T, typename Key>
    void invalidate(const ProviderFamily<T, Key> &family)
    {
        if (auto *store = findStore<T, Key>(&family)) {
            std::vector<detail::ProviderEntry *> entries;
            for (const auto &[key, entry] : store->entries)
                entries.push_back(entry);
            invalidateEntries(entries);
        }
    }

    template<typename T, typename Key>
    std::shared_ptr<T> refresh(const FamilyMember<T, Key> &member)
    {
        invalidate(member);
        return read(member);
    }
    template<typename T>
    std::shared_ptr<T> refresh(const Provider<T> &provider) { return refresh(provider.member()); }

    // Whether an instance lives right now (without building one).
    template<typename T, typename Key>
    bool contains(const FamilyMember<T, Key> &member) const
    {
        detail::ProviderEntry *entry = findEntry(member);
        return entry && hasInstance(entry);
    }
    template<typename T>
    bool contains(const Provider<T> &provider) const { return contains(provider.member()); }

    // Overrides for tests; they must come before the provider's first use.
    template<typename T>
    void overrideWith(const Provider<T> &provider, typename Provider<T>::Factory factory)
    {
        overrideWith<T, std::monostate>(provider, Provider<T>::wrap(std::move(factory)));
    }
    template<typename T, typename Key>
    void overrideWith(const ProviderFamily<T, Key> &family, typename ProviderFamily<T, Key>::Factory factory)
    {
        auto &store = storeFor<T, Key>(&family);
        for (const auto &[key, entry] : store.entries)
            checkOverridable(entry);
        store.familyOverride = std::move(factory);
    }
    template<typename T, typename Key>
    void overrideWithValue(const FamilyMember<T, Key> &member, std::shared_ptr<T> value)
    {
        auto &store = storeFor<T, Key>(member.family);
        if (auto it = store.entries.find(member.key); it != store.entries.end())
            checkOverridable(it->second);
        store.valueOverrides[member.key] = std::move(value);
    }
    template<typename T>
    void overrideWithValue(const Provider<T> &provider, std::shared_ptr<T> value)
    {
        overrideWithValue(provider.member(), std::move(value));
    }

private:
    template<typename T, typename Key>
    detail::FamilyStore<T, Key> *findStore(const void *identity) const
    {
        return static_cast<detail::FamilyStore<T, Key> *>(findErasedStore(identity));
    }

    template<typename T, typename Key>
    detail::FamilyStore<T, Key> &storeFor(const void *identity)
    {
        if (auto *store = findStore<T, Key>(identity))
            return *store;
        return *static_cast<detail::FamilyStore<T, Key> *>(
            addStore(identity, std::make_unique<detail::FamilyStore<T, Key>>()));
    }

    template<typename T, typename Key>
    detail::ProviderEntry *findEntry(const FamilyMember<T, Key> &member) const
    {
        auto *store = findStore<T, Key>(member.family);
        if (!store)
            return nullptr;
        auto it = store->entries.find(member.key);
        return it == store->entries.end() ? nullptr : it->second;
    }

    template<typename T, typename Key>
    detail::ProviderEntry *entryFor(const FamilyMember<T, Key> &member)
    {
        auto &store = storeFor<T, Key>(member.family);
        if (auto it = store.entries.find(member.key); it != store.entries.end())
            return it->second;
        const ProviderFamily<T, Key> *family = member.family;
        auto *storePtr = &store;
        auto build = [family, storePtr, key = member.key](ProviderContainer &container) {
            if (auto value = storePtr->valueOverrides.find(key); value != storePtr->valueOverrides.end())
                return detail::erase<T>(value->second);
            const auto &factory = storePtr->familyOverride ? storePtr->familyOverride : family->factory();
            return detail::erase<T>(factory(container, key));
        };
        auto unindex = [storePtr, key = member.key] { storePtr->entries.erase(key); };
        detail::ProviderEntry *entry = createEntry(family->name(), family->lifetime(), std::move(build),
                                                   std::move(unindex));
        store.entries.emplace(member.key, entry);
        return entry;
    }

    detail::FamilyStoreBase *findErasedStore(const void *identity) const;
    detail::FamilyStoreBase *addStore(const void *identity, std::unique_ptr<detail::FamilyStoreBase> store);
    detail::ProviderEntry *createEntry(const char *name, ProviderLifetime lifetime, detail::ErasedBuild build,
                                       std::function<void()> unindex);
    std::shared_ptr<void> use(detail::ProviderEntry *entry);
    void invalidateEntries(const std::vector<detail::ProviderEntry *> &entries);
    bool hasInstance(detail::ProviderEntry *entry) const;
    void checkOverridable(detail::ProviderEntry *entry) const;

    std::shared_ptr<detail::ContainerCore> m_core;
};

} // namespace lanmere
