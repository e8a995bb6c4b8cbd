/*
 * Ties a subscription object to one provider entry by registering the object's own address with
 * the container core, and keeps that address right while the object is moved, reset or destroyed.
 * The core is held weakly and locked for each use, and calls into it also need it to be open and
 * the entry to be non-null.
 */
#include "provider_subscription.h"

#include "core/state/container_core.h"

namespace lanmere {

ProviderSubscriptionBase::ProviderSubscriptionBase(std::weak_ptr<detail::ContainerCore> core,
                                                   detail::ProviderEntry *entry)
    : m_core(std::move(core)), m_entry(entry)
{
    attach();
}

ProviderSubscriptionBase::ProviderSubscriptionBase(ProviderSubscriptionBase &&other) noexcept
    : m_core(std::move(other.m_core)),
      m_entry(std::exchange(other.m_entry, nullptr)),
      m_onInvalidated(std::move(other.m_onInvalidated))
{
    if (auto core = m_core.lock(); core && core->isOpen() && m_entry)
        core->replaceSubscriber(m_entry, &other, this);
}

ProviderSubscriptionBase &ProviderSubscriptionBase::operator=(ProviderSubscriptionBase &&other) noexcept
{
    if (this != &other) {
        // Must come first: it needs the old core and entry, which the next lines overwrite.
        detach();
        m_core = std::move(other.m_core);
        m_entry = std::exchange(other.m_entry, nullptr);
        m_onInvalidated = std::move(other.m_onInvalidated);
        if (auto core = m_core.lock(); core && core->isOpen() && m_entry)
            core->replaceSubscriber(m_entry, &other, this);
    }
    return *this;
}

ProviderSubscriptionBase::~ProviderSubscriptionBase()
{
    detach();
}

void ProviderSubscriptionBase::reset()
{
    detach();
    // detach() leaves the callback in place, so it is dropped here.
    m_onInvalidated = nullptr;
}

bool ProviderSubscriptionBase::isActive() const
{
    auto core = m_core.lock();
    return core && core->isOpen() && m_entry;
}

std::shared_ptr<void> ProviderSubscriptionBase::erasedInstance() const
{
    auto core = m_core.lock();
    if (!core || !core->isOpen() || !m_entry)
        return {};
    return core->use(m_entry);
}

void ProviderSubscriptionBase::attach()
{
    if (auto core = m_core.lock(); core && core->isOpen() && m_entry)
        core->subscribe(m_entry, this);
}

void ProviderSubscriptionBase::detach()
{
    // Both members are emptied before the core is called, so a repeated detach() does nothing.
    detail::ProviderEntry *entry = std::exchange(m_entry, nullptr);
    auto core = std::exchange(m_core, {}).lock();
    if (core && core->isOpen() && entry)
        core->unsubscribe(entry, this);
}

} // namespace lanmere
