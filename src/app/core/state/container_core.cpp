#include "container_core.h"

#include <algorithm>

#include <QObject>
#include <QQmlEngine>
#include <QtGlobal>

namespace lanmere::detail {

namespace {

void eraseOne(std::vector<ProviderEntry *> &list, ProviderEntry *entry)
{
    auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end())
        list.erase(it);
}

// Provider instances are owned by the container alone: QML must never collect one it was
// handed, and a parent would delete it behind the container's back.
void adopt(QObject *object, const char *name)
{
    if (!object)
        return;
    if (object->parent())
        qCritical("provider %s built a QObject that has a parent; the container must own it alone", name);
    Q_ASSERT(!object->parent());
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

} // namespace

FamilyStoreBase *ContainerCore::findStore(const void *identity) const
{
    auto it = m_stores.find(identity);
    return it == m_stores.end() ? nullptr : it->second.get();
}

FamilyStoreBase *ContainerCore::addStore(const void *identity, std::unique_ptr<FamilyStoreBase> store)
{
    return m_stores.emplace(identity, std::move(store)).first->second.get();
}

ProviderEntry *ContainerCore::createEntry(const char *name, ProviderLifetime lifetime, ErasedBuild build,
                                          std::function<void()> unindex)
{
    auto entry = std::make_unique<ProviderEntry>();
    entry->name = name;
    entry->lifetime = lifetime;
    entry->build = std::move(build);
    entry->unindex = std::move(unindex);
    ProviderEntry *raw = entry.get();
    m_entries.emplace(raw, std::move(entry));
    return raw;
}

std::shared_ptr<void> ContainerCore::use(ProviderEntry *entry)
{
    if (m_tearingDown)
        return {};
    if (entry->building) {
        failCycle(entry);
        return {};
    }
    if (entry->disposing) {
        qWarning("provider %s was read while being disposed", entry->name);
        return {};
    }
    if (!entry->built.instance)
        build(entry);
    if (!m_buildStack.empty())
        link(m_buildStack.back(), entry);
    else
        releaseIfUnwatched(entry, false);
    return entry->built.instance;
}

void ContainerCore::build(ProviderEntry *entry)
{
    // Undone even if the factory throws, so the entry is not left looking like a cycle.
    struct BuildScope
    {
        ProviderEntry *entry;
        std::vector<ProviderEntry *> &stack;
        BuildScope(ProviderEntry *e, std::vector<ProviderEntry *> &s) : entry(e), stack(s)
        {
            entry->building = true;
            stack.push_back(entry);
        }
        ~BuildScope()
        {
            stack.pop_back();
            entry->building = false;
        }
    };
    ErasedInstance built;
    {
        BuildScope scope(entry, m_buildStack);
        built = entry->build(m_owner);
    }
    adopt(built.object, entry->name);
    entry->built = std::move(built);
    // Counted when the build ends, so an instance always comes after the ones it read.
    entry->sequence = m_nextSequence++;
}

void ContainerCore::failCycle(ProviderEntry *entry) const
{
    QByteArray path;
    auto from = std::find(m_buildStack.begin(), m_buildStack.end(), entry);
    for (auto it = from; it != m_buildStack.end(); ++it)
        path += QByteArray((*it)->name) + " -> ";
    path += entry->name;
#ifndef QT_NO_DEBUG
    qFatal("provider dependency cycle: %s", path.constData());
#else
    qCritical("provider dependency cycle: %s", path.constData());
#endif
}

void ContainerCore::link(ProviderEntry *dependent, ProviderEntry *dependency)
{
    if (std::find(dependent->dependencies.begin(), dependent->dependencies.end(), dependency)
        != dependent->dependencies.end())
        return;
    dependent->dependencies.push_back(dependency);
    dependency->dependents.push_back(dependent);
    cancelDisposal(dependency);
}

void ContainerCore::subscribe(ProviderEntry *entry, ProviderSubscriptionBase *subscriber)
{
    ++entry->subscriptions;
    entry->subscribers.push_back(subscriber);
    cancelDisposal(entry);
}

void ContainerCore::unsubscribe(ProviderEntry *entry, ProviderSubscriptionBase *subscriber)
{
    --entry->subscriptions;
    auto it = std::find(entry->subscribers.begin(), entry->subscribers.end(), subscriber);
    if (it != entry->subscribers.end())
        entry->subscribers.erase(it);
    releaseIfUnwatched(entry, true);
}

void ContainerCore::replaceSubscriber(ProviderEntry *entry, ProviderSubscriptionBase *from,
                                      ProviderSubscriptionBase *to)
{
    std::replace(entry->subscribers.begin(), entry->subscribers.end(), from, to);
}

void ContainerCore::invalidate(const std::vector<ProviderEntry *> &entries)
{
    if (m_tearingDown)
        return;
    // Watchers hear of it only once everything is disposed, so one that rebuilds at once
    // never meets a half-disposed dependency.
    for (ProviderEntry *entry : entries) {
        if (entry->building) {
            qWarning("provider %s was invalidated while being built", entry->name);
            continue;
        }
        disposeInstance(entry, true);
        // An auto-disposed entry nobody uses any more goes on its countdown like after a read.
        releaseIfUnwatched(entry, false);
    }
    notifyInvalidated();
}

void ContainerCore::notifyInvalidated()
{
    if (m_notifying)
        return;
    m_notifying = true;
    while (!m_invalidated.empty()) {
        ProviderEntry *entry = m_invalidated.front();
        m_invalidated.erase(m_invalidated.begin());
        // A callback may drop other subscriptions of this entry: call only those still present.
        const std::vector<ProviderSubscriptionBase *> subscribers = entry->subscribers;
        for (ProviderSubscriptionBase *subscriber : subscribers) {
            if (std::find(entry->subscribers.begin(), entry->subscribers.end(), subscriber)
                    == entry->subscribers.end()
                || !subscriber->m_onInvalidated)
                continue;
            auto callback = subscriber->m_onInvalidated;
            callback();
        }
    }
    m_notifying = false;
}

void ContainerCore::disposeInstance(ProviderEntry *entry, bool notify)
{
    if (entry->disposing)
        return;
    entry->disposing = true;

    // Dependents hold on to this instance, so they go first; each one unlinks itself.
    while (!entry->dependents.empty()) {
        ProviderEntry *dependent = entry->dependents.back();
        if (dependent->building) {
            qWarning("provider %s lost its dependency %s while being built", dependent->name, entry->name);
            eraseOne(dependent->dependencies, entry);
            entry->dependents.pop_back();
            continue;
        }
        disposeInstance(dependent, notify);
    }

    const bool hadInstance = entry->built.instance != nullptr;
    ErasedInstance old = std::exchange(entry->built, {});
    const std::vector<ProviderEntry *> dependencies = std::exchange(entry->dependencies, {});
    if (old.instance && old.dispose)
        old.dispose(old.instance.get());
    old.instance.reset();
    entry->disposing = false;

    for (ProviderEntry *dependency : dependencies) {
        eraseOne(dependency->dependents, entry);
        releaseIfUnwatched(dependency, true);
    }

    // Only watched entries are notified, and watched entries are never removed, so the
    // pointer stays good until the notification runs.
    if (notify && hadInstance && !entry->subscribers.empty()
        && std::find(m_invalidated.begin(), m_invalidated.end(), entry) == m_invalidated.end())
        m_invalidated.push_back(entry);
}

void ContainerCore::releaseIfUnwatched(ProviderEntry *entry, bool restartCountdown)
{
    if (m_tearingDown || entry->watched() || !entry->lifetime.disposeWhenUnwatched)
        return;
    if (entry->disposalTimer != 0 && !restartCountdown)
        return;
    cancelDisposal(entry);
    entry->disposalTimer = m_scheduler.schedule(entry->lifetime.keepAlive, [this, entry] {
        entry->disposalTimer = 0;
        if (!entry->watched())
            remove(entry);
    });
}

void ContainerCore::cancelDisposal(ProviderEntry *entry)
{
    if (entry->disposalTimer != 0) {
        m_scheduler.cancel(entry->disposalTimer);
        entry->disposalTimer = 0;
    }
}

void ContainerCore::remove(ProviderEntry *entry)
{
    disposeInstance(entry, false);
    // Its own dispose() may have started using it again.
    if (entry->watched() || entry->built.instance)
        return;
    cancelDisposal(entry);
    entry->unindex();
    m_entries.erase(entry);
}

void ContainerCore::teardown()
{
    m_tearingDown = true;
    std::vector<ProviderEntry *> built;
    for (const auto &[raw, entry] : m_entries) {
        cancelDisposal(raw);
        if (raw->built.instance || !raw->dependencies.empty())
            built.push_back(raw);
    }
    std::sort(built.begin(), built.end(),
              [](const ProviderEntry *a, const ProviderEntry *b) { return a->sequence > b->sequence; });
    for (ProviderEntry *entry : built)
        disposeInstance(entry, false);
    // Overridden values may hold subscriptions: let them go while the entries still exist.
    m_stores.clear();
    m_closed = true;
    m_entries.clear();
}

} // namespace lanmere::detail
