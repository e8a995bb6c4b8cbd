#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

#include "core/state/notifier.h"
#include "core/state/provider_container.h"

namespace lanmere {

// How a view model follows one notifier provider: the provider stays watched (alive) while
// the feed lives, and `changed` runs on every state change. When an invalidation replaced the
// instance (another signed-in user, a refresh), the feed follows the new one: `replaced` runs
// first, then `changed`. Whatever was built over the old instance (a list model, a
// connection) is built again in `replaced`; never tell instances apart by their address, as
// a new one may lie where the freed one was. Declare the feed as a member of the receiver and
// start it in attach(); it must not move once following.
//
//     m_session.follow(container, authServiceProvider, this, [this] { update(); });
//     const AuthState &state = m_session->state();
//
//     m_list.follow(container, chatListProvider, this, [this] { updateTitle(); });
//     m_list.onReplaced([this] { m_rows = std::make_unique<ChatListModel>(*m_list.get()); });
template<typename T>
class StateFeed
{
    static_assert(std::is_base_of_v<NotifierBase, T>, "a feed follows a notifier");

public:
    StateFeed() = default;
    StateFeed(const StateFeed &) = delete;
    StateFeed &operator=(const StateFeed &) = delete;
    ~StateFeed() { QObject::disconnect(m_connection); }

    // Runs `changed` only on later changes; read the state now through get() if needed.
    template<typename Key>
    void follow(ProviderContainer &container, const FamilyMember<T, Key> &member, QObject *receiver,
                std::function<void()> changed)
    {
        QObject::disconnect(m_connection);
        m_receiver = receiver;
        m_changed = std::move(changed);
        m_subscription = container.watch(member);
        m_subscription.setOnInvalidated([this] {
            QObject::disconnect(m_connection);
            connectTo(m_subscription.get().get());
            if (m_replaced)
                m_replaced();
            if (m_changed)
                m_changed();
        });
        connectTo(m_subscription.get().get());
    }
    void follow(ProviderContainer &container, const Provider<T> &provider, QObject *receiver,
                std::function<void()> changed)
    {
        follow(container, provider.member(), receiver, std::move(changed));
    }

    // Runs `replaced` each time the followed instance is replaced by a new one (before
    // `changed`); get() gives the new one by then. May be set before or after follow().
    void onReplaced(std::function<void()> replaced) { m_replaced = std::move(replaced); }

    // The instance followed now; empty before follow() and once the container is gone.
    std::shared_ptr<T> get() const { return m_subscription.get(); }
    T *operator->() const { return get().get(); }
    bool isFollowing() const { return m_subscription.isActive(); }

private:
    void connectTo(T *instance)
    {
        if (!instance || !m_receiver)
            return;
        m_connection = QObject::connect(instance, &NotifierBase::stateChanged, m_receiver, [this] {
            if (m_changed)
                m_changed();
        });
    }

    ProviderSubscription<T> m_subscription;
    QObject *m_receiver = nullptr;
    std::function<void()> m_changed;
    std::function<void()> m_replaced;
    QMetaObject::Connection m_connection;
};

} // namespace lanmere
