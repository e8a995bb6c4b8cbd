/*
 * Forwards the container's type-erased calls to a shared core, while the header's templates keep
 * the typed side. A read finds or creates an entry through the store calls, then use() returns an
 * untyped instance that the header casts back. Only the two instance checks look into an entry
 * directly.
 */
#include "provider_container.h"

#include <QtGlobal>

#include "core/state/container_core.h"

namespace lanmere {

ProviderContainer::ProviderContainer(Scheduler &scheduler)
    : m_core(std::make_shared<detail::ContainerCore>(*this, scheduler))
{
}

ProviderContainer::~ProviderContainer()
{
    // watch() passes the shared core to subscriptions too, so teardown is called here instead of
    // relying on the last reference going.
    m_core->teardown();
}

Scheduler &ProviderContainer::scheduler() const
{
    return m_core->scheduler();
}

detail::FamilyStoreBase *ProviderContainer::findErasedStore(const void *identity) const
{
    return m_core->findStore(identity);
}

detail::FamilyStoreBase *ProviderContainer::addStore(const void *identity, std::unique_ptr<detail::FamilyStoreBase> store)
{
    return m_core->addStore(identity, std::move(store));
}

detail::ProviderEntry *ProviderContainer::createEntry(const char *name, ProviderLifetime lifetime,
                                                      detail::ErasedBuild build, std::function<void()> unindex)
{
    return m_core->createEntry(name, lifetime, std::move(build), std::move(unindex));
}

std::shared_ptr<void> ProviderContainer::use(detail::ProviderEntry *entry)
{
    return m_core->use(entry);
}

void ProviderContainer::invalidateEntries(const std::vector<detail::ProviderEntry *> &entries)
{
    m_core->invalidate(entries);
}

bool ProviderContainer::hasInstance(detail::ProviderEntry *entry) const
{
    return entry->built.instance != nullptr;
}

void ProviderContainer::checkOverridable(detail::ProviderEntry *entry) const
{
    // An entry without an instance can still be overridden: its build looks overrides up when it
    // runs.
    if (!entry->built.instance)
        return;
    // The instance in use would silently survive the override.
#ifndef QT_NO_DEBUG
    qFatal("provider %s was overridden after its first use", entry->name);
#else
    // Execution continues after this log, so the caller still stores the override for the next
    // build.
    qCritical("provider %s was overridden after its first use", entry->name);
#endif
}

} // namespace lanmere
