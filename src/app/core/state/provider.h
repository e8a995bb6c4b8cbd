#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "core/utils/scheduler.h"

namespace lanmere {

class ProviderContainer;

// How long a provider's instance lives. `permanent()` keeps it until the container dies (or it is
// invalidated); `autoDispose(delay)` disposes it `delay` after the last watcher left.
struct ProviderLifetime
{
    bool disposeWhenUnwatched = false;
    Scheduler::Duration keepAlive{0};

    static constexpr ProviderLifetime permanent() { return {}; }
    static constexpr ProviderLifetime autoDispose(Scheduler::Duration keepAlive = Scheduler::Duration{0})
    {
        return {true, keepAlive};
    }
};

template<typename T, typename Key>
class ProviderFamily;

// One member of a family: the family plus its key, e.g. `messageListProvider(chatId)`.
// Cheap to copy; the family must outlive it (families are globals).
template<typename T, typename Key>
struct FamilyMember
{
    const ProviderFamily<T, Key> *family;
    Key key;
};

// A family of providers keyed by value (a chat id, a pair of ids, a small struct). Key needs
// operator< (e.g. through std::tie of its fields). The family's address is its identity, so
// declare it once: `extern const ProviderFamily<X, QString> xProvider;` in the header, the
// definition in the .cpp.
template<typename T, typename Key>
class ProviderFamily
{
public:
    using Factory = std::function<std::shared_ptr<T>(ProviderContainer &, const Key &)>;

    ProviderFamily(const char *name, Factory factory, ProviderLifetime lifetime = ProviderLifetime::permanent())
        : m_name(name), m_factory(std::move(factory)), m_lifetime(lifetime)
    {
    }
    ProviderFamily(const ProviderFamily &) = delete;
    ProviderFamily &operator=(const ProviderFamily &) = delete;

    FamilyMember<T, Key> operator()(Key key) const { return {this, std::move(key)}; }

    const char *name() const { return m_name; }
    const Factory &factory() const { return m_factory; }
    ProviderLifetime lifetime() const { return m_lifetime; }

private:
    const char *m_name;
    Factory m_factory;
    ProviderLifetime m_lifetime;
};

// A single provider: a family with exactly one member. Declared once, like a family.
template<typename T>
class Provider : public ProviderFamily<T, std::monostate>
{
public:
    using Factory = std::function<std::shared_ptr<T>(ProviderContainer &)>;

    Provider(const char *name, Factory factory, ProviderLifetime lifetime = ProviderLifetime::permanent())
        : ProviderFamily<T, std::monostate>(name, wrap(std::move(factory)), lifetime)
    {
    }

    FamilyMember<T, std::monostate> member() const { return {this, {}}; }

    static typename ProviderFamily<T, std::monostate>::Factory wrap(Factory factory)
    {
        return [factory = std::move(factory)](ProviderContainer &container, const std::monostate &) {
            return factory(container);
        };
    }
};

} // namespace lanmere
