#pragma once

#include <functional>
#include <memory>

namespace lanmere {

namespace detail {
class ContainerCore;
struct ProviderEntry;
} // namespace detail

// A watcher's hold on one provider: while it lives, the provider's instance is not disposed
// for lack of watchers. Move-only; destroying or resetting it lets go. It stays harmless when
// the container dies first (it then gives nothing).
class ProviderSubscriptionBase
{
public:
    ProviderSubscriptionBase() = default;
    ProviderSubscriptionBase(ProviderSubscriptionBase &&other) noexcept;
    ProviderSubscriptionBase &operator=(ProviderSubscriptionBase &&other) noexcept;
    ProviderSubscriptionBase(const ProviderSubscriptionBase &) = delete;
    ProviderSubscriptionBase &operator=(const ProviderSubscriptionBase &) = delete;
    ~ProviderSubscriptionBase();

    void reset();
    bool isActive() const;

    // Called after the watched instance was disposed by an invalidation (of this provider or
    // of one it depends on); the next get() builds a fresh one.
    void setOnInvalidated(std::function<void()> callback) { m_onInvalidated = std::move(callback); }

protected:
    ProviderSubscriptionBase(std::weak_ptr<detail::ContainerCore> core, detail::ProviderEntry *entry);
    std::shared_ptr<void> erasedInstance() const;

private:
    friend class detail::ContainerCore;
    void attach();
    void detach();

    std::weak_ptr<detail::ContainerCore> m_core;
    detail::ProviderEntry *m_entry = nullptr;
    std::function<void()> m_onInvalidated;
};

template<typename T>
class ProviderSubscription : public ProviderSubscriptionBase
{
public:
    ProviderSubscription() = default;

    // The current instance, built again if it was invalidated; empty once the container is gone.
    std::shared_ptr<T> get() const { return std::static_pointer_cast<T>(erasedInstance()); }
    T *operator->() const { return get().get(); }

private:
    friend class ProviderContainer;
    using ProviderSubscriptionBase::ProviderSubscriptionBase;
};

} // namespace lanmere
